/*
 * Answers two separate questions about a window: whether a click would reach a component, and
 * whether a component may hold the keyboard focus. The first walks the component tree from the
 * front as a hit test; the second walks it in paint order, looking for areas marked by
 * `keepKeysWithin`.
 */
#include "ui/toolkit/controls/InSight.h"

#include "ui/toolkit/menus/PopupCloseClickAbsorber.h"

namespace wr
{
namespace
{
    /** What a click at `position` reaches in `c`, as `juce::Component::getComponentAt` answers, but looking
        through popup absorbers. */
    const juce::Component* reachedAt (juce::Component& c, juce::Point<int> position)
    {
        if (!c.isVisible() || !c.getLocalBounds().contains (position) ||
            dynamic_cast<const PopupCloseClickAbsorber*> (&c) != nullptr ||
            !c.hitTest (position.x, position.y))
            return nullptr;
        // Later children are painted on top, so the search runs backwards and the first hit is the
        // frontmost. If no child takes the point, `c` itself does.
        for (int i = c.getNumChildComponents(); --i >= 0;)
            if (auto* child = c.getChildComponent (i))
                if (const auto* found = reachedAt (*child, child->getLocalPoint (&c, position)))
                    return found;
        return &c;
    }

    const juce::Identifier keepsKeysProperty{"wrKeepsKeys"};

    /** The area that keeps the keys among `c` and what it shows, the last in paint order; else `found`. */
    const juce::Component* lastKeeper (const juce::Component& c, const juce::Component* found)
    {
        // A hidden branch is skipped whole, so an area keeps its mark while hidden but has no
        // effect until it shows again.
        if (!c.isVisible())
            return found;
        if (c.getProperties().contains (keepsKeysProperty))
            found = &c;
        // Each later match replaces the earlier one: of two marked siblings the second wins, and a
        // marked child wins over its marked parent.
        for (int i = 0; i < c.getNumChildComponents(); ++i)
            if (const auto* child = c.getChildComponent (i))
                found = lastKeeper (*child, found);
        return found;
    }
} // namespace

bool isInSight (const juce::Component& component)
{
    if (!component.isShowing())
        return false;
    auto* top = component.getTopLevelComponent();
    const auto* reached =
        reachedAt (*top, top->getLocalPoint (&component, component.getLocalBounds().getCentre()));
    // A hit on a child counts as reaching the component. When nothing was hit, `reached` is null
    // and both tests are false.
    return reached == &component || component.isParentOf (reached);
}

void keepKeysWithin (juce::Component& area)
{
    area.getProperties().set (keepsKeysProperty, true);
}

bool mayHoldKeys (const juce::Component& component)
{
    const auto* keeper = lastKeeper (*component.getTopLevelComponent(), nullptr);
    return keeper == nullptr || keeper == &component || keeper->isParentOf (&component);
}

void rememberAsKeyHolder (juce::Component& holder)
{
    auto* peer = holder.getPeer();
    if (peer == nullptr || !holder.hasKeyboardFocus (false) || peer->getLastFocusedSubcomponent() == &holder)
        return;
    // Focus callbacks run during the loss and may delete or hide the holder, perhaps along with
    // its window. The peer is used again only if the holder still exists and shows.
    const juce::Component::SafePointer<juce::Component> alive (&holder);
    peer->handleFocusLoss();
    if (alive != nullptr && alive->isShowing())
        peer->handleFocusGain();
}
} // namespace wr
