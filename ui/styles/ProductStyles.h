#pragma once

#include "ui/styles/Colours.h"
#include "ui/styles/LibraryBaseStyles.h"
#include "ui/styles/OscilloscopeColours.h"
#include "state/schema/base/WarpelId.h"
#include "state/schema/split/BandSplitEnums.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/style/StylesCache.h"

#include <array>
#include <memory>
#include <optional>

namespace wr
{
/** The product's style sheet: every colour, font, size, border and corner of the editor's elements, per
   state, module and band, from one palette it owns. One per UI context; never changes after construction, so
   a changed colour scheme reaches the UI only through the next style sheet. Message thread only: no style
    function is reached from the audio thread. */
class ProductStyles : public BaseStyles, public LibraryBaseStyles
{
public:
    explicit ProductStyles (std::unique_ptr<Colours> colours);
    ~ProductStyles() override;

    const Colours& getColours() const noexcept { return *m_colours; }

    /** Cached results never go stale: the sheet is immutable for its life. */
    int getStyleGeneration() const { return getGeneration(); }

    // Head colours, the same in both schemes.
    juce::Colour getAccentColour() const { return m_accentColour; }
    juce::Colour getHighlightColour() const { return m_highlightColour; }
    juce::Colour getLinkColour() const { return m_accentColour.withAlpha ((juce::uint8)0xcc); }
    juce::Colour getLinkOverColour() const { return m_accentColour; }
    juce::Colour getMarkerBackColour() const;

    // Marked-up texts: a text style of four entries, an emphasis style of one list ("e" spans) and a link
    // style of two lists (at rest, under the pointer) per family.
    AttributeList tipTextStyle() const;
    AttributeListSet tipTextEmphasisStyle() const;
    AttributeListSet tipTextLinkStyle() const;
    AttributeList dialogMessageTextStyle() const;
    AttributeListSet dialogMessageEmphasisStyle() const;
    AttributeListSet dialogMessageLinkStyle() const;
    AttributeList dialogDetailTextStyle() const;
    AttributeListSet dialogDetailEmphasisStyle() const;
    AttributeListSet dialogDetailLinkStyle() const;
    AttributeList redTextStyle() const;
    AttributeListSet redTextEmphasisStyle() const;
    AttributeListSet redTextLinkStyle() const;

    // Tip view, logo link and dialog buttons.
    AttributeList tipViewStyle() const;
    AttributeList tipBackStyle() const;
    /** The tip's side fades: the marker back colour fading to its own transparent form. */
    AttributeList tipFadeStyle() const;
    AttributeList logoSvgStyle() const;
    AttributeList dialogButtonLabelStyle() const;

    // Toolkit dialogs, search field and spare styles (no element asks for the spare ones yet).
    AttributeList dialogButtonBackStyle() const;
    AttributeList dialogTitleLabelStyle() const;
    AttributeList dialogOverlayStyle() const;
    AttributeList dialogBoxStyle() const;
    AttributeList dialogEditorStyle() const;
    AttributeList dialogEditorBackStyle() const;
    AttributeList searchEditorStyle() const;
    AttributeList searchHintLabelStyle() const;
    AttributeList centredGreyLabelStyle() const;
    AttributeList roundedPanelStyle() const;
    AttributeList smallCaptionLabelStyle() const;
    AttributeList cornerIconStyle() const;
    AttributeList optionLabelStyle() const;
    AttributeList flatButtonBackStyle() const;
    AttributeList linkLabelStyle() const;
    AttributeList greyButtonBackStyle() const;
    AttributeList lightGreyLabelStyle() const;
    AttributeList lightGreyToggleLabelStyle() const;

