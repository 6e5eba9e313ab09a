// Opening the product editor and what an editor leaves behind on the audio thread, against plain work in the
// same run:
// - first and second open: constructing the editor, its deferred set-up and its first paint into an image of
//   its size, against a plain juce::Component tree of the same number of components, nested alike, each
//   painting `fillAll`, built and painted the same way ("ratio_*_to_plain_tree"; the second open at most 3).
//   The first open is the process's first only when this benchmark runs alone
//   (`wr_bench --benchmark_filter=editorFirstAndSecondOpen`);
// - the audio block with every module on, of a processor whose editor was opened and closed against the same
//   block of one whose editor was never opened, timed in turn ("ratio_to_never_opened", within the noise of
//   1).

#include "plugin/processor/AudioProcessor.h"
#include "state/context/AudioPluginContext.h"
#include "state/document/PluginState.h"
#include "ui/editor/AudioEditor.h"

#include "BenchTiming.h"
#include "ComponentTrees.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

namespace wr
{
namespace
{
    using Clock = std::chrono::steady_clock;
    using bench::countComponents;
    using bench::deleteTree;
    using bench::secondsOf;

    DisplayAreaSource fullHd()
    {
        return [] { return std::vector<DisplayArea>{{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}}}; };
    }

    /** The editor as a host opens it: made, its deferred set-up run, painted once. */
    std::unique_ptr<AudioEditor> openAndPaint (AudioProcessor& processor)
    {
        auto editor = std::make_unique<AudioEditor> (processor, fullHd());
        editor->completeSetUp();
        editor->setVisible (true);
        juce::Image image (juce::Image::ARGB, std::max (1, editor->getWidth()),
                           std::max (1, editor->getHeight()), true);
        juce::Graphics g (image);
        editor->paintEntireComponent (g, false);
        return editor;
    }

    /** A component that paints itself in one colour. */
    struct Filled : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkgrey); }
    };

    /** A plain tree of the shape and the bounds of `model`. */
    std::unique_ptr<juce::Component> plainCopy (const juce::Component& model)
    {
        auto copy = std::make_unique<Filled>();
        copy->setBounds (model.getBounds());
        copy->setVisible (model.isVisible());
        for (auto* child : model.getChildren())
            copy->addChildComponent (plainCopy (*child).release());
        return copy;
    }

    /** Builds and paints a plain copy of `shape`; returns the seconds it took. */
    double buildAndPaintPlain (const juce::Component& shape)
    {
        std::unique_ptr<juce::Component> plain;
        const double seconds = secondsOf (
            [&]
            {
                plain = plainCopy (shape);
                juce::Image image (juce::Image::ARGB, std::max (1, plain->getWidth()),
                                   std::max (1, plain->getHeight()), true);
                juce::Graphics g (image);
                plain->paintEntireComponent (g, false);
            });
        deleteTree (std::move (plain));
        return seconds;
    }

    void editorFirstAndSecondOpen (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        AudioProcessor processor;
        for (auto _ : state)
        {
            std::unique_ptr<AudioEditor> editor;
            const double first = secondsOf ([&] { editor = openAndPaint (processor); });
            auto shape = plainCopy (*editor);
            const int components = countComponents (*editor);
            editor.reset();
            const double second = secondsOf ([&] { editor = openAndPaint (processor); });
            editor.reset();
            std::vector<double> plainTimes;
            for (int round = 0; round < 9; ++round)
                plainTimes.push_back (buildAndPaintPlain (*shape));
            deleteTree (std::move (shape));
            const double plain = bench::median (plainTimes);
            state.counters["components"] = components;
            state.counters["first_open_ms"] = first * 1000.0;
            state.counters["second_open_ms"] = second * 1000.0;
            state.counters["plain_tree_ms"] = plain * 1000.0;
            state.counters["ratio_first_to_plain_tree"] = first / std::max (1e-12, plain);
            state.counters["ratio_second_to_plain_tree"] = second / std::max (1e-12, plain);
        }
    }
    BENCHMARK (editorFirstAndSecondOpen)->Iterations (1)->Unit (benchmark::kMillisecond);

    struct PlayHead : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setIsPlaying (true);
            info.setBpm (120.0);
            info.setTimeInSamples (static_cast<juce::int64> (samples));
            info.setTimeInSeconds (samples / 48000.0);
            info.setPpqPosition (samples / 48000.0 * 2.0);
            return info;
        }
        double samples = 0.0;
    };

    /** A processor with every module on, playing a fixed block of stereo noise. */
    struct FullRack
    {
        FullRack()
        {
            processor.setPlayHead (&head);
            for (auto* document : {&processor.getUserDocument(), &processor.getAudioDocument()})
                for (auto* module : document->m_moduleStates)
                {
                    module->VISIBLE.setValue (1, StateUpdateContext (0));
                    module->on.setValue (1, StateUpdateContext (0));
                }
            processor.prepareToPlay (48000.0, 512);
            std::mt19937 random (7);
            std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 512; ++i)
                    source.setSample (c, i, noise (random));
            run (64);
        }

        void block()
        {
            buffer.makeCopyOf (source, true);
            processor.processBlock (buffer, midi);
            head.samples += 512;
        }

        /** Blocks with the message thread's timer between them, as a host's run goes. */
        void run (int blocks)
        {
            for (int i = 0; i < blocks; ++i)
            {
                block();
                processor.timerCallback();
            }
        }

        juce::ScopedJuceInitialiser_GUI juce;
        PlayHead head;
        AudioProcessor processor;
        juce::AudioBuffer<float> source{2, 512}, buffer{2, 512};
        juce::MidiBuffer midi;
    };

    void audioAfterEditorClosed (benchmark::State& state)
    {
        FullRack never, closed;
        {
            auto editor = openAndPaint (closed.processor);
            closed.run (64);
        }
        closed.run (64);
        never.run (64);

        // Each block timed on its own, in turn, with nothing that calls the system between them.
        double neverSeconds = 0.0, closedSeconds = 0.0;
        for (auto _ : state)
        {
            auto start = Clock::now();
            closed.block();
            const double c = std::chrono::duration<double> (Clock::now() - start).count();
            closedSeconds += c;
            state.SetIterationTime (c);
            start = Clock::now();
            never.block();
            neverSeconds += std::chrono::duration<double> (Clock::now() - start).count();
        }
        state.counters["ratio_to_never_opened"] = closedSeconds / std::max (1e-12, neverSeconds);
    }
    BENCHMARK (audioAfterEditorClosed)->UseManualTime();
} // namespace
} // namespace wr
