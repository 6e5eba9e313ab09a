#pragma once

#include "state/context/PluginDocumentType.h"

namespace wr
{
class PluginState;

/** The plug-in's own document, `PluginState`, as the document type of the plug-in context: each side gets a
    new default document; its disposer and dirty flag are the metadata's "disposer" and "pluginStateDirty". */
class PluginStateDocumentType : public PluginDocumentType
{
public:
    std::unique_ptr<StateModel> createDocument() const override;
    ActiveZoneDisposer& getDisposer (StateModel& document) const override;
    BlockLoadStateModel<BoolState>* getDirtyFlag (StateModel& document) const override;

    /** The one instance every context can share (the type holds no state). */
    static const PluginStateDocumentType& get();

    /** The document a context built with this type holds. */
    static PluginState& documentOf (StateModel& document);
};
} // namespace wr
