// Feeds arbitrary bytes to the load path of the plug-in document's transmitter: containers, the version
// check and the decoding of PluginState through its versioned description. A load may fail, but it must not
// crash, read out of bounds, run away with memory or time, or fail without saying why.

#include "state/persist/PluginStateTraits.h"

#include <cstdint>
#include <cstdlib>

namespace
{
class NullEnvironment : public StateModelEnvironment
{
public:
    void apply (StateModel&, const juce::String&, const Context&) override {}
};

class FuzzContext : public PluginStateTransmitterContext<PluginStateTraits>
{
public:
    juce::String getText (const juce::String& key) override { return key; }
    void postStringEvent (int, const juce::String&) override { ++events; }
    std::shared_ptr<StateModelEnvironment> createStateModelEnvironment (const juce::String&) override
    {
        return std::make_shared<NullEnvironment>();
    }
    juce::String getProductFolderName() const override { return "WarpelRack3"; }
    juce::String getProductVersion() const override { return "3.5.2"; }

    int events = 0;
};

class CountingSide : public PluginStateUpdateTarget<PluginStateTraits>
{
public:
    void postRootUpdate (std::shared_ptr<PluginState>) override { ++posted; }
    int posted = 0;
};
struct Harness
{
    Harness() : transmitter (context)
    {
        auto binding = std::make_unique<PluginStateTransmitter::Binding>();
        binding->m_updateTarget = &side;
        transmitter.bind (std::move (binding));
    }

    FuzzContext context;
    CountingSide side;
    PluginStateTransmitter transmitter;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static Harness harness;

    PluginStateTransmitter::Request request;
    request.m_data = data != nullptr ? data : reinterpret_cast<const uint8_t*> ("");
    request.m_size = static_cast<int32_t> (size);
    request.m_requester = LoadingRequester::Daw;

    harness.context.events = 0;
    harness.side.posted = 0;
    const bool loaded = harness.transmitter.loadState (request);
    if (loaded != (harness.side.posted == 1) || (!loaded && harness.context.events == 0))
        std::abort();
    return 0;
}
