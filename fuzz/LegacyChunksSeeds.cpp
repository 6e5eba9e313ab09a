// Writes the seed corpus of the legacy-chunk fuzzer: legacy program chunks of every format inside program
// files, with settings, wave selections and user waves, and some as records and alone
// (`ProgramSeeds::legacyChunkSeeds`); each is checked to load.

#include "fuzz/ProgramSeeds.h"

using namespace wr;

int main (int argc, char** argv)
{
    const auto folder = SeedCorpus<PluginStateTransmitter>::folderFromArguments (argc, argv);
    if (folder == juce::File())
        return 2;

    wr::fuzz::ProgramSeeds seeds (folder);
    seeds.write (wr::fuzz::ProgramSeeds::legacyChunkSeeds());
    return seeds.finish();
}