    // Seven-state sets that many styles start from.
    AttributeList svgStatesWithOnColour (const juce::Colour& onColour) const;
    AttributeList labelStatesWithOnColour (const juce::Colour& onColour) const;
    AttributeList svgStates() const;
    AttributeList buttonBackgroundStates() const;
    AttributeList toggleBackgroundStates() const;
    /** The dim text family for a label (and, below, an icon) of a control whose setting has no effect: the
       three on states share one colour. */
    AttributeList controlLabelColours() const;
    AttributeList controlSvgColours() const;
    /** Caption colours around an accent: pressed states show the accent, on states look like the plain ones.
     */
    AttributeList accentLabelColours (const juce::Colour& accent) const;

    // Toolkit elements whose look is the product's.
    AttributeList iconButtonSvgStyle() const;
    AttributeList iconButtonBackStyle() const;
    AttributeList plainSvgStyle() const;
    AttributeList notificationBackStyle() const;
    AttributeList notificationLabelStyle() const;
    AttributeList notificationIconStyle() const;

    // The preset library's views.
    AttributeList syncStatusLabelStyle() const override;
    AttributeList syncProgressBarStyle() const override;
    AttributeList syncButtonLabelStyle() const override;
    AttributeList syncButtonBackStyle() const override;
    AttributeList syncButtonSvgStyle() const override;
    AttributeList presetChooserBoxStyle() const override;
    AttributeList presetChooserButtonBackStyle() const override;
    AttributeList presetChooserLabelStyle() const override;
    AttributeList presetChooserArrowBackStyle() const override;
    AttributeList presetChooserArrowSvgStyle() const override;
    AttributeList presetChooserFavouriteSvgStyle() const override;
    AttributeList resetButtonBackStyle() const override;
    AttributeList resetButtonSvgStyle() const override;
    AttributeList presetLineBackStyle() const override;
    AttributeList presetLineFavouriteSvgStyle() const override;
    AttributeList presetLineMenuSvgStyle() const override;
    AttributeList presetLineLabelStyle() const override;
    AttributeList presetTableStyle() const override;
    AttributeList presetTableHintLabelStyle() const override;
    AttributeList searchControlStyle() const override;
    AttributeList browserTitleLabelStyle() const override;
    AttributeList favouriteFilterSvgStyle() const override;
    AttributeList browserHeadingLabelStyle() const override;
    AttributeList browserCountLabelStyle() const override;
    AttributeList browserCloseBackStyle() const override;
    AttributeList browserCloseSvgStyle() const override;
    AttributeList packFilterArrowStyle() const override;
    AttributeList packTilePictureStyle() const override;
    AttributeList packTileFrameStyle() const override;
    AttributeList packButtonBackStyle() const override;
    AttributeList packButtonLabelStyle() const override;
    AttributeList categoryTileLabelStyle() const override;
    AttributeList packGroupCaptionStyle() const override;
    /** The box behind the preset chooser (its rounded right end), the module tags of a preset line, the
        module filter's tags and its caption. */
    AttributeList presetChooserBackStyle() const;
    /** Merged over the chooser's end cap and its like button's back: radius 3 on the strip's outer corners
        only (right ones for the cap, left ones for the like button). */
    AttributeList presetChooserEndCapCornersStyle() const;
    AttributeList presetChooserLikeCornersStyle() const;
    AttributeList warpelTagsStyle() const;
    AttributeList selectableWarpelTagsStyle() const;
    AttributeList tagFilterLabelStyle() const;
    AttributeList warpelFilterResetBackStyle() const;
    AttributeList warpelFilterResetIconStyle() const;

    // Module colours, from the read-only module configuration table (never from the audio thread's state).
    /** The module's colour for the band. Ids outside the fourteen modules (no module, or a foreign id from a
        document) take the no-module colour: `text` in band 0, the accent in the others; bands are clamped. */
    juce::Colour getWarpelBandColour (WarpelId id, Defs::Band band) const;
    /** The module's second colour for the band (meters); ids outside the modules take the band colour. */
    juce::Colour getWarpelAltBandColour (WarpelId id, Defs::Band band) const;
    /** The module's colour where no band is meant: its middle band colour; the accent for ids outside the
     * modules. */
    juce::Colour getWarpelColour (WarpelId id) const;
    /** The module's own colour, before its band colours; ids outside the modules take the band-0 colour. */
    juce::Colour getWarpelOwnColour (WarpelId id) const;
    /** A user wave's note badge: the module's band colour like `getWarpelBandColour`, but `text` in every
       band for ids outside the modules (a wave saved without a module). */
    juce::Colour getWaveBadgeColour (WarpelId id, Defs::Band band) const;

