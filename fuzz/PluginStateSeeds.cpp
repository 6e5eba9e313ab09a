// Writes the seed corpus of the plug-in document's fuzzer: the default and a changed PluginState saved in
// every container, each checked to load cleanly.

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
    for (int variant = 0; variant < 2; ++variant)
    {
        if (variant == 1)
        {
            bound.masterMix.setValue (0.25f, StateUpdateContext (0));
            bound.bypassed.setValue (1, StateUpdateContext (0));
        }
        corpus.writeEveryFormat (juce::String (variant),
                                 [variant] (PluginStateTransmitter::SaveRequest& save)
                                 {
                                     save.m_state = std::make_shared<PluginState>();
                                     save.m_programName = variant == 0 ? "" : "Program";
                                     save.m_timestamp = variant == 0 ? 0 : 1700000000000;
                                 });
    }
    return corpus.finish();
}
