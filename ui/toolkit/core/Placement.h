#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <climits>

namespace wr
{
/** A layout anchor: sets a component's bounds. A coordinate held as INT_MIN keeps the component's current
    value. */
class Placement
{
public:
    static constexpr int keep = INT_MIN;

    virtual ~Placement() = default;
    virtual void place (juce::Component& component) const {}
};

/** Places a component at fixed bounds; an INT_MIN field keeps the component's current value. */
class Bounds : public Placement
{
public:
    Bounds (int x, int y, int width, int height) : m_x (x), m_y (y), m_width (width), m_height (height) {}
    explicit Bounds (juce::Rectangle<int> area) : Bounds (area.getX(), area.getY(), area.getWidth(), area.getHeight()) {}

    void place (juce::Component& component) const override;

    int getX() const noexcept { return m_x; }
    int getY() const noexcept { return m_y; }
    int getWidth() const noexcept { return m_width; }
    int getHeight() const noexcept { return m_height; }

private:
    int m_x, m_y, m_width, m_height;
};
} // namespace wr
