// The product style sheet against baselines in the same process. The counter "ratio" is ours / the baseline:
// building a style sheet with its palette and evaluating every style function once (every module and band),
// against as many 7-entry lists of constant colours (bound 3); a warm pass over the same wrappers through the
// styles cache, per evaluation, against one cached evaluation of a one-entry wrapper (bound 1.5).

#include "ui/styles/ProductStyles.h"
#include "ui/styles/ProductUiContextData.h"
#include "ui/toolkit/elements/Box.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace wr
{
namespace
{
using S = ProductStyles;

template <class F> double bestTimeOf (int repeats, F&& f)
{
    double best = 1e9;
    for (int round = 0; round < 10; ++round)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < repeats; ++i)
            f();
        best = std::min (best, std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

/** One wrapper per style function and argument tuple of the sheet. */
std::vector<StyleWrapper> everyWrapper()
{
    std::vector<StyleWrapper> wrappers;
    for (auto style : { &S::svgStates, &S::buttonBackgroundStates, &S::toggleBackgroundStates, &S::iconButtonSvgStyle,
                        &S::iconButtonBackStyle, &S::plainSvgStyle, &S::notificationBackStyle, &S::notificationLabelStyle,
                        &S::notificationIconStyle, &S::presetChooserLabelStyle, &S::presetChooserFavouriteSvgStyle,
                        &S::resetButtonBackStyle, &S::tipTextStyle, &S::dialogMessageTextStyle, &S::dialogDetailTextStyle,
                        &S::redTextStyle, &S::waveGridStyle, &S::triggerPanelTitleStyle, &S::triggerGraphBoxStyle,
                        &S::triggerFloatingGraphStyle, &S::triggerSnapshotGraphStyle, &S::waveTimeOffsetStyle,
                        &S::waveTimeBackgroundStyle, &S::impulseResponseViewStyle, &S::filterWaveHighlightStyle,
                        &S::setStateColours, &S::warpelUiStyle, &S::spectrumSectionBoxStyle, &S::missingNoiseHintStyle,
                        &S::missingReverbHintStyle, &S::masterSliderBackStyle, &S::controlLabelColours, &S::controlSvgColours,
                        &S::spectrumBoxStyle, &S::bandSliderControlStyle, &S::bandSliderHandleStyle, &S::filterTypeMenuStyle,
                        &S::envBandSliderControlStyle, &S::envBandSliderRangeBackStyle, &S::envExpandButtonBackStyle,
                        &S::envControlBackStyle, &S::envPanelBoxStyle, &S::envLargeSliderBackStyle, &S::warpelScreenTitleStyle,
                        &S::warpelAddButtonBackStyle, &S::warpelButtonToolBackStyle, &S::tipViewStyle, &S::dialogButtonBackStyle,
                        &S::dialogEditorStyle, &S::searchEditorStyle, &S::lfoLinkButtonBackStyle, &S::lfoValueLabelStyle,
                        &S::waveButtonsBoxStyle, &S::waveSlotSaveSvgStyle, &S::waveDropDownSaveBackStyle, &S::waveDropDownSaveSvgStyle,
                        &S::waveDropDownDeleteBackStyle, &S::waveDropDownDeleteSvgStyle, &S::midiSetupButtonBackStyle, &S::setOptionBackStyle,
                        &S::bandsplitSpectrumStyle, &S::bandsplitHandleStyle, &S::bandsplitHandleSvgStyle, &S::bandsplitValueBoxBackStyle,
                        &S::bandsplitValueBoxLabelStyle, &S::bandsplitMenuBackStyle, &S::bandsplitMenuLabelStyle, &S::bandsplitMenuArrowSvgStyle,
                        &S::smoothingSliderBackStyle, &S::smoothingValueLabelStyle })
        wrappers.emplace_back (style);
    for (auto style : { &S::tipTextEmphasisStyle, &S::tipTextLinkStyle, &S::dialogMessageEmphasisStyle, &S::dialogMessageLinkStyle,
                        &S::dialogDetailEmphasisStyle, &S::dialogDetailLinkStyle, &S::redTextEmphasisStyle, &S::redTextLinkStyle,
                        &S::waveButtonBackStyle, &S::midiSetupButtonSvgStyle })
        wrappers.emplace_back (style);
    for (auto style : { &S::editedWaveStyle, &S::otherBandWaveStyle, &S::otherSectionWaveStyle, &S::otherModuleWaveStyle,
                        &S::waveSelectionStyle, &S::waveControlStyle, &S::vectorScopeStyle, &S::timeWaveLabelStyle,
                        &S::filterTransferFunctionStyle, &S::zeroBreakpointMarkerStyle, &S::parameterDotStyle,
                        &S::scopeChannelLabelStyle, &S::gradientSliderStyle, &S::bandSliderRangeStyle, &S::envBandSliderRangeStyle,
                        &S::envPowerSvgStyle, &S::driveTransferCurveStyle, &S::lfoLinkButtonSvgStyle, &S::lfoSliderBarStyle,
                        &S::lfoTriggerModeLabelStyle, &S::waveNoteBadgeBackStyle, &S::waveNoteBadgeBack1Style, &S::waveNoteBadgeLabelStyle,
                        &S::waveNoteBadgeLabel1Style, &S::bandsplitSlopeStyle, &S::bandsplitBandStyle, &S::smoothingCaptionStyle,
                        &S::smoothingGraphStyle })
        for (int id = 0; id <= kNumWarpelIds; ++id)
            for (int band = 0; band < Defs::kNumBands; ++band)
                wrappers.emplace_back (style, std::make_tuple (static_cast<WarpelId> (id), static_cast<Defs::Band> (band)));
    for (int id = 0; id <= kNumWarpelIds; ++id)
        for (int band = 0; band < Defs::kNumBands; ++band)
        {
            const auto module = static_cast<WarpelId> (id);
            const auto b = static_cast<Defs::Band> (band);
            wrappers.emplace_back (&S::traceViewStyle, std::make_tuple (module, b));
            wrappers.emplace_back (&S::waveButtonWaveStyle, std::make_tuple (module, b));
            for (bool active : { false, true })
                for (auto style : { &S::masterSliderCaptionStyle, &S::masterSliderValueStyle, &S::sliderBarStyle, &S::sliderValueStyle,
                                    &S::sliderCaptionStyle, &S::iconSliderFrontStyle, &S::valuesSliderMarkStyle, &S::envToggleBackStyle,
                                    &S::envToggleSvgStyle, &S::envSliderValueStyle, &S::envBipolarMeterStyle, &S::setOptionLabelStyle,
                                    &S::smallSetOptionLabelStyle })
                    wrappers.emplace_back (style, std::make_tuple (module, b, active));
        }
    for (bool active : { false, true })
        wrappers.emplace_back (&S::masterSliderSlotStyle, std::make_tuple (active));
    for (int target = 0; target <= 5; ++target)
        wrappers.emplace_back (&S::scopeChannelBackStyle, std::make_tuple (static_cast<Corners::Target> (target)));
    return wrappers;
}

AttributeList constantList()
{
    using B = BackgroundElement;
    AttributeList list;
    const juce::Colour c (0xff202020u);
    for (auto* key : { &B::NORMAL, &B::OVER, &B::DOWN, &B::ON, &B::ON_OVER, &B::ON_DOWN, &B::DISABLED })
        list.set (*key, c);
    return list;
}

class BaselineStyles : public BaseStyles
{
public:
    AttributeList one (int i) const
    {
        AttributeList list;
        list.set (BackgroundElement::NORMAL, juce::Colour (static_cast<juce::uint32> (i)));
        return list;
    }
};

struct BaselineData : UiContextData
{
    std::unique_ptr<BaseStyles> createStyles() override { return std::make_unique<BaselineStyles>(); }
};

struct ProductData : ProductUiContextData
{
    ProductData() : ProductUiContextData (nullptr, [] { return juce::String ("default"); }) {}
};

void BM_ColdSheetEveryStyleOnce (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto wrappers = everyWrapper();
    auto ours = [&] {
        ProductStyles styles (makePalette ("default"));
        StylesCache cache (&styles);
        for (const auto& wrapper : wrappers)
            benchmark::DoNotOptimize (&wrapper (cache));
    };
    auto baseline = [&] {
        for (std::size_t i = 0; i < wrappers.size(); ++i)
        {
            auto list = constantList();
            benchmark::DoNotOptimize (list);
        }
    };
    for (auto _ : state)
        ours();
    state.counters["functions"] = static_cast<double> (wrappers.size());
    state.counters["ratio"] = bestTimeOf (20, ours) / bestTimeOf (20, baseline);
}

void BM_WarmPassThroughTheCache (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto wrappers = everyWrapper();
    UiContext context (std::make_unique<ProductData>());
    auto& cache = context.getStylesCache();
    for (const auto& wrapper : wrappers)
        wrapper (cache);
    auto ours = [&] {
        for (const auto& wrapper : wrappers)
            benchmark::DoNotOptimize (&wrapper (cache));
    };

    UiContext baselineContext (std::make_unique<BaselineData>());
    auto& baselineCache = baselineContext.getStylesCache();
    const StyleWrapper baselineWrapper (&BaselineStyles::one, std::make_tuple (1));
    baselineWrapper (baselineCache);
    auto baseline = [&] {
        for (std::size_t i = 0; i < wrappers.size(); ++i)
            benchmark::DoNotOptimize (&baselineWrapper (baselineCache));
    };
    for (auto _ : state)
        ours();
    state.counters["ratio"] = bestTimeOf (200, ours) / bestTimeOf (200, baseline);
}
} // namespace

BENCHMARK (BM_ColdSheetEveryStyleOnce);
BENCHMARK (BM_WarmPassThroughTheCache);
} // namespace wr
