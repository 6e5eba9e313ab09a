/*
 * Builds the styles of the wave buttons with their drop-down and note badge, of the MIDI set-up
 * button and of the option buttons. Several lists start from a complete set of state colours made
 * by a shared helper; later set() calls on that builder replace single states or add corners,
 * borders and fonts, so the base has to come first. Methods that return an AttributeListSet hold
 * two looks of one control, told apart by their position in the set.
 */
#include "ui/styles/ProductStyles.h"
#include "ui/styles/StateLists.h"
#include "ui/styles/StyleListBuilder.h"
#include "ui/styles/StyleShorthands.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/CurveElements.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/style/StyleValueHelpers.h"

namespace wr
{
namespace
{
    using B = BackgroundElement;
    // These are references, so the key sets are not copied at start-up; their keys are read when a
    // style method runs.
    const auto& labelKeys = styles::labelStates();
    const auto& svgKeys = styles::svgStates();

    const juce::Colour transparentBlack (0x00000000u);
    const juce::Colour transparentWhite (0x00ffffffu);

    /** Radius 3 on the named corners (top-left, top-right, bottom-right, bottom-left). */
    Corners rounded (bool topLeft, bool topRight, bool bottomRight, bool bottomLeft)
    {
        return {3.0f, topLeft, topRight, bottomRight, bottomLeft};
    }

    /** The note badge's text: small, centred, in one colour. */
    AttributeList badgeLabel (const std::optional<juce::Font>& font, juce::Colour colour)
    {
        return StyleListBuilder()
            .set (LabelElement::FONT, font)
            .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::centred))
            .set (labelKeys.NORMAL, colour)
            .build();
    }

    AttributeList badgePlate (juce::Colour colour)
    {
        return StyleListBuilder()
            .set (B::CORNERS, styles::roundedCorners (3.0f))
            .set (B::NORMAL, colour)
            .build();
    }
} // namespace

juce::Colour ProductStyles::getWaveBadgeColour (WarpelId id, Defs::Band band) const
{
    // The id is tested here although getWarpelBandColour tests it too: for an unknown id that
    // method gives the text colour only for the first band and the accent colour for the others. A
    // badge without a module takes the text colour in every band.
    const int index = static_cast<int> (id);
    if (index < 0 || index >= kNumWarpelIds)
        return m_colours->text;
    return getWarpelBandColour (id, band);
}

AttributeList ProductStyles::waveButtonsBoxStyle() const
{
    return StyleListBuilder().set (Box::BACK, m_colours->sectionBack).build();
}

AttributeListSet ProductStyles::waveButtonBackStyle() const
{
    // While the drop-down is open the button looks hovered and its square bottom joins the strip below it.
    const auto& c = *m_colours;
    // The order is normal, over, down, the same three for the on state, then disabled. Putting the
    // hover colour in both resting places gives the lasting hovered look, while a press still
    // shows.
    auto open =
        backgroundStateColours ({c.darkButtonOver, c.darkButtonOver, c.darkButtonDown, c.darkButtonOver,
                                 c.darkButtonOver, c.darkButtonDown, c.darkButtonDisabled});
    return kinds (
        StyleListBuilder (setStateColours()).set (B::CORNERS, rounded (true, true, true, true)).build(),
        StyleListBuilder (std::move (open)).set (B::CORNERS, rounded (true, true, false, false)).build());
}

AttributeListSet ProductStyles::waveButtonWaveStyle (WarpelId id, Defs::Band band) const
{
    const auto& c = *m_colours;
    const auto bandColour = getWarpelBandColour (id, band);
    // Both kinds share these borders and this thickness, so they differ in colour alone and the
    // wave does not shift when the drop-down opens.
    auto kind = [] (const std::array<juce::Colour, 7>& colours)
    {
        return StyleListBuilder (stateColours (WaveElement::COLOURS, colours))
            .set (WaveElement::BORDERS, juce::BorderSize<float> (3.5f, 3.0f, 3.5f, 3.0f))
            .set (WaveElement::THICKNESS, 1.3f)
            .build();
    };
    const auto onOver = c.onOverTransform (bandColour);
    const auto onDown = c.onDownTransform (bandColour);
    // The second kind matches the open kind of waveButtonBackStyle: textOver stands in for the
    // resting colour and onOver for the resting on colour.
    return kinds (kind ({c.text, c.textOver, c.textDown, c.onNormalTransform (bandColour), onOver, onDown,
                         c.textDisabled}),
                  kind ({c.textOver, c.textOver, c.textDown, onOver, onOver, onDown, c.textDisabled}));
}

// Starts from the full set of icon states and replaces only NORMAL with a white of alpha 0, so the
// other states keep the helper's colours.
AttributeList ProductStyles::waveSlotSaveSvgStyle() const
{
    // Invisible until the pointer is over the empty slot.
    return StyleListBuilder (svgStatesWithOnColour (transparentWhite))
        .set (svgKeys.NORMAL, styles::singleSvg (transparentWhite))
        .build();
}

