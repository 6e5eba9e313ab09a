// What a host reads from a loaded bundle right after it restored a state or prepared the instance: every
// parameter's value at once (a host's automation lanes and generic editors read them right after the restore)
// and the latency from the first block on.

#include "HostKit.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <vector>

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace wr
{
namespace
{
    juce::String environmentText (const char* name)
    {
        const char* value = std::getenv (name);
        return value != nullptr ? juce::String::fromUTF8 (value) : juce::String();
    }

    class HostRestore : public ::testing::TestWithParam<host::Format>
    {
    protected:
        static constexpr double rate = 48000.0;
        static constexpr int blockSize = 256;

        std::unique_ptr<juce::AudioPluginInstance> load()
        {
            const bool vst3 = GetParam() == host::Format::vst3;
            juce::String error;
            auto instance = m_loader.load (
                GetParam(), juce::File (environmentText (vst3 ? "WR_VST3_BUNDLE" : "WR_LV2_BUNDLE")),
                environmentText ("WR_LV2_URI"), rate, blockSize, error);
            EXPECT_NE (instance, nullptr) << error;
            if (instance != nullptr)
                instance->prepareToPlay (rate, blockSize);
            return instance;
        }

        /** The plug-in's own parameters (through LV2 the host's bypass port comes first). */
        std::vector<juce::AudioProcessorParameter*>
        pluginParameters (juce::AudioPluginInstance& instance) const
        {
            const auto& all = instance.getParameters();
            const int first = GetParam() == host::Format::lv2 ? 1 : 0;
            return {all.begin() + first, all.end()};
        }

        /** Plays `count` silent blocks and lets the message thread run between them. */
        static void play (juce::AudioPluginInstance& instance, int count)
        {
            juce::AudioBuffer<float> buffer (
                std::max (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels()),
                blockSize);
            juce::MidiBuffer midi;
            for (int i = 0; i < count; ++i)
            {
                buffer.clear();
                instance.processBlock (buffer, midi);
                while (juce::dispatchNextMessageOnSystemQueue (true))
                {
                }
            }
        }

        juce::ScopedJuceInitialiser_GUI m_juce;
        host::PluginLoader m_loader;
    };

    // A fresh instance's state is the start-up document, whose values are every parameter's default. Every
    // parameter is moved away from it (the band-linked ones included, whose host values the document
    // ignores), then that state is restored into the same instance: the values read back at once are the
    // document's. Through LV2 the plug-in tells the host its values in the messages of the next block it
    // runs.
    TEST_P (HostRestore, EveryParameterHoldsTheRestoredValueAtOnce)
    {
        auto instance = load();
        ASSERT_NE (instance, nullptr);
        juce::MemoryBlock initial;
        instance->getStateInformation (initial);
        ASSERT_GT (initial.getSize(), 8u);

        const auto parameters = pluginParameters (*instance);
        ASSERT_EQ (parameters.size(), 2956u);
        std::vector<float> defaults;
        for (auto* parameter : parameters)
            defaults.push_back (parameter->getDefaultValue());
        int candidates = 0;
        for (size_t i = 0; i < parameters.size(); ++i)
            if (i != 2 && parameters[i]->getName (100) != "X (Reserved)") // not the plug-in's bypass
            {
                parameters[i]->setValueNotifyingHost (defaults[i] < 0.5f ? 1.0f : 0.0f);
                ++candidates;
            }
        play (*instance, 4);
        int moved = 0;
        for (size_t i = 0; i < parameters.size(); ++i)
            moved += parameters[i]->getValue() != defaults[i] ? 1 : 0;
        ASSERT_GT (candidates, 700);
        ASSERT_GT (moved, candidates * 9 / 10);

        instance->setStateInformation (initial.getData(), static_cast<int> (initial.getSize()));
        if (GetParam() == host::Format::lv2)
            play (*instance, 1);
        int wrong = 0;
        for (size_t i = 0; i < parameters.size(); ++i)
        {
            if (std::abs (parameters[i]->getValue() - defaults[i]) > 1e-6f && ++wrong <= 10)
                ADD_FAILURE() << i << " \"" << parameters[i]->getName (100)
                              << "\": " << parameters[i]->getValue() << " instead of " << defaults[i];
        }
        EXPECT_EQ (wrong, 0);
    }

    // The host compensates the latency from the first block: a VST3 host reads it when the instance is
    // prepared, an LV2 host from the latency port of the first block.
    TEST_P (HostRestore, ReportsTheLatencyFromTheFirstBlock)
    {
        auto instance = load();
        ASSERT_NE (instance, nullptr);
        if (GetParam() == host::Format::vst3)
        {
            // The wrapper tells the host of a changed latency through the message thread.
            const auto end = juce::Time::getMillisecondCounter() + 2000;
            while (instance->getLatencySamples() != 16 && juce::Time::getMillisecondCounter() < end)
                if (!juce::dispatchNextMessageOnSystemQueue (true))
                    juce::Thread::sleep (1);
            EXPECT_EQ (instance->getLatencySamples(), 16);
        }
        play (*instance, 1);
        EXPECT_EQ (instance->getLatencySamples(), 16);
    }

    INSTANTIATE_TEST_SUITE_P (Vst3, HostRestore, ::testing::Values (host::Format::vst3));
    INSTANTIATE_TEST_SUITE_P (Lv2, HostRestore, ::testing::Values (host::Format::lv2));
} // namespace
} // namespace wr
