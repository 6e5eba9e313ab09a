#pragma once

#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"

namespace wr::test
{
// Readers of one value of a style list, with a fall-back no style gives (red, no pairs, square, no flags), so
// that a missing entry shows as a mismatch.

inline juce::uint32 argb (const AttributeList& list, const ColourKey& key)
{
    return list.get (key, juce::Colours::red).getARGB();
}

inline SvgColours svg (const AttributeList& list, const SvgColoursKey& key)
{
    return list.get (key, {});
}

inline Corners corners (const AttributeList& list)
{
    return list.get (BackgroundElement::CORNERS, {});
}

inline int justification (const AttributeList& list)
{
    return list.get (LabelElement::JUSTIFICATION, juce::Justification (0)).getFlags();
}
} // namespace wr::test
