// The visualisers painted into an image with their feeds filled, each timed alternately with stroking one
// `juce::Path` of the same number of points in the same run (60 paints each): printed as milliseconds per
// paint and as the ratio of the two medians. The oscilloscope draws four layers over 1018 columns, the
// spectrum 340 columns (unstyled, and again in the product's opaque colours), the trace 1018 entries. The
// oscilloscope's figure is given against one path of 1019 points and, as its four layers draw that many each,
// also against one of four times as many.
//
// The audio trigger's work with the editor open but its set-up panel hidden (no graphs fed), timed
// alternately with the same work with the editor closed: the ratio of the two medians. Likewise a 512-sample
// block of the processor with Volume and Pan in the rack, Volume's section selected, with the editor open
// (the displays fed) against closed.

#include "BenchTiming.h"

#include "dsp/core/AudioMathNodeContext.h"
#include "dsp/core/ModifiableStateValue.h"
#include "modulation/trigger/AudioTriggerProcessor.h"
#include "plugin/processor/AudioProcessor.h"
#include "state/document/WarpelSlotOrder.h"
#include "state/document/PluginState.h"
#include "state/context/AbstractInputMonitoringProcessor.h"
#include "state/document/AudioTriggerState.h"
#include "state/document/InputMonitoringStateModel.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/visualisers/OscilloscopeView.h"
#include "ui/visualisers/SpectrumView.h"
#include "ui/visualisers/TraceView.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace wr
{
namespace
{
    struct Surface
    {
        explicit Surface (int width, int height) : image (juce::Image::ARGB, width, height, true) {}

        void paint (juce::Component& component)
        {
            juce::Graphics g (image);
            component.paintEntireComponent (g, false);
        }

        /** One stroked path of `points` points across the image, the yardstick of every ratio. */
        void strokeReference (int points)
        {
            juce::Path path;
            path.preallocateSpace (3 * points);
            const float step = static_cast<float> (image.getWidth()) / static_cast<float> (points);
            const float middle = static_cast<float> (image.getHeight()) / 2.0f;
            path.startNewSubPath (0.0f, middle);
            for (int k = 1; k < points; ++k)
                path.lineTo (static_cast<float> (k) * step,
                             middle + middle * 0.8f * std::sin (static_cast<float> (k) * 0.05f));
            juce::Graphics g (image);
            g.setColour (juce::Colours::white);
            g.strokePath (path, juce::PathStrokeType (1.5f));
        }

        juce::Image image;
    };

    void report (benchmark::State& state, const bench::Medians& times)
    {
        state.counters["ms_per_paint"] = times.first * 1000.0;
        state.counters["path_ms"] = times.second * 1000.0;
        state.counters["ratio_to_path"] = times.ratio();
    }

    void paintOscilloscope (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        UiContext context (std::make_unique<UiContextData>());
        const UicCarrier carrier (nullptr, &context);
        std::array<OscilloscopeLayerData, 4> traces;
        OscilloscopeView view (&carrier, StyleWrapper());
        for (auto& trace : traces)
        {
            initOscilloscopeTrace (trace);
            view.addLayer (trace, {}).setAttribute (OscilloscopeLayerKeys::COLOUR,
                                                    juce::Colours::white.withAlpha (0.5f));
        }
        view.setBounds (0, 0, 1018, 395);
        view.setAttribute (OscilloscopeViewKeys::VIEW_MODE, 1); // overlay: both channels of every layer
        for (auto& trace : traces)
        {
            for (int k = 0; k < OscilloscopeLayerData::capacity; ++k)
            {
                const float v = 0.7f * std::sin (static_cast<float> (k) * 0.03f);
                trace.m_first[static_cast<std::size_t> (k)] = {v - 0.1f, v + 0.1f};
                trace.m_second[static_cast<std::size_t> (k)] = {-v - 0.1f, -v + 0.1f};
            }
            trace.m_resetPending.store (0);
        }
        view.timerCallback();
        Surface surface (1018, 395);
        for (auto _ : state)
        {
            report (state, bench::alternateMedians (
                               60,
                               [&]
                               {
                                   view.repaint();
                                   surface.paint (view);
                               },
                               [&] { surface.strokeReference (1019); }));
            const auto allLayers = bench::alternateMedians (
                60,
                [&]
                {
                    view.repaint();
                    surface.paint (view);
                },
                [&] { surface.strokeReference (4 * 1019); });
            state.counters["path4x_ms"] = allLayers.second * 1000.0;
            state.counters["ratio_to_path4x"] = allLayers.ratio();
        }
    }
    BENCHMARK (paintOscilloscope)->Iterations (1)->Unit (benchmark::kMillisecond);

    void paintSpectrum (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        UiContext context (std::make_unique<UiContextData>());
        const UicCarrier carrier (nullptr, &context);
        SpectrumArray spectrum;
        spectrum.setSampleRate (48000.0f);
        for (int b = 0; b < 1024; ++b)
            spectrum.set (b, 0.1f / (1.0f + 0.05f * static_cast<float> (b)));
        SpectrumView view (&carrier, &spectrum, StyleWrapper());
        view.setBounds (0, 0, 340, 77);
        Surface surface (340, 77);
        for (auto _ : state)
        {
            report (state, bench::alternateMedians (
                               60, [&] { surface.paint (view); }, [&] { surface.strokeReference (340); }));
            // Unstyled, the view fills and strokes in transparent black, which blends every pixel under the
            // outline; the product's style fills and strokes it in opaque colours. Both are given.
            view.setAttribute (SpectrumViewKeys::COLOUR, juce::Colour (0xff232323u));
            view.setAttribute (SpectrumViewKeys::STROKE, juce::Colour (0xffaaaaaau));
            const auto styled = bench::alternateMedians (
                60, [&] { surface.paint (view); }, [&] { surface.strokeReference (340); });
            state.counters["styled_ms_per_paint"] = styled.first * 1000.0;
            state.counters["styled_path_ms"] = styled.second * 1000.0;
            state.counters["styled_ratio_to_path"] = styled.ratio();
        }
    }
    BENCHMARK (paintSpectrum)->Iterations (1)->Unit (benchmark::kMillisecond);

    void paintTrace (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        UiContext context (std::make_unique<UiContextData>());
        const UicCarrier carrier (nullptr, &context);
        CircularFifoStream<TraceViewCommand> stream (TraceViewProcessor::numSlots);
        TraceView view (&carrier, &stream, StyleWrapper());
        view.setBounds (0, 0, 1018, 395);
        Surface surface (1018, 395);
        const auto feed = [&]
        {
            // A whole cycle of 1018 entries, newest last, without fading (increment 0).
            for (int k = 0; k < TraceView::numEntries; ++k)
            {
                const float phase = static_cast<float> (k) / TraceView::numEntries;
                const float v = 0.5f + 0.4f * std::sin (static_cast<float> (k) * 0.03f);
                const TraceViewCommand command{TraceViewCommand::segment, phase, phase, v, v, 0.0f};
                stream.write (&command, 1);
            }
        };
        for (auto _ : state)
            report (state, bench::alternateMedians (
                               60,
                               [&]
                               {
                                   feed();
                                   surface.paint (view);
                               },
                               [&] { surface.strokeReference (1018); }));
    }
    BENCHMARK (paintTrace)->Iterations (1)->Unit (benchmark::kMillisecond);

    struct NoMonitor final : AbstractInputMonitoringProcessor
    {
        void pushMonitorSignal (const float*, const float*, int) override {}
        void setLatency (int) override {}
        void setTapLatency (int) override {}
    };

    struct TriggerContext final : AudioMathNodeContext
    {
        using AudioMathNodeContext::AudioMathNodeContext;
        AbstractInputMonitoringProcessor* getInputMonitoring() override { return &monitor; }
        NoMonitor monitor;
    };

    /** One audio trigger over drum-like hits, its editor open or closed and its set-up panel hidden. */
    struct TriggerRun final : AudioTriggerEventSink
    {
        explicit TriggerRun (bool editorIsOpen)
        {
            state.active.m_value = true;
            state.setupIsVisible.m_value = false;
            editorOpen.setValue (editorIsOpen);
            trigger = std::make_unique<AudioTriggerProcessor> (
                &context, *this, AudioTriggerProcessor::Ports{&main, &sidechain}, state, monitoring,
                editorOpen, true);
            trigger->reset();
            midi.ensureSize (64 * 1024);
        }

        void addAudioTriggerEvent (int, int) override {}

        void run (int chunks)
        {
            for (int c = 0; c < chunks; ++c)
            {
                for (int i = 0; i < 512; ++i)
                {
                    const int n = position++ % 24000;
                    main.left[i] = main.right[i] = 0.8f * std::exp (-0.0005f * static_cast<float> (n)) *
                                                   std::sin (0.07f * static_cast<float> (n));
                }
                main.perSample = true;
                sidechain.setConstant (0.0f, 0.0f);
                trigger->process (midi, 0, 512);
                midi.clear();
            }
        }

        TriggerContext context{48000.0};
        AudioTriggerState state;
        InputMonitoringStateModel monitoring;
        ModifiableStateValue<bool> editorOpen{false};
        StereoBlock main, sidechain;
        juce::MidiBuffer midi;
        std::unique_ptr<AudioTriggerProcessor> trigger;
        int position = 0;
    };

    void triggerFeedWithPanelHidden (benchmark::State& state)
    {
        TriggerRun hidden (true), closed (false);
        for (auto _ : state)
        {
            const auto times = bench::alternateMedians (
                400, [&] { hidden.run (20); }, [&] { closed.run (20); });
            state.counters["hidden_ms"] = times.first * 1000.0;
            state.counters["closed_ms"] = times.second * 1000.0;
            state.counters["ratio_to_closed"] = times.ratio();
        }
    }
    BENCHMARK (triggerFeedWithPanelHidden)->Iterations (1)->Unit (benchmark::kMillisecond);

    /** A processor with Volume and Pan in the rack, the editor open or closed as far as the audio side knows.
     */
    struct RackRun
    {
        explicit RackRun (bool editorIsOpen)
        {
            processor->prepareToPlay (48000.0, 512);
            auto& document = processor->getAudioDocument();
            for (auto id : WarpelSlotOrder::getDefaultModuleOrder())
            {
                const bool shown = id == WarpelId::Volume || id == WarpelId::Pan;
                document.getModuleState (id)->VISIBLE.setValue (shown ? 1 : 0, StateUpdateContext (0));
                document.getModuleState (id)->on.setValue (shown ? 1 : 0, StateUpdateContext (0));
            }
            document.selectedSection.getSimpleModifier()->setValue (SectionId{WarpelId::Volume, 0},
                                                                    StateUpdateContext (0));
            document.metaData.editorOpen.setValue (editorIsOpen ? 1 : 0, StateUpdateContext (0));
            for (size_t i = 0; i < sine.size(); ++i)
            {
                // Swelling three times a second: a level that keeps changing keeps the rack from resting.
                const auto t = static_cast<float> (i % 48000);
                sine[i] =
                    0.25f * (0.55f + 0.45f * std::sin (0.000392699f * t)) * std::sin (0.0575958653f * t);
            }
            run (8);
        }

        /** A swelling 440 Hz sine running on from block to block. */
        void run (int blocks)
        {
            for (int b = 0; b < blocks; ++b)
            {
                for (int c = 0; c < 2; ++c)
                    buffer.copyFrom (c, 0, sine.data() + sample, 512);
                sample = (sample + 512) % 48000;
                processor->processBlock (buffer, midi);
            }
        }

        std::unique_ptr<AudioProcessor> processor = std::make_unique<AudioProcessor>();
        juce::AudioBuffer<float> buffer{2, 512};
        juce::MidiBuffer midi;
        std::vector<float> sine = std::vector<float> (48000 + 512);
        int sample = 0;
    };

    void volumePanBlockWithEditorOpen (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        RackRun open (true), closed (false);
        for (auto _ : state)
        {
            const auto times = bench::alternateMedians (
                300, [&] { open.run (10); }, [&] { closed.run (10); });
            state.counters["open_ms_per_block"] = times.first * 100.0;
            state.counters["closed_ms_per_block"] = times.second * 100.0;
            state.counters["ratio_to_closed"] = times.ratio();
        }
    }
    BENCHMARK (volumePanBlockWithEditorOpen)->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace
} // namespace wr
