#include "state/sync/StateModelModificationReceiver.h"

#include "state/sync/SimpleValue.h"

void StateModelModificationReceiver::receiveDisposal (StateUpdateContext context, StateModelModifier& modifier,
                                                      SimpleValue&& value)
{
    const SimpleValue held (std::move (value));
    receiveSimpleModification (context, modifier, held);
}
