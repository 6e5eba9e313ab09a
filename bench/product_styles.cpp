// The product style sheet against baselines in the same process. The counter "ratio" is ours / the baseline.
// Cold: building a style sheet with its palette and evaluating every public style function once (every
// module, band and flag variant), against as many builds of a 7-entry list of constant colours; both arms
// make their calls through the same kind of callable (bound 3). Warm: a pass over one wrapper per style
// function and argument tuple through a warm styles cache, against as many distinct cached wrappers of a
// one-entry style function, so that both arms look up the same number of entries (reported only: the
// cache is judged by the editor's open and paint benches, not by its own lookups).

#include "BenchTiming.h"

#include "ui/styles/ProductStyles.h"
#include "ui/styles/ProductUiContextData.h"
#include "ui/toolkit/elements/Box.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

namespace wr
{
namespace
{
    using S = ProductStyles;
    using Call = std::function<void (const S&)>;

    /** Every style function of the sheet with every argument tuple the bench asks for: once as a wrapper for
       the cache (where its arguments can key one), once as a direct call. */
    class Evaluations
    {
    public:
        // Args is deduced twice, from the member pointer and from the tuple, and the two must
        // agree exactly: a style taking (WarpelId, Defs::Band) needs a std::tuple<WarpelId,
        // Defs::Band>, and an int in place of the enum does not compile. R is deduced too, so
        // functions with different result types share this method. A function without arguments
        // takes the default empty tuple.
        template <class R, class... Args>
        void add (R (S::*style) (Args...) const, std::tuple<Args...> arguments = {})
        {
            // Both lists grow together here, at the same position in the order of registration.
            // Only addBuilder() breaks the pairing, so an index into one list must not be used for
            // the other.
            m_wrappers.emplace_back (style, arguments);
            // The member pointer and the tuple are captured by value, so a stored call depends on
            // nothing of the caller's, and the sheet arrives only when the call is made. One list
            // of calls can therefore run against a newly built sheet each time.
            m_calls.emplace_back (
                [style, arguments] (const S& sheet)
                {
                    // std::apply spreads the tuple over the parameters: (id, band, flag) becomes
                    // (sheet.*style) (id, band, flag). The inner lambda has no declared return
                    // type, so the result comes back by value even where a style returns a
                    // reference.
                    auto result = std::apply (
                        [&] (const Args&... values) { return (sheet.*style) (values...); }, arguments);
                    // Without this the result would be unused, and the optimiser could drop work
                    // that the benchmark means to time.
                    benchmark::DoNotOptimize (result);
                });
        }

        /** A builder over a colour: called directly only (a colour keys no cache entry). */
        void addBuilder (AttributeList (S::*builder) (const juce::Colour&) const)
        {
            // No wrapper is stored beside this call, so each builder makes the list of calls one
            // longer than the list of wrappers.
            m_calls.emplace_back (
                [builder] (const S& sheet)
                {
                    // The colour is read from the sheet under test at each call, so that lookup is
                    // part of the measured time.
                    auto result = (sheet.*builder) (sheet.getAccentColour());
                    benchmark::DoNotOptimize (result);
                });
        }

        // Both accessors return references into this object. A caller that starts from a temporary
        // must copy the list within the same expression, as the warm benchmark does.
        const std::vector<StyleWrapper>& wrappers() const noexcept { return m_wrappers; }
        const std::vector<Call>& calls() const noexcept { return m_calls; }

    private:
        std::vector<StyleWrapper> m_wrappers;
        std::vector<Call> m_calls;
    };

    // Looping over this array runs a body for both values; two nested loops give the four
    // combinations of two flags.
    constexpr bool flags[]{false, true};

    // Calls f once for each pair, with the bands as the inner loop, so that all bands of a module
    // follow each other.
    template <class F> void forEachModuleAndBand (F&& f)
    {
        // The upper bound for ids is inclusive while the one for bands is not: f runs
        // (kNumWarpelIds + 1) * Defs::kNumBands times. With 2 for the first constant and 3 for the
        // second that would be 3 * 3 = 9 calls.
        for (int id = 0; id <= kNumWarpelIds; ++id)
            for (int band = 0; band < Defs::kNumBands; ++band)
                f (static_cast<WarpelId> (id), static_cast<Defs::Band> (band));
    }

