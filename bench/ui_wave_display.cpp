// The wave editor's line: rebuilding the outline of a 500-point wave on a 1000-pixel curve (`updatePath`:
// sampling the wave's spline per pixel and stroking the polyline), timed alternately with stroking a
// `juce::Path` of the same 1000 points 2.5 pixels wide in the same run: printed as microseconds per rebuild
// and as the ratio of the two medians.

#include "BenchTiming.h"

#include "modulation/wave/WaveBreakpointTable.h"
#include "state/plugin/wave/WaveStateModel.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/wave/display/WaveCurve.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace wr
{
namespace
{
    void updatePathAgainstStroke (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        UiContext context (std::make_unique<UiContextData>());
        const UicCarrier carrier (nullptr, &context);

        constexpr int numPoints = 500, width = 1000, height = 300;
        WavePointList points;
        for (int i = 0; i < numPoints; ++i)
            points.push_back (std::make_shared<const WavePoint> (
                WavePoint{i * 8192 / numPoints, std::sin ((float)i * 0.37f) * 0.9f, 1 + i % 3}));
        WaveStateModel wave;
        wave.setPoints (points);
        WaveCurve curve (&carrier, 0, wave);
        curve.setSize (width, height);

        // The same polyline, drawn by JUCE alone.
        WaveBreakpointTable table;
        table.build (wave.getPoints(), 1, nullptr);
        std::vector<float> samples (8192, 0.0f);
        table.render (samples.data(), 8192);
        juce::Path line;
        line.startNewSubPath (0.0f, 150.0f - samples[0] * 150.0f);
        for (int x = 1; x <= width; ++x)
            line.lineTo ((float)x, 150.0f - samples[(size_t)std::min (8191, x * 8192 / width)] * 150.0f);
        juce::Path stroked;
        const auto rebuild = [&] { curve.updatePath(); };
        const auto stroke = [&]
        {
            stroked.clear();
            juce::PathStrokeType (2.5f, juce::PathStrokeType::beveled, juce::PathStrokeType::butt)
                .createStrokedPath (stroked, line);
        };

        for (auto _ : state)
        {
            const auto times = bench::alternateMedians (200, rebuild, stroke);
            state.counters["updatePath_us"] = times.first * 1e6;
            state.counters["stroke_us"] = times.second * 1e6;
            state.counters["ratio_to_stroke"] = times.ratio();
        }
    }
    BENCHMARK (updatePathAgainstStroke)->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace
} // namespace wr
