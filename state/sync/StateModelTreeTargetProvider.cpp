/*
 * Numbers nodes by appending them to a table in visiting order, then resolves a modification's
 * target number through that table.
 */
#include "state/sync/StateModelTreeTargetProvider.h"

namespace wr
{
StateModelModifier& StateModelTreeTargetProvider::getTarget (const StateModelModification& modification)
{
    return *getNode (modification.m_target)->getDirectModifier();
}

StateUpdateContext StateModelTreeTargetProvider::getContext (StateModelModifier& target)
{
    return StateUpdateContext::make (target.getModel()->m_defaultKind, 0);
}

void StateModelTreeTargetProvider::apply (StateModel& node, const juce::String&, const Context& context)
{
    if (context.getMode() != 0)
        return;
    // Read before the push, so the number equals the node's slot: the first gets 0.
    node.m_index = static_cast<int> (m_nodes.size());
    m_nodes.push_back (&node);
}
} // namespace wr
