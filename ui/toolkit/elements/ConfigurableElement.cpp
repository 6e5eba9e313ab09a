/*
 * Turns style wrappers into attribute lists through the UI context's styles cache, then replaces
 * or merges the element's own lists with them.
 */
#include "ui/toolkit/elements/ConfigurableElement.h"

#include "ui/toolkit/core/UiContext.h"

namespace wr
{
ConfigurableElement::ConfigurableElement (const UicCarrier* carrier) : QvComponent (carrier) {}

ConfigurableElement::~ConfigurableElement() = default;

void ConfigurableElement::addTo (juce::Component& parent, const Placement& placement)
{
    // Only the size changes here, the position stays; without a preferred size the bounds are left
    // as they are.
    if (auto size = getDefaultSize())
        setBounds (getX(), getY(), size->x, size->y);
    QvComponent::addTo (parent, placement);
}

const AttributeListSet& ConfigurableElement::evaluate (const StyleWrapper& style) const
{
    auto* context = getUiContext();
    if (context == nullptr || style.isEmpty())
        return StyleWrapper::emptySet();
    return style (context->getStylesCache());
}

void ConfigurableElement::setStyle (const StyleWrapper& style)
{
    assignLists (evaluate (style));
}

void ConfigurableElement::addStyle (const StyleWrapper& style)
{
    mergeLists (evaluate (style));
}
} // namespace wr
