#include "ui/toolkit/core/QvComponent.h"

namespace wr
{
void Bounds::place (juce::Component& component) const
{
    auto bounds = component.getBounds();
    component.setBounds (m_x == keep ? bounds.getX() : m_x, m_y == keep ? bounds.getY() : m_y,
                         m_width == keep ? bounds.getWidth() : m_width, m_height == keep ? bounds.getHeight() : m_height);
}

void deleteChildrenLastFirst (juce::Component& component)
{
    while (component.getNumChildComponents() > 0)
    {
        const int last = component.getNumChildComponents() - 1;
        auto* child = component.getChildComponent (last);
        component.removeChildComponent (last);
        delete child;
    }
}

QvComponent::~QvComponent()
{
    deleteChildrenLastFirst (*this);
}

void QvComponent::addTo (juce::Component* parent, const Placement& placement)
{
    placement.place (*this);
    setVisible (true);
    if (parent != nullptr)
        parent->addChildComponent (this, -1);
}

void Container::paint (juce::Graphics& g)
{
    g.fillAll (findColour (0, false));
}

void Container::colourChanged()
{
    repaint();
}
} // namespace wr
