// Writes the seed corpus of the program-file fuzzer, each seed checked to load: program files holding the
// plug-in document in every container that a program file carries (whole and cut down, or one member each:
// a few kilobytes), the binary container as bytes that form no program file, and the legacy program chunk in
// both forms a load reads (a record, here inside program files, and a bare chunk). A legacy chunk is
// converted into a document of thousands of nodes and upgraded through every version; its seeds are few, so
// that fewer fuzzed inputs pay for that (the conversion's byte-level reading of every format has its own
// fuzzer, fuzz_legacy_chunks).

#include "fuzz/DocumentSeedTrees.h"
#include "fuzz/ProgramSeeds.h"

using namespace wr;
using Seeds = wr::fuzz::ProgramSeeds;
using Format = PluginStateTransmitter::Format;

int main (int argc, char** argv)
{
    const auto folder = SeedCorpus<PluginStateTransmitter>::folderFromArguments (argc, argv);
    if (folder == juce::File())
        return 2;

    Seeds seeds (folder);
    const auto container = SeedCorpus<PluginStateTransmitter>::container;
    const auto nameOf = SeedCorpus<PluginStateTransmitter>::nameOf;
    auto tree = wr::fuzz::reducedDocument (seeds.getTransmitter(), "Program", 1700000000000);
    for (const auto format : {Format::Zip, Format::ZipFile})
        seeds.write (juce::String (nameOf (format)) + "-fxp", container (format, tree), true);
    seeds.write ("binary", container (Format::Binary, tree), false);
    for (const auto& [id, part] : wr::fuzz::documentParts (tree))
        seeds.write ("xml-" + id + "-fxp", container (Format::Xml, part), true, true);
    StateContainer::dismantle (tree);

    // Records in program files: the oldest format passes every step of the chunk conversion, the newest
    // holds the user waves of its own layout. A bare chunk takes the loader's other way in.
    seeds.write ("legacy-0-filled-fxp", Seeds::record (Seeds::chunk (0, true)), true);
    seeds.write ("legacy-13-filled-fxp", Seeds::record (Seeds::chunk (13, true)), true);
    seeds.write ("legacy-0-chunk", Seeds::chunk (0, false), false);
    return seeds.finish();
}
