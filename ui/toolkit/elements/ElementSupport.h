#pragma once

#include "ui/toolkit/style/Configurable.h"

#include <array>

namespace wr
{
/** Reads the insets of a "BORDERS" value as whole pixels (halves to even): x = left, y = top, width and
    height what the element keeps of its size. */
inline juce::Rectangle<int> innerArea (const juce::BorderSize<float>& borders, int width, int height) noexcept
{
    return {juce::roundToInt (borders.getLeft()), juce::roundToInt (borders.getTop()),
            juce::roundToInt ((float)width - (borders.getLeft() + borders.getRight())),
            juce::roundToInt ((float)height - (borders.getTop() + borders.getBottom()))};
}

/** The same insets in floats, nothing rounded. */
inline juce::Rectangle<float> innerAreaFloat (const juce::BorderSize<float>& borders, int width,
                                              int height) noexcept
{
    return {borders.getLeft(), borders.getTop(), (float)width - borders.getLeft() - borders.getRight(),
            (float)height - borders.getTop() - borders.getBottom()};
}

/** Adds `area` to `path` with the corners' radius (half the smaller side of `area` for the marker radius),
    rounding only the flagged corners. */
inline void addRoundedArea (juce::Path& path, juce::Rectangle<float> area, const Corners& corners)
{
    const auto r = corners.radiusFor (area.getWidth(), area.getHeight());
    path.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(), r, r,
                              corners.topLeft, corners.topRight, corners.bottomLeft, corners.bottomRight);
}

/** Rounds clips only when a radius (NaN included) and at least one corner are set. */
inline bool roundsAnything (const Corners& corners) noexcept
{
    return corners.radius != 0.0f &&
           (corners.topLeft || corners.topRight || corners.bottomRight || corners.bottomLeft);
}

/** Keeps only the corners a target names: 0 the top two, 1 the right two, 2 the bottom two, 3 the left two,
    4 none, any larger number all four. */
inline Corners keepTargetCorners (Corners corners, int target) noexcept
{
    if (target > 4)
        return corners;
    const bool keep[5][4] = {{true, true, false, false},
                             {false, true, true, false},
                             {false, false, true, true},
                             {true, false, false, true},
                             {false, false, false, false}};
    const auto& k = keep[juce::jmax (0, target)];
    corners.topLeft = corners.topLeft && k[0];
    corners.topRight = corners.topRight && k[1];
    corners.bottomRight = corners.bottomRight && k[2];
    corners.bottomLeft = corners.bottomLeft && k[3];
    return corners;
}

/** Seven keys of one kind, one per control state, registered in state order. Without a prefix they are named
    after the states ("NORMAL" … "DISABLED"); with one the NORMAL key carries the prefix alone ("A", "A_OVER"
   …) or, for `prefixedNormal`, the prefix too ("HANDLE_NORMAL", "HANDLE_OVER" …). */
template <AttributeType N> struct StateKeySet
{
    StateKeySet (StyleClass& owner, const juce::String& prefix, bool normalOptional,
                 bool prefixedNormal = false)
        : NORMAL (owner, name (prefix, "NORMAL", prefixedNormal), normalOptional),
          OVER (owner, name (prefix, "OVER", true), true), DOWN (owner, name (prefix, "DOWN", true), true),
          ON (owner, name (prefix, "ON", true), true), ON_OVER (owner, name (prefix, "ON_OVER", true), true),
          ON_DOWN (owner, name (prefix, "ON_DOWN", true), true),
          DISABLED (owner, name (prefix, "DISABLED", true), true)
    {
    }

    /** The keys in `ControlState` order, as the state look-up takes them. */
    std::array<const ConfigurableAttribute<N>*, 7> keys() const noexcept
    {
        return {&NORMAL, &OVER, &DOWN, &ON, &ON_OVER, &ON_DOWN, &DISABLED};
    }

    const ConfigurableAttribute<N> NORMAL, OVER, DOWN, ON, ON_OVER, ON_DOWN, DISABLED;

private:
    static juce::String name (const juce::String& prefix, const char* state, bool withState)
    {
        if (prefix.isEmpty())
            return state;
        return withState ? prefix + "_" + state : prefix;
    }
};

using StateColourKeys = StateKeySet<AttributeType::Colour>;
} // namespace wr