    // Wave editor.
    AttributeList waveGridStyle() const;
    AttributeList editedWaveStyle (WarpelId id, Defs::Band band) const;
    AttributeList otherBandWaveStyle (WarpelId id, Defs::Band band) const;
    AttributeList otherSectionWaveStyle (WarpelId id, Defs::Band band) const;
    AttributeList otherModuleWaveStyle (WarpelId id, Defs::Band band) const;
    AttributeList waveSelectionStyle (WarpelId id, Defs::Band band) const;
    AttributeList waveControlStyle (WarpelId id, Defs::Band band) const;
    AttributeList wavePhaseSliderStyle (WarpelId id, Defs::Band band) const;
    /** The wave editor's selection tool button: kind 0 as the other tool icons, kind 1 (a selection shown)
        in the band's colour. */
    AttributeListSet waveToolSelectionSvgStyle (WarpelId id, Defs::Band band) const;
    AttributeListSet waveToolSelectionBackStyle() const;
    AttributeList waveXLabelStyle() const;
    AttributeList waveYLabelStyle() const;

    // Module visualisers.
    AttributeList vectorScopeStyle (WarpelId id, Defs::Band band) const;
    AttributeList triggerPanelTitleStyle() const;
    /** The audio-trigger panel's back and the overlay that greys it while the plug-in is bypassed. */
    AttributeList triggerPanelStyle() const;
    AttributeList triggerGraphBoxStyle() const;
    AttributeList triggerFloatingGraphStyle() const;
    AttributeList triggerSnapshotGraphStyle() const;
    AttributeList waveTimeOffsetStyle() const;
    AttributeList waveTimeBackgroundStyle() const;
    AttributeList timeWaveLabelStyle (WarpelId id, Defs::Band band) const;
    AttributeList impulseResponseViewStyle() const;
    AttributeList filterTransferFunctionStyle (WarpelId id, Defs::Band band) const;
    AttributeList filterWaveHighlightStyle() const;
    AttributeList zeroBreakpointMarkerStyle (WarpelId id, Defs::Band band) const;

    // Module panel frame and master slider.
    /** Dark-button backgrounds for the seven states (selectors and channel buttons). */
    AttributeList setStateColours() const;
    AttributeList warpelUiStyle() const;
    AttributeList spectrumSectionBoxStyle() const;
    AttributeList missingNoiseHintStyle() const;
    AttributeList missingReverbHintStyle() const;
    AttributeList parameterDotStyle (WarpelId id, Defs::Band band) const;
    AttributeList scopeChannelLabelStyle (WarpelId id, Defs::Band band) const;
    AttributeList scopeChannelBackStyle (Corners::Target target) const;
    AttributeList masterSliderBackStyle() const;
    AttributeList masterSliderSlotStyle (bool active) const;
    AttributeList masterSliderCaptionStyle (WarpelId id, Defs::Band band, bool active) const;
    AttributeList masterSliderValueStyle (WarpelId id, Defs::Band band, bool active) const;

