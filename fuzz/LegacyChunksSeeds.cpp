// Writes the seed corpus of the legacy-chunk fuzzer: legacy program chunks of every format inside program
// files, with settings, built-in wave selections and user waves, and some as records and alone; each is
// checked to load.

#include "fuzz/ProgramSeeds.h"

using namespace wr;
using Seeds = wr::fuzz::ProgramSeeds;

int main (int argc, char** argv)
{
    const auto folder = SeedCorpus<PluginStateTransmitter>::folderFromArguments (argc, argv);
    if (folder == juce::File())
        return 2;

    // Every format inside a program file (the file's layout check knows each format's size); the bare chunk
    // and record forms, which reach the same conversion, only for the smallest format and for the record
    // format, so that few seeds are of the largest sizes.
    Seeds seeds (folder);
    for (const int32_t format : Seeds::legacyFormats)
        for (const bool filled : {false, true})
        {
            const auto name = "legacy-" + juce::String (format) + (filled ? "-filled" : "");
            const auto bare = Seeds::chunk (format, filled);
            if (format == 0 || (format == 13 && filled))
            {
                seeds.write (name + "-record", Seeds::record (bare), false);
                seeds.write (name + "-chunk", bare, false);
            }
            if (filled)
                seeds.write (name + "-fxp", Seeds::record (bare), true);
        }
    return seeds.finish();
}
