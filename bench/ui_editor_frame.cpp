// The product editor, measured against plain work in the same run:
// - opening: constructing the editor and running its deferred set-up, against building a plain
// juce::Component
//   tree of the same shape (the same number of components, nested alike); printed as the ratio of the
//   medians;
// - idle paint: the whole window with a full rack, unchanged, against one `fillAll` of 1040 x 635 (at most
// 10);
// - idle timer work: 200 editor ticks (10 s at 50 ms) with nothing changing, as a share of one core over
// those
//   10 s (at most 1 %); beside it the same with the user queue's drains, whose run hooks the editor adds to;
// - idle message thread: the editor open with a full rack and nothing happening, the message loop run for
//   3 s with every timer of the process (the editor's, the processor's, the tip line's; no window, so no
//   paint): the thread's CPU time as a share of one core over those 3 s (at most 1 %).

#include "plugin/processor/AudioProcessor.h"
#include "state/context/AudioPluginContext.h"
#include "state/document/WarpelSlotOrder.h"
#include "state/document/PluginState.h"
#include "ui/editor/AudioEditor.h"
#include "ui/editor/MainScreen.h"

#include "BenchTiming.h"
#include "ComponentTrees.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <vector>

namespace juce
{
// JUCE's message loop step (its modal loops are not built): dispatches one message, waiting for one unless
// asked not to.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace wr
{
namespace
{
    using bench::alternateMedians;
    using bench::countComponents;
    using bench::deleteTree;
    using bench::median;
    using bench::secondsOf;

    DisplayAreaSource fullHd()
    {
        return [] { return std::vector<DisplayArea>{{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}}}; };
    }

    /** The editor with its timer tick in the benchmark's hand. */
    class TickedEditor : public AudioEditor
    {
    public:
        using AudioEditor::AudioEditor;
        void tick() { timerCallback(); }
    };

    std::unique_ptr<TickedEditor> openEditor (AudioProcessor& processor)
    {
        auto editor = std::make_unique<TickedEditor> (processor, fullHd());
        editor->completeSetUp();
        return editor;
    }

    /** A plain component tree of the shape of `model`. */
    std::unique_ptr<juce::Component> plainCopy (const juce::Component& model)
    {
        auto copy = std::make_unique<juce::Component>();
        for (auto* child : model.getChildren())
            copy->addAndMakeVisible (plainCopy (*child).release());
        return copy;
    }

    void showFullRack (AudioProcessor& processor)
    {
        auto& document = processor.getUserDocument();
        for (auto id : WarpelSlotOrder::getDefaultModuleOrder())
        {
            document.getModuleState (id)->VISIBLE.setValue (1, StateUpdateContext (0));
            document.getModuleState (id)->on.setValue (1, StateUpdateContext (0));
        }
        processor.getPluginContext().executeAudioQueue();
        processor.getPluginContext().executeUserQueue();
    }

    void editorOpen (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        AudioProcessor processor;
        auto model = openEditor (processor);
        const int components = countComponents (*model);
        model.reset();

        for (auto _ : state)
        {
            std::vector<double> editorTimes, plainTimes;
            for (int round = 0; round < 20; ++round)
            {
                std::unique_ptr<TickedEditor> editor;
                editorTimes.push_back (secondsOf ([&] { editor = openEditor (processor); }));
                auto shape = plainCopy (*editor);
                editor.reset();
                std::unique_ptr<juce::Component> plain;
                plainTimes.push_back (secondsOf ([&] { plain = plainCopy (*shape); }));
                deleteTree (std::move (plain));
                deleteTree (std::move (shape));
            }
            const auto editorSeconds = median (editorTimes), plainSeconds = median (plainTimes);
            state.counters["components"] = components;
            state.counters["open_ms"] = editorSeconds * 1000.0;
            state.counters["plain_tree_ms"] = plainSeconds * 1000.0;
            state.counters["ratio_to_plain_tree"] = plainSeconds > 0.0 ? editorSeconds / plainSeconds : 0.0;
        }
    }
    BENCHMARK (editorOpen)->Iterations (1)->Unit (benchmark::kMillisecond);

    void idleMainScreenPaint (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        AudioProcessor processor;
        showFullRack (processor);
        auto editor = openEditor (processor);
        editor->tick();
        editor->setVisible (true);
        juce::Image image (juce::Image::ARGB, 1040, 635, true);
        const auto paintWindow = [&]
        {
            juce::Graphics g (image);
            editor->paintEntireComponent (g, false);
        };
        const auto fillArea = [&]
        {
            juce::Graphics g (image);
            g.fillAll (juce::Colours::black);
        };
        paintWindow(); // the first paint fills the caches

        for (auto _ : state)
        {
            const auto times = alternateMedians (200, paintWindow, fillArea);
            state.counters["ms_per_frame"] = times.first * 1000.0;
            state.counters["fillAll_ms"] = times.second * 1000.0;
            state.counters["ratio_to_fillAll"] = times.ratio();
        }
    }
    BENCHMARK (idleMainScreenPaint)->Iterations (1)->Unit (benchmark::kMillisecond);

    void idleTimerWork (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        AudioProcessor processor;
        showFullRack (processor);
        auto editor = openEditor (processor);
        editor->tick();
        constexpr int ticks = 200; // 10 s of 50 ms ticks
        constexpr double span = 10.0;

        for (auto _ : state)
        {
            const auto editorSeconds = secondsOf (
                [&]
                {
                    for (int i = 0; i < ticks; ++i)
                        editor->tick();
                });
            const auto withQueueSeconds = secondsOf (
                [&]
                {
                    for (int i = 0; i < ticks; ++i)
                    {
                        editor->tick();
                        processor.getPluginContext().executeUserQueue();
                    }
                });
            state.counters["ms_per_tick"] = editorSeconds * 1000.0 / ticks;
            state.counters["percent_of_a_core"] = 100.0 * editorSeconds / span;
            state.counters["with_queue_percent"] = 100.0 * withQueueSeconds / span;
        }
    }
    BENCHMARK (idleTimerWork)->Iterations (1)->Unit (benchmark::kMillisecond);

    double threadCpuSeconds()
    {
        timespec t{};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double> (t.tv_sec) + static_cast<double> (t.tv_nsec) * 1e-9;
    }

    void idleMessageThread (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        AudioProcessor processor;
        showFullRack (processor);
        auto editor = openEditor (processor);
        editor->setVisible (true);
        // Waits for each message (the editor's timer posts one every 50 ms), so the thread's time is its
        // work.
        const auto runFor = [] (double seconds)
        {
            const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double> (seconds);
            while (std::chrono::steady_clock::now() < end)
                juce::dispatchNextMessageOnSystemQueue (false);
        };
        // The set-up's own work (the first paint, the update check, the tip line's first text) done first.
        runFor (1.0);

        for (auto _ : state)
        {
            const auto cpu = threadCpuSeconds();
            const auto wall = secondsOf ([&] { runFor (3.0); });
            state.counters["percent_of_a_core"] = 100.0 * (threadCpuSeconds() - cpu) / wall;
        }
    }
    BENCHMARK (idleMessageThread)->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace
} // namespace wr
