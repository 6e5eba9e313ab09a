// Writes the seed corpus of the program-file fuzzer (`ProgramSeeds::programFileSeeds` says what it holds),
// each seed checked to load.

#include "fuzz/ProgramSeeds.h"

using namespace wr;

int main (int argc, char** argv)
{
    const auto folder = SeedCorpus<PluginStateTransmitter>::folderFromArguments (argc, argv);
    if (folder == juce::File())
        return 2;

    wr::fuzz::ProgramSeeds seeds (folder);
    seeds.write (wr::fuzz::ProgramSeeds::programFileSeeds (seeds.getTransmitter()));
    return seeds.finish();
}
