#pragma once

#include "ui/toolkit/core/Attachments.h"
#include "ui/toolkit/core/Placement.h"
#include "ui/toolkit/core/UicCarrier.h"

#include <memory>

namespace wr
{
class QvComponent;

/** Hands `child` to `parent`, a component that deletes its children with itself (every `QvComponent`, the
    editor): lets the placement place it, shows it and adds it on top of `parent`'s children. A toolkit
    component sizes or builds itself on the way (its `addTo`). Returns the child, which `parent` now owns. */
juce::Component& addOwned (juce::Component& parent, std::unique_ptr<juce::Component> child,
                           const Placement& placement);

/** Places, shows and adds `child` like `addOwned`, but the caller keeps it: a child held by a member of
    `parent` that goes before `parent` deletes its children. */
void addHeld (juce::Component& parent, juce::Component& child, const Placement& placement);

template <class T> T& addOwned (juce::Component& parent, std::unique_ptr<T> child, const Placement& placement)
{
    auto& added = *child;
    addOwned (parent, std::unique_ptr<juce::Component> (std::move (child)), placement);
    return added;
}

/** Hands `child` to `parent` (a component that deletes its children) as JUCE's `addChildComponent` adds it:
    at `zOrder`, its visibility unchanged. Returns the child. */
template <class T> T& addOwnedChild (juce::Component& parent, std::unique_ptr<T> child, int zOrder = -1)
{
    auto& added = *child;
    parent.addChildComponent (child.release(), zOrder); // `parent` deletes its children
    return added;
}

/** `addOwnedChild`, shown. */
template <class T>
T& addOwnedAndMakeVisible (juce::Component& parent, std::unique_ptr<T> child, int zOrder = -1)
{
    child->setVisible (true);
    return addOwnedChild (parent, std::move (child), zOrder);
}

/** Takes `child` back from `parent`, which owns it: removes it (when it is still a child) and hands it to the
    caller. */
template <class T> std::unique_ptr<T> removeOwned (juce::Component& parent, T& child)
{
    parent.removeChildComponent (&child);
    return std::unique_ptr<T> (&child);
}

/** The component base of the editor: a component with the UI context carrier. A component owns its children:
    they are handed to it as `std::unique_ptr` (`addOwned`), and its destructor removes and deletes them, the
    last child first, and then the attachments that serve it (`getAttachments`). */
class QvComponent : public juce::Component, public UicCarrier
{
public:
    explicit QvComponent (const UicCarrier& carrier) : UicCarrier (carrier) {}
    explicit QvComponent (const UicCarrier* carrier)
        : UicCarrier (carrier != nullptr ? *carrier : UicCarrier())
    {
    }
    ~QvComponent() override;

    /** `wr::addOwned` with this component as the parent. */
    template <class T> T& addOwned (std::unique_ptr<T> child, const Placement& placement = Placement())
    {
        return wr::addOwned (*this, std::move (child), placement);
    }
    /** `wr::addOwned` (which the member above would hide in members of subclasses). */
    template <class T>
    static T& addOwned (juce::Component& parent, std::unique_ptr<T> child, const Placement& placement)
    {
        return wr::addOwned (parent, std::move (child), placement);
    }

    /** What serves this component and goes with it, after its children (paddings, state adapters). */
    Attachments& getAttachments() noexcept { return m_attachments; }

protected:
    /** Lets the placement place this component, shows it and adds it on top of `parent`'s children, which
        owns it from then on (reached through `addOwned` only). */
    virtual void addTo (juce::Component& parent, const Placement& placement);

    friend void addHeld (juce::Component&, juce::Component&, const Placement&);

private:
    Attachments m_attachments;
};

/** Deletes every child of `component`, the last one first; each is removed (parent and child notified) before
    it is destroyed. */
void deleteChildrenLastFirst (juce::Component& component);

/** Sizes `component` to reach the right and bottom edges of its children (at least 0 × 0), keeping its
    position. */
void fitSizeToChildren (juce::Component& component);

/** A plain container that fills itself with its own colour 0 (not inherited). */
class Container : public QvComponent
{
public:
    using QvComponent::QvComponent;

    void paint (juce::Graphics& g) override;
    void colourChanged() override;
};
} // namespace wr
