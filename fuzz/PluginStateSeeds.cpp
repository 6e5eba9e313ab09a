// Writes the seed corpus of the plug-in document's fuzzer, each seed checked to load. The compressed
// containers hold the whole default and a changed PluginState, each list cut to one element of each type; the
// binary and XML forms, tens of kilobytes for a whole document, hold one member of the document each (with
// its metadata), so that every kind of element is in a seed of a few kilobytes and each fuzzed input is a
// cheap load.

#include "fuzz/DocumentSeedTrees.h"
#include "fuzz/PluginStateHarness.h"
#include "fuzz/SeedCorpus.h"

using namespace wr;

int main (int argc, char** argv)
{
    const auto folder = SeedCorpus<PluginStateTransmitter>::folderFromArguments (argc, argv);
    if (folder == juce::File())
        return 2;

    wr::fuzz::FuzzContext context;
    PluginStateTransmitter transmitter (context);
    PluginState bound;
    auto binding = std::make_unique<PluginStateTransmitter::Binding>();
    binding->m_document = &bound;
    transmitter.bind (std::move (binding));
    SeedCorpus<PluginStateTransmitter> corpus (transmitter, folder);
    using Format = PluginStateTransmitter::Format;
    for (int variant = 0; variant < 2; ++variant)
    {
        if (variant == 1)
        {
            bound.masterMix.setValue (0.25f, StateUpdateContext (0));
            bound.bypassed.setValue (1, StateUpdateContext (0));
        }
        auto tree = wr::fuzz::reducedDocument (transmitter, variant == 0 ? "" : "Program",
                                               variant == 0 ? 0 : 1700000000000);
        for (const auto format : {Format::Zip, Format::ZipFile})
            corpus.writeTree (format, juce::String (variant), tree, false);
        if (variant == 0)
            for (const auto& [id, part] : wr::fuzz::documentParts (tree))
                for (const auto format : {Format::Binary, Format::Xml})
                    corpus.writeTree (format, id, part, true);
        StateContainer::dismantle (tree);
    }
    return corpus.finish();
}
