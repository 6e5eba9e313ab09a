#pragma once

#include "ui/toolkit/core/QvComponent.h"
#include "ui/toolkit/style/Configurable.h"
#include "ui/toolkit/style/StylesCache.h"

#include <optional>

namespace wr
{
/** The styled component of the toolkit: a component with a `Configurable` part. It applies styles handed to
   it as wrappers, may report a preferred size, and places itself through a `Placement`. Subclasses call
    `setStyle` at the end of their constructors. */
class ConfigurableElement : public QvComponent, public Configurable
{
public:
    explicit ConfigurableElement (const UicCarrier* carrier);
    explicit ConfigurableElement (const UicCarrier& carrier) : ConfigurableElement (&carrier) {}
    ~ConfigurableElement() override;

    /** Replaces the lists by the wrapper's set. An empty set changes nothing; the kind index stays when it is
        still valid, else it returns to 0. */
    virtual void setStyle (const StyleWrapper& style);

    /** Merges the wrapper's lists over the current ones, kind by kind; kinds the set lacks stay unchanged. */
    virtual void addStyle (const StyleWrapper& style);

    /** The preferred size; none by default. */
    virtual std::optional<juce::Point<int>> getDefaultSize() const { return std::nullopt; }

protected:
    /** Applies the preferred size (when there is one) at the current position, then places, shows and adds.
     */
    void addTo (juce::Component& parent, const Placement& placement) override;

    /** The set the wrapper names in this element's UI context (the empty set without a context). */
    const AttributeListSet& evaluate (const StyleWrapper& style) const;
};
} // namespace wr
