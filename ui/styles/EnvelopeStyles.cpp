/*
 * Builds the attribute lists for the envelope panel's sliders, toggles, buttons and meters. A list
 * starts empty or from one of the class's shared lists, then takes palette colours from
 * `m_colours` or the colour that getWarpelBandColour gives for a module and band. Where a method
 * takes `active`, the flag is resolved during the call: a list already returned does not follow a
 * later change, so it has to be requested again. Methods that style parts of one control need the
 * same id, band and flag to match.
 */
#include "ui/styles/ProductStyles.h"
#include "ui/styles/StateLists.h"
#include "ui/styles/StyleEntryBuilders.h"
#include "ui/styles/StyleListBuilder.h"
#include "ui/styles/StyleShorthands.h"
#include "ui/toolkit/controls/ControlStyleKeys.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/MeterElement.h"
#include "ui/toolkit/elements/RangeSliderElements.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/style/StyleValueHelpers.h"

namespace wr
{
namespace
{
    using B = BackgroundElement;
    // Bound during static initialisation, like `svgKeys` below, so these styles must not be
    // requested from another file's static initialiser.
    const auto& labelKeys = styles::labelStates();
    const auto& svgKeys = styles::svgStates();

    /** Each of red, green and blue scaled by two thirds and truncated; the alpha stays. */
    juce::Colour twoThirds (juce::Colour colour)
    {
        // The cast back to a byte drops the fraction: 255 becomes 170, and 100 becomes 66, not 67.
        auto scaled = [] (juce::uint8 component)
        { return static_cast<juce::uint8> (static_cast<float> (component) * 0.6666667f); };
        // Alpha is passed through unscaled, so the result is darker but no more transparent than
        // the input.
        return juce::Colour (scaled (colour.getRed()), scaled (colour.getGreen()), scaled (colour.getBlue()),
                             colour.getAlpha());
    }