    // Registers the styles grouped by signature, since a braced list can hold only one type of
    // member pointer. A new style function goes into the list of its own signature; in a list of
    // another it does not compile. Nothing here finds a function that was left out, so the lists
    // have to be kept in step with the sheet by hand.
    Evaluations everyEvaluation()
    {
        Evaluations all;
        // These three are the only entries without a wrapper, which makes the cold benchmark's
        // count three higher than the warm one's.
        for (auto builder : {&S::svgStatesWithOnColour, &S::labelStatesWithOnColour, &S::accentLabelColours})
            all.addBuilder (builder);

        using NoArguments = AttributeList (S::*)() const;
        // The list's element type is deduced from its items alone; the declared type of the loop
        // variable does not help to choose an overload. optionLabelStyle also exists with
        // (WarpelId, Defs::Band, bool), hence its cast.
        for (NoArguments style : {&S::svgStates,
                                  &S::buttonBackgroundStates,
                                  &S::toggleBackgroundStates,
                                  &S::controlLabelColours,
                                  &S::controlSvgColours,
                                  &S::iconButtonSvgStyle,
                                  &S::iconButtonBackStyle,
                                  &S::plainSvgStyle,
                                  &S::notificationBackStyle,
                                  &S::notificationLabelStyle,
                                  &S::notificationIconStyle,
                                  &S::syncButtonBackStyle,
                                  &S::syncButtonSvgStyle,
                                  &S::presetChooserBoxStyle,
                                  &S::presetChooserButtonBackStyle,
                                  &S::presetChooserLabelStyle,
                                  &S::presetChooserArrowBackStyle,
                                  &S::presetChooserArrowSvgStyle,
                                  &S::presetChooserFavouriteSvgStyle,
                                  &S::resetButtonBackStyle,
                                  &S::resetButtonSvgStyle,
                                  &S::tipTextStyle,
                                  &S::dialogMessageTextStyle,
                                  &S::dialogDetailTextStyle,
                                  &S::redTextStyle,
                                  &S::tipViewStyle,
                                  &S::tipBackStyle,
                                  &S::tipFadeStyle,
                                  &S::logoSvgStyle,
                                  &S::dialogButtonLabelStyle,
                                  &S::dialogButtonBackStyle,
                                  &S::dialogTitleLabelStyle,
                                  &S::dialogOverlayStyle,
                                  &S::dialogBoxStyle,
                                  &S::dialogEditorStyle,
                                  &S::dialogEditorBackStyle,
                                  &S::searchEditorStyle,
                                  &S::searchHintLabelStyle,
                                  &S::centredGreyLabelStyle,
                                  &S::roundedPanelStyle,
                                  &S::smallCaptionLabelStyle,
                                  &S::cornerIconStyle,
                                  static_cast<NoArguments> (&S::optionLabelStyle),
                                  &S::flatButtonBackStyle,
                                  &S::linkLabelStyle,
                                  &S::greyButtonBackStyle,
                                  &S::lightGreyLabelStyle,
                                  &S::lightGreyToggleLabelStyle,
                                  &S::waveGridStyle,
                                  &S::triggerPanelTitleStyle,
                                  &S::triggerGraphBoxStyle,
                                  &S::triggerFloatingGraphStyle,
                                  &S::triggerSnapshotGraphStyle,
                                  &S::waveTimeOffsetStyle,
                                  &S::waveTimeBackgroundStyle,
                                  &S::impulseResponseViewStyle,
                                  &S::filterWaveHighlightStyle,
                                  &S::setStateColours,
                                  &S::warpelUiStyle,
                                  &S::spectrumSectionBoxStyle,
                                  &S::missingNoiseHintStyle,
                                  &S::missingReverbHintStyle,
                                  &S::masterSliderBackStyle,
                                  &S::spectrumBoxStyle,
                                  &S::filterTypeMenuStyle,
                                  &S::bandSliderControlStyle,
                                  &S::bandSliderHandleStyle,
                                  &S::lfoControlBackStyle,
                                  &S::lfoLinkButtonBackStyle,
                                  &S::lfoSettingsArrowSvgStyle,
                                  &S::lfoValueLabelStyle,
                                  &S::lfoSliderSlotStyle,
                                  &S::lfoTriggerIndicatorBackStyle,
                                  &S::envBandSliderControlStyle,
                                  &S::envBandSliderRangeBackStyle,
                                  &S::envBandSliderSlotStyle,
                                  &S::envBandSliderHandleStyle,
                                  &S::envExpandButtonBackStyle,
                                  &S::envControlBackStyle,
                                  &S::envPanelBoxStyle,
                                  &S::envLargeSliderBackStyle,
                                  &S::envLargeSliderSlotStyle,
                                  &S::envLargeSliderCenterStyle,
                                  &S::warpelScreenStyle,
                                  &S::warpelScreenTitleStyle,
                                  &S::warpelScreenCloseBackStyle,
                                  &S::warpelScreenCloseSvgStyle,
                                  &S::warpelScreenDividerStyle,
                                  &S::warpelAddButtonBackStyle,
                                  &S::warpelAddButtonPlusSvgStyle,
                                  &S::warpelAddButtonCaptionStyle,
                                  &S::warpelRackPresetButtonBackStyle,
                                  &S::warpelRackPresetButtonLabelStyle,
                                  &S::warpelButtonToolBackStyle,
                                  &S::warpelLineAddBackStyle,
                                  &S::warpelLineAddSvgStyle,
                                  &S::waveButtonsBoxStyle,
                                  &S::waveSlotSaveSvgStyle,
                                  &S::waveDropDownSaveBackStyle,
                                  &S::waveDropDownSaveSvgStyle,
                                  &S::waveDropDownDeleteBackStyle,
                                  &S::waveDropDownDeleteSvgStyle,
                                  &S::midiSetupButtonBackStyle,
                                  &S::setOptionBackStyle,
                                  &S::bandsplitSpectrumStyle,
                                  &S::bandsplitHandleStyle,
                                  &S::bandsplitHandleSvgStyle,
                                  &S::bandsplitValueBoxBackStyle,
                                  &S::bandsplitValueBoxLabelStyle,
                                  &S::bandsplitMenuBackStyle,
                                  &S::bandsplitMenuLabelStyle,
                                  &S::bandsplitMenuArrowSvgStyle,
                                  &S::smoothingSliderBackStyle,
                                  &S::smoothingValueLabelStyle})
            all.add (style);
        for (auto style : {&S::tipTextEmphasisStyle, &S::tipTextLinkStyle, &S::dialogMessageEmphasisStyle,
                           &S::dialogMessageLinkStyle, &S::dialogDetailEmphasisStyle,
                           &S::dialogDetailLinkStyle, &S::redTextEmphasisStyle, &S::redTextLinkStyle,
                           &S::warpelButtonStyle, &S::waveButtonBackStyle, &S::midiSetupButtonSvgStyle})
            all.add (style);

        // Each flag value adds 15 entries: one slider slot, nine from the list, one menu value and
        // two for each value of the second flag. Both values together give 30.
        for (bool flag : flags)
        {
            // std::make_tuple copies the flag into a std::tuple<bool>, so the entry keeps its
            // value after the loop variable has moved on.
            all.add (&S::masterSliderSlotStyle, std::make_tuple (flag));
            for (auto style :
                 {&S::panelBoxStyle, &S::controlBackStyle, &S::sliderHandleStyle, &S::valuesSliderLabelStyle,
                  &S::menuArrowStyle, &S::bandSliderBackStyle, &S::bandSliderRangeBackStyle,
                  &S::envSliderSlotStyle, &S::envLargeSliderHandleStyle})
                all.add (style, std::make_tuple (flag));
            all.add (&S::menuValueStyle, std::make_tuple (flag));
            for (bool second : flags)
            {
                all.add (&S::sliderSlotStyle, std::make_tuple (flag, second));
                all.add (&S::lfoPanelBoxStyle, std::make_tuple (flag, second));
            }
        }
        // The targets are visited by number, 0 to 5 inclusive, which gives six entries. The bound
        // is not tied to the enum, so a target numbered above 5 would need it raised.
        for (int target = 0; target <= 5; ++target)
            all.add (&S::scopeChannelBackStyle, std::make_tuple (static_cast<Corners::Target> (target)));

        // Styles that depend on the module but not on the band. They stay outside
        // forEachModuleAndBand(), which would register the same function and argument once per
        // band. Each id adds seven entries: two, three, and two for isTool.
        for (int id = 0; id <= kNumWarpelIds; ++id)
        {
            const auto module = static_cast<WarpelId> (id);
            for (auto style : {&S::warpelAddButtonIconStyle, &S::warpelButtonToolSvgStyle})
                all.add (style, std::make_tuple (module));
            for (auto style :
                 {&S::warpelButtonIconStyle, &S::warpelButtonMoveIconStyle, &S::warpelButtonLabelStyle})
                all.add (style, std::make_tuple (module));
            for (bool isTool : flags)
                all.add (&S::warpelAddButtonLabelStyle, std::make_tuple (module, isTool));
        }

        // Nearly all entries come from here. Each pair adds 78: 30 and 4 from the lists without a
        // flag, then 22 for each of the two flag values. The lambda fills the local list by
        // reference, which holds because it runs to its end before the function returns.
        forEachModuleAndBand (
            [&] (WarpelId id, Defs::Band band)
            {
                for (auto style : {&S::editedWaveStyle,
                                   &S::otherBandWaveStyle,
                                   &S::otherSectionWaveStyle,
                                   &S::otherModuleWaveStyle,
                                   &S::waveSelectionStyle,
                                   &S::waveControlStyle,
                                   &S::vectorScopeStyle,
                                   &S::timeWaveLabelStyle,
                                   &S::filterTransferFunctionStyle,
                                   &S::zeroBreakpointMarkerStyle,
                                   &S::parameterDotStyle,
                                   &S::scopeChannelLabelStyle,
                                   &S::gradientSliderStyle,
                                   &S::bandSliderRangeStyle,
                                   &S::lfoLinkButtonSvgStyle,
                                   &S::lfoIconButtonSvgStyle,
                                   &S::lfoSliderBarStyle,
                                   &S::lfoTriggerModeLabelStyle,
                                   &S::lfoTriggerIndicatorStyle,
                                   &S::envBandSliderRangeStyle,
                                   &S::envPowerSvgStyle,
                                   &S::driveTransferCurveStyle,
                                   &S::waveNoteBadgeBackStyle,
                                   &S::waveNoteBadgeBack1Style,
                                   &S::waveNoteBadgeLabelStyle,
                                   &S::waveNoteBadgeLabel1Style,
                                   &S::bandsplitSlopeStyle,
                                   &S::bandsplitBandStyle,
                                   &S::smoothingCaptionStyle,
                                   &S::smoothingGraphStyle})
                    all.add (style, std::make_tuple (id, band));
                for (auto style : {&S::sectionSliderIconStyle, &S::sectionSelectorStyle,
                                   &S::waveButtonWaveStyle, &S::traceViewStyle})
                    all.add (style, std::make_tuple (id, band));
                for (bool flag : flags)
                {
                    using Flagged = AttributeList (S::*) (WarpelId, Defs::Band, bool) const;
                    // As with the styles without arguments, the overloaded optionLabelStyle needs
                    // a cast to name the variant with three parameters.
                    for (Flagged style :
                         {&S::masterSliderCaptionStyle, &S::masterSliderValueStyle, &S::sliderBarStyle,
                          &S::sliderValueStyle, &S::sliderCaptionStyle, &S::iconSliderFrontStyle,
                          &S::valuesSliderMarkStyle, &S::iconOptionFrontStyle,
                          &S::iconOptionNeutralFrontStyle, static_cast<Flagged> (&S::optionLabelStyle),
                          &S::envToggleBackStyle, &S::envToggleSvgStyle, &S::envSliderBarStyle,
                          &S::envSliderValueStyle, &S::envLargeSliderValueStyle, &S::envBipolarMeterStyle,
                          &S::setOptionLabelStyle, &S::smallSetOptionLabelStyle})
                        all.add (style, std::make_tuple (id, band, flag));
                    // These two take the flag first, so their tuple is in another order than the
                    // one above. A tuple in the wrong order fails to compile, because the deduced
                    // argument types then disagree.
                    for (auto style : {&S::bandSliderValueStyle, &S::envBandSliderValueStyle})
                        all.add (style, std::make_tuple (flag, id, band));
                    // Runs inside the loop over flag, so this style gets four entries for each
                    // module and band.
                    for (bool left : flags)
                        all.add (&S::envLevelMeterStyle, std::make_tuple (id, band, flag, left));
                }
            });
        return all;
    }

