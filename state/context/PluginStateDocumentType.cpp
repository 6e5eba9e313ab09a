/*
 * Creates PluginState documents and reaches the disposer and dirty flag in their metadata, casting
 * the general StateModel back first.
 */
#include "state/context/PluginStateDocumentType.h"

#include "state/document/PluginState.h"

namespace wr
{
std::unique_ptr<StateModel> PluginStateDocumentType::createDocument() const
{
    return std::make_unique<PluginState>();
}

ActiveZoneDisposer& PluginStateDocumentType::getDisposer (StateModel& document) const
{
    return documentOf (document).metaData.disposer;
}

BlockLoadStateModel<BoolState>* PluginStateDocumentType::getDirtyFlag (StateModel& document) const
{
    // Never null for this type, although the interface allows it.
    return &documentOf (document).metaData.pluginStateDirty;
}

const PluginStateDocumentType& PluginStateDocumentType::get()
{
    static const PluginStateDocumentType instance;
    return instance;
}

PluginState& PluginStateDocumentType::documentOf (StateModel& document)
{
    // Checked in debug builds only; callers must pass a PluginState.
    jassert (dynamic_cast<PluginState*> (&document) != nullptr);
    return static_cast<PluginState&> (document);
}
} // namespace wr
