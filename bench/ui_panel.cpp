// A typical 1040 x 517 panel of the toolkit (rounded box, twelve background and label pairs, four bars, four
// SVG icons, a marked-up text) painted unchanged into an image, timed alternately with filling the same area
// once
// (`fillAll`) in the same run: printed as milliseconds per frame and as the ratio of the two medians.

#include "BenchTiming.h"
#include "SamplePanel.h"

#include <benchmark/benchmark.h>

namespace wr
{
namespace
{
    void paintUnchangedPanel (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        UiContext context (snapshot::createSamplePanelContext());
        const UicCarrier carrier (nullptr, &context);
        auto panel = snapshot::createSamplePanel (carrier);
        panel->setVisible (true);
        juce::Image image (juce::Image::ARGB, panel->getWidth(), panel->getHeight(), true);

        const auto paintPanel = [&]
        {
            juce::Graphics g (image);
            panel->paintEntireComponent (g, false);
        };
        const auto fillArea = [&]
        {
            juce::Graphics g (image);
            g.fillAll (snapshot::samplePanelBackground());
        };
        paintPanel(); // the first paint fills the element caches; the timed ones find everything prepared

        for (auto _ : state)
        {
            const auto times = bench::alternateMedians (200, paintPanel, fillArea);
            state.counters["ms_per_frame"] = times.first * 1000.0;
            state.counters["fillAll_ms"] = times.second * 1000.0;
            state.counters["ratio_to_fillAll"] = times.ratio();
        }
    }
    BENCHMARK (paintUnchangedPanel)->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace
} // namespace wr