    // The unit of work of the cold baseline: seven insertions of one colour, with no palette read
    // and no choice between variants.
    AttributeList constantList()
    {
        using B = BackgroundElement;
        AttributeList list;
        const juce::Colour c (0xff202020u);
        // The keys are listed by address because a braced list copies its elements; the pointers
        // let the loop use the original key objects.
        for (auto* key : {&B::NORMAL, &B::OVER, &B::DOWN, &B::ON, &B::ON_OVER, &B::ON_DOWN, &B::DISABLED})
            list.set (*key, c);
        return list;
    }

    // A sheet with a single style function, whose integer argument can stand for as many cache
    // entries as the comparison needs.
    class BaselineStyles : public BaseStyles
    {
    public:
        AttributeList one (int i) const
        {
            // The argument is both what tells one entry from another and the raw value of the
            // colour: one (5) holds juce::Colour (5) under NORMAL. The list keeps one entry
            // whatever the argument, so building it costs about the same for each.
            AttributeList list;
            list.set (BackgroundElement::NORMAL, juce::Colour (static_cast<juce::uint32> (i)));
            return list;
        }
    };

    struct BaselineData : UiContextData
    {
        // Each call makes a new sheet and hands its ownership to the caller. The baseline wrappers
        // name BaselineStyles::one, so they belong with a context built on this data and not with
        // the product's.
        std::unique_ptr<BaseStyles> createStyles() override { return std::make_unique<BaselineStyles>(); }
    };

