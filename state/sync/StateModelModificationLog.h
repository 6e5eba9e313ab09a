#pragma once

#include "state/model/StateModel.h"
#include "state/model/StateModelModification.h"
#include "state/sync/ModificationLog.h"

namespace wr
{
/** The log of the state framework: the undo and redo history of one wave of the user-side document. */
using StateModelModificationLog =
    TargetedModificationLog<StateModelModifier, StateUpdateContext, StateModelModification>;
using StateModelModificationLogListener =
    AbstractModificationLogListener<StateModelModifier, StateUpdateContext, StateModelModification>;
using StateModelTargetProviderBase =
    ModificationTargetProvider<StateModelModifier, StateUpdateContext, StateModelModification>;

/** Found through a node's current modifier's data: the log of the node's subtree, or null. */
class StateModelModificationLogCarrier
{
public:
    virtual ~StateModelModificationLogCarrier() = default;
    virtual StateModelModificationLog* getLog() const = 0;

    /** The log of the subtree that holds the node, or null when it has none. */
    static StateModelModificationLog* findLog (StateModel& node)
    {
        if (auto* carrier = dynamic_cast<StateModelModificationLogCarrier*> (node.getModifier()->getData()))
            return carrier->getLog();
        return nullptr;
    }
};
} // namespace wr
