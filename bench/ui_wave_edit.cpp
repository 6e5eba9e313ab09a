// The wave editor's two costs a musician feels while drawing, each timed alternately with its baseline in the
// same run and printed as the ratio of the two medians:
// - `updatePath` of a 500-point wave on a 1000 pixel wide curve, against stroking a `juce::Path` of 1000
//   points 2.5 pixels wide (what drawing the line at least costs);
// - one step of a point drag on a wave control over the Volume section's wave of 500 points (the edit, the
//   listeners, the curve's new path and a paint of the whole wave control), against `updatePath` of that
//   curve alone; the same step without the paint; and the step as a window paints it: only the areas the step
//   asked to repaint, into the window's image and onto the screen.

#include "BenchTiming.h"
#include "modules/WarpelTable.h"
#include "plugin/processor/AudioProcessor.h"
#include "plugin/registry/WarpelRegistry.h"
#include "resources/tables/PenShape.h"
#include "state/document/PluginState.h"
#include "state/plugin/wave/WaveStateModel.h"
#include "state/schema/base/WarpelBandStateBase.h"
#include "state/schema/base/WarpelSectionState.h"
#include "ui/styles/ProductStyles.h"
#include "ui/styles/ProductUiContextData.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/controls/MouseMovable.h"
#include "ui/wave/WaveControl.h"
#include "ui/wave/display/WaveCurve.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <utility>

namespace wr
{
namespace
{
    constexpr int pointCount = 500;

    /** The pointer of a drag in progress: the button is held, and nothing moves the system's pointer. */
    class HeldButtonPointer final : public PointerAccess
    {
    public:
        juce::Point<float> getScreenPosition() const override { return {}; }
        void setScreenPosition (juce::Point<float>) override {}
        void hideCursor (juce::Component&) override {}
        void showCursor (juce::Component&, const juce::MouseCursor&) override {}
        bool isDragButtonDown() const override { return true; }
        bool isShiftDown() const override { return false; }
    };

    /** Collects the areas the control and its children ask to repaint, as a window's repaint region does. */
    class RequestedAreas final : public juce::CachedComponentImage
    {
    public:
        explicit RequestedAreas (juce::Component& owner) : m_owner (owner) {}
        void paint (juce::Graphics& g) override { m_owner.paintEntireComponent (g, false); }
        bool invalidateAll() override
        {
            m_areas = m_owner.getLocalBounds();
            return true;
        }
        bool invalidate (const juce::Rectangle<int>& area) override
        {
            m_areas.add (area);
            return true;
        }
        void releaseResources() override {}
        juce::RectangleList<int> take() { return std::exchange (m_areas, {}); }

    private:
        juce::Component& m_owner;
        juce::RectangleList<int> m_areas;
    };

    /** 500 points across the period, alternately soft and hard, on a sine. */
    WaveStateModel& fillWithPoints (WaveStateModel& wave)
    {
        WaveStateModel scratch;
        for (int i = 0; i < pointCount; ++i)
            scratch.getDirectWaveModifier().addPoint (
                WavePoint{i * (WaveConstants::periodLength / pointCount),
                          0.8f * std::sin (0.05f * static_cast<float> (i)), i % 2 == 0 ? 1 : 3},
                0);
        wave.getWaveModifier().assign (scratch, 0);
        return wave;
    }

    /** A wave control on the Volume module's first section wave of a plug-in instance's user-side document,
       as the wave panel sizes and styles it. */
    struct WaveEditBench
    {
        WaveEditBench()
        {
            auto& wave = processor->getUserDocument()
                             .getModuleState (WarpelId::Volume)
                             ->getBand (1)
                             ->getSection (0)
                             ->lfo.wave;
            control = std::make_unique<WaveControl> (&carrier, wave, pens, false);
            control->setBounds (0, 0, 1040, 395);
            control->setVisible (true);
            control->setWaveInsets ({16, 12, 11, 13});
            control->setStyle (StyleWrapper (&ProductStyles::waveControlStyle,
                                             std::make_tuple (WarpelId::Volume, Defs::Band::Mid)));
            control->getCurve().setStyle (StyleWrapper (&ProductStyles::editedWaveStyle,
                                                        std::make_tuple (WarpelId::Volume, Defs::Band::Mid)));
            control->getGrid().setStyle (StyleWrapper (&ProductStyles::waveGridStyle));
            fillWithPoints (wave);
            image = juce::Image (juce::Image::ARGB, control->getWidth(), control->getHeight(), true);
        }

        void paintControl()
        {
            juce::Graphics g (image);
            control->paintEntireComponent (g, false);
        }

