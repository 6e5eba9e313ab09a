#pragma once

#include "ui/toolkit/style/Configurable.h"

namespace wr
{
/** The merged style class of an element class whose parent is the root "Base": built once from the class's
    own record on first use and kept until exit. */
template <class Element> const StyleClass& mergedOverBase()
{
    static const StyleClass merged (Element::getStyleClassId(), Configurable::getStyleClassId());
    return merged;
}

/** Reads the insets of a "BORDERS" value as whole pixels (halves to even): x = left, y = top, width and
    height what the element keeps of its size. */
inline juce::Rectangle<int> innerArea (const juce::BorderSize<float>& borders, int width, int height) noexcept
{
    return {juce::roundToInt (borders.getLeft()), juce::roundToInt (borders.getTop()),
            juce::roundToInt ((float) width - (borders.getLeft() + borders.getRight())),
            juce::roundToInt ((float) height - (borders.getTop() + borders.getBottom()))};
}
} // namespace wr
