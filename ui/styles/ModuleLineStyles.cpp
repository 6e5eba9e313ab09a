/*
 * Supplies the attribute lists for the module screen with its add tiles and preset buttons, for
 * the module buttons with their icons and tools, and for the drive curve display. One widget is
 * often styled by several lists, for example a tile's background, name, icon, plus icon and
 * caption, and these must agree on what each state shows. Module colours come from getWarpelColour
 * and getWarpelOwnColour, neutral ones from the palette behind m_colours. Methods that return an
 * AttributeListSet give two kinds, the neutral one first and the module-coloured one second where
 * they differ.
 */
#include "ui/styles/ProductStyles.h"
#include "ui/styles/ColourContrast.h"
#include "ui/styles/StateLists.h"
#include "ui/styles/StyleListBuilder.h"
#include "ui/styles/StyleShorthands.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/style/StyleValueHelpers.h"

namespace wr
{
namespace
{
    using B = BackgroundElement;
    const auto& labelKeys = styles::labelStates();
    const auto& svgKeys = styles::svgStates();

    // Returns an optional, which always holds a font here. The family and height are given
    // directly instead of going through the numbered font() lookup.
    std::optional<juce::Font> verdana (float height)
    {
        return juce::Font ("Verdana", height, juce::Font::plain);
    }

    // Both have an alpha of zero and so draw nothing. SVGs and labels use the white one to hide,
    // backgrounds the other.
    const juce::Colour transparentWhite (0x00ffffffu);
    const juce::Colour transparent (0x00000000u);

    /** The module icon of a module button: neutral in kind 0, in the module's own colours in kind 1. */
    AttributeListSet moduleIconKinds (const Colours& c, juce::Colour own, juce::Colour module)
    {
        // Only rest and on are given, so hovering or pressing adds no icon colour of its own.
        auto kind = [] (juce::Colour normal, juce::Colour on)
        {
            return StyleListBuilder()
                .set (svgKeys.NORMAL, styles::singleSvg (normal))
                .set (svgKeys.ON, styles::singleSvg (on))
                .build();
        };
        return kinds (kind (c.tileIcon, c.text), kind (own, module));
    }
} // namespace

AttributeList ProductStyles::warpelScreenStyle() const
{
    return StyleListBuilder().set (WarpelScreenKeys::BYPASS_OVERLAY, m_colours->bypassOverlay).build();
}

AttributeList ProductStyles::warpelScreenTitleStyle() const
{
    return StyleListBuilder()
        .set (LabelElement::FONT, font (9, true))
        .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::bottomLeft))
        .set (labelKeys.NORMAL, m_colours->dialogText)
        .build();
}

AttributeList ProductStyles::warpelScreenCloseBackStyle() const
{
    // The same greys in both schemes.
    return StyleListBuilder()
        .set (B::CORNERS, styles::roundedCorners (3.0f))
        .set (B::NORMAL, juce::Colour (0xff38383bu))
        .set (B::OVER, juce::Colour (0xff555559u))
        .set (B::DOWN, juce::Colour (0xff616165u))
        .build();
}

AttributeList ProductStyles::warpelScreenCloseSvgStyle() const
{
    // At rest the cross is white at alpha 0xb2, 178 of 255 or about 70 percent; hovering makes it
    // fully opaque.
    return StyleListBuilder()
        .set (svgKeys.NORMAL, styles::singleSvg (juce::Colour (0xb2ffffffu)))
        .set (svgKeys.OVER, styles::singleSvg (juce::Colour (0xffffffffu)))
        .build();
}

AttributeList ProductStyles::warpelScreenDividerStyle() const
{
    return StyleListBuilder()
        .set (Box::CORNERS, styles::roundedCorners (3.0f))
        .set (Box::BACK, m_colours->dialogBack)
        .build();
}

AttributeList ProductStyles::warpelAddButtonBackStyle() const
{
    const auto& c = *m_colours;
    // A tile that is on ignores the mouse: all three on states use tileBackOnOver. inRackColour
    // measures contrast against that same colour, so the two must be changed together.
    return StyleListBuilder()
        .set (B::CORNERS, styles::roundedCorners (3.0f))
        .set (B::NORMAL, c.tileBack)
        .set (B::OVER, c.tileBackOver)
        .set (B::DOWN, c.tileBackOn)
        .set (B::ON, c.tileBackOnOver)
        .set (B::ON_OVER, c.tileBackOnOver)
        .set (B::ON_DOWN, c.tileBackOnOver)
        .build();
}