    struct ProductData : ProductUiContextData
    {
        // The callable returns the same name that the cold benchmark passes to makePalette().
        ProductData() : ProductUiContextData (nullptr, [] { return juce::String ("default"); }) {}
    };

    /** Ours / the baseline: the best of `rounds` short rounds of `repeats` calls of each, the two timed in
       turn, so that a busy spell on the shared machine slows both arms alike and some rounds of each run
       undisturbed. */
    template <class Ours, class Baseline>
    double alternatedRatio (int rounds, int repeats, Ours&& ours, Baseline&& baseline)
    {
        // One measurement spans all the repeats, which spreads the cost of reading the clock over
        // them. The time is not divided by the number of repeats: both arms use the same number,
        // so it cancels in the ratio.
        auto timed = [repeats] (auto& f)
        {
            return bench::secondsOf (
                [&]
                {
                    for (int i = 0; i < repeats; ++i)
                        f();
                });
        };
        // The start values lie far above any real round, so the first round replaces them. With no
        // rounds at all both would stay, and the function would return 1.
        double bestOurs = 1e9, bestBaseline = 1e9;
        for (int round = 0; round < rounds; ++round)
        {
            // A disturbance can only lengthen a round, so the minimum is the figure closest to the
            // undisturbed cost.
            bestOurs = std::min (bestOurs, timed (ours));
            bestBaseline = std::min (bestBaseline, timed (baseline));
        }
        // The two minima may come from different rounds. If ours took 4 and 3 ms and the baseline
        // 2 and 2.5 ms, the result is 3 / 2 = 1.5. The repeats must be enough for the baseline's
        // best round to measure above zero.
        return bestOurs / bestBaseline;
    }

