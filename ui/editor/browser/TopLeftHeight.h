#pragma once

#include "ui/toolkit/core/Placement.h"

namespace wr
{
/** The top-left corner with a height: the component keeps its width. Any field may be unset (INT_MIN), which
    keeps the component's current value for it. */
class TopLeftHeight : public PositionHeight
{
public:
    TopLeftHeight (int x, int y, int height) : m_x (x), m_y (y), m_height (height) {}

    void place (juce::Component& component) const override;
    int getHeight() const override { return m_height; }
    Bounds toBounds (int width) const override;

private:
    int m_x, m_y, m_height;
};
} // namespace wr
