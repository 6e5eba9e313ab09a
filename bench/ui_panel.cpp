// A typical 1040 x 517 panel of the toolkit (rounded box, twelve background and label pairs, four bars, four SVG
// icons, a marked-up text) painted unchanged into an image, timed alternately with filling the same area once
// (`fillAll`) in the same run: printed as milliseconds per frame and as the ratio of the two medians.

#include "SamplePanel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace wr
{
namespace
{
using Clock = std::chrono::steady_clock;

template <class Paint> double secondsOf (Paint&& paint)
{
    const auto start = Clock::now();
    paint();
    return std::chrono::duration<double> (Clock::now() - start).count();
}

double median (std::vector<double> values)
{
    std::nth_element (values.begin(), values.begin() + (long) values.size() / 2, values.end());
    return values[values.size() / 2];
}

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
        std::vector<double> panelTimes, fillTimes;
        for (int round = 0; round < 200; ++round)
        {
            panelTimes.push_back (secondsOf (paintPanel));
            fillTimes.push_back (secondsOf (fillArea));
        }
        const auto panelSeconds = median (panelTimes), fillSeconds = median (fillTimes);
        state.counters["ms_per_frame"] = panelSeconds * 1000.0;
        state.counters["fillAll_ms"] = fillSeconds * 1000.0;
        state.counters["ratio_to_fillAll"] = fillSeconds > 0.0 ? panelSeconds / fillSeconds : 0.0;
    }
}
BENCHMARK (paintUnchangedPanel)->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace
} // namespace wr