AttributeList ProductStyles::waveDropDownSaveBackStyle() const
{
    // The last flag is the bottom left corner. This button rounds the left end of the strip and
    // the delete button rounds the right end; their square tops meet the square bottom of the open
    // wave button.
    return StyleListBuilder (setStateColours()).set (B::CORNERS, rounded (false, false, false, true)).build();
}

AttributeList ProductStyles::waveDropDownSaveSvgStyle() const
{
    return svgStatesWithOnColour (transparentWhite);
}

AttributeList ProductStyles::waveDropDownDeleteBackStyle() const
{
    // The delete button turns red under the pointer.
    return StyleListBuilder (setStateColours())
        .set (B::CORNERS, rounded (false, false, true, false))
        .set (B::OVER, m_colours->alertOver)
        .set (B::DOWN, m_colours->alertDown)
        .build();
}

AttributeList ProductStyles::waveDropDownDeleteSvgStyle() const
{
    // Shares the save icon's colours, so a change to those changes this icon as well.
    return waveDropDownSaveSvgStyle();
}

// The plates and labels go in pairs: this black plate (0xb2, about 70%) with the band-coloured
// waveNoteBadgeLabelStyle, and the band-coloured waveNoteBadgeBack1Style with the black
// waveNoteBadgeLabel1Style. Crossing the pairs would put text on a plate of its own colour.
AttributeList ProductStyles::waveNoteBadgeBackStyle (WarpelId, Defs::Band) const
{
    return badgePlate (juce::Colour (0xb2000000u));
}

AttributeList ProductStyles::waveNoteBadgeBack1Style (WarpelId id, Defs::Band band) const
{
    return badgePlate (getWaveBadgeColour (id, band));
}

AttributeList ProductStyles::waveNoteBadgeLabelStyle (WarpelId id, Defs::Band band) const
{
    return badgeLabel (font (1), getWaveBadgeColour (id, band));
}

AttributeList ProductStyles::waveNoteBadgeLabel1Style (WarpelId, Defs::Band) const
{
    return badgeLabel (font (1), juce::Colour (0xff000000u));
}

AttributeList ProductStyles::midiSetupButtonBackStyle() const
{
    return StyleListBuilder().set (B::NORMAL, transparentBlack).build();
}

AttributeListSet ProductStyles::midiSetupButtonSvgStyle() const
{
    // Kind 0 (waves not fired by MIDI) draws the icon at a quarter of the text colours' opacity.
    const auto& c = *m_colours;
    // Scales the alpha the colour already has: 255 becomes 64, and a colour at 128 becomes 32.
    auto quarter = [] (juce::Colour colour)
    { return styles::singleSvg (colour.withMultipliedAlpha (0.25f)); };
    // Kind 0 sets only the three off states; kind 1 carries the full set, with opaque red as its
    // on colour.
    return kinds (StyleListBuilder()
                      .set (svgKeys.NORMAL, quarter (c.text))
                      .set (svgKeys.OVER, quarter (c.textOver))
                      .set (svgKeys.DOWN, quarter (c.textDown))
                      .build(),
                  svgStatesWithOnColour (juce::Colour (0xffff0000u)));
}

// The two keys have to be removed from the base list, because a value present there would win over
// the fallback to ON. With NORMAL and ON both transparent, an option at rest shows no background
// whether it is chosen or not; the hover and press colours of an unchosen option remain.
AttributeList ProductStyles::setOptionBackStyle() const
{
    // The on states show no hover or press colour: ON_OVER and ON_DOWN are left out and fall back to ON.
    return StyleListBuilder (
               without (setStateColours(), {B::ON_OVER.getIdentifier(), B::ON_DOWN.getIdentifier()}))
        .set (B::NORMAL, transparentBlack)
        .set (B::ON, transparentBlack)
        .set (B::CORNERS, rounded (true, true, true, true))
        .build();
}

AttributeList ProductStyles::setOptionLabelStyle (WarpelId id, Defs::Band band, bool active) const
{
    // No hover or press colour in the on state: a chosen option stays as it is under the mouse.
    const auto colours = active ? onColourStates (getWarpelBandColour (id, band)) : dimStates();
    // onAlone does for the label what leaving out two keys does in setOptionBackStyle. Keep the
    // two in step, or the text and the background will react differently to the pointer.
    return StyleListBuilder (labelStateColours (colours, OnStates::onAlone))
        .set (LabelElement::FONT, font (7))
        .set (LabelElement::BORDERS, juce::BorderSize<float> (2.0f, 4.0f, 2.0f, 4.0f))
        .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::topLeft))
        .build();
}

AttributeList ProductStyles::smallSetOptionLabelStyle (WarpelId id, Defs::Band band, bool active) const
{
    // Starts from the finished full-size list and replaces the font, so colours, borders and
    // alignment follow any change made in setOptionLabelStyle.
    return StyleListBuilder (setOptionLabelStyle (id, band, active))
        .set (LabelElement::FONT, font (1))
        .build();
}
} // namespace wr