juce::Colour ProductStyles::inRackColour (juce::Colour moduleColour) const
{
    // A module already in the rack is told apart by a weaker colour, which must still read as a large text
    // does (3:1) against its tile.
    const auto back = m_colours->tileBackOnOver;
    // The target is 70 percent of the colour's own contrast, but at least 3.2, a little above the
    // 3:1 limit. A contrast of 8 gives 5.6; a contrast of 4 would give 2.8 and is raised to 3.2.
    // The floor takes over below roughly 4.57.
    return fadedToContrast (moduleColour, back, std::max (3.2, 0.7 * contrastRatio (moduleColour, back)));
}

AttributeList ProductStyles::warpelAddButtonLabelStyle (WarpelId id, bool isTool) const
{
    // Tools (narrow tiles) centre a smaller name; modules set theirs top left, indented.
    const auto m = getWarpelColour (id);
    // Computed once and used for all three on states, so the faded name does not react to the
    // mouse, just as the full colour does not while the tile is off.
    const auto dimmed = inRackColour (m);
    // BorderSize takes top, left, bottom, right: the name starts 13 down, and a module's also 20
    // in from the left. Tools need a left border of 0, because a one-sided border would push the
    // centred text off the middle.
    return StyleListBuilder()
        .set (LabelElement::FONT, verdana (isTool ? 21.0f : 31.0f))
        .set (LabelElement::BORDERS, juce::BorderSize<float> (13.0f, isTool ? 0.0f : 20.0f, 0.0f, 0.0f))
        .set (LabelElement::JUSTIFICATION,
              juce::Justification (isTool ? juce::Justification::centredTop : juce::Justification::topLeft))
        .set (labelKeys.NORMAL, m)
        .set (labelKeys.OVER, m)
        .set (labelKeys.DOWN, m)
        .set (labelKeys.ON, dimmed)
        .set (labelKeys.ON_OVER, dimmed)
        .set (labelKeys.ON_DOWN, dimmed)
        .build();
}

AttributeList ProductStyles::warpelAddButtonIconStyle (WarpelId id) const
{
    // The icon gives way to the plus icon while the pointer is over the button.
    const auto m = getWarpelColour (id);
    // The on colour goes through inRackColour exactly as the name's does, so the icon and the name
    // of a module in the rack fade to the same colour.
    return StyleListBuilder()
        .set (SvgElement::JUSTIFICATION, juce::Justification (juce::Justification::topLeft))
        .set (svgKeys.NORMAL, styles::singleSvg (m))
        .set (svgKeys.OVER, styles::singleSvg (transparentWhite))
        .set (svgKeys.ON, styles::singleSvg (inRackColour (m)))
        .build();
}

AttributeList ProductStyles::warpelAddButtonPlusSvgStyle() const
{
    // The counterpart of warpelAddButtonIconStyle: hidden at rest, shown on hover. The OVER
    // entries of both lists must stay opposite, or the two icons would show together or both
    // vanish. The on state hides the plus as well.
    return StyleListBuilder()
        .set (SvgElement::JUSTIFICATION, juce::Justification (juce::Justification::topLeft))
        .set (svgKeys.NORMAL, styles::singleSvg (transparentWhite))
        .set (svgKeys.OVER, styles::singleSvg (m_colours->highlightText))
        .set (svgKeys.ON, styles::singleSvg (transparentWhite))
        .build();
}

AttributeList ProductStyles::warpelAddButtonCaptionStyle() const
{
    // Follows the plus icon state for state, so the caption appears and disappears along with it.
    return StyleListBuilder()
        .set (LabelElement::FONT, verdana (16.0f))
        .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::centredLeft))
        .set (labelKeys.NORMAL, transparentWhite)
        .set (labelKeys.OVER, m_colours->highlightText)
        .set (labelKeys.ON, transparentWhite)
        .build();
}

AttributeList ProductStyles::warpelRackPresetButtonBackStyle() const
{
    // The resting colour is set after the toggle states are loaded, so addButtonBack replaces only
    // that one and the other states stay.
    return StyleListBuilder (toggleBackgroundStates())
        .set (B::CORNERS, styles::roundedCorners (3.0f))
        .set (B::NORMAL, m_colours->addButtonBack)
        .build();
}

AttributeList ProductStyles::warpelRackPresetButtonLabelStyle() const
{
    // The left and right borders of 9 keep a long name off the button's edges, and being equal
    // they leave the text centred.
    return StyleListBuilder (labelStatesWithOnColour (m_colours->white))
        .set (LabelElement::BORDERS, juce::BorderSize<float> (0.0f, 9.0f, 0.0f, 9.0f))
        .set (LabelElement::FONT, font (2))
        .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::centred))
        .build();
}

