// Writes the seed corpus of the plug-in document's fuzzer: the default and a changed PluginState saved in
// every container, each checked to load cleanly.

#include "state/persist/PluginStateTraits.h"

#include <cstdio>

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
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    folder.createDirectory();

    SeedContext context;
    PluginStateTransmitter transmitter (context);
    PluginState bound;
    auto binding = std::make_unique<PluginStateTransmitter::Binding>();
    binding->m_document = &bound;
    transmitter.bind (std::move (binding));

    const std::pair<PluginStateTransmitter::Format, const char*> formats[] = {
        {PluginStateTransmitter::Format::Binary, "binary"},
        {PluginStateTransmitter::Format::Zip, "zip"},
        {PluginStateTransmitter::Format::Xml, "xml"},
        {PluginStateTransmitter::Format::ZipFile, "zipfile"},
    };
    bool allLoaded = true;
    for (int variant = 0; variant < 2; ++variant)
    {
        if (variant == 1)
        {
            bound.masterMix.setValue (0.25f, StateUpdateContext (0));
            bound.bypassed.setValue (1, StateUpdateContext (0));
        }
        for (const auto& [format, name] : formats)
        {
            juce::MemoryBlock bytes;
            PluginStateTransmitter::SaveRequest save (bytes);
            save.m_state = std::make_shared<PluginState>();
            save.m_programName = variant == 0 ? "" : "Program";
            save.m_timestamp = variant == 0 ? 0 : 1700000000000;
            transmitter.setFormat (format);
            transmitter.saveState (save);

            PluginStateTransmitter::Request request;
            request.m_data = bytes.getData();
            request.m_size = static_cast<int32_t> (bytes.getSize());
            const auto result = transmitter.runLoaders (request);
            if (!result.m_success || !result.m_errors.isEmpty())
            {
                std::fprintf (stderr, "seed %s does not load cleanly: %s\n", name,
                              result.m_errors.joinIntoString ("; ").toRawUTF8());
                allLoaded = false;
            }
            folder.getChildFile (juce::String (name) + "-" + juce::String (variant))
                .replaceWithData (bytes.getData(), bytes.getSize());
        }
    }
    std::printf ("seeds written to %s\n", folder.getFullPathName().toRawUTF8());
    return allLoaded ? 0 : 1;
}
