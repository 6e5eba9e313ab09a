// The product editor as a host shows it: the built VST3 and LV2 bundles open their editor, the host resizes
// and rescales it and closes it, all while another thread plays audio. The audio must not notice: the output
// is bit for bit that of a run without the editor, and the audio thread allocates nothing meanwhile. Each
// time the editor opens, the screen shows its UI.

#include "HeapCalls.h"
#include "HostDisplay.h"
#include "HostKit.h"
#include "../support/WindowManagerAtoms.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace wr
{
namespace
{
    const bool windowManagerAtomsCreated = test::createWindowManagerAtoms();

    juce::String environment (const char* name)
    {
        const char* value = std::getenv (name);
        return value != nullptr ? juce::String::fromUTF8 (value) : juce::String();
    }

    constexpr double rate = 48000.0;
    constexpr int blockSize = 256;

    /** The input's sample `i` of channel `c`. */
    float inputSample (int c, juce::int64 i)
    {
        return 0.5f * static_cast<float> (std::sin (0.03 * (c + 1) * static_cast<double> (i)));
    }

    /** Plays a generated input block by block on its own thread, at about twice real time, while the message
        thread works, until it has played the number of blocks it is told to stop at; keeps the output. Counts
       the blocks played, and the plug-in's allocations on the thread during the blocks played while `count`
       is set. */
    class AudioThread
    {
    public:
        static constexpr int maxBlocks = 20000;

        /** Counts from the first block when `countFromStart` is set, so that no block can slip by uncounted.
         */
        explicit AudioThread (juce::AudioPluginInstance& instance, int blocks = maxBlocks,
                              bool countFromStart = false)
            : count (countFromStart), m_output (2, blocks * blockSize), m_stopAt (blocks),
              m_thread ([this, &instance] { play (instance); })
        {
        }

        ~AudioThread() { stopAt (0); }

        /** Ends the playing once `blocks` have been played (at once when they have). */
        void stopAt (int blocks)
        {
            m_stopAt.store (blocks);
            if (m_thread.joinable())
                m_thread.join();
        }

        int blocksPlayed() const noexcept { return m_played.load(); }
        int blocksCounted() const noexcept { return m_counted.load(); }
        /** The plug-in's allocations on the thread in the blocks counted. */
        long pluginAllocations() const noexcept { return m_pluginAllocations.load(); }
        /** The output of the blocks played. */
        juce::AudioBuffer<float> getOutput() const
        {
            juce::AudioBuffer<float> played (2, blocksPlayed() * blockSize);
            for (int c = 0; c < 2; ++c)
                played.copyFrom (c, 0, m_output, c, 0, played.getNumSamples());
            return played;
        }

        std::atomic<bool> count{false};

    private:
        void play (juce::AudioPluginInstance& instance)
        {
            const int channels =
                std::max (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels());
            juce::AudioBuffer<float> block (channels, blockSize);
            juce::MidiBuffer midi;
            for (int b = 0; b < m_stopAt.load() && b * blockSize < m_output.getNumSamples(); ++b)
            {
                block.clear();
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < blockSize; ++i)
                        block.setSample (c, i, inputSample (c, static_cast<juce::int64> (b) * blockSize + i));
                const bool counting = count.load();
                if (counting)
                {
                    const host::HeapCalls calls;
                    instance.processBlock (block, midi);
                    m_pluginAllocations += calls.pluginAllocations();
                }
                else
                    instance.processBlock (block, midi);
                midi.clear();
                for (int c = 0; c < 2; ++c)
                    m_output.copyFrom (c, b * blockSize, block, c, 0, blockSize);
                m_counted += counting ? 1 : 0;
                m_played.store (b + 1);
                std::this_thread::sleep_for (std::chrono::microseconds (2500));
            }
        }

        juce::AudioBuffer<float> m_output;
        std::atomic<int> m_stopAt;
        std::atomic<int> m_played{0};
        std::atomic<int> m_counted{0};
        std::atomic<long> m_pluginAllocations{0};
        std::thread m_thread;
    };

    class HostEditor : public ::testing::TestWithParam<wr::host::Format>
    {
    protected:
        std::unique_ptr<juce::AudioPluginInstance> load()
        {
            const bool vst3 = GetParam() == wr::host::Format::vst3;
            const juce::File bundle (environment (vst3 ? "WR_VST3_BUNDLE" : "WR_LV2_BUNDLE"));
            juce::String error;
            auto instance =
                m_loader.load (GetParam(), bundle, environment ("WR_LV2_URI"), rate, blockSize, error);
            EXPECT_NE (instance, nullptr) << error;
            if (instance != nullptr)
                instance->prepareToPlay (rate, blockSize);
            return instance;
        }

        /** Runs the message loop until the predicate holds (or a minute passes). */
        static bool runUntil (const std::function<bool()>& done) { return host::runWindowLoopUntil (done); }

        /** Runs the message loop for a while. */
        static void runFor (int milliseconds) { host::runWindowLoopFor (milliseconds); }

        juce::ScopedJuceInitialiser_GUI m_juce;
        wr::host::PluginLoader m_loader;
    };

    TEST_P (HostEditor, OpensResizesRescalesAndClosesWhileAudioPlaysUntouched)
    {
        ASSERT_TRUE (windowManagerAtomsCreated) << "no display";
        auto instance = load();
        ASSERT_NE (instance, nullptr);
        ASSERT_TRUE (instance->hasEditor());
        AudioThread audio (*instance);
        ASSERT_TRUE (runUntil ([&] { return audio.blocksPlayed() >= 50; }));

        audio.count = true;
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
            ASSERT_NE (editor, nullptr);
            editor->addToDesktop (0);
            editor->setVisible (true);
            runFor (400);
            // The window the host made takes the plug-in editor's size: its base size at one of its scales.
            EXPECT_GE (editor->getWidth(), 780);
            EXPECT_EQ (editor->getWidth() * 635 / 1040, editor->getHeight()) << editor->getWidth();

            editor->setSize (1300, 793);
            runFor (150);
            for (float factor : {2.0f, 1.0f})
            {
                editor->setScaleFactor (factor);
                runFor (150);
            }
            // JUCE's hosting window handles the embedded window's resize in a call it posts without checking
            // that it still exists: let those calls run before the window goes.
            editor->setVisible (false);
            runFor (500);
            editor.reset();
            runFor (100);
        }
        audio.count = false;
        // A block that began while counting may still be playing: let it end, so that its allocations and its
        // count are both read or both not.
        const int endedAfter = audio.blocksPlayed() + 2;
        ASSERT_TRUE (runUntil ([&] { return audio.blocksPlayed() >= endedAfter; }));
        const long editorAllocations = audio.pluginAllocations();
        const int countedBlocks = audio.blocksCounted();
        // The stop is set before the blocks are played: waiting for the count and stopping after it could let
        // one more block slip in between, which the reference run would not have.
        const int played = audio.blocksPlayed() + 50;
        audio.stopAt (played);
        ASSERT_EQ (audio.blocksPlayed(), played);
        instance->releaseResources();
        instance.reset();

        // The same blocks without an editor: what the plug-in allocates per block in this run is not the
        // editor's, the rest of the first run is.
        auto plain = load();
        ASSERT_NE (plain, nullptr);
        AudioThread reference (*plain, played, true);
        ASSERT_TRUE (runUntil ([&] { return reference.blocksPlayed() == played; }));
        reference.stopAt (played);
        const long perBlock = reference.pluginAllocations() / played;
        EXPECT_EQ (editorAllocations, perBlock * countedBlocks) << countedBlocks << " blocks";

        const auto output = audio.getOutput();
        const auto expected = reference.getOutput();
        ASSERT_EQ (output.getNumSamples(), expected.getNumSamples());
        int differing = 0;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < output.getNumSamples(); ++i)
                differing += output.getSample (c, i) != expected.getSample (c, i) ? 1 : 0;
        EXPECT_EQ (differing, 0);
        plain->releaseResources();
    }

    // A host window that stays black (the plug-in's window never painted, never sized, or never shown in it)
    // is found by the screen: each open must show the product's colours within the minute.
    TEST_P (HostEditor, ShowsItsUiEachTimeItOpens)
    {
        ASSERT_TRUE (windowManagerAtomsCreated) << "no display";
        auto instance = load();
        ASSERT_NE (instance, nullptr);
        const host::ScreenProbe probe;
        for (int open = 1; open <= 3; ++open)
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
            ASSERT_NE (editor, nullptr);
            editor->addToDesktop (0);
            editor->setVisible (true);
            // The screen read every 20 ms only: its requests would slow the display that paints the window.
            auto nextLook = juce::Time::getMillisecondCounter();
            EXPECT_TRUE (runUntil (
                [&]
                {
                    if (juce::Time::getMillisecondCounter() < nextLook)
                        return false;
                    nextLook = juce::Time::getMillisecondCounter() + 20;
                    return probe.showsColour (*editor);
                }))
                << "open " << open << ": the window stayed black";
            // JUCE's hosting window handles the embedded window's resize in calls it posts without checking
            // that it still exists: they run before the window goes.
            editor->setVisible (false);
            runFor (500);
            editor.reset();
            runFor (100);
        }
        instance->releaseResources();
    }

    INSTANTIATE_TEST_SUITE_P (Vst3, HostEditor, ::testing::Values (wr::host::Format::vst3));
    INSTANTIATE_TEST_SUITE_P (Lv2, HostEditor, ::testing::Values (wr::host::Format::lv2));
} // namespace
} // namespace wr
