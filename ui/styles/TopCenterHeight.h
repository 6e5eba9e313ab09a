#pragma once

#include "ui/toolkit/core/Placement.h"

namespace wr
{
/** Places a component with its horizontal centre at `centreX`, its top at `top`, with `height`, keeping its
    width: labels centred under points of an axis. Unset fields keep the component's current value. */
class TopCenterHeight : public PositionHeight
{
public:
    TopCenterHeight (int centreX, int top, int height) : m_centreX (centreX), m_top (top), m_height (height)
    {
    }

    /** An unset height keeps the component's current height (not its width). */
    void place (juce::Component& component) const override;
    int getHeight() const override { return m_height; }
    Bounds toBounds (int width) const override;

private:
    int m_centreX, m_top, m_height;
};
} // namespace wr
