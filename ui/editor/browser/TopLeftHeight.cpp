/*
 * Applies a partly set position and height to a component, with each unset field falling back to
 * the component's present bounds.
 */
#include "ui/editor/browser/TopLeftHeight.h"

namespace wr
{
void TopLeftHeight::place (juce::Component& component) const
{
    const auto b = component.getBounds();
    component.setBounds (orCurrent (m_x, b.getX()), orCurrent (m_y, b.getY()), b.getWidth(),
                         orCurrent (m_height, b.getHeight()));
}

Bounds TopLeftHeight::toBounds (int width) const
{
    return {m_x, m_y, width, m_height};
}
} // namespace wr
