// Loads the built VST3 and LV2 bundles through JUCE's hosting classes and checks what a host sees: the
// parameters, the latency, audio at several rates and block sizes, automation, state round trips (also from
// another thread), bypass, the side-chain unconnected and connected, an audio thread that never touches the
// heap past the first block, and a clean unload. The rack is empty of DSP, so the output is the main input
// delayed by the reported latency.
//
// The checks below address the plug-in's parameters by their index, as a host's saved session names them
// (PluginParameters.h): through LV2 by their IRIs, behind the host's own bypass switch, which JUCE's LV2
// hosting lists first, and without the placeholders, which the LV2 bundle keeps from hosts' lists.

#include "HeapCalls.h"
#include "HostKit.h"
#include "PluginParameters.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace wr
{
namespace
{
    juce::String environment (const char* name)
    {
        const char* value = std::getenv (name);
        return value != nullptr ? juce::String::fromUTF8 (value) : juce::String();
    }

    /** The longest a wait for the plug-in or the host's wrapper may take. Every wait ends as soon as what it
       waits for has happened, so this is only reached when it never does: a loaded machine may be many times
       slower than a developer's. */
    constexpr int waitLimitMilliseconds = 60000;

    /** The empty rack's latency: its band split. */
    constexpr int pluginLatency = 16;

    /** Runs the message loop until the predicate holds or the time is up. */
    bool runMessageLoopUntil (const std::function<bool()>& done, int milliseconds = waitLimitMilliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
        while (!done())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            if (!juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);
        }
        return true;
    }

    juce::AudioBuffer<float> testSignal (int channels, int samples, double rate)
    {
        juce::AudioBuffer<float> buffer (channels, samples);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < samples; ++i)
                buffer.setSample (c, i,
                                  0.5f * static_cast<float> (std::sin (2.0 * juce::MathConstants<double>::pi *
                                                                       (220.0 + 110.0 * c) * i / rate)));
        return buffer;
    }

    /** How far the output is from the input delayed by `latency` (past the first `latency` samples). */
    float delayedDifference (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output,
                             int latency)
    {
        float worst = 0.0f;
        for (int c = 0; c < output.getNumChannels(); ++c)
            for (int i = latency; i < output.getNumSamples(); ++i)
                worst =
                    std::max (worst, std::abs (output.getSample (c, i) - input.getSample (c, i - latency)));
        return worst;
    }

    bool allFinite (const juce::AudioBuffer<float>& buffer)
    {
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (!std::isfinite (buffer.getSample (c, i)))
                    return false;
        return true;
    }

    class HostTest : public ::testing::TestWithParam<wr::host::Format>
    {
    protected:
        std::unique_ptr<juce::AudioPluginInstance> load (double rate, int blockSize)
        {
            const bool vst3 = GetParam() == wr::host::Format::vst3;
            const juce::File bundle (environment (vst3 ? "WR_VST3_BUNDLE" : "WR_LV2_BUNDLE"));
            juce::String error;
            auto instance =
                m_loader.load (GetParam(), bundle, environment ("WR_LV2_URI"), rate, blockSize, error);
            EXPECT_NE (instance, nullptr) << error;
            return instance;
        }

        /** An instance, not yet prepared, with its side-chain bus connected (stereo) or disabled; none when
            the host cannot set that layout. */
        std::unique_ptr<juce::AudioPluginInstance> loadWithSideChain (double rate, int blockSize,
                                                                      bool sideChain)
        {
            auto instance = load (rate, blockSize);
            if (instance == nullptr)
                return nullptr;
            auto layout = instance->getBusesLayout();
            EXPECT_EQ (layout.inputBuses.size(), 2);
            if (layout.inputBuses.size() != 2)
                return nullptr;
            layout.inputBuses.getReference (1) =
                sideChain ? juce::AudioChannelSet::stereo() : juce::AudioChannelSet::disabled();
            const bool set = instance->setBusesLayout (layout);
            EXPECT_TRUE (set);
            return set ? std::move (instance) : nullptr;
        }

        /** The plug-in's parameter `index` as the host sees it; none where the host shows none. */
        juce::AudioProcessorParameter* parameter (juce::AudioPluginInstance& instance, int index) const
        {
            return wr::host::pluginParameters (instance)[static_cast<size_t> (index)];
        }

        juce::ScopedJuceInitialiser_GUI m_juce;
        wr::host::PluginLoader m_loader;
    };

    /** Plays silent blocks and runs the message loop until the predicate holds or the time is up: an LV2 host
        hears of the plug-in's parameter values only through the messages its blocks send back. */
    bool playUntil (juce::AudioPluginInstance& instance, int blockSize, const std::function<bool()>& done,
                    int milliseconds = waitLimitMilliseconds)
    {
        juce::AudioBuffer<float> buffer (
            std::max (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels()), blockSize);
        juce::MidiBuffer midi;
        return runMessageLoopUntil (
            [&]
            {
                buffer.clear();
                instance.processBlock (buffer, midi);
                return done();
            },
            milliseconds);
    }

    /** The latency as the host sees it, once it has heard of it: VST3 hosting learns it from the plug-in's
       restart request, LV2 hosting from the latency port after a block, and both apply it on the message
       thread. */
    int reportedLatency (juce::AudioPluginInstance& instance)
    {
        runMessageLoopUntil ([&] { return instance.getLatencySamples() == pluginLatency; });
        return instance.getLatencySamples();
    }

    /** A save of `instance` that carries the host's latest automation. The plug-in's document follows the
        parameters at its next timer tick, and only then do saves carry them: the instance plays and is saved
       until its save, loaded into `probe`, shows what `shows` checks (each try waits longer). Empty when it
       never does. */
    juce::MemoryBlock saveOnceFollowed (juce::AudioPluginInstance& instance, juce::AudioPluginInstance& probe,
                                        int blockSize, const std::function<bool()>& shows)
    {
        const auto end =
            juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (waitLimitMilliseconds);
        for (int patience = 50; juce::Time::getMillisecondCounter() < end;
             patience = std::min (2 * patience, 5000))
        {
            playUntil (
                instance, blockSize, [] { return false; }, patience);
            juce::MemoryBlock saved;
            instance.getStateInformation (saved);
            probe.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
            if (playUntil (probe, blockSize, shows, patience))
                return saved;
        }
        return {};
    }

    TEST_P (HostTest, SeesTheParametersAndTheLatency)
    {
        auto instance = load (48000.0, 512);
        ASSERT_NE (instance, nullptr);
        const auto& parameters = instance->getParameters();
        const auto plugin = wr::host::pluginParameters (*instance);
        const bool lv2 = GetParam() == wr::host::Format::lv2;
        const auto shown =
            std::count_if (plugin.begin(), plugin.end(), [] (auto* p) { return p != nullptr; });
        // Through LV2 every parameter but the host's bypass is one of the plug-in's, found by its IRI.
        ASSERT_EQ (parameters.size(), shown + (lv2 ? 1 : 0));
        ASSERT_EQ (shown, lv2 ? 767 : 2956);
        if (lv2)
        {
            EXPECT_EQ (parameters[0], instance->getBypassParameter());
        }
        const std::pair<int, const char*> names[] = {
            {2, "Bypass"},
            {3, "Master Mix"},
            {16, "TimeWarpel On"},
            {25, "Time Low Speed"},
            {1556, "Compressor On"},
            {1576, "Compressor Low Env Threshold"},
            {1712, "Noise Pitch Low Length"},
            {1772, "ReverbWarpel On"},
        };
        for (const auto& [index, name] : names)
        {
            ASSERT_NE (parameter (*instance, index), nullptr) << index;
            EXPECT_EQ (parameter (*instance, index)->getName (100), name) << index;
        }
        // A placeholder: through VST3 one no host may automate, through LV2 none.
        if (lv2)
            EXPECT_EQ (parameter (*instance, 2955), nullptr);
        else
        {
            EXPECT_EQ (parameter (*instance, 2955)->getName (100), "X (Reserved)");
            EXPECT_FALSE (parameter (*instance, 2955)->isAutomatable());
        }

        instance->prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        for (int i = 0; i < 3; ++i)
        {
            buffer.clear();
            instance->processBlock (buffer, midi);
        }
        EXPECT_EQ (reportedLatency (*instance), pluginLatency);
        instance->releaseResources();
    }

    TEST_P (HostTest, PlaysAudioAtEveryRateAndBlockSize)
    {
        for (const double rate : {44100.0, 48000.0, 96000.0})
        {
            for (const int blockSize : {1, 64, 441, 512, 1300, 4096})
            {
                SCOPED_TRACE (juce::String (rate) + " Hz, blocks of " + juce::String (blockSize));
                auto instance = load (rate, blockSize);
                ASSERT_NE (instance, nullptr);
                instance->prepareToPlay (rate, blockSize);
                wr::host::SteadyPlayHead head (rate, 120.0, true);
                const int length = std::max (3 * blockSize, static_cast<int> (rate / 10));
                const auto input = testSignal (2, length, rate);
                const auto output = wr::host::render (*instance, input, blockSize, &head);
                ASSERT_TRUE (allFinite (output));
                const int latency = reportedLatency (*instance);
                EXPECT_EQ (latency, pluginLatency);
                // The first two blocks run before the host knows the latency; compare the rest.
                EXPECT_LT (delayedDifference (input, output, latency), 1e-6f);
                instance->releaseResources();
            }
        }
    }

    TEST_P (HostTest, AutomationAndStateRoundTrips)
    {
        auto instance = load (48000.0, 256);
        ASSERT_NE (instance, nullptr);
        instance->prepareToPlay (48000.0, 256);
        auto* mix = parameter (*instance, 3);
        mix->beginChangeGesture();
        mix->setValueNotifyingHost (0.25f);
        mix->endChangeGesture();
        playUntil (*instance, 256, [&] { return std::abs (mix->getValue() - 0.25f) < 1e-6f; });
        EXPECT_NEAR (mix->getValue(), 0.25f, 1e-6f);

        // Into a fresh instance on the message thread.
        auto second = load (48000.0, 256);
        ASSERT_NE (second, nullptr);
        second->prepareToPlay (48000.0, 256);
        const auto secondMixIs = [&] (float value)
        { return [&, value] { return std::abs (parameter (*second, 3)->getValue() - value) < 1e-6f; }; };
        juce::MemoryBlock saved = saveOnceFollowed (*instance, *second, 256, secondMixIs (0.25f));
        ASSERT_GT (saved.getSize(), 8u);
        EXPECT_NEAR (parameter (*second, 3)->getValue(), 0.25f, 1e-6f);

        // From another thread, as hosts do: the load reaches the document on the message thread. The thread
        // saves once the document has followed the new value (the thread loads the second instance again).
        mix->setValueNotifyingHost (0.75f);
        ASSERT_GT (saveOnceFollowed (*instance, *second, 256, secondMixIs (0.75f)).getSize(), 8u);
        std::atomic<bool> done{false};
        juce::MemoryBlock fromThread, readBack;
        std::thread host (
            [&]
            {
                second->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
                second->getStateInformation (readBack);
                instance->getStateInformation (fromThread);
                done = true;
            });
        EXPECT_TRUE (runMessageLoopUntil ([&] { return done.load(); }));
        host.join();
        EXPECT_GT (readBack.getSize(), 8u);
        EXPECT_GT (fromThread.getSize(), 8u);

        auto third = load (48000.0, 256);
        ASSERT_NE (third, nullptr);
        third->prepareToPlay (48000.0, 256);
        third->setStateInformation (fromThread.getData(), static_cast<int> (fromThread.getSize()));
        playUntil (*third, 256, [&] { return std::abs (parameter (*third, 3)->getValue() - 0.75f) < 1e-6f; });
        EXPECT_NEAR (parameter (*third, 3)->getValue(), 0.75f, 1e-6f);

        instance->releaseResources();
        second.reset();
        third.reset();
        instance.reset(); // unloads cleanly
    }

    TEST_P (HostTest, BypassTogglesWithoutClicks)
    {
        const double rate = 48000.0;
        auto instance = load (rate, 480);
        ASSERT_NE (instance, nullptr);
        instance->prepareToPlay (rate, 480);
        // The plug-in's own "Bypass", then the host's bypass switch (the same parameter in VST3; in LV2 the
        // "enabled" port, which makes the wrapper call processBlockBypassed).
        for (auto* bypass : {parameter (*instance, 2), instance->getBypassParameter()})
        {
            ASSERT_NE (bypass, nullptr);
            SCOPED_TRACE (bypass == parameter (*instance, 2) ? "the plug-in's bypass" : "the host's bypass");
            const auto input = testSignal (2, 48000, rate);
            juce::AudioBuffer<float> output (2, input.getNumSamples());
            juce::AudioBuffer<float> block (instance->getTotalNumInputChannels(), 480);
            juce::MidiBuffer midi;
            for (int start = 0; start < input.getNumSamples(); start += 480)
            {
                if (start == 9600)
                    bypass->setValueNotifyingHost (1.0f);
                if (start == 24000)
                    bypass->setValueNotifyingHost (0.0f);
                block.clear();
                for (int c = 0; c < 2; ++c)
                    block.copyFrom (c, 0, input, c, start, 480);
                instance->processBlock (block, midi);
                for (int c = 0; c < 2; ++c)
                    output.copyFrom (c, start, block, c, 0, 480);
            }
            ASSERT_TRUE (allFinite (output));
            // Processed and dry paths are aligned, so toggling leaves the delayed input intact.
            EXPECT_LT (delayedDifference (input, output, reportedLatency (*instance)), 1e-5f);
            EXPECT_NEAR (bypass->getValue(), 0.0f, 1e-6f);
        }
        instance->releaseResources();
    }

    // A host may leave the ports of a disabled side-chain unconnected (JUCE's LV2 hosting does); with it
    // connected, what it carries never reaches the output of the empty rack.
    TEST_P (HostTest, PlaysWithTheSideChainUnconnectedAndConnected)
    {
        const double rate = 48000.0;
        for (const bool sideChain : {false, true})
        {
            SCOPED_TRACE (sideChain ? "side-chain connected" : "side-chain unconnected");
            auto instance = loadWithSideChain (rate, 512, sideChain);
            ASSERT_NE (instance, nullptr);
            instance->prepareToPlay (rate, 512);
            ASSERT_EQ (instance->getTotalNumInputChannels(), sideChain ? 4 : 2);

            const auto input = testSignal (2, 12000, rate);
            const auto other = testSignal (2, 12000, rate / 3.0);
            juce::AudioBuffer<float> output (2, input.getNumSamples());
            juce::AudioBuffer<float> block (instance->getTotalNumInputChannels(), 512);
            juce::MidiBuffer midi;
            int start = 0;
            for (int i = 0; start < input.getNumSamples(); ++i)
            {
                const int n = std::min ({512, 1 + (i * 97) % 512, input.getNumSamples() - start});
                block.setSize (block.getNumChannels(), n, false, false, true);
                for (int c = 0; c < block.getNumChannels(); ++c)
                    block.copyFrom (c, 0, c < 2 ? input : other, c % 2, start, n);
                instance->processBlock (block, midi);
                for (int c = 0; c < 2; ++c)
                    output.copyFrom (c, start, block, c, 0, n);
                start += n;
            }
            ASSERT_TRUE (allFinite (output));
            EXPECT_LT (delayedDifference (input, output, reportedLatency (*instance)), 1e-6f);
            instance->releaseResources();
        }
    }

    /** The heap calls of a run of blocks. */
    struct Heap
    {
        std::int64_t allocations = 0;
        std::int64_t releases = 0;
        std::int64_t pluginAllocations = 0;
        std::int64_t pluginReleases = 0;
    };

    /** Which 40 of the plug-in's parameters a host moves in every block. */
    enum class Spread
    {
        /** Spread over the indices (those the host shows: through LV2 no placeholder). */
        overIndices,
        /** Every 19th of those a host may automate, from the first on: many of them are settings that
            linked bands share, which the plug-in copies to the other bands. */
        everyNineteenthAutomatable
    };

    std::vector<juce::AudioProcessorParameter*> movedParameters (juce::AudioPluginInstance& instance,
                                                                 Spread spread)
    {
        const auto parameters = wr::host::pluginParameters (instance);
        std::vector<juce::AudioProcessorParameter*> moved;
        if (spread == Spread::overIndices)
        {
            const int step = (wr::host::pluginParameterCount - 1) / 40;
            for (int p = 0; p < 40; ++p)
                if (auto* parameter = parameters[static_cast<size_t> (1 + p * step)])
                    moved.push_back (parameter);
            return moved;
        }
        int automatable = 0;
        for (auto* parameter : parameters)
            if (parameter != nullptr && parameter->isAutomatable() && automatable++ % 19 == 0 &&
                moved.size() < 40)
                moved.push_back (parameter);
        return moved;
    }

    /** Plays 400 blocks of a sine on a thread of its own, as a host's audio thread does, while this thread
        runs the message loop. Every fourth block is shorter than the prepared size (hosts split blocks at
        loop points and automation), and before each block the host moves 40 of the plug-in's parameters
        (`spread`). Counts the heap calls of every block but the first (HeapCalls.h: the bundle's own calls
        are seen). */
    Heap playCountingTheHeap (juce::AudioPluginInstance& instance, int blockSize,
                              Spread spread = Spread::overIndices)
    {
        Heap heap;
        std::atomic<bool> done{false};
        const auto moved = movedParameters (instance, spread);
        std::thread audio (
            [&]
            {
                juce::AudioBuffer<float> block (
                    std::max (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels()),
                    blockSize);
                juce::MidiBuffer midi;
                for (int b = 0; b < 400; ++b)
                {
                    const int n = b % 4 == 3 ? 1 + (b * 97) % blockSize : blockSize;
                    block.setSize (block.getNumChannels(), n, false, false, true);
                    for (int c = 0; c < block.getNumChannels(); ++c)
                        for (int i = 0; i < n; ++i)
                            block.setSample (
                                c, i,
                                0.5f * static_cast<float> (std::sin (0.01 * (c + 1) * (b * blockSize + i))));
                    for (size_t p = 0; p < moved.size(); ++p)
                        moved[p]->setValue (static_cast<float> ((static_cast<size_t> (b) + p) % 10) / 10.0f);
                    if (b == 0)
                    {
                        instance.processBlock (block, midi);
                        continue;
                    }
                    const host::HeapCalls calls;
                    instance.processBlock (block, midi);
                    heap.allocations += calls.allocations();
                    heap.releases += calls.releases();
                    heap.pluginAllocations += calls.pluginAllocations();
                    heap.pluginReleases += calls.pluginReleases();
                }
                done = true;
            });
        runMessageLoopUntil ([&] { return done.load(); });
        audio.join();
        return heap;
    }

    // The audio thread of a host: past the first block, the plug-in's code touches the heap in no block, with
    // the side-chain off or connected, at block sizes that change and with parameters automated.
    TEST_P (HostTest, NoBlockPastTheFirstTouchesTheHeap)
    {
        const double rate = 48000.0;
        for (const bool sideChain : {false, true})
        {
            SCOPED_TRACE (sideChain ? "side-chain connected" : "side-chain off");
            auto instance = loadWithSideChain (rate, 512, sideChain);
            ASSERT_NE (instance, nullptr);
            {
                // The count sees the bundle's calls: the plug-in allocates while it prepares.
                const host::HeapCalls preparing;
                instance->prepareToPlay (rate, 512);
                ASSERT_GT (preparing.pluginAllocations(), 0) << "the bundle's heap calls are not seen";
            }

            for (const auto spread : {Spread::overIndices, Spread::everyNineteenthAutomatable})
            {
                SCOPED_TRACE (spread == Spread::overIndices ? "40 parameters over the indices"
                                                            : "every 19th automatable parameter");
                // The plug-in's calls: JUCE's hosting classes of this program size some of their buffers in
                // their first calls, at whichever block a busy machine lets them.
                const auto heap = playCountingTheHeap (*instance, 512, spread);
                EXPECT_EQ (heap.pluginAllocations, 0)
                    << "in 399 blocks (" << heap.allocations << " in all, with the host's)";
                EXPECT_EQ (heap.pluginReleases, 0)
                    << "in 399 blocks (" << heap.releases << " in all, with the host's)";
            }
            instance->releaseResources();
        }
    }

    // A heap call the C library makes for this program is counted, and as the host's: the stack is walked out
    // of the library to this program's frame.
    TEST (HeapCalls, ACallThroughALibraryBelongsToItsCaller)
    {
        const host::HeapCalls calls;
        char* copy = ::strdup ("through the C library");
        ASSERT_NE (copy, nullptr);
        ::free (copy);
        EXPECT_EQ (calls.allocations(), 1);
        EXPECT_EQ (calls.releases(), 1);
        EXPECT_EQ (calls.pluginAllocations(), 0);
        EXPECT_EQ (calls.pluginReleases(), 0);
    }

    INSTANTIATE_TEST_SUITE_P (Vst3, HostTest, ::testing::Values (wr::host::Format::vst3));
    INSTANTIATE_TEST_SUITE_P (Lv2, HostTest, ::testing::Values (wr::host::Format::lv2));

    // Every name at every index, the same through both formats, and the parameters the VST3 lets no host
    // automate (the placeholders) in no LV2 host's list.
    TEST (HostFormats, ShowTheSameParametersAtTheSameIndices)
    {
        juce::ScopedJuceInitialiser_GUI juce;
        wr::host::PluginLoader loader;
        juce::String error;
        auto vst3 = loader.load (wr::host::Format::vst3, juce::File (environment ("WR_VST3_BUNDLE")), {},
                                 48000.0, 512, error);
        ASSERT_NE (vst3, nullptr) << error;
        auto lv2 = loader.load (wr::host::Format::lv2, juce::File (environment ("WR_LV2_BUNDLE")),
                                environment ("WR_LV2_URI"), 48000.0, 512, error);
        ASSERT_NE (lv2, nullptr) << error;
        ASSERT_EQ (vst3->getParameters().size(), wr::host::pluginParameterCount);
        const auto lv2Parameters = wr::host::pluginParameters (*lv2);
        int automatable = 0;
        for (int i = 0, failures = 0; i < wr::host::pluginParameterCount && failures < 10; ++i)
        {
            const auto* parameter = vst3->getParameters()[i];
            const auto name = parameter->getName (100);
            const auto* lv2Parameter = lv2Parameters[static_cast<size_t> (i)];
            automatable += parameter->isAutomatable() ? 1 : 0;
            if (!parameter->isAutomatable() && lv2Parameter != nullptr)
            {
                ++failures;
                ADD_FAILURE() << i << ": \"" << name
                              << "\", which no VST3 host may automate, in the LV2 list";
            }
            else if (parameter->isAutomatable() &&
                     (lv2Parameter == nullptr || lv2Parameter->getName (100) != name))
            {
                ++failures;
                ADD_FAILURE() << i << ": \"" << name << "\" through VST3, "
                              << (lv2Parameter == nullptr ? juce::String ("none")
                                                          : "\"" + lv2Parameter->getName (100) + "\"")
                              << " through LV2";
            }
        }
        EXPECT_GT (automatable, 700);
        // Nothing else but the host's bypass.
        EXPECT_EQ (lv2->getParameters().size(), automatable + 1);
    }

    // A host whose parameter box converts typed text through the plug-in (VST3's getParamValueByString) sets
    // what it answers: the number the value's text (getParamStringByValue) writes, held to 0..1, over
    // parameters of every kind of reading; a text that is no number answers the current value.
    TEST (HostFormats, Vst3ReadsATypedTextAsItsValueTextWritesIt)
    {
        juce::ScopedJuceInitialiser_GUI juce;
        wr::host::PluginLoader loader;
        juce::String error;
        auto vst3 = loader.load (wr::host::Format::vst3, juce::File (environment ("WR_VST3_BUNDLE")), {},
                                 48000.0, 256, error);
        ASSERT_NE (vst3, nullptr) << error;
        vst3->prepareToPlay (48000.0, 256);
        const auto named = [&] (const juce::String& name) -> juce::AudioProcessorParameter*
        {
            for (auto* parameter : vst3->getParameters())
                if (parameter->getName (100) == name)
                    return parameter;
            return nullptr;
        };
        const struct
        {
            const char* parameter;
            const char* text;
            float value;
        } cases[] = {
            {"Master Mix", "0.75", 0.75f},      {"Master Mix", "1.00", 1.0f},
            {"Master Mix", " 0.1 ", 0.1f},      {"Time Mid Speed", "0.30", 0.3f},
            {"Time Mid Speed", "7", 1.0f},      {"Time Mid Length", "0.50", 0.5f},
            {"VolumeWarpel On", "1.00", 1.0f},  {"VolumeWarpel On", "-2", 0.0f},
            {"Volume Low Mix", "0.42", 0.42f},  {"Filter Cutoff Low Env Threshold", "2.5e-1", 0.25f},
            {"Drive High Tone", "0.05", 0.05f}, {"Time Mid Smooth", ".9", 0.9f},
        };
        for (const auto& c : cases)
        {
            auto* parameter = named (c.parameter);
            ASSERT_NE (parameter, nullptr) << c.parameter;
            EXPECT_NEAR (parameter->getValueForText (c.text), c.value, 1e-6f)
                << c.parameter << ": \"" << c.text << "\"";
            for (const float v : {0.0f, 0.25f, 1.0f / 3.0f, 0.999f, 1.0f})
            {
                const auto text = parameter->getText (v, 128);
                EXPECT_EQ (parameter->getText (parameter->getValueForText (text), 128), text)
                    << c.parameter << " at " << v;
            }
        }

        // A text that is no number leaves the value the plug-in holds (the host's value reaches it with a
        // block).
        auto* mix = named ("Master Mix");
        mix->setValue (0.4f);
        const bool held = playUntil (
            *vst3, 256, [&] { return std::abs (mix->getValueForText ("no number") - 0.4f) < 1e-6f; });
        EXPECT_TRUE (held) << "\"no number\" read as " << mix->getValueForText ("no number");
        for (const char* text : {"", "abc", "0.5x", "nan", "--1"})
            EXPECT_NEAR (mix->getValueForText (text), 0.4f, 1e-6f) << '"' << text << '"';
        vst3->releaseResources();
    }

    TEST (RenderTool, RendersAFileThroughTheBundle)
    {
        juce::ScopedJuceInitialiser_GUI juce;
        const juce::File render (environment ("WR_RENDER"));
        ASSERT_TRUE (render.existsAsFile());
        const auto folder = juce::File::createTempFile ("wr-render");
        ASSERT_TRUE (folder.createDirectory());
        const auto in = folder.getChildFile ("in.wav");
        const auto out = folder.getChildFile ("out.wav");
        const auto input = testSignal (2, 24000, 48000.0);
        {
            juce::WavAudioFormat wav;
            auto stream = std::make_unique<juce::FileOutputStream> (in);
            std::unique_ptr<juce::AudioFormatWriter> writer (
                wav.createWriterFor (stream.get(), 48000.0, 2, 32, {}, 0));
            ASSERT_NE (writer, nullptr);
            stream.release();
            writer->writeFromAudioSampleBuffer (input, 0, input.getNumSamples());
        }
        for (const auto& bundle : {environment ("WR_VST3_BUNDLE"), environment ("WR_LV2_BUNDLE")})
        {
            juce::ChildProcess process;
            juce::StringArray args{render.getFullPathName(),
                                   "--plugin",
                                   bundle,
                                   "--in",
                                   in.getFullPathName(),
                                   "--out",
                                   out.getFullPathName(),
                                   "--tempo",
                                   "100",
                                   "--block",
                                   "441"};
            if (bundle.endsWith (".lv2") || bundle.endsWith (".lv2/"))
                args.addArray ({"--format", "lv2", "--uri", environment ("WR_LV2_URI")});
            else
                args.addArray ({"--format", "vst3"});
            ASSERT_TRUE (process.start (args));
            const auto text = process.readAllProcessOutput();
            ASSERT_EQ (process.getExitCode(), 0u) << text;

            juce::AudioFormatManager formats;
            formats.registerBasicFormats();
            std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (out));
            ASSERT_NE (reader, nullptr) << text;
            EXPECT_EQ (reader->lengthInSamples, input.getNumSamples());
            juce::AudioBuffer<float> output (2, input.getNumSamples());
            reader->read (&output, 0, output.getNumSamples(), 0, true, true);
            EXPECT_LT (delayedDifference (input, output, 16), 1e-4f); // 24-bit output
        }
        folder.deleteRecursively();
    }
} // namespace
} // namespace wr
