/*
 * Puts components into a parent and takes them out again. addOwned releases the pointer and goes
 * through addHeld, which has the child placed, shown and then added; deletion takes each child
 * back through removeOwned.
 */
#include "ui/toolkit/core/QvComponent.h"

namespace wr
{
void deleteChildrenLastFirst (juce::Component& component)
{
    // Each child is taken back from its parent and deleted as that goes out of scope.
    while (component.getNumChildComponents() > 0)
        removeOwned (component, *component.getChildComponent (component.getNumChildComponents() - 1));
}

void fitSizeToChildren (juce::Component& component)
{
    // Starting from 0, children wholly left of or above the origin add nothing; right edges of 80
    // and 120 give width 120.
    int width = 0, height = 0;
    for (auto* child : component.getChildren())
    {
        width = std::max (width, child->getRight());
        height = std::max (height, child->getBottom());
    }
    component.setBounds (component.getX(), component.getY(), width, height);
}

QvComponent::~QvComponent()
{
    // juce::Component's destructor only detaches children, so they are deleted here, while the
    // attachments still exist.
    deleteChildrenLastFirst (*this);
    m_attachments.clear();
}

void QvComponent::addTo (juce::Component& parent, const Placement& placement)
{
    placement.place (*this);
    setVisible (true);
    parent.addChildComponent (this, -1);
}

void addHeld (juce::Component& parent, juce::Component& child, const Placement& placement)
{
    // Goes through the virtual addTo, so a subclass's override runs.
    if (auto* component = dynamic_cast<QvComponent*> (&child))
        component->addTo (parent, placement);
    else
    {
        placement.place (child);
        child.setVisible (true);
        parent.addChildComponent (&child, -1);
    }
}

juce::Component& addOwned (juce::Component& parent, std::unique_ptr<juce::Component> child,
                           const Placement& placement)
{
    jassert (child != nullptr);
    // From here on `parent` owns the child: it deletes its children with itself.
    auto& added = *child.release();
    addHeld (parent, added, placement);
    return added;
}

void Container::paint (juce::Graphics& g)
{
    g.fillAll (findColour (0, false));
}

void Container::colourChanged()
{
    // paint() reads the colour, so a change needs a new paint.
    repaint();
}
} // namespace wr
