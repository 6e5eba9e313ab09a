// Feeds arbitrary bytes to the program-file reader and the plug-in document's transmitter: a program file's
// chunk is found and loaded as the program-file loader does; bytes that form no program file are loaded as
// they are (legacy banks and program chunks among them). A load may fail, but it must not crash, read out of
// bounds, run away with memory or time, or fail without saying why.

#include "plugin/services/ProgramFileLayout.h"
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

/** Built-in waves of every group: a short ramp for the first three entries. */
class RampWaves : public LegacyBuiltInWaves
{
public:
    bool getWave (int, int entry, std::vector<LegacyWavePoint>& points) const override
    {
        if (entry < 0 || entry > 2)
            return false;
        points = {{0, -1.0f, 3}, {4096 * entry, 1.0f, 3}};
        return true;
    }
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
    const LegacyBuiltInWaves* getLegacyBuiltInWaves() const override { return &waves; }

    RampWaves waves;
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
    const auto* bytes = data != nullptr ? data : reinterpret_cast<const uint8_t*> ("");
    const auto chunkStart = ProgramFileLayout::findChunk (bytes, static_cast<std::int64_t> (size));
    const size_t start = chunkStart.has_value() ? static_cast<size_t> (*chunkStart) : 0;
    if (start > size)
        std::abort();

    PluginStateTransmitter::Request request;
    request.m_data = bytes + start;
    request.m_size = static_cast<int32_t> (size - start);
    request.m_requester = LoadingRequester::PresetManager;

    harness.context.events = 0;
    harness.side.posted = 0;
    const bool loaded = harness.transmitter.loadState (request);
    if (loaded != (harness.side.posted == 1) || (!loaded && harness.context.events == 0))
        std::abort();
    return 0;
}
