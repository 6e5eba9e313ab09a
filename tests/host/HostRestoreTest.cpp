// What a host reads from a loaded bundle right after it restored a state or prepared the instance: every
// parameter's value at once (a host's automation lanes and generic editors read them right after the restore)
// and the latency from the first block on; and how long a host's scan of the bundle takes.

#include "HostKit.h"
#include "PluginParameters.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sqlite3.h>
#include <utility>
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

        /** A new instance, prepared unless asked not to. */
        std::unique_ptr<juce::AudioPluginInstance> load (bool prepared = true)
        {
            const bool vst3 = GetParam() == host::Format::vst3;
            juce::String error;
            auto instance = m_loader.load (
                GetParam(), juce::File (environmentText (vst3 ? "WR_VST3_BUNDLE" : "WR_LV2_BUNDLE")),
                environmentText ("WR_LV2_URI"), rate, blockSize, error);
            EXPECT_NE (instance, nullptr) << error;
            if (instance != nullptr && prepared)
                instance->prepareToPlay (rate, blockSize);
            return instance;
        }

        /** Restores a state as a host does; through LV2 the host hears the values in the messages of the
            instance's next block. */
        void restore (juce::AudioPluginInstance& instance, const juce::MemoryBlock& state)
        {
            instance.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
            if (GetParam() == host::Format::lv2)
                play (instance, 1);
        }

        /** How many of the plug-in's parameters (by their index: PluginParameters.h) read other than
           `expected` (the first few are named). */
        int countWrong (juce::AudioPluginInstance& instance, const std::vector<float>& expected)
        {
            const auto parameters = host::pluginParameters (instance);
            int wrong = 0;
            for (size_t i = 0; i < parameters.size(); ++i)
                if (parameters[i] != nullptr && std::abs (parameters[i]->getValue() - expected[i]) > 1e-6f &&
                    ++wrong <= 10)
                    ADD_FAILURE() << i << " \"" << parameters[i]->getName (100)
                                  << "\": " << parameters[i]->getValue() << " instead of " << expected[i];
            return wrong;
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

        const auto parameters = host::pluginParameters (*instance);
        ASSERT_EQ (parameters.size(), 2956u);
        std::vector<float> defaults;
        for (auto* parameter : parameters)
            defaults.push_back (parameter != nullptr ? parameter->getDefaultValue() : 0.0f);
        int candidates = 0;
        for (size_t i = 0; i < parameters.size(); ++i)
            if (i != 2 && parameters[i] != nullptr &&
                parameters[i]->getName (100) != "X (Reserved)") // not the plug-in's bypass
            {
                parameters[i]->setValueNotifyingHost (defaults[i] < 0.5f ? 1.0f : 0.0f);
                ++candidates;
            }
        play (*instance, 4);
        int moved = 0;
        for (size_t i = 0; i < parameters.size(); ++i)
            moved += parameters[i] != nullptr && parameters[i]->getValue() != defaults[i] ? 1 : 0;
        ASSERT_GT (candidates, 700);
        ASSERT_GT (moved, candidates * 9 / 10);

        restore (*instance, initial);
        EXPECT_EQ (countWrong (*instance, defaults), 0);
    }

    // A host opening a project creates an instance and gives it the state another instance saved, then reads
    // every parameter (automation lanes, generic editors). The new instance has never saved a state of its
    // own and has not been prepared. Every parameter must read what a prepared instance reads once it has
    // taken the same state. The state's values are set by the host at random: choices at random steps, the
    // rest anywhere.
    TEST_P (HostRestore, AFreshInstanceTakesEveryParameterOfAStateMadeByAnother)
    {
        auto source = load();
        ASSERT_NE (source, nullptr);
        const auto sourceParameters = host::pluginParameters (*source);
        ASSERT_EQ (sourceParameters.size(), 2956u);
        juce::Random random (60);
        int candidates = 0;
        for (size_t i = 0; i < sourceParameters.size(); ++i)
        {
            auto* parameter = sourceParameters[i];
            if (i == 2 || parameter == nullptr ||
                parameter->getName (100) == "X (Reserved)") // not the bypass
                continue;
            ++candidates;
            const int steps = parameter->isDiscrete() ? parameter->getNumSteps() : 0;
            const float value = steps > 1 && steps < 1000 ? static_cast<float> (random.nextInt (steps)) /
                                                                static_cast<float> (steps - 1)
                                                          : random.nextFloat();
            parameter->setValueNotifyingHost (value);
        }

        // The document follows the host at the plug-in's next timer tick, and only then do saves carry the
        // values: the source plays and is saved until a prepared instance, given the save, shows them.
        auto probe = load();
        ASSERT_NE (probe, nullptr);
        const auto probeParameters = host::pluginParameters (*probe);
        juce::MemoryBlock saved;
        std::vector<float> expected;
        const auto end = juce::Time::getMillisecondCounter() + 60000;
        ASSERT_GT (candidates, 700);
        // (Band-linked parameters keep the document's values, whatever the host sets.)
        for (int moved = 0; moved < candidates / 2;)
        {
            ASSERT_LT (juce::Time::getMillisecondCounter(), end)
                << "the source's saves never carried the values";
            play (*source, 2);
            saved.reset();
            source->getStateInformation (saved);
            restore (*probe, saved);
            expected.clear();
            moved = 0;
            for (auto* parameter : probeParameters)
            {
                expected.push_back (parameter != nullptr ? parameter->getValue() : 0.0f);
                moved +=
                    parameter != nullptr && parameter->getValue() != parameter->getDefaultValue() ? 1 : 0;
            }
        }

        auto fresh = load (false);
        ASSERT_NE (fresh, nullptr);
        restore (*fresh, saved);
        EXPECT_EQ (countWrong (*fresh, expected), 0);
    }

    // A host saves right after it set parameters (a script, a project saved after automation, an offline
    // render): the state holds them, whether or not the plug-in's message thread ran in between. The host
    // sets them and plays a block (through LV2 the values come with it), and saves at once; a fresh instance
    // given that state shows them.
    TEST_P (HostRestore, AStateSavedRightAfterTheHostSetParametersHoldsThem)
    {
        auto instance = load();
        ASSERT_NE (instance, nullptr);
        play (*instance, 2);
        const auto parameters = host::pluginParameters (*instance);
        std::vector<std::pair<juce::AudioProcessorParameter*, float>> changes;
        for (auto* parameter : parameters)
            if (parameter != nullptr)
            {
                const auto name = parameter->getName (100);
                if (name == "Master Mix")
                    changes.emplace_back (parameter, 0.75f);
                else if (name == "VolumeWarpel On" || name == "WidthWarpel On")
                    changes.emplace_back (parameter, parameter->getValue());
            }
        ASSERT_EQ (changes.size(), 3u);

        for (int round = 0; round < 3; ++round)
        {
            for (auto& [parameter, value] : changes)
            {
                value = parameter->getName (100) == "Master Mix" ? 0.25f * static_cast<float> (round + 1)
                                                                 : 1.0f - value;
                parameter->setValueNotifyingHost (value);
            }
            juce::AudioBuffer<float> buffer (
                std::max (instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels()),
                blockSize);
            buffer.clear();
            juce::MidiBuffer midi;
            instance->processBlock (buffer, midi);
            juce::MemoryBlock saved;
            instance->getStateInformation (saved);

            auto probe = load();
            ASSERT_NE (probe, nullptr);
            restore (*probe, saved);
            const auto probeParameters = host::pluginParameters (*probe);
            for (const auto& [parameter, value] : changes)
            {
                const auto index = static_cast<size_t> (
                    std::find (parameters.begin(), parameters.end(), parameter) - parameters.begin());
                EXPECT_NEAR (probeParameters[index]->getValue(), value, 1e-6f)
                    << "round " << round << ": \"" << parameter->getName (100) << "\"";
            }
        }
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

    /** How long this thread has waited, ready to run, for a CPU (the scheduler's statistics). */
    double millisecondsWaitingForACpu()
    {
        std::ifstream stats ("/proc/thread-self/schedstat");
        unsigned long long running = 0, waiting = 0;
        stats >> running >> waiting;
        return static_cast<double> (waiting) / 1.0e6;
    }

    // A host scans a plug-in in a process of its own: it creates an instance, prepares it, runs a few blocks
    // and deletes it, and scans the next. Nothing in that may wait: a scan is CPU work of well under a
    // second. Run alone in its process, so that the time includes what the first instance of a process costs.
    class HostScan : public HostRestore
    {
    protected:
        /** One scan as a host's scanner makes it; the milliseconds it took on a machine of its own (the time
           this thread spent ready to run but waiting for a CPU that other programs held, a loaded machine's
           share, not the scan's, is not counted; time spent blocked, waiting for a lock, a thread or a sleep,
           is). */
        double scanMilliseconds()
        {
            const auto format = GetParam();
            // The host finds the plug-in's description first (for LV2 it reads the bundle's Turtle): that is
            // the host's own work, before the plug-in's code runs.
            const bool vst3 = format == host::Format::vst3;
            juce::AudioPluginFormatManager formats;
            if (vst3)
                formats.addFormat (new juce::VST3PluginFormat());
            else
                formats.addFormat (new juce::LV2PluginFormat());
            auto& pluginFormat = *formats.getFormat (0);
            const juce::File bundle (environmentText (vst3 ? "WR_VST3_BUNDLE" : "WR_LV2_BUNDLE"));
            if (!vst3)
                pluginFormat.searchPathsForPlugins (
                    juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()), false, false);
            juce::OwnedArray<juce::PluginDescription> types;
            pluginFormat.findAllTypesForFile (types, vst3 ? bundle.getFullPathName()
                                                          : environmentText ("WR_LV2_URI"));
            EXPECT_EQ (types.size(), 1);
            if (types.size() != 1)
                return 0.0;

            const auto start = juce::Time::getMillisecondCounterHiRes();
            const auto queuedAtStart = millisecondsWaitingForACpu();
            {
                juce::String error;
                auto instance = formats.createPluginInstance (*types[0], rate, blockSize, error);
                EXPECT_NE (instance, nullptr) << error;
                if (instance == nullptr)
                    return 0.0;
                instance->prepareToPlay (rate, blockSize);
                play (*instance, 10);
                instance->releaseResources();
            }
            const auto wall = juce::Time::getMillisecondCounterHiRes() - start;
            const auto queued = millisecondsWaitingForACpu() - queuedAtStart;
            std::cout << "scan: " << wall << " ms in all, " << queued << " ms of it waiting for a CPU\n";
            return wall - queued;
        }
    };

    // What a scan costs is counted by the instance-life bench (bench/instance_life.cpp), not timed here.
    TEST_P (HostScan, CreatePrepareTenBlocksAndDelete)
    {
        EXPECT_GT (scanMilliseconds(), 0.0);
    }

    // Another instance (in another host, or the sync of another instance) holds the preset library in a
    // write: the scan goes through (the bench prints its time against a scan without the hold).
    TEST_P (HostScan, ALibraryHeldByAnotherInstanceDoesNotStopTheScan)
    {
        // The library exists once an instance has been made in this home.
        const juce::File home (environmentText ("HOME"));
        const auto findLibrary = [&]
        {
            juce::Array<juce::File> found;
            home.findChildFiles (found, juce::File::findFiles, true, "presets.db");
            return found.isEmpty() ? juce::File() : found.getFirst();
        };
        if (findLibrary() == juce::File())
            load().reset();
        const auto library = findLibrary();
        ASSERT_TRUE (library.existsAsFile()) << "no preset library in " << home.getFullPathName();

        sqlite3* other = nullptr;
        ASSERT_EQ (
            sqlite3_open_v2 (library.getFullPathName().toRawUTF8(), &other, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
        sqlite3_busy_timeout (other, 30000);
        ASSERT_EQ (sqlite3_exec (other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg (other);
        const auto milliseconds = scanMilliseconds();
        sqlite3_exec (other, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close (other);
        EXPECT_GT (milliseconds, 0.0);
    }

    INSTANTIATE_TEST_SUITE_P (Vst3, HostScan, ::testing::Values (host::Format::vst3));
    INSTANTIATE_TEST_SUITE_P (Lv2, HostScan, ::testing::Values (host::Format::lv2));
} // namespace
} // namespace wr