    // The module control factory's boxes, backgrounds and sliders. `onDisplayBack` picks the
    // display-background family over the panel one; an inactive control (a setting without effect) draws dim.
    AttributeList spectrumBoxStyle() const;
    AttributeList panelBoxStyle (bool onDisplayBack) const;
    AttributeList controlBackStyle (bool onDisplayBack) const;
    AttributeList sliderSlotStyle (bool onDisplayBack, bool active) const;
    AttributeList sliderBarStyle (WarpelId id, Defs::Band band, bool active) const;
    AttributeList sliderValueStyle (WarpelId id, Defs::Band band, bool active) const;
    AttributeList sliderCaptionStyle (WarpelId id, Defs::Band band, bool active) const;
    AttributeList sliderHandleStyle (bool active) const;
    AttributeList iconSliderFrontStyle (WarpelId id, Defs::Band band, bool active) const;
    /** Kind 0 while the section's slider rests, kind 1 otherwise. */
    AttributeListSet sectionSliderIconStyle (WarpelId id, Defs::Band band) const;
    AttributeListSet sectionSelectorStyle (WarpelId id, Defs::Band band) const;

    // Options, menus, values and gradient sliders of the module control factory.
    AttributeList gradientSliderStyle (WarpelId id, Defs::Band band) const;
    AttributeList valuesSliderLabelStyle (bool active) const;
    AttributeList valuesSliderMarkStyle (WarpelId id, Defs::Band band, bool active) const;
    AttributeList iconOptionFrontStyle (WarpelId id, Defs::Band band, bool active) const;
    /** An option with two icons shows its state through the icon, so the module colour plays no part. */
    AttributeList iconOptionNeutralFrontStyle (WarpelId id, Defs::Band band, bool active) const;
    AttributeList optionLabelStyle (WarpelId id, Defs::Band band, bool active) const;
    /** Kind 0 the plain value, kind 1 the warning look (in every state). */
    AttributeListSet menuValueStyle (bool active) const;
    AttributeList menuArrowStyle (bool active) const;
    /** The frame a menu shows while it holds the keys. */
    AttributeList menuFocusFrameStyle() const;
    AttributeList filterTypeMenuStyle() const;

    // The two-handle band slider.
    AttributeList bandSliderControlStyle() const;
    AttributeList bandSliderBackStyle (bool onDisplayBack) const;
    AttributeList bandSliderRangeBackStyle (bool onDisplayBack) const;
    AttributeList bandSliderRangeStyle (WarpelId id, Defs::Band band) const;
    AttributeList bandSliderValueStyle (bool left, WarpelId id, Defs::Band band) const;
    AttributeList bandSliderHandleStyle() const;

    // The LFO panel.
    AttributeList lfoControlBackStyle() const;
    AttributeList lfoLinkButtonBackStyle() const;
    AttributeList lfoLinkButtonSvgStyle (WarpelId id, Defs::Band band) const;
    AttributeList lfoPanelBoxStyle (bool roundLeft, bool roundRight) const;
    AttributeList lfoSettingsArrowSvgStyle() const;
    AttributeList lfoValueLabelStyle() const;
    AttributeList lfoIconButtonSvgStyle (WarpelId id, Defs::Band band) const;
    AttributeList lfoSliderSlotStyle() const;
    AttributeList lfoSliderBarStyle (WarpelId id, Defs::Band band) const;
    AttributeList lfoTriggerModeLabelStyle (WarpelId id, Defs::Band band) const;
    AttributeList lfoTriggerIndicatorBackStyle() const;
    AttributeList lfoTriggerIndicatorStyle (WarpelId id, Defs::Band band) const;

