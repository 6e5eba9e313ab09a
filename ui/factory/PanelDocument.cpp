/*
 * Follows a carrier's base context to the document in its load handles, giving null when the
 * context or the document is absent; the requiring variant builds on that lookup.
 */
#include "ui/factory/PanelDocument.h"

#include "state/context/BaseContext.h"
#include "state/context/PluginStateDocumentType.h"
#include "ui/toolkit/core/UicCarrier.h"

namespace wr
{
PluginState* findUserDocument (const UicCarrier& carrier)
{
    auto* base = carrier.getBaseContext();
    auto* document = base != nullptr ? base->getLoadHandles().m_document : nullptr;
    return document != nullptr ? &PluginStateDocumentType::documentOf (*document) : nullptr;
}

PluginState& requireUserDocument (const UicCarrier& carrier)
{
    auto* document = findUserDocument (carrier);
    // Having a document is the caller's precondition, and the assertion checks it in debug builds
    // only.
    jassert (document != nullptr);
    return *document;
}
} // namespace wr
