#pragma once

#include "ui/toolkit/core/Placement.h"
#include "ui/toolkit/core/UicCarrier.h"

namespace wr
{
/** The component base of the editor: a component with the UI context carrier. A component owns its children:
    its destructor removes and deletes them, the last child first. */
class QvComponent : public juce::Component, public UicCarrier
{
public:
    explicit QvComponent (const UicCarrier& carrier) : UicCarrier (carrier) {}
    explicit QvComponent (const UicCarrier* carrier)
        : UicCarrier (carrier != nullptr ? *carrier : UicCarrier())
    {
    }
    ~QvComponent() override;

    /** Lets the placement place this component, shows it and adds it on top of `parent`'s children. */
    virtual void addTo (juce::Component* parent, const Placement& placement);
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