    void BM_ColdSheetEveryStyleOnce (benchmark::State& state)
    {
        // Declared first and so destroyed last: JUCE stays initialised until the sheets and lists
        // below are gone.
        juce::ScopedJuceInitialiser_GUI gui;
        // Built once, outside both arms, so that registering the styles is not counted as work of
        // the sheet.
        const auto all = everyEvaluation();
        auto ours = [&]
        {
            // The sheet is made anew in each run, so no run can profit from anything an earlier
            // sheet had kept. Its construction and destruction both count towards this arm.
            const ProductStyles styles (makePalette ("default"));
            for (const auto& call : all.calls())
                call (styles);
        };

        // The same number of calls of the same kind, each building the constant list.
        const std::vector<Call> constantBuilds (all.calls().size(),
                                                [] (const S&)
                                                {
                                                    // The sheet passed in is ignored. The call still
                                                    // goes through a std::function with the same
                                                    // signature, so the cost of the indirect call is in
                                                    // both arms.
                                                    auto list = constantList();
                                                    benchmark::DoNotOptimize (list);
                                                });
        // Exists only because a Call needs a sheet to be passed. It is made outside the arm, so
        // the baseline is not charged for building one.
        const ProductStyles unused (makePalette ("default"));
        auto baseline = [&]
        {
            for (const auto& call : constantBuilds)
                call (unused);
        };
        // This loop yields the benchmark's own time, for our arm alone. The ratio comes from
        // separate runs of both arms after it.
        for (auto _ : state)
            ours();
        // Counts the calls, one for each function and argument tuple, so a style registered for
        // many modules and bands is counted that many times.
        state.counters["functions"] = static_cast<double> (all.calls().size());
        state.counters["ratio"] = bench::bestTimeOf (10, ours) / bench::bestTimeOf (10, baseline);
    }

