/*
 * Carries a change reported by a recording modifier to its node: through the subtree's
 * modification log if its Data holds one, otherwise straight through the direct modifier. Changes
 * of kind user are also posted to the peer factory, and afterwards the dirty flag may be set and
 * the watcher runs. What the log performs by itself, such as an undo, arrives through
 * modificationPerformed and takes the same closing steps there. The counter m_suppress keeps the
 * two routes apart, so that a change is not posted twice.
 */
#include "state/sync/UserModificationDispatcher.h"

#include "state/model/BoolState.h"
#include "state/sync/BlockLoadStateModel.h"
#include "state/sync/SimpleValue.h"
#include "state/sync/StateModelUpdateFactory.h"

namespace wr
{
namespace
{
    StateModel& nodeOf (StateModelModifier& modifier)
    {
        return *modifier.getModel();
    }

    // Null when the modifier has no data or data of another type; callers then apply the change
    // without a log.
    UserModificationDispatcher::Data* userDataOf (StateModelModifier& modifier)
    {
        return dynamic_cast<UserModificationDispatcher::Data*> (modifier.getData());
    }
} // namespace

UserModificationDispatcher::Data::~Data()
{
    // The log goes first, then the two listener bases detach themselves.
    m_log.reset();
}

// Replaces and destroys a former log. With null the subtree has no log, and later changes are
// applied directly without undo steps.
void UserModificationDispatcher::Data::setLog (std::unique_ptr<StateModelModificationLog> log)
{
    m_log = std::move (log);
    if (m_log != nullptr)
        m_log->addListener (this);
}

void UserModificationDispatcher::Data::modificationPerformed (
    StateUpdateContext context, StateModelModifier& target,
    const std::shared_ptr<StateModelModification>& modification, bool)
{
    if (m_suppress > 0)
    {
        // The dispatcher performed this change itself and posts it itself.
        --m_suppress;
        return;
    }

    if (auto* peer = m_dispatcher->m_peerFactory;
        peer != nullptr && context.getKind() == StateUpdateContext::Kind::user)
        peer->postModification (context, modification, m_dispatcher->m_ownFactory);

    m_dispatcher->markDirty (target, context);
    m_dispatcher->changeApplied();
}

// Steps recorded before a forced change no longer fit the new state, so they are dropped; other
// kinds leave the log as it is.
void UserModificationDispatcher::Data::stateChanged (const StateUpdateContext& context, StateModel&)
{
    if (context.getKind() == StateUpdateContext::Kind::forced && m_log != nullptr)
        m_log->clear();
}

UserModificationDispatcher::UserModificationDispatcher (ZoneContext& zoneContext,
                                                        BlockLoadStateModel<BoolState>* dirtyFlag,
                                                        StateModelUpdateFactory* ownFactory)
    : m_zoneContext (&zoneContext), m_dirtyFlag (dirtyFlag), m_ownFactory (ownFactory)
{
}

void UserModificationDispatcher::acknowledgeIfCounted (StateUpdateContext context,
                                                       StateModelModifier& modifier)
{
    // The mask drops the flag bits and keeps detail and kind: 0x010402 matches as 0x0402, whereas
    // 0x0403 does not.
    if (m_peerFactory == nullptr || (context.getValue() & 0xffffu) != 0x0402)
        return;

    StateModel& node = nodeOf (modifier);
    m_peerFactory->postInform (
        StateUpdateContext::make (node.m_defaultKind, StateUpdateContext::acknowledgementDetail),
        node.m_index, m_ownFactory);
}

void UserModificationDispatcher::receiveModification (StateUpdateContext context,
                                                      StateModelModifier& modifier,
                                                      std::shared_ptr<StateModelModification> modification,
                                                      std::shared_ptr<StateModelModification> inverse)
{
    acknowledgeIfCounted (context, modifier);

    // Keep a reference for posting: the log may drop the step (limit reached) before we post.
    auto posted = modification;
    auto* data = userDataOf (modifier);
    if (data != nullptr && data->m_log != nullptr)
    {
        // Raised before perform, because the log reports the step back to modificationPerformed,
        // which would otherwise post and mark it a second time.
        ++data->m_suppress;
        data->m_log->perform (context, std::move (modification), std::move (inverse));
    }
    else
    {
        // The direct modifier changes the node itself; a recording modifier would send the change
        // back to this dispatcher.
        modification->apply (*nodeOf (modifier).getDirectModifier(), context);
    }

    if (m_peerFactory != nullptr && context.getKind() == StateUpdateContext::Kind::user)
        m_peerFactory->postModification (context, posted, m_ownFactory);

    markDirty (modifier, context);
    changeApplied();
}

void UserModificationDispatcher::receiveSimpleModification (StateUpdateContext context,
                                                            StateModelModifier& modifier,
                                                            const SimpleValue& value)
{
    StateModel& node = nodeOf (modifier);

    if (m_peerFactory != nullptr)
    {
        acknowledgeIfCounted (context, modifier);
        if (context.getKind() == StateUpdateContext::Kind::user)
            m_peerFactory->postSimpleModification (context, value, node.m_index, m_ownFactory);
    }

    auto* data = userDataOf (modifier);
    if (data != nullptr && data->m_log != nullptr)
    {
        auto modification = modifier.createModification (value);
        // The inverse is built from the node's present value, so it must exist before perform
        // overwrites that value.
        auto inverse = modifier.createInverseModification();
        ++data->m_suppress;
        data->m_log->perform (context, std::move (modification), std::move (inverse));
    }
    else
    {
        node.getDirectModifier()->setSimpleValue (value, context);
    }

    markDirty (modifier, context);
    changeApplied();
}

// Passes on a notification that carries no new value, so nothing is logged, marked dirty or
// reported to the watcher.
void UserModificationDispatcher::receiveInform (StateUpdateContext context, StateModelModifier& modifier)
{
    StateModel& node = nodeOf (modifier);
    if (m_peerFactory != nullptr && context.getKind() == StateUpdateContext::Kind::user)
        m_peerFactory->postInform (context, node.m_index, m_ownFactory);

    node.getDirectModifier()->notify (context);
}

void UserModificationDispatcher::changeApplied() const
{
    if (m_changeWatcher)
        m_changeWatcher();
}

void UserModificationDispatcher::markDirty (StateModelModifier& modifier, StateUpdateContext context)
{
    // A flag that is already true ends the call here, so a run of edits posts the flag once until
    // something resets it. Forced changes and those flagged not-dirtying, such as a swapped
    // transfer object, leave it alone.
    if (m_dirtyFlag == nullptr || m_dirtyFlag->m_value || !modifier.marksDirty() ||
        context.getKind() == StateUpdateContext::Kind::forced ||
        context.hasFlag (StateUpdateContext::notDirtyingFlag))
        return;

    const auto flagContext = StateUpdateContext::make (m_dirtyFlag->m_defaultKind, 0);
    m_dirtyFlag->getBlockLoadModifier().setValue (true, flagContext);

    if (m_peerFactory != nullptr)
        m_peerFactory->postSimpleModification (flagContext, SimpleValue::fromInt (1), m_dirtyFlag->m_index,
                                               m_ownFactory);
}
} // namespace wr
