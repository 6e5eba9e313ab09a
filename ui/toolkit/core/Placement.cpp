/*
 * Applies anchors to components and converts one kind of anchor into another. The place() methods
 * read the component's current bounds first and fill unset fields from them, so a single setBounds
 * call changes only what the anchor specifies. Conversions touch no component: they compute a new
 * anchor from the stored fields, and an unset operand makes the derived edge unset instead of
 * entering the arithmetic.
 */
#include "ui/toolkit/core/Placement.h"

namespace wr
{
void Bounds::place (juce::Component& component) const
{
    const auto b = component.getBounds();
    component.setBounds (orCurrent (m_x, b.getX()), orCurrent (m_y, b.getY()),
                         orCurrent (m_width, b.getWidth()), orCurrent (m_height, b.getHeight()));
}

// A plain position keeps the component where it is: its conversions leave the point unset and pass the size
// on.
TopLeft Position::toTopLeft (int) const
{
    return {keep, keep};
}
TopRight Position::toTopRight (int) const
{
    return {keep, keep};
}
TopLeftWidth Position::toTopLeftWidth (int width) const
{
    return {keep, keep, width};
}
TopRightWidth Position::toTopRightWidth (int width) const
{
    return {keep, keep, width};
}
// Placing the result resizes the component without moving its top-left corner.
Bounds Position::toBounds (int width, int height) const
{
    return {keep, keep, width, height};
}

void TopLeft::place (juce::Component& component) const
{
    const auto b = component.getBounds();
    component.setBounds (orCurrent (m_x, b.getX()), orCurrent (m_y, b.getY()), b.getWidth(), b.getHeight());
}

TopLeft TopLeft::toTopLeft (int) const
{
    return *this;
}
TopRight TopLeft::toTopRight (int width) const
{
    // The right edge is x + width: x 20 with width 100 gives 120. If either is unset the right
    // edge is unset too, while y is passed on regardless.
    return {add (m_x, width), m_y};
}
TopLeftWidth TopLeft::toTopLeftWidth (int width) const
{
    return {m_x, m_y, width};
}
TopRightWidth TopLeft::toTopRightWidth (int width) const
{
    return {add (m_x, width), m_y, width};
}
Bounds TopLeft::toBounds (int width, int height) const
{
    return {m_x, m_y, width, height};
}

void TopRight::place (juce::Component& component) const
{
    const auto b = component.getBounds();
    // An unset right falls back to the current right edge, so subtracting the width gives back the
    // current x. With right 300 and a current width of 80, x becomes 220.
    component.setBounds (orCurrent (m_right, b.getRight()) - b.getWidth(), orCurrent (m_y, b.getY()),
                         b.getWidth(), b.getHeight());
}

TopLeft TopRight::toTopLeft (int width) const
{
    return {sub (m_right, width), m_y};
}
TopRight TopRight::toTopRight (int) const
{
    return *this;
}
TopLeftWidth TopRight::toTopLeftWidth (int width) const
{
    return {sub (m_right, width), m_y, width};
}
TopRightWidth TopRight::toTopRightWidth (int width) const
{
    return {m_right, m_y, width};
}
Bounds TopRight::toBounds (int width, int height) const
{
    return {sub (m_right, width), m_y, width, height};
}

void TopLeftWidth::place (juce::Component& component) const
{
    const auto b = component.getBounds();
    component.setBounds (orCurrent (m_x, b.getX()), orCurrent (m_y, b.getY()),
                         orCurrent (m_width, b.getWidth()), b.getHeight());
}

TopLeft TopLeftWidth::toTopLeft() const
{
    return {m_x, m_y};
}
TopRight TopLeftWidth::toTopRight() const
{
    return {add (m_x, m_width), m_y};
}
TopLeftWidth TopLeftWidth::toTopLeftWidth() const
{
    return *this;
}
TopRightWidth TopLeftWidth::toTopRightWidth() const
{
    return {add (m_x, m_width), m_y, m_width};
}
Bounds TopLeftWidth::toBounds (int height) const
{
    return {m_x, m_y, m_width, height};
}

void TopRightWidth::place (juce::Component& component) const
{
    const auto b = component.getBounds();
    // Both fields are needed to derive x. With right 300 and an unset width, x stays as it is: the
    // current width is not used to align the right edge. The test also keeps the INT_MIN marker
    // out of the subtraction, which could overflow.
    component.setBounds (m_right == keep || m_width == keep ? b.getX() : m_right - m_width,
                         orCurrent (m_y, b.getY()), orCurrent (m_width, b.getWidth()), b.getHeight());
}

TopLeft TopRightWidth::toTopLeft() const
{
    return {sub (m_right, m_width), m_y};
}
TopRight TopRightWidth::toTopRight() const
{
    return {m_right, m_y};
}
TopLeftWidth TopRightWidth::toTopLeftWidth() const
{
    return {sub (m_right, m_width), m_y, m_width};
}
TopRightWidth TopRightWidth::toTopRightWidth() const
{
    return *this;
}
Bounds TopRightWidth::toBounds (int height) const
{
    return {sub (m_right, m_width), m_y, m_width, height};
}

void TopRightHeight::place (juce::Component& component) const
{
    const auto b = component.getBounds();
    // The anchor has no width of its own, so the component's is used: right 300 and width 80 put x
    // at 220.
    const int x = m_right == keep || b.getWidth() == keep ? b.getX() : m_right - b.getWidth();
    component.setBounds (x, orCurrent (m_top, b.getY()), b.getWidth(), orCurrent (m_height, b.getHeight()));
}

Bounds TopRightHeight::toBounds (int width) const
{
    return {sub (m_right, width), m_top, width, m_height};
}
} // namespace wr