    /** A label in the 13.2 pt font with its own alignment over the slider value's colours. */
    AttributeList relabelled (AttributeList value, const std::optional<juce::Font>& font, int justification)
    {
        // The slider value's list is taken by value and moved into the builder; its state colours
        // stay, and only font and alignment are set anew.
        return StyleListBuilder (std::move (value))
            .set (LabelElement::FONT, font)
            .set (LabelElement::JUSTIFICATION, juce::Justification (justification))
            .build();
    }
} // namespace

AttributeList ProductStyles::envBandSliderControlStyle() const
{
    // The module panels' band slider with larger handles and wider margins.
    using K = RangeSliderControlKeys;
    // Only handle size and borders are laid over the shared band slider list, so its other entries
    // follow any change made there.
    return StyleListBuilder (bandSliderControlStyle())
        .merge (AttributeList{makeIntAttributeFromFloat (K::HANDLE_SIZE, 8.0f),
                              makeBordersAttribute (K::BORDERS, {0.0f, 10.0f, 0.0f, 10.0f})})
        .build();
}

AttributeList ProductStyles::envBandSliderRangeBackStyle() const
{
    using R = RangeSliderBackElement;
    const auto& c = *m_colours;
    // Used at rest and when disabled, so the strip behind the range shows only while hovered or
    // pressed.
    const juce::Colour transparent (0x00000000u);
    return StyleListBuilder()
        .set (R::COLOURS.NORMAL, transparent)
        .set (R::COLOURS.OVER, c.darkButtonOver)
        .set (R::COLOURS.DOWN, c.darkButtonDown)
        .set (R::COLOURS.DISABLED, transparent)
        .set (R::CORNERS, styles::roundedCorners (3.0f))
        .set (R::LOW_OFFSET, 1)
        .set (R::HIGH_OFFSET, -1)
        .build();
}

AttributeList ProductStyles::envBandSliderSlotStyle() const
{
    // The radius of 1.5 equals that of the handles in envBandSliderRangeStyle; keep the two equal
    // so that handle ends and slot ends line up.
    return StyleListBuilder()
        .set (B::NORMAL, m_colours->black)
        .set (B::CORNERS, styles::roundedCorners (1.5f))
        .build();
}

AttributeList ProductStyles::envBandSliderRangeStyle (WarpelId id, Defs::Band band) const
{
    return StyleListBuilder (bandSliderRangeStyle (id, band))
        .set (RangeSliderElement::HANDLE_CORNERS, styles::roundedCorners (1.5f))
        .build();
}

AttributeList ProductStyles::envBandSliderValueStyle (bool left, WarpelId id, Defs::Band band) const
{
    // The alignment is computed from JUCE's flag bits: topRight is right (2) plus top (8), 10, and
    // subtracting 1 gives 9, which is left (1) plus top (8), or topLeft. This works only because
    // left and right are neighbouring values. The disabled colour is set after the shared list to
    // take its place.
    return StyleListBuilder (labelStatesWithOnColour (getWarpelBandColour (id, band)))
        .set (LabelElement::FONT, font (1))
        .set (LabelElement::JUSTIFICATION,
              juce::Justification (juce::Justification::topRight - (left ? 1 : 0)))
        .set (labelKeys.DISABLED, m_colours->secondaryText)
        .build();
}

AttributeList ProductStyles::envBandSliderHandleStyle() const
{
    return sliderHandleStyle (true);
}

AttributeList ProductStyles::envExpandButtonBackStyle() const
{
    // Off and on look alike; disabled falls back to the resting colour.
    const auto& c = *m_colours;
    return StyleListBuilder()
        .set (B::NORMAL, c.insetBack)
        .set (B::OVER, c.displayBackOver)
        .set (B::DOWN, c.moduleButtonBackDrag)
        .same (B::ON, B::NORMAL)
        .same (B::ON_OVER, B::OVER)
        .same (B::ON_DOWN, B::DOWN)
        .build();
}

AttributeList ProductStyles::envControlBackStyle() const
{
    return StyleListBuilder (setStateColours()).set (B::CORNERS, styles::roundedCorners (3.0f)).build();
}

AttributeList ProductStyles::envPowerSvgStyle (WarpelId id, Defs::Band band) const
{
    return svgStatesWithOnColour (getWarpelBandColour (id, band));
}

AttributeList ProductStyles::envPanelBoxStyle() const
{
    return StyleListBuilder().set (Box::BACK, m_colours->screenBack).build();
}

AttributeList ProductStyles::envToggleBackStyle (WarpelId id, Defs::Band band, bool active) const
{
    const auto& c = *m_colours;
    const auto bandColour = getWarpelBandColour (id, band);
    // Only the on states depend on `active`: an active toggle takes the band colour through the
    // palette's three transforms, an inactive one the marker greys. Off and disabled looks come
    // from setStateColours either way. For example, a toggle that is on while `active` is false
    // shows markerBack, and the band colour goes unused.
    return StyleListBuilder (setStateColours())
        .set (B::CORNERS, styles::roundedCorners (3.0f))
        .set (B::ON, active ? c.onNormalTransform (bandColour) : c.markerBack)
        .set (B::ON_OVER, active ? c.onOverTransform (bandColour) : c.markerBackOver)
        .set (B::ON_DOWN, active ? c.onDownTransform (bandColour) : c.markerBackDown)
        .build();
}

// Must be given the same `active` as envToggleBackStyle, since each set of dark icon colours is
// paired with one of the two on backgrounds there.
AttributeList ProductStyles::envToggleSvgStyle (WarpelId id, Defs::Band band, bool active) const
{
    // Toggled on, the icon turns dark over the coloured (or grey) background.
    const auto& c = *m_colours;
    // The shared list is the base for the off and disabled states; its three on entries are all
    // replaced here.
    return StyleListBuilder (svgStatesWithOnColour (getWarpelBandColour (id, band)))
        .set (svgKeys.ON, styles::singleSvg (active ? c.nearBlack : c.background))
        .set (svgKeys.ON_OVER, styles::singleSvg (active ? c.nearBlackOver : c.darkButtonOver))
        .set (svgKeys.ON_DOWN, styles::singleSvg (active ? c.nearBlackDown : c.darkButtonDown))
        .build();
}

AttributeList ProductStyles::envSliderSlotStyle (bool active) const
{
    return StyleListBuilder()
        .set (B::NORMAL, active ? m_colours->black : m_colours->darkBack)
        .set (B::CORNERS, styles::roundedCorners (1.5f))
        .build();
}

AttributeList ProductStyles::envSliderBarStyle (WarpelId id, Defs::Band band, bool active) const
{
    return sliderBarStyle (id, band, active);
}

AttributeList ProductStyles::envSliderValueStyle (WarpelId id, Defs::Band band, bool active) const
{
    // Colours match the slider value shown elsewhere; the text sits at the top left, while the
    // large slider's value is centred at the top.
    return relabelled (sliderValueStyle (id, band, active), font (7), juce::Justification::topLeft);
}

AttributeList ProductStyles::envLargeSliderBackStyle() const
{
    const auto& c = *m_colours;
    return StyleListBuilder()
        .set (B::NORMAL, c.background)
        .set (B::OVER, c.meterBackOver)
        .set (B::DOWN, c.meterBackDown)
        .build();
}

AttributeList ProductStyles::envLargeSliderSlotStyle() const
{
    return StyleListBuilder()
        .set (B::CORNERS, styles::roundedCorners (1.5f))
        .set (B::NORMAL, m_colours->black)
        .build();
}

AttributeList ProductStyles::envLargeSliderCenterStyle() const
{
    return setStateColours();
}

AttributeList ProductStyles::envLargeSliderHandleStyle (bool active) const
{
    // An inactive envelope dims the handle but keeps separate hover and press colours, so it still
    // responds to the mouse. No on or disabled colours are given.
    const auto& c = *m_colours;
    return StyleListBuilder()
        .set (svgKeys.NORMAL, styles::singleSvg (active ? c.text : c.dimText))
        .set (svgKeys.OVER, styles::singleSvg (active ? c.textOver : c.dimTextOver))
        .set (svgKeys.DOWN, styles::singleSvg (active ? c.textDown : c.dimTextDown))
        .build();
}

AttributeList ProductStyles::envLargeSliderValueStyle (WarpelId id, Defs::Band band, bool active) const
{
    return relabelled (sliderValueStyle (id, band, active), font (7), juce::Justification::centredTop);
}

AttributeList ProductStyles::envLevelMeterStyle (WarpelId id, Defs::Band band, bool active, bool left) const
{
    // The active meter uses the alternative band colour, unlike envBipolarMeterStyle, which uses
    // the main one; both share the same grey when inactive.
    const auto above = active ? getWarpelAltBandColour (id, band) : m_colours->dimTextOnOver;
    // The second colour is derived from the first, so the two parts keep one hue in either case.
    // The corner flags run left, right, right, left: the left meter rounds only its left side and
    // the right meter only its right side, so their facing edges stay straight when they stand
    // side by side.
    return StyleListBuilder()
        .set (MeterElement::ABOVE_COLOURS.NORMAL, above)
        .set (MeterElement::COLOURS.NORMAL, twoThirds (above))
        .set (MeterElement::CORNERS, Corners{1.5f, left, !left, !left, left})
        .build();
}

AttributeList ProductStyles::envBipolarMeterStyle (WarpelId id, Defs::Band band, bool active) const
{
    const auto colour = active ? getWarpelBandColour (id, band) : m_colours->dimTextOnOver;
    // Both parts get the same colour, so the bar shows no change of shade along its length, and
    // all four corners are rounded.
    return StyleListBuilder()
        .set (MeterElement::ABOVE_COLOURS.NORMAL, colour)
        .set (MeterElement::COLOURS.NORMAL, colour)
        .set (MeterElement::CORNERS, styles::roundedCorners (1.5f))
        .build();
}
} // namespace wr
