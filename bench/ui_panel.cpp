// A typical 1040 x 517 panel of the toolkit (rounded box, twelve background and label pairs, four bars, four SVG
// icons, a marked-up text) painted unchanged into an image, timed alternately with filling the same area once
// (`fillAll`) in the same run: printed as milliseconds per frame and as the ratio of the two medians.

#include "SamplePanel.h"

#include "BenchTiming.h"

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

    const auto paintPanel = [&] {
        juce::Graphics g (image);
        panel->paintEntireComponent (g, false);
    };
    const auto fillArea = [&] {
        juce::Graphics g (image);
        g.fillAll (snapshot::samplePanelBackground());
    };
    paintPanel(); // the first paint fills the element caches; the timed ones find everything prepared

    for (auto _ : state)
    {
        const auto [panelSeconds, fillSeconds] = bench::alternateMedians (200, paintPanel, fillArea);
        state.counters["ms_per_frame"] = panelSeconds * 1000.0;
        state.counters["fillAll_ms"] = fillSeconds * 1000.0;
        state.counters["ratio_to_fillAll"] = fillSeconds > 0.0 ? panelSeconds / fillSeconds : 0.0;
    }
}
BENCHMARK (paintUnchangedPanel)->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace
} // namespace wr