        juce::ScopedJuceInitialiser_GUI gui;
        std::unique_ptr<AudioProcessor> processor = std::make_unique<AudioProcessor>();
        UiContext context{std::make_unique<ProductUiContextData> (&processor->getBaseContext(),
                                                                  [] { return juce::String ("default"); })};
        UicCarrier carrier{&processor->getBaseContext(), &context};
        std::vector<PenShape> pens = PenShape::createBuiltInShapes();
        std::unique_ptr<WaveControl> control;
        juce::Image image;
    };

    void curvePath (benchmark::State& state)
    {
        WaveEditBench bench;
        WaveCurve curve (&bench.carrier, bench.control->getWave().getNodeIndex(), bench.control->getWave());
        curve.setMargins ({});
        curve.setBounds (0, 0, 1000, 300);

        juce::Path line;
        for (int x = 0; x < 1000; ++x)
            line.lineTo (static_cast<float> (x),
                         150.0f + 120.0f * std::sin (0.0314f * static_cast<float> (x)));
        juce::Path stroked;
        const juce::PathStrokeType stroke (2.5f);
        for (auto _ : state)
        {
            const auto times = bench::alternateMedians (
                200, [&] { curve.updatePath(); }, [&] { stroke.createStrokedPath (stroked, line); });
            state.counters["updatePath_us"] = times.first * 1e6;
            state.counters["stroke_us"] = times.second * 1e6;
            state.counters["ratio_to_stroke"] = times.ratio();
        }
    }

    void pointDragStep (benchmark::State& state)
    {
        WaveEditBench bench;
        auto& control = *bench.control;
        control.setPointerAccess (std::make_shared<HeldButtonPointer>());
        const auto* point = control.getWave().getPoints()[static_cast<size_t> (pointCount / 2)].get();
        const auto press = control.getGuiUtil().toRoundedPixel ({point->x, point->y});
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        juce::int64 time = 1'000'000;
        auto event = [&] (juce::Point<int> at)
        {
            return juce::MouseEvent (source, at.toFloat(), juce::ModifierKeys::leftButtonModifier, 0.0f, 0.0f,
                                     0.0f, 0.0f, 0.0f, &control, &control, juce::Time (time), press.toFloat(),
                                     juce::Time (1'000'000), 1, true);
        };
        control.mouseMove (event (press));
        control.mouseDown (event (press));
        if (!control.getCurrentGesture().movesPoint())
            return state.SkipWithError ("the press took no point");
        bench.paintControl();
        auto* requested = new RequestedAreas (control);
        control.setCachedComponentImage (requested); // owned by the control
        requested->take();
        int step = 0;
        const auto moveOnly = [&]
        {
            time += 16;
            // Up and down by a few pixels: the point stays between its neighbours.
            control.mouseDrag (event (press + juce::Point<int> (0, (++step % 2 == 0) ? 3 : -3)));
        };
        const auto dragStep = [&]
        {
            moveOnly();
            bench.paintControl();
        };
        auto& curve = control.getCurve();
        for (auto _ : state)
        {
            const auto times = bench::alternateMedians (200, dragStep, [&] { curve.updatePath(); });
            state.counters["drag_step_us"] = times.first * 1e6;
            state.counters["updatePath_us"] = times.second * 1e6;
            state.counters["ratio_to_updatePath"] = times.ratio();
            // The same step without the paint of the whole control.
            const auto unpainted = bench::alternateMedians (200, moveOnly, [&] { curve.updatePath(); });
            state.counters["unpainted_ratio_to_updatePath"] = unpainted.ratio();
            // The same step painted as a window paints it: only what the step asked to repaint.
            const auto windowed = bench::alternateMedians (
                200,
                [&]
                {
                    moveOnly();
                    juce::Graphics g (bench.image);
                    if (g.reduceClipRegion (requested->take()))
                        control.paintEntireComponent (g, false);
                },
                [&] { curve.updatePath(); });
            state.counters["window_step_us"] = windowed.first * 1e6;
            state.counters["window_ratio_to_updatePath"] = windowed.ratio();
        }
        control.mouseUp (event (press));
    }

    [[maybe_unused]] const bool waveEditRegistered = []
    {
        installWarpelTable (getWarpelTable());
        benchmark::RegisterBenchmark ("waveEdit/curvePath500", curvePath)
            ->Iterations (1)
            ->Unit (benchmark::kMicrosecond);
        benchmark::RegisterBenchmark ("waveEdit/pointDragStep500", pointDragStep)
            ->Iterations (1)
            ->Unit (benchmark::kMicrosecond);
        return true;
    }();
} // namespace
} // namespace wr
