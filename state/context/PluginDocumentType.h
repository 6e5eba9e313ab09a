#pragma once

#include "state/model/BoolState.h"
#include "state/sync/BlockLoadStateModel.h"

#include <memory>

namespace wr
{
class ActiveZoneDisposer;
class StateModel;

/** What the plug-in context needs to know of the document it builds twice (the audio copy and the user
    copy): how to make one, and where its disposer and its dirty flag are. Both copies come from the same
    `createDocument`, so they have the same nodes in the same order. */
class PluginDocumentType
{
public:
    virtual ~PluginDocumentType() = default;

    virtual std::unique_ptr<StateModel> createDocument() const = 0;

    /** The document's own disposer node (a transient member of its metadata). */
    virtual ActiveZoneDisposer& getDisposer (StateModel& document) const = 0;

    /** The document's dirty flag, or null when it has none. */
    virtual BlockLoadStateModel<BoolState>* getDirtyFlag (StateModel& document) const = 0;
};
} // namespace wr
