/*
 * Builds the attribute lists for option-like module controls: value lists, icon options, menus,
 * gradient sliders and the two-handled band slider. Where a method takes an active flag, it
 * switches between full and dimmed colours. Several methods reuse a style from the slider code, so
 * a change there shows here as well. Others load a complete set of states first and then override
 * single keys, which makes the order of the set() calls matter. The band slider is spread over
 * separate lists for layout, background, range background, range, values and handles.
 */
#include "ui/styles/ProductStyles.h"
#include "ui/styles/StateLists.h"
#include "ui/styles/StyleEntryBuilders.h"
#include "ui/styles/StyleListBuilder.h"
#include "ui/styles/StyleShorthands.h"
#include "ui/toolkit/controls/ControlStyleKeys.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/FrameElement.h"
#include "ui/toolkit/elements/GradientElement.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/RangeSliderElements.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/style/StyleValueHelpers.h"

namespace wr
{
namespace
{
    using B = BackgroundElement;
    // These are key sets used to address single states. The unqualified svgStates() called further
    // down is something else: it yields a finished attribute list.
    const auto& labelKeys = styles::labelStates();
    const auto& svgKeys = styles::svgStates();

    // Takes an int so that flags can be the result of arithmetic, as bandSliderValueStyle needs.
    juce::Justification justified (int flags)
    {
        return juce::Justification (flags);
    }
} // namespace

AttributeList ProductStyles::gradientSliderStyle (WarpelId id, Defs::Band band) const
{
    // One end carries the band colour, the other a fixed neutral. Only the normal state is given
    // for each, so the gradient has no hover or pressed colours of its own.
    return StyleListBuilder()
        .set (GradientElement::A_COLOURS.NORMAL, getWarpelBandColour (id, band))
        .set (GradientElement::B_COLOURS.NORMAL, m_colours->dimTextOnOver)
        .build();
}

AttributeList ProductStyles::valuesSliderLabelStyle (bool active) const
{
    // From hover on, a value keeps one colour: only rest and disabled differ.
    const auto& c = *m_colours;
    const auto normal = active ? c.text : c.dimText;
    const auto lit = active ? c.textOver : c.dimTextOver;
    const auto disabled = active ? c.textDisabled : c.dimTextDisabled;
    // For an active slider the seven slots become text, then textOver five times, then
    // textDisabled. Being on is therefore not visible in the label; valuesSliderMarkStyle shows
    // it.
    return StyleListBuilder (labelStateColours ({normal, lit, lit, lit, lit, lit, disabled}))
        .set (LabelElement::FONT, font (4))
        .set (LabelElement::JUSTIFICATION, justified (juce::Justification::topLeft))
        .set (LabelElement::BORDERS, juce::BorderSize<float> (2.0f, 4.0f, 2.0f, 4.0f))
        .build();
}

AttributeList ProductStyles::valuesSliderMarkStyle (WarpelId id, Defs::Band band, bool active) const
{
    const auto& c = *m_colours;
    // The band colour appears only on the selected value's mark while the control is active.
    // Inactive marks use two neutrals, so the selection can still be told apart.
    return StyleListBuilder()
        .set (svgKeys.NORMAL, styles::singleSvg (active ? c.black : c.darkButtonOver))
        .set (svgKeys.ON, styles::singleSvg (active ? getWarpelBandColour (id, band) : c.dimTextOnOver))
        .build();
}

AttributeList ProductStyles::iconOptionFrontStyle (WarpelId id, Defs::Band band, bool active) const
{
    // Delegates so that icon options and icon sliders cannot drift apart; changing one changes
    // both.
    return iconSliderFrontStyle (id, band, active);
}

// The id and band are unnamed because no band colour is used; the parameter list still matches
// iconOptionFrontStyle, so either can be called the same way.
AttributeList ProductStyles::iconOptionNeutralFrontStyle (WarpelId, Defs::Band, bool active) const
{
    if (active)
        return svgStates();
    const auto& c = *m_colours;
    // The on slots repeat the plain ones, so an inactive icon does not show whether its option is
    // on.
    return svgStateColours ({c.dimText, c.dimTextOver, c.dimTextDown, c.dimText, c.dimTextOver, c.dimTextDown,
                             c.dimTextDisabled});
}

AttributeList ProductStyles::optionLabelStyle (WarpelId id, Defs::Band band, bool active) const
{
    const auto centred = justified (juce::Justification::centred);
    // Leaves early with the dimmed set, so the band colour is never looked up for an inactive
    // option.
    if (!active)
        return StyleListBuilder (controlLabelColours()).set (LabelElement::JUSTIFICATION, centred).build();
    // The full set with the band colour has to come first: rest and hover are then replaced by the
    // caption colours, and the remaining states keep what the set gave them.
    return StyleListBuilder (labelStatesWithOnColour (getWarpelBandColour (id, band)))
        .set (LabelElement::JUSTIFICATION, centred)
        .set (labelKeys.NORMAL, m_colours->captionText)
        .set (labelKeys.OVER, m_colours->captionTextOver)
        .build();
}

AttributeListSet ProductStyles::menuValueStyle (bool active) const
{
    const auto& c = *m_colours;
    // Holds what both kinds share. Each builder below starts from its own copy, so colours added
    // to one kind cannot leak into the other.
    const auto base = StyleListBuilder()
                          .set (LabelElement::FONT, font (4))
                          .set (LabelElement::JUSTIFICATION, justified (juce::Justification::bottomLeft))
                          .build();
    // The on state shows the pressed colour; ON_OVER and ON_DOWN fall back to it.
    auto plain = StyleListBuilder (base)
                     .set (labelKeys.NORMAL, active ? c.text : c.dimText)
                     .set (labelKeys.OVER, active ? c.textOver : c.dimTextOver)
                     .set (labelKeys.DOWN, active ? c.textDown : c.dimTextDown)
                     .set (labelKeys.ON, active ? c.textDown : c.dimTextDown)
                     .set (labelKeys.DISABLED, active ? c.textDisabled : c.dimTextDisabled)
                     .build();
    // Only the normal colour is given, and it ignores the active flag: a warning looks equally
    // strong on a dimmed control.
    auto warning = StyleListBuilder (base).set (labelKeys.NORMAL, c.warningText).build();
    return kinds (std::move (plain), std::move (warning));
}

AttributeList ProductStyles::menuArrowStyle (bool active) const
{
    if (!active)
        return controlSvgColours();
    // The on colour passed in has an alpha of zero, so the arrow is not drawn in the states that
    // take it. Disabled is set afterwards, which makes dimText win whatever the set held for that
    // state.
    return StyleListBuilder (svgStatesWithOnColour (juce::Colour (0x00ffffffu)))
        .set (svgKeys.DISABLED, styles::singleSvg (m_colours->dimText))
        .build();
}

// Uses the product-wide m_accentColour instead of a band colour, so the frame looks the same on
// every module and whether the menu is on or off.
AttributeList ProductStyles::menuFocusFrameStyle() const
{
    // The accent, as a selected pack's frame: the arrows step this menu.
    return StyleListBuilder()
        .set (FrameElement::COLOURS.NORMAL, m_accentColour)
        .set (FrameElement::COLOURS.ON, m_accentColour)
        .set (FrameElement::THICKNESS, 2.0f)
        .build();
}

AttributeList ProductStyles::filterTypeMenuStyle() const
{
    // Highlighted items turn their icons opaque black; item contents keep 10 pixels free on the right.
    return StyleListBuilder()
        .set (MenuBuilderKeys::ICON_NORMAL, styles::singleSvg (m_colours->text))
        .set (MenuBuilderKeys::ICON_HOVER, styles::singleSvg (juce::Colour (0xff000000u)))
        .set (MenuBuilderKeys::BORDERS, juce::BorderSize<float> (0.0f, 0.0f, 0.0f, 10.0f))
        .build();
}

AttributeList ProductStyles::bandSliderControlStyle() const
{
    using K = RangeSliderControlKeys;
    // Put together from single attributes, without StyleListBuilder. The sizes are written as
    // floats but go into int attributes, so keep them whole numbers like the 10, 6 and 0 here.
    return AttributeList{
        makeMinimumDistanceAttribute(), makeIntAttributeFromFloat (K::MINIMUM_MIDDLE_SIZE, 10.0f),
        makeIntAttributeFromFloat (K::HANDLE_SIZE, 6.0f), makeIntAttributeFromFloat (K::HANDLE_INDENT, 0.0f),
        makeBordersAttribute (K::BORDERS, {0.0f, 8.0f, 0.0f, 8.0f})};
}

AttributeList ProductStyles::bandSliderBackStyle (bool onDisplayBack) const
{
    // No hover or pressed colour: the slider's background does not react to the mouse.
    const auto& c = *m_colours;
    // NORMAL is set before same() names it as the source for ON, so both follow onDisplayBack
    // through a single choice.
    return StyleListBuilder()
        .set (B::NORMAL, onDisplayBack ? c.displayBack : c.panelBack)
        .same (B::ON, B::NORMAL)
        .set (B::DISABLED, onDisplayBack ? c.displayBackDisabled : c.panelBackDisabled)
        .build();
}

AttributeList ProductStyles::bandSliderRangeBackStyle (bool onDisplayBack) const
{
    // Invisible at rest and when disabled; shows only under the mouse and while pressed.
    using R = RangeSliderBackElement;
    const auto& c = *m_colours;
    const juce::Colour transparent (0x00000000u);
    // Rest and disabled get an explicit colour with zero alpha. Hover and pressed colours come
    // from the same palette family that bandSliderBackStyle uses for the same flag, so both calls
    // should get the same onDisplayBack value.
    return StyleListBuilder()
        .set (R::COLOURS.NORMAL, transparent)
        .set (R::COLOURS.DISABLED, transparent)
        .set (R::CORNERS, Corners{3.0f, true, true, true, true})
        .set (R::LOW_OFFSET, 1)
        .set (R::HIGH_OFFSET, -1)
        .set (R::COLOURS.OVER, onDisplayBack ? c.displayBackOver : c.panelBackOver)
        .set (R::COLOURS.DOWN, onDisplayBack ? c.displayBackDown : c.panelBackDown)
        .build();
}

AttributeList ProductStyles::bandSliderRangeStyle (WarpelId id, Defs::Band band) const
{
    using R = RangeSliderElement;
    const auto& c = *m_colours;
    const auto bandColour = getWarpelBandColour (id, band);
    // The range keeps the band colour through hover and press, so only the handles react to the
    // mouse. When disabled, both turn dimText and look like one piece.
    return StyleListBuilder()
        .set (R::RANGE_COLOURS.NORMAL, bandColour)
        .set (R::RANGE_COLOURS.OVER, bandColour)
        .set (R::RANGE_COLOURS.DOWN, bandColour)
        .set (R::RANGE_COLOURS.DISABLED, c.dimText)
        .set (R::HANDLE_COLOURS.NORMAL, c.text)
        .set (R::HANDLE_COLOURS.OVER, c.textOver)
        .set (R::HANDLE_COLOURS.DOWN, c.textDown)
        .set (R::HANDLE_COLOURS.DISABLED, c.dimText)
        .build();
}

// The flags are plain numbers: bottomRight is 16 + 2 = 18, and subtracting 1 for the low value
// gives 17, which is 16 + 1, bottomLeft. This works only because right is 2 and left is 1; it does
// not carry over to other pairs of flags.
AttributeList ProductStyles::bandSliderValueStyle (bool left, WarpelId id, Defs::Band band) const
{
    // The low value sits at the bottom left of its area, the high one at the bottom right.
    return StyleListBuilder (labelStatesWithOnColour (getWarpelBandColour (id, band)))
        .set (LabelElement::FONT, font (4))
        .set (LabelElement::JUSTIFICATION, justified (juce::Justification::bottomRight - (left ? 1 : 0)))
        .build();
}

AttributeList ProductStyles::bandSliderHandleStyle() const
{
    // Passes true because this slider has no inactive look for its handles; apart from that they
    // match an ordinary slider's.
    return sliderHandleStyle (true);
}
} // namespace wr