AttributeListSet ProductStyles::warpelButtonStyle() const
{
    using K = WarpelButtonKeys;
    const auto& c = *m_colours;
    // Hovering and dragging look the same whether the button is on or off; only the plain on state
    // has a colour of its own, moduleButtonBackOn.
    auto list = StyleListBuilder()
                    .set (K::BACK, c.moduleButtonBack)
                    .set (K::BACK_OVER, c.moduleButtonBackOver)
                    .set (K::BACK_DRAG, c.moduleButtonBackDrag)
                    .set (K::BACK_ON, c.moduleButtonBackOn)
                    .set (K::BACK_ON_OVER, c.moduleButtonBackOver)
                    .set (K::BACK_ON_DRAG, c.moduleButtonBackDrag)
                    .build();
    return kinds (list, std::move (list));
}

AttributeListSet ProductStyles::warpelButtonIconStyle (WarpelId id) const
{
    return moduleIconKinds (*m_colours, getWarpelOwnColour (id), getWarpelColour (id));
}

AttributeListSet ProductStyles::warpelButtonMoveIconStyle (WarpelId id) const
{
    // Takes the same colours as warpelButtonIconStyle, so the move icon matches the module icon in
    // both kinds.
    return moduleIconKinds (*m_colours, getWarpelOwnColour (id), getWarpelColour (id));
}

AttributeListSet ProductStyles::warpelButtonLabelStyle (WarpelId id) const
{
    // Captures this because font() is a member; the key set is at namespace scope and needs no
    // capture.
    auto kind = [this] (juce::Colour normal, juce::Colour lit)
    {
        // Disabled is not given: it falls back to the resting colour.
        const auto states = labelKeys.keys();
        StyleListBuilder list;
        list.set (labelKeys.NORMAL, normal);
        // Covers indices 1 to 5, from over to on down, and stops before index 6, disabled. The
        // name therefore lights up on hover too, whereas the icon lists give a lit colour only for
        // on.
        for (std::size_t state = 1; state < 6; ++state)
            list.set (*states[state], lit);
        return list.set (LabelElement::FONT, font (2))
            .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::centred))
            .build();
    };
    return kinds (kind (m_colours->tileIcon, m_colours->text),
                  kind (getWarpelOwnColour (id), getWarpelColour (id)));
}

AttributeList ProductStyles::warpelButtonToolBackStyle() const
{
    // No background until the pointer is over the button.
    const auto& c = *m_colours;
    // The on states repeat the plain ones, so the background never tells whether a tool is on; the
    // on colour from warpelButtonToolSvgStyle does that.
    return StyleListBuilder()
        .set (B::CORNERS, styles::roundedCorners (2.0f))
        .set (B::NORMAL, transparent)
        .set (B::OVER, c.panelBack)
        .set (B::DOWN, c.black)
        .set (B::ON, transparent)
        .set (B::ON_OVER, c.panelBack)
        .set (B::ON_DOWN, c.black)
        .build();
}

AttributeList ProductStyles::warpelButtonToolSvgStyle (WarpelId id) const
{
    return svgStatesWithOnColour (getWarpelColour (id));
}

AttributeList ProductStyles::warpelLineAddBackStyle() const
{
    const auto& c = *m_colours;
    // The two tints are the only visible background, since rest is fully transparent.
    return StyleListBuilder()
        .set (B::CORNERS, styles::roundedCorners (3.0f))
        .set (B::NORMAL, transparent)
        .set (B::OVER, c.hoverTint)
        .set (B::DOWN, c.pressTint)
        .build();
}

AttributeList ProductStyles::warpelLineAddSvgStyle() const
{
    return svgStatesWithOnColour (m_colours->text);
}

AttributeList ProductStyles::driveTransferCurveStyle (WarpelId id, Defs::Band band) const
{
    using K = DriveTransferCurveDisplayKeys;
    const auto& c = *m_colours;
    // Only the current level takes the band's colour; the background, axis and curve fill are the
    // same for every module.
    return StyleListBuilder()
        .set (K::BACK, c.panelBack)
        .set (K::AXIS, c.insetBack)
        .set (K::CURVE_BACKGROUND, c.captionText)
        .set (K::CURVE_CURRENT_LEVEL, getWarpelBandColour (id, band))
        .build();
}
} // namespace wr
