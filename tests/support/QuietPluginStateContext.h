#pragma once

#include "state/persist/PluginStateTraits.h"

#include <memory>

namespace wr::test
{
/** A transmitter context for loads in tests: texts are their keys, reports are only counted, nodes get no
    environment, and legacy built-in waves come from the pointer set (none by default). */
class QuietPluginStateContext : public PluginStateTransmitterContext<PluginStateTraits>
{
public:
    class NoEnvironment : public StateModelEnvironment
    {
    public:
        void apply (StateModel&, const juce::String&, const Context&) override {}
    };

    juce::String getText (const juce::String& key) override { return key; }
    void postStringEvent (int, const juce::String&) override { ++events; }
    std::shared_ptr<StateModelEnvironment> createStateModelEnvironment (const juce::String&) override
    {
        return std::make_shared<NoEnvironment>();
    }
    juce::String getProductFolderName() const override { return "WarpelRack3"; }
    juce::String getProductVersion() const override { return "3.5.2"; }
    const LegacyBuiltInWaves* getLegacyBuiltInWaves() const override { return legacyWaves; }

    const LegacyBuiltInWaves* legacyWaves = nullptr;
    int events = 0;
};
} // namespace wr::test
