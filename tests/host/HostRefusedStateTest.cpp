// A project saved by a later version, opened in this build through each built bundle: the plug-in refuses
// its state, and the host's saves that follow, back to back as hosts make them, hand that state back as it
// came until the user changes something; once a parameter is changed, a save holds the current document.

#include "tests/support/SavedSettings.h"
#include "HostKit.h"
#include "PluginParameters.h"
#include "app/Vst3StateChunk.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <cstdlib>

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

    constexpr double rate = 48000.0;
    constexpr int blockSize = 256;

    using test::floatSetting;

    /** The plug-in's own part of what the host keeps (VST3: before the wrapper's trailer). */
    juce::MemoryBlock pluginPart (const juce::MemoryBlock& chunk)
    {
        const auto parts = vst3::splitStateChunk (chunk.getData(), chunk.getSize());
        return juce::MemoryBlock (chunk.getData(), parts.pluginBytes);
    }

    class HostRefusedState : public ::testing::TestWithParam<host::Format>
    {
    protected:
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

        /** One silent block, then the message thread's turn. */
        static void play (juce::AudioPluginInstance& instance)
        {
            juce::AudioBuffer<float> buffer (
                std::max (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels()),
                blockSize);
            buffer.clear();
            juce::MidiBuffer midi;
            instance.processBlock (buffer, midi);
            while (juce::dispatchNextMessageOnSystemQueue (true))
            {
            }
        }

        juce::ScopedJuceInitialiser_GUI m_juce;
        host::PluginLoader m_loader;
    };

    TEST_P (HostRefusedState, OfALaterVersionIsHandedBackUntilTheUserChangesSomething)
    {
        auto instance = load();
        ASSERT_NE (instance, nullptr);
        const auto own = host::savedChunk (*instance);
        auto tree = host::readChunk (own);
        ASSERT_TRUE (tree.hasProperty ("version"));
        const auto ownVersion = tree.getProperty ("version").toString();
        tree.setProperty ("version", "999", nullptr);
        const auto later = host::writeChunk (tree);
        // As the project holds it: through VST3 with the wrapper's trailer after the plug-in's part.
        auto project = later;
        const auto ownPart = pluginPart (own).getSize();
        project.append (static_cast<const char*> (own.getData()) + ownPart, own.getSize() - ownPart);

        host::applyChunk (*instance, project);
        // Saved at once and again, as a host saves its project right after opening it.
        EXPECT_EQ (pluginPart (host::savedChunk (*instance)), later);
        EXPECT_EQ (pluginPart (host::savedChunk (*instance)), later);
        play (*instance);
        EXPECT_EQ (pluginPart (host::savedChunk (*instance)), later);

        juce::AudioProcessorParameter* mix = nullptr;
        for (auto* parameter : host::pluginParameters (*instance))
            if (parameter != nullptr && parameter->getName (100) == "Master Mix")
                mix = parameter;
        ASSERT_NE (mix, nullptr);
        mix->setValueNotifyingHost (0.25f);
        play (*instance);
        const auto after = pluginPart (host::savedChunk (*instance));
        EXPECT_NE (after, later);
        const auto saved = host::readChunk (after);
        EXPECT_EQ (saved.getProperty ("version").toString(), ownVersion);
        const auto savedMix = floatSetting (saved, "masterMix");
        ASSERT_TRUE (savedMix.isValid());
        EXPECT_NEAR (static_cast<double> (savedMix.getProperty ("value")), 0.25, 1e-6);
        EXPECT_NE (pluginPart (host::savedChunk (*instance)), later);
    }

    INSTANTIATE_TEST_SUITE_P (Vst3, HostRefusedState, ::testing::Values (host::Format::vst3));
    INSTANTIATE_TEST_SUITE_P (Lv2, HostRefusedState, ::testing::Values (host::Format::lv2));
} // namespace
} // namespace wr
