// Each module's panel (as the snapshot program builds it: on, three bands, the middle one shown) painted
// unchanged into an image, timed alternately with filling the same 1040 x 517 area once (`fillAll`); and a
// band switch of the Drive, Reverb and Shift panels (the controls strip and the wave panel rebuilt, then
// painted) timed alternately with one unchanged paint of the same panel. Printed as milliseconds and as the
// ratio of the two medians.

#include "BenchTiming.h"
#include "ModulePanelTree.h"
#include "modules/WarpelTable.h"
#include "plugin/registry/WarpelRegistry.h"
#include "ui/modules/ModulePanels.h"
#include "ui/panels/WarpelUi.h"

#include <benchmark/benchmark.h>

namespace wr
{
namespace
{
    struct PanelBench
    {
        explicit PanelBench (WarpelId module)
            : context (snapshot::createModulePanelContext()), carrier (nullptr, &context),
              host (carrier, module),
              image (juce::Image::ARGB, WarpelUi::panelWidth, WarpelUi::panelHeight, true)
        {
            host.setBounds (0, 0, WarpelUi::panelWidth, WarpelUi::panelHeight);
            host.setVisible (true);
            paint(); // the first paint fills the element caches; the timed ones find everything prepared
        }

        void paint()
        {
            juce::Graphics g (image);
            host.paintEntireComponent (g, false);
        }

        juce::ScopedJuceInitialiser_GUI gui;
        UiContext context;
        UicCarrier carrier;
        snapshot::WarpelPanelHost host;
        juce::Image image;
    };

    void paintIdlePanel (benchmark::State& state, WarpelId module)
    {
        PanelBench bench (module);
        const auto fillArea = [&]
        {
            juce::Graphics g (bench.image);
            g.fillAll (juce::Colours::black);
        };
        for (auto _ : state)
        {
            const auto times = bench::alternateMedians (
                100, [&] { bench.paint(); }, fillArea);
            state.counters["ms_per_frame"] = times.first * 1000.0;
            state.counters["fillAll_ms"] = times.second * 1000.0;
            state.counters["ratio_to_fillAll"] = times.ratio();
        }
    }

    void switchBand (benchmark::State& state, WarpelId module)
    {
        PanelBench bench (module);
        int band = 1;
        const auto switchAndPaint = [&]
        {
            band = band == 1 ? 0 : 1;
            bench.host.showBand (band);
            bench.paint();
        };
        for (auto _ : state)
        {
            const auto times = bench::alternateMedians (50, switchAndPaint, [&] { bench.paint(); });
            state.counters["switch_ms"] = times.first * 1000.0;
            state.counters["idle_paint_ms"] = times.second * 1000.0;
            state.counters["ratio_to_idle_paint"] = times.ratio();
        }
    }

    // Registered during static initialisation, which may come before the table's own installer runs.
    [[maybe_unused]] const bool registered = []
    {
        installWarpelTable (getWarpelTable());
        for (int id = 0; id < kNumWarpelIds; ++id)
        {
            const auto module = static_cast<WarpelId> (id);
            if (!hasModulePanel (module))
                continue;
            const auto name = getWarpelConfig (module).key.toStdString();
            benchmark::RegisterBenchmark (("idlePaint/" + name).c_str(), paintIdlePanel, module)
                ->Iterations (1)
                ->Unit (benchmark::kMillisecond);
        }
        for (auto module : {WarpelId::Drive, WarpelId::Reverb, WarpelId::Shift})
            if (hasModulePanel (module))
                benchmark::RegisterBenchmark (
                    ("bandSwitch/" + getWarpelConfig (module).key.toStdString()).c_str(), switchBand, module)
                    ->Iterations (1)
                    ->Unit (benchmark::kMillisecond);
        return true;
    }();
} // namespace
} // namespace wr
