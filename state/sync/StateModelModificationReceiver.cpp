/*
 * The default path for a disposal: the value is moved into a local and reported as an ordinary
 * simple modification.
 */
#include "state/sync/StateModelModificationReceiver.h"

#include "state/sync/SimpleValue.h"

namespace wr
{
void StateModelModificationReceiver::receiveDisposal (StateUpdateContext context,
                                                      StateModelModifier& modifier, SimpleValue&& value)
{
    const SimpleValue held (std::move (value));
    receiveSimpleModification (context, modifier, held);
}
} // namespace wr
