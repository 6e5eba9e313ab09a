/*
 * Calls style functions of ProductStyles with two palettes and a sweep of their arguments, and
 * checks each returned list against the keys that the style classes have registered. The functions
 * are held as member pointers in tables grouped by signature, so one loop per table can supply the
 * arguments; functions with a signature of their own are called directly. All results end in
 * expectRegisteredKeys, which finds the owning class through styledClasses and compares the kinds
 * of key and value. The attribute values themselves are not compared. A style function takes part
 * only once it is listed in a table or called by name.
 */
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/ControlStyleKeys.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/controls/CompositeControl.h"
#include "ui/toolkit/elements/BarElement.h"
#include "ui/toolkit/elements/CurveElements.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/GradientElement.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/MeterElement.h"
#include "ui/toolkit/elements/RangeSliderElements.h"
#include "ui/toolkit/elements/SvgBox.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/elements/TextElement.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace wr::test
{
namespace
{
    // Maps the owner name at the front of a key's identifier to the style class that registered
    // the key. When a style function begins to use a key of a further owner, that owner needs an
    // entry here, or the lookup in expectRegisteredKeys fails. An entry that no list uses does no
    // harm. The names must match the identifier text exactly.
    const std::map<juce::String, const StyleClass*>& styledClasses()
    {
        // Built on the first call rather than at program start, so it does not depend on the
        // initialisation order of statics in other source files. It stores addresses, not copies,
        // so getStyleClassId() has to return a reference to an object that outlives the map. If a
        // name were listed twice, the first entry would win.
        static const std::map<juce::String, const StyleClass*> classes{
            {"Box", &Box::getStyleClassId()},
            {"BarElement", &BarElement::getStyleClassId()},
            {"RangeSliderBackElement", &RangeSliderBackElement::getStyleClassId()},
            {"RangeSliderElement", &RangeSliderElement::getStyleClassId()},
            {"MeterElement", &MeterElement::getStyleClassId()},
            {"RangeSliderControl", &RangeSliderControlKeys::getStyleClassId()},
            {"MenuBuilder", &MenuBuilderKeys::getStyleClassId()},
            {"TipView", &TipViewKeys::getStyleClassId()},
            {"EditorControl", &EditorControlKeys::getStyleClassId()},
            {"WarpelScreen", &WarpelScreenKeys::getStyleClassId()},
            {"WarpelButton", &WarpelButtonKeys::getStyleClassId()},
            {"DriveTransferCurveDisplay", &DriveTransferCurveDisplayKeys::getStyleClassId()},
            {"BackgroundElement", &BackgroundElement::getStyleClassId()},
            {"LabelElement", &LabelElement::getStyleClassId()},
            {"SvgElement", &SvgElement::getStyleClassId()},
            {"SvgBox", &SvgBox::getStyleClassId()},
            {"TextElement", &TextElement::getStyleClassId()},
            {"TextElementKind", &TextElementKind::getStyleClassId()},
            {"WaveControl", &WaveControlKeys::getStyleClassId()},
            {"WaveCurve", &WaveCurveKeys::getStyleClassId()},
            {"WaveSelection", &WaveSelectionKeys::getStyleClassId()},
            {"WaveGrid", &WaveGridKeys::getStyleClassId()},
            {"WaveXLabels", &WaveXLabelsKeys::getStyleClassId()},
            {"WaveYLabels", &WaveYLabelsKeys::getStyleClassId()},
            {"WavePhaseSlider", &WavePhaseSliderKeys::getStyleClassId()},
            {"TraceView", &TraceViewKeys::getStyleClassId()},
            {"GradientElement", &GradientElement::getStyleClassId()},
            {"WarpelUi", &WarpelUiKeys::getStyleClassId()},
            {"NoiseWarpelUi", &NoiseWarpelUiKeys::getStyleClassId()},
            {"ReverbWarpelUi", &ReverbWarpelUiKeys::getStyleClassId()},
            {"VectorScopeView", &VectorScopeViewKeys::getStyleClassId()},
            {"AudioTriggerFloatingGraph", &AudioTriggerFloatingGraphKeys::getStyleClassId()},
            {"AudioTriggerSnapshotGraph", &AudioTriggerSnapshotGraphKeys::getStyleClassId()},
            {"WaveTimeOffset", &WaveTimeOffsetKeys::getStyleClassId()},
            {"WaveTimeBackground", &WaveTimeBackgroundKeys::getStyleClassId()},
            {"ImpulseResponseView", &ImpulseResponseViewKeys::getStyleClassId()},
            {"FilterTransferFunctionDisplay", &FilterTransferFunctionDisplayKeys::getStyleClassId()},
            {"ZeroBreakpointMarkerLine", &ZeroBreakpointMarkerLineKeys::getStyleClassId()},
            {"TraceViewWithThreshold", &TraceViewWithThresholdKeys::getStyleClassId()},
            {"WaveElement", &WaveElement::getStyleClassId()},
            {"SmoothingCurveElement", &SmoothingCurveElement::getStyleClassId()},
            {"BandsplitBand", &BandsplitBandKeys::getStyleClassId()},
            {"BandsplitSlope", &BandsplitSlopeKeys::getStyleClassId()},
            {"SpectrumView", &SpectrumViewKeys::getStyleClassId()},
            {"ReactiveControl", &ReactiveControl::getStyleClassId()},
        };
        return classes;
    }

    /** Every entry names a key registered with its owner, and holds a value of that key's kind. */
    void expectRegisteredKeys (const AttributeList& list, const juce::String& where)
    {
        // A style function that returns an empty list counts as a failure. The check is non-fatal
        // and the loop below then has no entries to visit, so the caller carries on with its next
        // list.
        EXPECT_FALSE (list.isEmpty()) << where;
        for (const auto& [id, value] : list)
        {
            // The owner is the text before the first '#', without the '#' itself: an identifier
            // spelled "Box#x" would give "Box". An identifier with no '#' comes back whole from
            // JUCE, so it is looked up under its full text.
            const auto owner = id.toString().upToFirstOccurrenceOf ("#", false, false);
            auto found = styledClasses().find (owner);
            // A fatal check is needed because the next line dereferences the iterator. Inside this
            // helper it returns from the helper alone: the remaining entries of this list are
            // skipped, while the test goes on with the next list. Such a check compiles only in a
            // function returning void.
            ASSERT_NE (found, styledClasses().end()) << where << ": " << id.toString();
            auto* key = found->second->find (id);
            // A null key means the owner is known but did not register this identifier. It must be
            // ruled out before getType() is called.
            ASSERT_NE (key, nullptr) << where << ": " << id.toString();
            // Non-fatal, so one run reports each entry of the list whose kind differs, for example
            // a key declared for a colour whose entry holds a font.
            EXPECT_EQ (key->getType(), value.getType()) << where << ": " << id.toString();
        }
    }

    using S = ProductStyles;
    using Plain = AttributeList (S::*)() const;
    using PlainSet = AttributeListSet (S::*)() const;
    using ModuleBand = AttributeList (S::*) (WarpelId, Defs::Band) const;
    using ModuleBandSet = AttributeListSet (S::*) (WarpelId, Defs::Band) const;
    using ModuleBandFlag = AttributeList (S::*) (WarpelId, Defs::Band, bool) const;
    using Flag = AttributeList (S::*) (bool) const;
} // namespace

// Each table is walked for both palettes, with the combinations of arguments its signature takes.
// The strings in the tables only label failures and nothing ties them to the pointer beside them,
// so a wrong string would misdirect the reader of a failure without changing what is tested.
TEST (StyleKeyTypes, EveryListOfEveryStyleFunctionNamesRegisteredKeysOfItsKind)
{
    // Functions without arguments. The element type does the overload selection: optionLabelStyle
    // appears here and in perModuleFlag, and the pointer type of each table picks the overload
    // with the matching parameters.
    const std::pair<const char*, Plain> plain[] = {
        {"svgStates", &S::svgStates},
        {"buttonBackgroundStates", &S::buttonBackgroundStates},
        {"toggleBackgroundStates", &S::toggleBackgroundStates},
        {"iconButtonSvgStyle", &S::iconButtonSvgStyle},
        {"iconButtonBackStyle", &S::iconButtonBackStyle},
        {"plainSvgStyle", &S::plainSvgStyle},
        {"notificationBackStyle", &S::notificationBackStyle},
        {"notificationLabelStyle", &S::notificationLabelStyle},
        {"notificationIconStyle", &S::notificationIconStyle},
        {"syncButtonBackStyle", &S::syncButtonBackStyle},
        {"syncButtonSvgStyle", &S::syncButtonSvgStyle},
        {"presetChooserBoxStyle", &S::presetChooserBoxStyle},
        {"presetChooserButtonBackStyle", &S::presetChooserButtonBackStyle},
        {"presetChooserLabelStyle", &S::presetChooserLabelStyle},
        {"presetChooserArrowBackStyle", &S::presetChooserArrowBackStyle},
        {"presetChooserArrowSvgStyle", &S::presetChooserArrowSvgStyle},
        {"presetChooserFavouriteSvgStyle", &S::presetChooserFavouriteSvgStyle},
        {"resetButtonBackStyle", &S::resetButtonBackStyle},
        {"resetButtonSvgStyle", &S::resetButtonSvgStyle},
        {"tipTextStyle", &S::tipTextStyle},
        {"dialogMessageTextStyle", &S::dialogMessageTextStyle},
        {"dialogDetailTextStyle", &S::dialogDetailTextStyle},
        {"redTextStyle", &S::redTextStyle},
        {"waveGridStyle", &S::waveGridStyle},
        {"waveXLabelStyle", &S::waveXLabelStyle},
        {"waveYLabelStyle", &S::waveYLabelStyle},
        {"triggerPanelTitleStyle", &S::triggerPanelTitleStyle},
        {"triggerGraphBoxStyle", &S::triggerGraphBoxStyle},
        {"triggerFloatingGraphStyle", &S::triggerFloatingGraphStyle},
        {"triggerSnapshotGraphStyle", &S::triggerSnapshotGraphStyle},
        {"waveTimeOffsetStyle", &S::waveTimeOffsetStyle},
        {"waveTimeBackgroundStyle", &S::waveTimeBackgroundStyle},
        {"impulseResponseViewStyle", &S::impulseResponseViewStyle},
        {"filterWaveHighlightStyle", &S::filterWaveHighlightStyle},
        {"tipBackStyle", &S::tipBackStyle},
        {"tipFadeStyle", &S::tipFadeStyle},
        {"logoSvgStyle", &S::logoSvgStyle},
        {"dialogButtonLabelStyle", &S::dialogButtonLabelStyle},
        {"setStateColours", &S::setStateColours},
        {"warpelUiStyle", &S::warpelUiStyle},
        {"spectrumSectionBoxStyle", &S::spectrumSectionBoxStyle},
        {"missingNoiseHintStyle", &S::missingNoiseHintStyle},
        {"missingReverbHintStyle", &S::missingReverbHintStyle},
        {"masterSliderBackStyle", &S::masterSliderBackStyle},
        {"controlLabelColours", &S::controlLabelColours},
        {"controlSvgColours", &S::controlSvgColours},
        {"spectrumBoxStyle", &S::spectrumBoxStyle},
        {"bandSliderHandleStyle", &S::bandSliderHandleStyle},
        {"envBandSliderRangeBackStyle", &S::envBandSliderRangeBackStyle},
        {"envBandSliderSlotStyle", &S::envBandSliderSlotStyle},
        {"envBandSliderHandleStyle", &S::envBandSliderHandleStyle},
        {"envExpandButtonBackStyle", &S::envExpandButtonBackStyle},
        {"envControlBackStyle", &S::envControlBackStyle},
        {"envPanelBoxStyle", &S::envPanelBoxStyle},
        {"envLargeSliderBackStyle", &S::envLargeSliderBackStyle},
        {"envLargeSliderSlotStyle", &S::envLargeSliderSlotStyle},
        {"envLargeSliderCenterStyle", &S::envLargeSliderCenterStyle},
        {"warpelScreenStyle", &S::warpelScreenStyle},
        {"warpelScreenTitleStyle", &S::warpelScreenTitleStyle},
        {"warpelScreenCloseBackStyle", &S::warpelScreenCloseBackStyle},
        {"warpelScreenCloseSvgStyle", &S::warpelScreenCloseSvgStyle},
        {"warpelScreenDividerStyle", &S::warpelScreenDividerStyle},
        {"warpelAddButtonBackStyle", &S::warpelAddButtonBackStyle},
        {"warpelAddButtonPlusSvgStyle", &S::warpelAddButtonPlusSvgStyle},
        {"warpelAddButtonCaptionStyle", &S::warpelAddButtonCaptionStyle},
        {"warpelRackPresetButtonBackStyle", &S::warpelRackPresetButtonBackStyle},
        {"warpelRackPresetButtonLabelStyle", &S::warpelRackPresetButtonLabelStyle},
        {"warpelButtonToolBackStyle", &S::warpelButtonToolBackStyle},
        {"warpelLineAddBackStyle", &S::warpelLineAddBackStyle},
        {"warpelLineAddSvgStyle", &S::warpelLineAddSvgStyle},
        {"bandSliderControlStyle", &S::bandSliderControlStyle},
        {"envBandSliderControlStyle", &S::envBandSliderControlStyle},
        {"filterTypeMenuStyle", &S::filterTypeMenuStyle},
        {"tipViewStyle", &S::tipViewStyle},
        {"dialogButtonBackStyle", &S::dialogButtonBackStyle},
        {"dialogTitleLabelStyle", &S::dialogTitleLabelStyle},
        {"dialogOverlayStyle", &S::dialogOverlayStyle},
        {"dialogBoxStyle", &S::dialogBoxStyle},
        {"dialogEditorStyle", &S::dialogEditorStyle},
        {"dialogEditorBackStyle", &S::dialogEditorBackStyle},
        {"searchEditorStyle", &S::searchEditorStyle},
        {"searchHintLabelStyle", &S::searchHintLabelStyle},
        {"centredGreyLabelStyle", &S::centredGreyLabelStyle},
        {"roundedPanelStyle", &S::roundedPanelStyle},
        {"smallCaptionLabelStyle", &S::smallCaptionLabelStyle},
        {"cornerIconStyle", &S::cornerIconStyle},
        {"optionLabelStyle", &S::optionLabelStyle},
        {"flatButtonBackStyle", &S::flatButtonBackStyle},
        {"linkLabelStyle", &S::linkLabelStyle},
        {"greyButtonBackStyle", &S::greyButtonBackStyle},
        {"lightGreyLabelStyle", &S::lightGreyLabelStyle},
        {"lightGreyToggleLabelStyle", &S::lightGreyToggleLabelStyle},
        {"lfoControlBackStyle", &S::lfoControlBackStyle},
        {"lfoLinkButtonBackStyle", &S::lfoLinkButtonBackStyle},
        {"lfoSettingsArrowSvgStyle", &S::lfoSettingsArrowSvgStyle},
        {"lfoValueLabelStyle", &S::lfoValueLabelStyle},
        {"lfoSliderSlotStyle", &S::lfoSliderSlotStyle},
        {"lfoTriggerIndicatorBackStyle", &S::lfoTriggerIndicatorBackStyle},
        {"waveButtonsBoxStyle", &S::waveButtonsBoxStyle},
        {"waveSlotSaveSvgStyle", &S::waveSlotSaveSvgStyle},
        {"waveDropDownSaveBackStyle", &S::waveDropDownSaveBackStyle},
        {"waveDropDownSaveSvgStyle", &S::waveDropDownSaveSvgStyle},
        {"waveDropDownDeleteBackStyle", &S::waveDropDownDeleteBackStyle},
        {"waveDropDownDeleteSvgStyle", &S::waveDropDownDeleteSvgStyle},
        {"midiSetupButtonBackStyle", &S::midiSetupButtonBackStyle},
        {"setOptionBackStyle", &S::setOptionBackStyle},
        {"bandsplitSpectrumStyle", &S::bandsplitSpectrumStyle},
        {"bandsplitHandleStyle", &S::bandsplitHandleStyle},
        {"bandsplitHandleSvgStyle", &S::bandsplitHandleSvgStyle},
        {"bandsplitValueBoxBackStyle", &S::bandsplitValueBoxBackStyle},
        {"bandsplitValueBoxLabelStyle", &S::bandsplitValueBoxLabelStyle},
        {"bandsplitMenuBackStyle", &S::bandsplitMenuBackStyle},
        {"bandsplitMenuLabelStyle", &S::bandsplitMenuLabelStyle},
        {"bandsplitMenuArrowSvgStyle", &S::bandsplitMenuArrowSvgStyle},
        {"smoothingSliderBackStyle", &S::smoothingSliderBackStyle},
        {"smoothingValueLabelStyle", &S::smoothingValueLabelStyle},
    };
    // These return a set of lists instead of one list, so they need a table of their own and an
    // inner loop; expectRegisteredKeys takes a single list at a time.
    const std::pair<const char*, PlainSet> plainSets[] = {
        {"warpelButtonStyle", &S::warpelButtonStyle},
        {"waveButtonBackStyle", &S::waveButtonBackStyle},
        {"midiSetupButtonSvgStyle", &S::midiSetupButtonSvgStyle},
    };
    // No alias exists for this signature, so it is written out. The lone WarpelId parameter keeps
    // these apart from the ModuleBand functions, whose pointers would not convert to this type.
    const std::pair<const char*, AttributeList (S::*) (WarpelId) const> perModuleOnly[] = {
        {"warpelAddButtonIconStyle", &S::warpelAddButtonIconStyle},
        {"warpelButtonToolSvgStyle", &S::warpelButtonToolSvgStyle},
    };
    const std::pair<const char*, AttributeListSet (S::*) (WarpelId) const> perModuleOnlySets[] = {
        {"warpelButtonIconStyle", &S::warpelButtonIconStyle},
        {"warpelButtonMoveIconStyle", &S::warpelButtonMoveIconStyle},
        {"warpelButtonLabelStyle", &S::warpelButtonLabelStyle},
    };
    // A function belongs here only if one bool is its sole parameter, which is why
    // sliderSlotStyle, with two flags, is called separately. The loop below passes active as that
    // bool.
    const std::pair<const char*, Flag> perFlag[] = {
        {"masterSliderSlotStyle", &S::masterSliderSlotStyle},
        {"panelBoxStyle", &S::panelBoxStyle},
        {"controlBackStyle", &S::controlBackStyle},
        {"sliderHandleStyle", &S::sliderHandleStyle},
        {"valuesSliderLabelStyle", &S::valuesSliderLabelStyle},
        {"menuArrowStyle", &S::menuArrowStyle},
        {"bandSliderBackStyle", &S::bandSliderBackStyle},
        {"bandSliderRangeBackStyle", &S::bandSliderRangeBackStyle},
        {"envSliderSlotStyle", &S::envSliderSlotStyle},
        {"envLargeSliderHandleStyle", &S::envLargeSliderHandleStyle},
    };
    // Each function here yields (kNumWarpelIds + 1) × Defs::kNumBands × 4 lists, the 4 being two
    // flag values for each of two palettes. A new entry therefore adds more calls than one in the
    // tables above.
    const std::pair<const char*, ModuleBandFlag> perModuleFlag[] = {
        {"masterSliderCaptionStyle", &S::masterSliderCaptionStyle},
        {"masterSliderValueStyle", &S::masterSliderValueStyle},
        {"sliderBarStyle", &S::sliderBarStyle},
        {"sliderValueStyle", &S::sliderValueStyle},
        {"sliderCaptionStyle", &S::sliderCaptionStyle},
        {"iconSliderFrontStyle", &S::iconSliderFrontStyle},
        {"valuesSliderMarkStyle", &S::valuesSliderMarkStyle},
        {"iconOptionFrontStyle", &S::iconOptionFrontStyle},
        {"iconOptionNeutralFrontStyle", &S::iconOptionNeutralFrontStyle},
        {"optionLabelStyle", &S::optionLabelStyle},
        {"envToggleBackStyle", &S::envToggleBackStyle},
        {"envToggleSvgStyle", &S::envToggleSvgStyle},
        {"envSliderBarStyle", &S::envSliderBarStyle},
        {"envSliderValueStyle", &S::envSliderValueStyle},
        {"envLargeSliderValueStyle", &S::envLargeSliderValueStyle},
        {"envBipolarMeterStyle", &S::envBipolarMeterStyle},
        {"setOptionLabelStyle", &S::setOptionLabelStyle},
        {"smallSetOptionLabelStyle", &S::smallSetOptionLabelStyle},
    };
    const std::pair<const char*, PlainSet> sets[] = {
        {"tipTextEmphasisStyle", &S::tipTextEmphasisStyle},
        {"tipTextLinkStyle", &S::tipTextLinkStyle},
        {"dialogMessageEmphasisStyle", &S::dialogMessageEmphasisStyle},
        {"dialogMessageLinkStyle", &S::dialogMessageLinkStyle},
        {"dialogDetailEmphasisStyle", &S::dialogDetailEmphasisStyle},
        {"dialogDetailLinkStyle", &S::dialogDetailLinkStyle},
        {"redTextEmphasisStyle", &S::redTextEmphasisStyle},
        {"redTextLinkStyle", &S::redTextLinkStyle},
    };
    // Functions that take an id and a band but no flag. Their loop stands outside the one over
    // active, so they are not repeated for a flag they do not have.
    const std::pair<const char*, ModuleBand> perModule[] = {
        {"editedWaveStyle", &S::editedWaveStyle},
        {"otherBandWaveStyle", &S::otherBandWaveStyle},
        {"otherSectionWaveStyle", &S::otherSectionWaveStyle},
        {"otherModuleWaveStyle", &S::otherModuleWaveStyle},
        {"waveSelectionStyle", &S::waveSelectionStyle},
        {"waveControlStyle", &S::waveControlStyle},
        {"wavePhaseSliderStyle", &S::wavePhaseSliderStyle},
        {"vectorScopeStyle", &S::vectorScopeStyle},
        {"timeWaveLabelStyle", &S::timeWaveLabelStyle},
        {"filterTransferFunctionStyle", &S::filterTransferFunctionStyle},
        {"zeroBreakpointMarkerStyle", &S::zeroBreakpointMarkerStyle},
        {"parameterDotStyle", &S::parameterDotStyle},
        {"scopeChannelLabelStyle", &S::scopeChannelLabelStyle},
        {"gradientSliderStyle", &S::gradientSliderStyle},
        {"bandSliderRangeStyle", &S::bandSliderRangeStyle},
        {"envBandSliderRangeStyle", &S::envBandSliderRangeStyle},
        {"envPowerSvgStyle", &S::envPowerSvgStyle},
        {"driveTransferCurveStyle", &S::driveTransferCurveStyle},
        {"lfoLinkButtonSvgStyle", &S::lfoLinkButtonSvgStyle},
        {"lfoIconButtonSvgStyle", &S::lfoIconButtonSvgStyle},
        {"lfoSliderBarStyle", &S::lfoSliderBarStyle},
        {"lfoTriggerModeLabelStyle", &S::lfoTriggerModeLabelStyle},
        {"lfoTriggerIndicatorStyle", &S::lfoTriggerIndicatorStyle},
        {"waveNoteBadgeBackStyle", &S::waveNoteBadgeBackStyle},
        {"waveNoteBadgeBack1Style", &S::waveNoteBadgeBack1Style},
        {"waveNoteBadgeLabelStyle", &S::waveNoteBadgeLabelStyle},
        {"waveNoteBadgeLabel1Style", &S::waveNoteBadgeLabel1Style},
        {"bandsplitSlopeStyle", &S::bandsplitSlopeStyle},
        {"bandsplitBandStyle", &S::bandsplitBandStyle},
        {"smoothingCaptionStyle", &S::smoothingCaptionStyle},
        {"smoothingGraphStyle", &S::smoothingGraphStyle},
    };
    // The id and band sweep combined with set results: each call gives a set of lists, and all of
    // them share one label, which names the call but not the position of the list in the set.
    const std::pair<const char*, ModuleBandSet> perModuleSets[] = {
        {"traceViewStyle", &S::traceViewStyle},
        {"sectionSliderIconStyle", &S::sectionSliderIconStyle},
        {"sectionSelectorStyle", &S::sectionSelectorStyle},
        {"waveButtonWaveStyle", &S::waveButtonWaveStyle},
    };
    // The palette is passed at construction and the object is const, so a new ProductStyles is
    // built per mode and all the tables are walked again with it. The mode also goes into many
    // labels, to tell the two passes apart.
    for (auto mode : {"default", "highContrast"})
    {
        const ProductStyles styles (makePalette (mode));
        // The brackets around styles.*style are required, since a call binds more tightly than the
        // .* operator. For svgStates in the first pass the label reads "svgStates default".
        for (auto& [name, style] : plain)
            expectRegisteredKeys ((styles.*style)(), juce::String (name) + " " + mode);
        for (bool active : {false, true})
        {
            const auto flag = juce::String (" ") + (active ? "on " : "off ") + mode;
            for (auto& [name, style] : perFlag)
                expectRegisteredKeys ((styles.*style) (active), name + flag);
            // Two independent flags give four calls per palette. The first argument is
            // onDisplayBack and the second active, both bool, so the compiler would accept them
            // swapped.
            for (bool onDisplayBack : {false, true})
                expectRegisteredKeys (styles.sliderSlotStyle (onDisplayBack, active),
                                      "sliderSlotStyle" + flag);
            // The id bound is inclusive while the band bound is not, so the value equal to
            // kNumWarpelIds is passed too and each function has to return a non-empty list for it.
            // The label for sliderBarStyle with id 0, band 0 and active false reads
            // "sliderBarStyle 0/0 off default" in the first mode.
            for (auto& [name, style] : perModuleFlag)
                for (int id = 0; id <= kNumWarpelIds; ++id)
                    for (int band = 0; band < Defs::kNumBands; ++band)
                        expectRegisteredKeys ((styles.*style) (static_cast<WarpelId> (id),
                                                               static_cast<Defs::Band> (band), active),
                                              name + juce::String (" ") + juce::String (id) + "/" +
                                                  juce::String (band) + flag);
        }
        // Red is an arbitrary input: only the keys and kinds are checked, so another colour would
        // do as well.
        expectRegisteredKeys (styles.accentLabelColours (juce::Colours::red), "accentLabelColours");
        for (bool active : {false, true})
            for (const auto& list : styles.menuValueStyle (active))
                expectRegisteredKeys (list, "menuValueStyle");
        // For one id and band this makes eight calls: two of bandSliderValueStyle, two of
        // envBandSliderValueStyle and four of envLevelMeterStyle, which also takes active.
        for (bool left : {false, true})
            for (int id = 0; id <= kNumWarpelIds; ++id)
                for (int band = 0; band < Defs::kNumBands; ++band)
                {
                    const auto module = static_cast<WarpelId> (id);
                    const auto forBand = static_cast<Defs::Band> (band);
                    expectRegisteredKeys (styles.bandSliderValueStyle (left, module, forBand),
                                          "bandSliderValueStyle");
                    expectRegisteredKeys (styles.envBandSliderValueStyle (left, module, forBand),
                                          "envBandSliderValueStyle");
                    // Here left comes last, after active, while the two calls above take it first.
                    // Both are bool, so swapped arguments would still compile.
                    for (bool active : {false, true})
                        expectRegisteredKeys (styles.envLevelMeterStyle (module, forBand, active, left),
                                              "envLevelMeterStyle");
                }
        for (bool left : {false, true})
            for (bool right : {false, true})
                expectRegisteredKeys (styles.lfoPanelBoxStyle (left, right), "lfoPanelBoxStyle");
        // The returned set is a temporary; binding it as the range of the inner loop keeps it
        // alive until the last list is checked.
        for (auto& [name, style] : plainSets)
            for (const auto& list : (styles.*style)())
                expectRegisteredKeys (list, name);
        // The calls in this block need an id but no band. The bound is inclusive here too, giving
        // kNumWarpelIds + 1 ids from 0 up.
        for (int id = 0; id <= kNumWarpelIds; ++id)
        {
            const auto module = static_cast<WarpelId> (id);
            for (bool isTool : {false, true})
                expectRegisteredKeys (styles.warpelAddButtonLabelStyle (module, isTool),
                                      "warpelAddButtonLabelStyle");
            for (auto& [name, style] : perModuleOnly)
                expectRegisteredKeys ((styles.*style) (module), name);
            for (auto& [name, style] : perModuleOnlySets)
                for (const auto& list : (styles.*style) (module))
                    expectRegisteredKeys (list, name);
        }
        // Runs seven values, -1 to 5, through the cast. scopeChannelBackStyle must give a
        // non-empty list for each, including the negative one, because expectRegisteredKeys
        // rejects an empty list.
        for (int target = -1; target <= 5; ++target)
            expectRegisteredKeys (styles.scopeChannelBackStyle (static_cast<Corners::Target> (target)),
                                  "scopeChannelBackStyle");
        // Like accentLabelColours, this call and the next need a colour argument, and the
        // resulting colour values are not inspected.
        expectRegisteredKeys (styles.svgStatesWithOnColour (juce::Colours::red), "svgStatesWithOnColour");
        expectRegisteredKeys (styles.labelStatesWithOnColour (juce::Colours::red), "labelStatesWithOnColour");
        // In the second pass tipTextLinkStyle is labelled "tipTextLinkStyle highContrast". The
        // explicit juce::String is needed because two C strings cannot be added.
        for (auto& [name, style] : sets)
            for (const auto& list : (styles.*style)())
                expectRegisteredKeys (list, juce::String (name) + " " + mode);
        // The loops count in int while the functions take WarpelId and Defs::Band, hence the
        // casts. An id of 1 and band 0 give editedWaveStyle the label "editedWaveStyle 1/0
        // default" in the first mode.
        for (auto& [name, style] : perModule)
            for (int id = 0; id <= kNumWarpelIds; ++id)
                for (int band = 0; band < Defs::kNumBands; ++band)
                    expectRegisteredKeys (
                        (styles.*style) (static_cast<WarpelId> (id), static_cast<Defs::Band> (band)),
                        juce::String (name) + " " + juce::String (id) + "/" + juce::String (band) + " " +
                            mode);
        // Three loops choose the function, id and band, and the innermost walks the set from that
        // one call. The style function runs once per set, not once per list.
        for (auto& [name, style] : perModuleSets)
            for (int id = 0; id <= kNumWarpelIds; ++id)
                for (int band = 0; band < Defs::kNumBands; ++band)
                    for (const auto& list :
                         (styles.*style) (static_cast<WarpelId> (id), static_cast<Defs::Band> (band)))
                        expectRegisteredKeys (list, juce::String (name) + " " + juce::String (id) + "/" +
                                                        juce::String (band) + " " + mode);
    }
}
} // namespace wr::test
