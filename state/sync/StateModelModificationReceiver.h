#pragma once

#include "state/model/StateUpdateContext.h"

#include <memory>

namespace wr
{
class SimpleValue;
class StateModelModifier;
class StateModelModification;
class ZoneContext;

/** What a recording modifier reports to: the dispatcher of its document side. */
class StateModelModificationReceiver
{
public:
    /** The inverse is empty when the modifier does not record undo. */
    virtual void receiveModification (StateUpdateContext context, StateModelModifier& modifier,
                                      std::shared_ptr<StateModelModification> modification,
                                      std::shared_ptr<StateModelModification> inverse) = 0;

    virtual void receiveSimpleModification (StateUpdateContext context, StateModelModifier& modifier,
                                            const SimpleValue& value) = 0;

    /** A disposal of the side's disposer node: like `receiveSimpleModification`, but the value's reference is
        handed over, so that a receiver that passes it on to the other side keeps no reference of its own
        (the other side must be the one to drop the last one). */
    virtual void receiveDisposal (StateUpdateContext context, StateModelModifier& modifier,
                                  SimpleValue&& value);

    /** The node is to notify its listeners. */
    virtual void receiveInform (StateUpdateContext context, StateModelModifier& modifier) = 0;

    virtual ZoneContext& getZoneContext() = 0;

    virtual ~StateModelModificationReceiver() = default;
};
} // namespace wr