    // The envelope follower's strip: band slider, buttons, boxes, vertical and large sliders, level meters.
    AttributeList envBandSliderControlStyle() const;
    AttributeList envBandSliderRangeBackStyle() const;
    AttributeList envBandSliderSlotStyle() const;
    AttributeList envBandSliderRangeStyle (WarpelId id, Defs::Band band) const;
    AttributeList envBandSliderValueStyle (bool left, WarpelId id, Defs::Band band) const;
    AttributeList envBandSliderHandleStyle() const;
    AttributeList envExpandButtonBackStyle() const;
    AttributeList envControlBackStyle() const;
    AttributeList envPowerSvgStyle (WarpelId id, Defs::Band band) const;
    AttributeList envPanelBoxStyle() const;
    AttributeList envToggleBackStyle (WarpelId id, Defs::Band band, bool active) const;
    AttributeList envToggleSvgStyle (WarpelId id, Defs::Band band, bool active) const;
    AttributeList envSliderSlotStyle (bool active) const;
    AttributeList envSliderBarStyle (WarpelId id, Defs::Band band, bool active) const;
    AttributeList envSliderValueStyle (WarpelId id, Defs::Band band, bool active) const;
    AttributeList envLargeSliderBackStyle() const;
    AttributeList envLargeSliderSlotStyle() const;
    AttributeList envLargeSliderCenterStyle() const;
    AttributeList envLargeSliderHandleStyle (bool active) const;
    AttributeList envLargeSliderValueStyle (WarpelId id, Defs::Band band, bool active) const;
    /** An active meter shows the module's second colour for the band (no module: its band colour); the level
        below the top shows two thirds of it. `left` rounds the left corners, otherwise the right ones. */
    AttributeList envLevelMeterStyle (WarpelId id, Defs::Band band, bool active, bool left) const;
    AttributeList envBipolarMeterStyle (WarpelId id, Defs::Band band, bool active) const;

    // The module screen, the module line's buttons and the Drive display.
    AttributeList warpelScreenStyle() const;
    AttributeList warpelScreenTitleStyle() const;
    AttributeList warpelScreenCloseBackStyle() const;
    AttributeList warpelScreenCloseSvgStyle() const;
    AttributeList warpelScreenDividerStyle() const;
    AttributeList warpelAddButtonBackStyle() const;
    AttributeList warpelAddButtonLabelStyle (WarpelId id, bool isTool) const;
    AttributeList warpelAddButtonIconStyle (WarpelId id) const;
    AttributeList warpelAddButtonPlusSvgStyle() const;
    AttributeList warpelAddButtonCaptionStyle() const;
    AttributeList warpelRackPresetButtonBackStyle() const;
    AttributeList warpelRackPresetButtonLabelStyle() const;
    /** Both kinds alike: the button's kind never changes its background. */
    AttributeListSet warpelButtonStyle() const;
    /** Kind 0 neutral, kind 1 in the module's colours. */
    AttributeListSet warpelButtonIconStyle (WarpelId id) const;
    AttributeListSet warpelButtonMoveIconStyle (WarpelId id) const;
    AttributeListSet warpelButtonLabelStyle (WarpelId id) const;
    AttributeList warpelButtonToolBackStyle() const;
    AttributeList warpelButtonToolSvgStyle (WarpelId id) const;
    AttributeList warpelLineAddBackStyle() const;
    AttributeList warpelLineAddSvgStyle() const;
    AttributeList driveTransferCurveStyle (WarpelId id, Defs::Band band) const;

    // The wave button bar: wave buttons (kind 1 while the drop-down is open), user wave slots and their
    // drop-down, the note badge, the MIDI setup button (kind 1 while waves are fired by MIDI), set options.
    AttributeList waveButtonsBoxStyle() const;
    AttributeListSet waveButtonBackStyle() const;
    AttributeListSet waveButtonWaveStyle (WarpelId id, Defs::Band band) const;
    AttributeList waveSlotSaveSvgStyle() const;
    AttributeList waveDropDownSaveBackStyle() const;
    AttributeList waveDropDownSaveSvgStyle() const;
    AttributeList waveDropDownDeleteBackStyle() const;
    AttributeList waveDropDownDeleteSvgStyle() const;
    /** The badge's two looks: a dark plate with the note in the badge colour ("BACK", "LABEL"), or a plate in
        the badge colour with the note in black ("BACK1", "LABEL1"). */
    AttributeList waveNoteBadgeBackStyle (WarpelId id, Defs::Band band) const;
    AttributeList waveNoteBadgeBack1Style (WarpelId id, Defs::Band band) const;
    AttributeList waveNoteBadgeLabelStyle (WarpelId id, Defs::Band band) const;
    AttributeList waveNoteBadgeLabel1Style (WarpelId id, Defs::Band band) const;
    AttributeList midiSetupButtonBackStyle() const;
    AttributeListSet midiSetupButtonSvgStyle() const;
    AttributeList setOptionBackStyle() const;
    AttributeList setOptionLabelStyle (WarpelId id, Defs::Band band, bool active) const;
    AttributeList smallSetOptionLabelStyle (WarpelId id, Defs::Band band, bool active) const;

