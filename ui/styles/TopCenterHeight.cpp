/*
 * Turns a centre x, a top and a height into bounds, taking the width from the component or the
 * caller.
 */
#include "ui/styles/TopCenterHeight.h"

namespace wr
{
void TopCenterHeight::place (juce::Component& component) const
{
    const auto b = component.getBounds();
    // The halving is in whole numbers: centre 100 with width 51 gives x = 100 - 25 = 75.
    const int x = m_centreX == keep ? b.getX() : m_centreX - b.getWidth() / 2;
    component.setBounds (x, orCurrent (m_top, b.getY()), b.getWidth(), orCurrent (m_height, b.getHeight()));
}

Bounds TopCenterHeight::toBounds (int width) const
{
    return {sub (m_centreX, width / 2), m_top, width, m_height};
}
} // namespace wr
