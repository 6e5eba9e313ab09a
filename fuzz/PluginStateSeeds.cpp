// Writes the seed corpus of the plug-in document's fuzzer: the default and a changed PluginState saved in
// every container, each checked to load cleanly.

#include "fuzz/SeedCorpus.h"
#include "state/persist/PluginStateTraits.h"

namespace
{
class NullEnvironment : public StateModelEnvironment
{
public:
    void apply (StateModel&, const juce::String&, const Context&) override {}
};

class SeedContext : public PluginStateTransmitterContext<PluginStateTraits>
{
public:
    juce::String getText (const juce::String& key) override { return key; }
    void postStringEvent (int, const juce::String&) override {}
    std::shared_ptr<StateModelEnvironment> createStateModelEnvironment (const juce::String&) override
    {
        return std::make_shared<NullEnvironment>();
    }
    juce::String getProductFolderName() const override { return "WarpelRack3"; }
    juce::String getProductVersion() const override { return "3.5.2"; }
};
} // namespace

int main (int argc, char** argv)
{
    const auto folder = SeedCorpus<PluginStateTransmitter>::folderFromArguments (argc, argv);
    if (folder == juce::File())
        return 2;

    SeedContext context;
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
        for (const auto& [format, name] : SeedCorpus<PluginStateTransmitter>::formats)
        {
            juce::MemoryBlock bytes;
            PluginStateTransmitter::SaveRequest save (bytes);
            save.m_state = std::make_shared<PluginState>();
            save.m_programName = variant == 0 ? "" : "Program";
            save.m_timestamp = variant == 0 ? 0 : 1700000000000;
            transmitter.setFormat (format);
            transmitter.saveState (save);

            corpus.write (juce::String (name) + "-" + juce::String (variant), bytes);
        }
    }
    return corpus.finish();
}
