#pragma once

// The plug-in document's transmitter with a context that only counts what it reports and a user side that
// only counts posted documents: what the load-path fuzzers feed their bytes to.

#include "state/persist/PluginStateTraits.h"
#include "tests/support/QuietPluginStateContext.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace wr::fuzz
{
/** Texts are their keys, reports are only counted: the tests' quiet context, without an environment at all.
    The quiet environment applies nothing, yet binding it walks every node of the loaded document (a tenth of
    a small document's load, and thousands of coverage features that every input reports alike); without
    one the transmitter binds nothing, and the document and its report are the same. */
class FuzzContext : public wr::test::QuietPluginStateContext
{
public:
    std::shared_ptr<StateModelEnvironment> createStateModelEnvironment (const juce::String&) override
    {
        return nullptr;
    }
};

class CountingSide : public PluginStateUpdateTarget<PluginStateTraits>
{
public:
    void postRootUpdate (std::shared_ptr<PluginState>) override { ++posted; }
    int posted = 0;
};

struct PluginStateHarness
{
    explicit PluginStateHarness (const LegacyBuiltInWaves* legacyWaves = nullptr) : transmitter (context)
    {
        context.legacyWaves = legacyWaves;
        auto binding = std::make_unique<PluginStateTransmitter::Binding>();
        binding->m_updateTarget = &side;
        transmitter.bind (std::move (binding));
    }

    /** Loads the bytes; a load that fails without a report, or whose result disagrees with what reached the
        user side, stops the fuzzer. */
    void load (const uint8_t* data, size_t size, LoadingRequester requester)
    {
        PluginStateTransmitter::Request request;
        request.m_data = data;
        request.m_size = static_cast<int32_t> (size);
        request.m_requester = requester;

        context.events = 0;
        side.posted = 0;
        const bool loaded = transmitter.loadState (request);
        if (loaded != (side.posted == 1) || (!loaded && context.events == 0))
            std::abort();
    }

    FuzzContext context;
    CountingSide side;
    PluginStateTransmitter transmitter;
};
} // namespace wr::fuzz
