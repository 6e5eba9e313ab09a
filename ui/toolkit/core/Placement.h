#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <climits>

namespace wr
{
/** A layout anchor: sets a component's bounds. Any coordinate may be unset (INT_MIN); applying the placement
    then keeps the component's current value for it. */
class Placement
{
public:
    static constexpr int keep = INT_MIN;

    virtual ~Placement() = default;
    virtual void place (juce::Component& component) const {}

    /** a + b, unset when either is. */
    static constexpr int add (int a, int b) noexcept { return a == keep || b == keep ? keep : a + b; }
    /** a - b, unset when either is. */
    static constexpr int sub (int a, int b) noexcept { return a == keep || b == keep ? keep : a - b; }
    /** `value`, or `current` when unset. */
    static constexpr int orCurrent (int value, int current) noexcept
    {
        return value == keep ? current : value;
    }
};

/** Places a component at fixed bounds; an unset field keeps the component's current value. */
class Bounds : public Placement
{
public:
    Bounds (int x, int y, int width, int height) : m_x (x), m_y (y), m_width (width), m_height (height) {}
    explicit Bounds (juce::Rectangle<int> area)
        : Bounds (area.getX(), area.getY(), area.getWidth(), area.getHeight())
    {
    }

    void place (juce::Component& component) const override;

    int getX() const noexcept { return m_x; }
    int getY() const noexcept { return m_y; }
    int getWidth() const noexcept { return m_width; }
    int getHeight() const noexcept { return m_height; }

private:
    int m_x, m_y, m_width, m_height;
};

class TopLeft;
class TopRight;
class TopLeftWidth;
class TopRightWidth;

/** An anchor point without a size. A plain position keeps the component where it is; its conversions leave
   the point unset and carry the given size. */
class Position : public Placement
{
public:
    virtual TopLeft toTopLeft (int width) const;
    virtual TopRight toTopRight (int width) const;
    virtual TopLeftWidth toTopLeftWidth (int width) const;
    virtual TopRightWidth toTopRightWidth (int width) const;
    virtual Bounds toBounds (int width, int height) const;
};

/** The top-left corner. */
class TopLeft : public Position
{
public:
    TopLeft (int x, int y) : m_x (x), m_y (y) {}

    void place (juce::Component& component) const override;
    TopLeft toTopLeft (int width) const override;
    TopRight toTopRight (int width) const override;
    TopLeftWidth toTopLeftWidth (int width) const override;
    TopRightWidth toTopRightWidth (int width) const override;
    Bounds toBounds (int width, int height) const override;

    int getX() const noexcept { return m_x; }
    int getY() const noexcept { return m_y; }

private:
    int m_x, m_y;
};

/** The top-right corner: the component's current width is placed against `right`. */
class TopRight : public Position
{
public:
    TopRight (int right, int y) : m_right (right), m_y (y) {}

    void place (juce::Component& component) const override;
    TopLeft toTopLeft (int width) const override;
    TopRight toTopRight (int width) const override;
    TopLeftWidth toTopLeftWidth (int width) const override;
    TopRightWidth toTopRightWidth (int width) const override;
    Bounds toBounds (int width, int height) const override;

    int getRight() const noexcept { return m_right; }
    int getY() const noexcept { return m_y; }

private:
    int m_right, m_y;
};

/** An anchor point with a width. */
class PositionWidth : public Placement
{
public:
    virtual int getWidth() const = 0;
    virtual TopLeft toTopLeft() const = 0;
    virtual TopRight toTopRight() const = 0;
    virtual TopLeftWidth toTopLeftWidth() const = 0;
    virtual TopRightWidth toTopRightWidth() const = 0;
    virtual Bounds toBounds (int height) const = 0;
};

class TopLeftWidth : public PositionWidth
{
public:
    TopLeftWidth (int x, int y, int width) : m_x (x), m_y (y), m_width (width) {}

    void place (juce::Component& component) const override;
    int getWidth() const override { return m_width; }
    TopLeft toTopLeft() const override;
    TopRight toTopRight() const override;
    TopLeftWidth toTopLeftWidth() const override;
    TopRightWidth toTopRightWidth() const override;
    Bounds toBounds (int height) const override;

    int getX() const noexcept { return m_x; }
    int getY() const noexcept { return m_y; }

private:
    int m_x, m_y, m_width;
};

/** The top-right corner with a width. An unset right or width keeps the component's x (and width). */
class TopRightWidth : public PositionWidth
{
public:
    TopRightWidth (int right, int y, int width) : m_right (right), m_y (y), m_width (width) {}

    void place (juce::Component& component) const override;
    int getWidth() const override { return m_width; }
    TopLeft toTopLeft() const override;
    TopRight toTopRight() const override;
    TopLeftWidth toTopLeftWidth() const override;
    TopRightWidth toTopRightWidth() const override;
    Bounds toBounds (int height) const override;

    int getRight() const noexcept { return m_right; }
    int getY() const noexcept { return m_y; }

private:
    int m_right, m_y, m_width;
};

/** An anchor point with a height. */
class PositionHeight : public Placement
{
public:
    virtual int getHeight() const = 0;

    /** The bounds this anchor gives a component of `width`. */
    virtual Bounds toBounds (int width) const = 0;
};

/** The top-right corner with a height: the component keeps its width, its right edge lands on `right`. */
class TopRightHeight : public PositionHeight
{
public:
    TopRightHeight (int right, int top, int height) : m_right (right), m_top (top), m_height (height) {}

    /** An unset height keeps the component's current height, like every other unset field. */
    void place (juce::Component& component) const override;
    int getHeight() const override { return m_height; }
    Bounds toBounds (int width) const override;

private:
    int m_right, m_top, m_height;
};
} // namespace wr
