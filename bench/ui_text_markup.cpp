// What a marked-up text costs as it grows: the parser on a plain paragraph and on text that is markup
// throughout, and a report laid out as its dialog lays it out. Doubling series from 64 KiB to 4 MiB: each
// step is timed beside the half of it in the same process, the counter "ratio" the one over the other
// (linear: about 2; the square of the length would give 4).

#include "BenchTiming.h"

#include "ui/dialogs/DialogTexts.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/styles/ProductUiContextData.h"
#include "ui/toolkit/controls/RegionClickControl.h"
#include "ui/toolkit/core/QvComponent.h"
#include "ui/toolkit/elements/TextMarkup.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace wr
{
namespace
{
    /** `bytes` of text made of `unit` over and over. */
    juce::String repeated (const char* unit, int bytes)
    {
        const std::string piece (unit);
        std::string text;
        text.reserve ((size_t)bytes + piece.size());
        while (text.size() < (size_t)bytes)
            text += piece;
        return juce::String::fromUTF8 (text.data(), (int)text.size());
    }

    juce::String plainParagraph (int bytes)
    {
        return repeated ("A plain paragraph of words with nothing marked up in it. ", bytes);
    }

    juce::String markupHeavy (int bytes)
    {
        return repeated ("[e|e] x ^[ [Help|link|https://example.invalid/a^]b] y ^^ ", bytes);
    }

    juce::String loadReport (int bytes)
    {
        return "The preset was loaded with warnings.\n" +
               repeated ("- Element Point expected, but found \"Bogus\"\n", bytes);
    }

    /** The report as its dialog shows it: split, bounded, each paragraph a text control laid out at the
        dialog's width. */
    struct DialogLayout
    {
        juce::ScopedJuceInitialiser_GUI gui;
        UiContext context{
            std::make_unique<ProductUiContextData> (nullptr, [] { return juce::String ("default"); })};
        UicCarrier carrier{nullptr, &context};

        int layOut (const juce::String& text)
        {
            const auto report = splitMessageReport (text);
            QvComponent parent (carrier);
            parent.setSize (366, 400);
            int height = 0;
            for (const auto& paragraph : boundedDialogParagraphs (report.paragraphs))
            {
                auto* control =
                    createDialogText (carrier, parent, paragraph, dialogMessageTextStyles(), 366, nullptr);
                if (const auto size = control->getDefaultSize())
                    control->setSize (size->x, size->y);
                height += extraTextHeight (*control);
            }
            return height;
        }
    };

    /** Times `work` on the text `make` gives for the step's size and for half of it, in turn. */
    template <class Make, class Work> void doubling (benchmark::State& state, Make&& make, Work&& work)
    {
        const int bytes = static_cast<int> (state.range (0));
        const auto smaller = make (bytes / 2), larger = make (bytes);
        bench::Medians medians;
        for (auto _ : state)
            medians = bench::alternateMedians (
                bytes > (1 << 20) ? 5 : 9, [&] { work (smaller); }, [&] { work (larger); });
        state.counters["ratio"] = medians.second / std::max (1e-9, medians.first);
        state.counters["ms"] = medians.second * 1000.0;
    }

    void parse (const juce::String& text)
    {
        benchmark::DoNotOptimize (parseTextMarkup (text));
    }
} // namespace

static void BM_TextMarkupPlainParagraph (benchmark::State& state)
{
    doubling (state, plainParagraph, parse);
}

static void BM_TextMarkupHeavy (benchmark::State& state)
{
    doubling (state, markupHeavy, parse);
}

static void BM_ReportDialogLayout (benchmark::State& state)
{
    static DialogLayout layout;
    doubling (state, loadReport,
              [] (const juce::String& text) { benchmark::DoNotOptimize (layout.layOut (text)); });
}

#define WR_DOUBLING_SERIES(name)                                                                             \
    BENCHMARK (name)                                                                                         \
        ->Arg (128 << 10)                                                                                    \
        ->Arg (256 << 10)                                                                                    \
        ->Arg (512 << 10)                                                                                    \
        ->Arg (1 << 20)                                                                                      \
        ->Arg (2 << 20)                                                                                      \
        ->Arg (4 << 20)                                                                                      \
        ->Iterations (1)                                                                                     \
        ->Unit (benchmark::kMillisecond)

WR_DOUBLING_SERIES (BM_TextMarkupPlainParagraph);
WR_DOUBLING_SERIES (BM_TextMarkupHeavy);
WR_DOUBLING_SERIES (BM_ReportDialogLayout);
} // namespace wr
