/*
 * Builds the attribute lists for the LFO panel: its boxes, buttons, value labels, slider and
 * trigger indicator. Neutral colours mostly come from the palette or the class's shared state
 * lists, while parts that belong to a module and band take the colour getWarpelBandColour returns.
 * Each call builds a new list, so a changed band colour shows only after the style is requested
 * again.
 */
#include "ui/styles/ProductStyles.h"
#include "ui/styles/StyleListBuilder.h"
#include "ui/styles/StyleShorthands.h"
#include "ui/toolkit/elements/BarElement.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/style/StyleValueHelpers.h"

namespace wr
{
namespace
{
    using B = BackgroundElement;
    // Static initialisation binds these keys, so other files' static initialisers must not request
    // styles from here.
    const auto& labelKeys = styles::labelStates();
    const auto& svgKeys = styles::svgStates();

    /** Radius 3 on the left corners, the right ones or both; always given, so square boxes stay square. */
    Corners sideCorners (bool left, bool right)
    {
        // The flags go round the box, so the left one comes first and last: (true, false) gives
        // {3, true, false, false, true}, rounded on the left and straight on the right.
        return {3.0f, left, right, right, left};
    }
} // namespace

AttributeList ProductStyles::lfoControlBackStyle() const
{
    return setStateColours();
}

AttributeList ProductStyles::lfoLinkButtonBackStyle() const
{
    // Only the left side is rounded, leaving a straight right edge that can sit flush against a
    // neighbour.
    return StyleListBuilder (setStateColours()).set (B::CORNERS, sideCorners (true, false)).build();
}

AttributeList ProductStyles::lfoLinkButtonSvgStyle (WarpelId id, Defs::Band band) const
{
    // White with alpha 0 makes the icon vanish when the button is disabled, instead of greying it.
    return StyleListBuilder (svgStatesWithOnColour (getWarpelBandColour (id, band)))
        .set (svgKeys.DISABLED, styles::singleSvg (juce::Colour (0x00ffffffu)))
        .build();
}

AttributeList ProductStyles::lfoPanelBoxStyle (bool roundLeft, bool roundRight) const
{
    // With both flags false the corner entry is still written, with radius 3 but no corner
    // rounded.
    return StyleListBuilder()
        .set (Box::BACK, m_colours->screenBack)
        .set (Box::CORNERS, sideCorners (roundLeft, roundRight))
        .build();
}

AttributeList ProductStyles::lfoSettingsArrowSvgStyle() const
{
    return svgStates();
}

AttributeList ProductStyles::lfoValueLabelStyle() const
{
    const auto& c = *m_colours;
    // On reuses the pressed colour, so a label that is on looks held down; no separate hover or
    // press colour is given for that state.
    return StyleListBuilder()
        .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::centredLeft))
        .set (LabelElement::FONT, font (4))
        .set (labelKeys.NORMAL, c.text)
        .set (labelKeys.OVER, c.textOver)
        .set (labelKeys.DOWN, c.textDown)
        .set (labelKeys.ON, c.textDown)
        .set (labelKeys.DISABLED, c.textDisabled)
        .build();
}

AttributeList ProductStyles::lfoIconButtonSvgStyle (WarpelId id, Defs::Band band) const
{
    return svgStatesWithOnColour (getWarpelBandColour (id, band));
}

AttributeList ProductStyles::lfoSliderSlotStyle() const
{
    return StyleListBuilder()
        .set (B::NORMAL, m_colours->black)
        .set (B::CORNERS, styles::roundedCorners (1.5f))
        .build();
}

AttributeList ProductStyles::lfoSliderBarStyle (WarpelId id, Defs::Band band) const
{
    // The on states fall back to NORMAL: the bar keeps the band colour in every state.
    const auto bandColour = getWarpelBandColour (id, band);
    const auto& keys = BarElement::COLOURS;
    // Disabled is set explicitly too, so a disabled slider keeps its band colour instead of
    // turning grey.
    return StyleListBuilder()
        .set (keys.NORMAL, bandColour)
        .set (keys.OVER, bandColour)
        .set (keys.DOWN, bandColour)
        .set (keys.DISABLED, bandColour)
        .set (BarElement::CORNERS, styles::roundedCorners (1.5f))
        .build();
}

AttributeList ProductStyles::lfoTriggerModeLabelStyle (WarpelId id, Defs::Band band) const
{
    // The disabled colour comes after the shared list so that it replaces the one there.
    return StyleListBuilder (labelStatesWithOnColour (getWarpelBandColour (id, band)))
        .set (labelKeys.DISABLED, m_colours->dimText)
        .set (LabelElement::FONT, font (4))
        .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::centred))
        .build();
}

AttributeList ProductStyles::lfoTriggerIndicatorBackStyle() const
{
    // 0x12 is 18 of 255, so this is white at about 7 %, a faint bed for the band colour of
    // lfoTriggerIndicatorStyle. It is a fixed value and stays the same in both colour schemes.
    return StyleListBuilder().set (Box::BACK, juce::Colour (0x12ffffffu)).build();
}

AttributeList ProductStyles::lfoTriggerIndicatorStyle (WarpelId id, Defs::Band band) const
{
    return StyleListBuilder().set (Box::BACK, getWarpelBandColour (id, band)).build();
}
} // namespace wr
