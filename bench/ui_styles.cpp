// The style lookups that every element makes when it is built and painted, against one pointer-keyed
// std::unordered_map::find in the same process. The counter "ratio" is ours / the find, reported only: the
// cache is judged by the editor's open and paint benches, not by its own lookups.

#include "BenchTiming.h"

#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/elements/Box.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <unordered_map>

namespace wr
{
namespace
{
    constexpr int repeats = 100000;

    class BenchStyles : public BaseStyles
    {
    public:
        enum class Band : int
        {
            low = 0,
            high = 1
        };

        AttributeList background (Band band, bool on) const
        {
            AttributeList list;
            list.set (BackgroundElement::NORMAL,
                      juce::Colour (0xff000000u + static_cast<juce::uint32> (band) + (on ? 2u : 0u)));
            return list;
        }
    };

    struct BenchData : UiContextData
    {
        std::unique_ptr<BaseStyles> createStyles() override { return std::make_unique<BenchStyles>(); }
    };

    template <class F> double bestTimeOf (F&& f)
    {
        return bench::bestTimeOf (repeats, f);
    }

    /** The baseline: one find in a pointer-keyed map of a few hundred entries. */
    struct PointerFind
    {
        PointerFind()
        {
            for (int i = 0; i < 349; ++i)
                map.emplace (&storage[static_cast<std::size_t> (i)], i);
        }

        int operator()()
        {
            auto found = map.find (&storage[static_cast<std::size_t> (++next % 349)]);
            benchmark::DoNotOptimize (found);
            return found->second;
        }

        std::array<char, 349> storage{};
        std::unordered_map<const void*, int> map;
        int next = 0;
    };

    void BM_CachedWrapperEvaluation (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        UiContext context (std::make_unique<BenchData>());
        auto& cache = context.getStylesCache();
        const StyleWrapper wrapper (&BenchStyles::background,
                                    std::make_tuple (BenchStyles::Band::high, true));
        for (auto band : {BenchStyles::Band::low, BenchStyles::Band::high})
            for (bool on : {false, true})
                StyleWrapper (&BenchStyles::background, std::make_tuple (band, on)) (cache);

        auto ours = [&] { benchmark::DoNotOptimize (&wrapper (cache)); };
        PointerFind find;
        for (auto _ : state)
            ours();
        state.counters["ratio"] = bestTimeOf (ours) / bestTimeOf (find);
    }

    void BM_LongestStateColourWalk (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        UiContext context (std::make_unique<BenchData>());
        const UicCarrier carrier (nullptr, &context);
        BackgroundElement element (&carrier, StyleWrapper (&BenchStyles::background,
                                                           std::make_tuple (BenchStyles::Band::low, false)));
        const auto& keys = BackgroundElement::stateColours();

        // ON_DOWN with only NORMAL set: ON_DOWN, ON_OVER, ON, NORMAL.
        auto ours = [&]
        { benchmark::DoNotOptimize (element.getStateAttribute (ON_DOWN, juce::Colour(), keys)); };
        PointerFind find;
        for (auto _ : state)
            ours();
        state.counters["ratio"] = bestTimeOf (ours) / bestTimeOf (find);
    }
} // namespace

BENCHMARK (BM_CachedWrapperEvaluation);
BENCHMARK (BM_LongestStateColourWalk);
} // namespace wr
