#pragma once

#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"

namespace wr::styles
{
/** The radius on all four corners (`Corners::halfOfSmallerSide` for fully rounded). */
inline Corners roundedCorners (float radius)
{
    return {radius, true, true, true, true};
}

/** An icon colour: the one pair (colour index 0, colour). */
inline SvgColours singleSvg (juce::Colour colour)
{
    return SvgColours{{0, colour}};
}

inline const StateColourKeys& labelStates()
{
    return LabelElement::COLOURS;
}
inline const StateKeySet<AttributeType::SvgColours>& svgStates()
{
    return SvgElement::COLOURS;
}
} // namespace wr::styles