    // The band-split editor: slopes and band areas per band, the spectrum, split handles, value boxes and the
    // crossover slope selector.
    AttributeList bandsplitSlopeStyle (WarpelId id, Defs::Band band) const;
    AttributeList bandsplitSpectrumStyle() const;
    AttributeList bandsplitBandStyle (WarpelId id, Defs::Band band) const;
    AttributeList bandsplitHandleStyle() const;
    AttributeList bandsplitHandleSvgStyle() const;
    AttributeList bandsplitValueBoxBackStyle() const;
    AttributeList bandsplitValueBoxLabelStyle() const;
    AttributeList bandsplitMenuBackStyle() const;
    AttributeList bandsplitMenuLabelStyle() const;
    AttributeList bandsplitMenuArrowSvgStyle() const;

    // The wave panel's smoothing slider.
    AttributeList smoothingSliderBackStyle() const;
    AttributeList smoothingValueLabelStyle() const;
    AttributeList smoothingCaptionStyle (WarpelId id, Defs::Band band) const;
    AttributeList smoothingGraphStyle (WarpelId id, Defs::Band band) const;

    // The oscilloscope behind the wave editor and the envelope trace.
    AttributeListSet traceViewStyle (WarpelId id, Defs::Band band) const;
    /** The resting layer colours, set directly in the view (only the layers it has). */
    void styleWaveOscilloscope (OscilloscopeLayerColours& view, WarpelId id, Defs::Band band) const;
    OscFader createOscFader (WarpelId id, Defs::Band band) const;
    /** The Oscilloscope module's wave panel: its trace colours in layers 1 and 2 (those of them the view
       has), after the panel's usual styling; the other layers keep theirs. */
    void styleOscilloscopeModuleView (OscilloscopeLayerColours& view) const;

private:
    /** A module's colour on the tile of a module already in the rack: weaker, still readable. */
    juce::Colour inRackColour (juce::Colour moduleColour) const;
    /** The Verdana font of a size index (`makeFont`'s indices; any other index gives its 10 pt font), plain
       or bold. Made once per sheet: a copied font shares its data, so the lists hold these instead of each
        building its own. */
    const std::optional<juce::Font>& font (int sizeIndex, bool bold = false) const;

    /** The text colours at rest with `onColour` through the palette's transforms in the on states, and the
       dim family, each in state order. */
    std::array<juce::Colour, 7> onColourStates (juce::Colour onColour) const;
    std::array<juce::Colour, 7> dimStates() const;

    struct TextFamily;
    TextFamily tipText() const;
    TextFamily dialogMessageText() const;
    TextFamily dialogDetailText() const;
    TextFamily redText() const;
    AttributeList textStyle (const TextFamily& family) const;
    AttributeListSet emphasisStyle (const TextFamily& family) const;
    AttributeListSet linkStyle (const TextFamily& family) const;

    juce::Colour m_accentColour{Colours::accentArgb};
    juce::Colour m_highlightColour{0xffffffffu};
    std::unique_ptr<Colours> m_ownedColours;
    Observed<const Colours> m_colours;
    static constexpr int numFontSizes = 10;
    std::array<std::optional<juce::Font>, 2 * numFontSizes> m_fonts;
};

/** The palette the preference value selects: exactly "highContrast" gives the high-contrast scheme, anything
    else (none included) the default one. */
std::unique_ptr<Colours> makePalette (const juce::String& colourMode);
} // namespace wr