    // Both caches are filled before anything is timed; the passes after that ask only for entries
    // that were requested before.
    void BM_WarmPassThroughTheCache (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        // A copy: the wrappers' callables then lie together, as the baseline's do, not between those of the
        // calls.
        const std::vector<StyleWrapper> wrappers = everyEvaluation().wrappers();
        // The context owns its data and must outlive the reference to its cache taken below.
        UiContext context (std::make_unique<ProductData>());
        auto& cache = context.getStylesCache();
        // The filling pass. Without it the first timed pass would also pay for evaluating the
        // styles, which is the cold benchmark's subject.
        for (const auto& wrapper : wrappers)
            wrapper (cache);
        auto ours = [&]
        {
            // Taking the address keeps the lookup from being optimised away without copying the
            // attribute list it returns.
            for (const auto& wrapper : wrappers)
                benchmark::DoNotOptimize (&wrapper (cache));
        };

        // As many distinct entries, looked up in the same order.
        UiContext baselineContext (std::make_unique<BaselineData>());
        // A second context gives the baseline a cache of its own, so neither arm's entries enlarge
        // the table that the other searches.
        auto& baselineCache = baselineContext.getStylesCache();
        std::vector<StyleWrapper> baselineWrappers;
        // Each index becomes the argument of one wrapper: three product wrappers would be matched
        // by one (0), one (1) and one (2). The indices must stay distinct, or several wrappers
        // would share an entry and the baseline's cache would be smaller than ours.
        for (int i = 0; i < static_cast<int> (wrappers.size()); ++i)
            baselineWrappers.emplace_back (&BaselineStyles::one, std::make_tuple (i));
        // Fills the baseline's cache in the same way, so that both arms start warm.
        for (const auto& wrapper : baselineWrappers)
            wrapper (baselineCache);
        auto baseline = [&]
        {
            for (const auto& wrapper : baselineWrappers)
                benchmark::DoNotOptimize (&wrapper (baselineCache));
        };
        for (auto _ : state)
            ours();
        state.counters["entries"] = static_cast<double> (wrappers.size());
        // With 200 rounds of 20 repeats each arm makes 4000 passes over its wrappers. Their number
        // is the same in both arms, so the ratio of whole passes is also the ratio per lookup.
        state.counters["ratio"] = alternatedRatio (200, 20, ours, baseline);
    }
} // namespace

// The library may call a benchmark function several times while it settles the number of
// iterations. The setup and the ratio's own rounds are outside the state loop, so they run again
// with each of those calls.
BENCHMARK (BM_ColdSheetEveryStyleOnce);
BENCHMARK (BM_WarmPassThroughTheCache);
} // namespace wr
