/*
 * Builds the attribute lists that give the band-split controls their fonts, colours and corners.
 * Apart from the menu arrow, which hands on a shared list, every style is a StyleListBuilder chain
 * that sets values under key constants and returns the built list. Colours come from the shared
 * `m_colours` and from `getWarpelBandColour`, except for the spectrum's fixed greys.
 */
#include "ui/styles/ProductStyles.h"
#include "ui/styles/StyleListBuilder.h"
#include "ui/styles/StyleShorthands.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/controls/CompositeControl.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/style/StyleValueHelpers.h"

namespace wr
{
namespace
{
    using B = BackgroundElement;
    // Both references are bound during static initialisation and only read in the methods below.
    const auto& labelKeys = styles::labelStates();
    const auto& svgKeys = styles::svgStates();

    /** The handle icon's second colour (index 1); its first colour stays the icon's own. */
    SvgColours handleColour (juce::Colour colour)
    {
        return SvgColours{{1, colour}};
    }
} // namespace

// `Colours` sets up `faintTransform` with alpha 0x0d, so the slope gets the band's colour at
// 13/255, about 5 % opacity.
AttributeList ProductStyles::bandsplitSlopeStyle (WarpelId id, Defs::Band band) const
{
    return StyleListBuilder()
        .set (BandsplitSlopeKeys::SLOPE, m_colours->faintTransform (getWarpelBandColour (id, band)))
        .build();
}

AttributeList ProductStyles::bandsplitSpectrumStyle() const
{
    // Fixed greys, the same in both schemes.
    return StyleListBuilder()
        .set (SpectrumViewKeys::COLOUR, juce::Colour (0xff232323u))
        .set (SpectrumViewKeys::STROKE, juce::Colour (0xffaaaaaau))
        .build();
}

// Only the active underline depends on the module and band; the other values are the same for
// every band.
AttributeList ProductStyles::bandsplitBandStyle (WarpelId id, Defs::Band band) const
{
    using K = BandsplitBandKeys;
    const auto& c = *m_colours;
    return StyleListBuilder()
        .set (K::FONT, font (1))
        .set (K::INDENT, 8)
        .set (K::TEXT, c.captionText)
        .set (K::TEXT_ACTIVE, c.tabTextActive)
        .set (K::HOVER, c.bandHover)
        .set (K::UNDERLINE, c.black)
        .set (K::UNDERLINE_ACTIVE, getWarpelBandColour (id, band))
        .build();
}

AttributeList ProductStyles::bandsplitHandleStyle() const
{
    using R = ReactiveControl;
    const auto& c = *m_colours;
    // No fill is set here for the idle or pressed state, only for hovering.
    return StyleListBuilder()
        .set (R::OUTLINE, c.text)
        .set (R::OUTLINE_OVER, c.textOver)
        .set (R::OUTLINE_DOWN, c.textDown)
        .set (R::FILL_OVER, c.fillOver)
        .build();
}

// Uses the same three text colours as the outline in `bandsplitHandleStyle`, so icon and outline
// change together; alter both to keep them matched.
AttributeList ProductStyles::bandsplitHandleSvgStyle() const
{
    const auto& c = *m_colours;
    return StyleListBuilder()
        .set (svgKeys.NORMAL, handleColour (c.text))
        .set (svgKeys.OVER, handleColour (c.textOver))
        .set (svgKeys.DOWN, handleColour (c.textDown))
        .build();
}

AttributeList ProductStyles::bandsplitValueBoxBackStyle() const
{
    return StyleListBuilder()
        .set (B::NORMAL, m_colours->background)
        .set (B::CORNERS, styles::roundedCorners (3.0f))
        .build();
}

AttributeList ProductStyles::bandsplitValueBoxLabelStyle() const
{
    return StyleListBuilder()
        .set (LabelElement::FONT, font (1))
        .set (labelKeys.NORMAL, m_colours->text)
        .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::centred))
        .build();
}

AttributeList ProductStyles::bandsplitMenuBackStyle() const
{
    // Idle and on alike; the toggle family's hover and press colours otherwise.
    return StyleListBuilder (toggleBackgroundStates())
        .set (B::NORMAL, m_colours->buttonBack)
        .set (B::ON, m_colours->buttonBack)
        .set (B::CORNERS, styles::roundedCorners (3.0f))
        .build();
}

AttributeList ProductStyles::bandsplitMenuLabelStyle() const
{
    const auto& c = *m_colours;
    // On and pressed share `textDown`. The menu's back looks the same idle and on, so the label's
    // colour is what tells these two states apart.
    return StyleListBuilder()
        .set (LabelElement::FONT, font (7))
        .set (labelKeys.NORMAL, c.text)
        .set (labelKeys.OVER, c.textOver)
        .set (labelKeys.DOWN, c.textDown)
        .set (labelKeys.ON, c.textDown)
        .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::centredLeft))
        .build();
}

AttributeList ProductStyles::bandsplitMenuArrowSvgStyle() const
{
    return svgStates();
}
} // namespace wr
