#include "state/sync/AudioModificationDispatcher.h"

#include "state/sync/PeerAccessGate.h"
#include "state/sync/SimpleValue.h"
#include "state/sync/StateModelUpdateFactory.h"

namespace wr
{
namespace
{
    AudioModificationDispatcher::Data* audioDataOf (StateModelModifier& modifier)
    {
        return dynamic_cast<AudioModificationDispatcher::Data*> (modifier.getData());
    }
} // namespace

void AudioModificationDispatcher::Data::stateChanged (const StateUpdateContext& context, StateModel&)
{
    if (context.getKind() == StateUpdateContext::Kind::forced)
        m_inFlight = 0;
}

AudioModificationDispatcher::AudioModificationDispatcher (ZoneContext& zoneContext,
                                                          StateModelUpdateFactory* ownFactory)
    : m_zoneContext (&zoneContext), m_ownFactory (ownFactory)
{
}

void AudioModificationDispatcher::setPeerFactory (StateModelUpdateFactory* factory)
{
    if (factory != nullptr)
        factory->keepLatestValues();
    m_peerFactory.store (factory);
}

template <class Post>
bool AudioModificationDispatcher::admitAndPost (StateUpdateContext context, StateModelModifier& modifier,
                                                Post&& post)
{
    auto* data = audioDataOf (modifier);
    const auto kind = context.getKind();

    // Host automation wins: while counted changes of the subtree wait for acknowledgement, user edits of it
    // are dropped (the user side receives the audio side's value anyway).
    if (data != nullptr && data->m_inFlight > 0 && kind == StateUpdateContext::Kind::user)
        return false;

    if (kind != StateUpdateContext::Kind::audio && kind != StateUpdateContext::Kind::audioUnacknowledged)
        return true;

    PeerAccessGate* gate = m_peerGate;
    if (gate != nullptr && !gate->enter())
        return true;

    if (auto* peer = m_peerFactory.load(); peer != nullptr)
    {
        auto posted = context;
        if (kind == StateUpdateContext::Kind::audio && data != nullptr)
        {
            ++data->m_inFlight;
            posted = context.withDetail (StateUpdateContext::inFlightDetail);
        }
        post (*peer, posted);
    }

    if (gate != nullptr)
        gate->leave();
    return true;
}

void AudioModificationDispatcher::receiveModification (StateUpdateContext context,
                                                       StateModelModifier& modifier,
                                                       std::shared_ptr<StateModelModification> modification,
                                                       std::shared_ptr<StateModelModification>)
{
    const bool admitted = admitAndPost (context, modifier,
                                        [&] (StateModelUpdateFactory& peer, StateUpdateContext c)
                                        { peer.postModification (c, modification, m_ownFactory); });

    if (admitted)
        modification->apply (*modifier.getModel()->getDirectModifier(), context);
}

void AudioModificationDispatcher::receiveSimpleModification (StateUpdateContext context,
                                                             StateModelModifier& modifier,
                                                             const SimpleValue& value)
{
    StateModel& node = *modifier.getModel();
    const bool admitted =
        admitAndPost (context, modifier,
                      [&] (StateModelUpdateFactory& peer, StateUpdateContext c)
                      {
                          // Nothing waits for an acknowledgement of an uncounted change of a value (host
                          // automation, the copies it fans out to, what the audio side derives from it), so
                          // the user side needs only the latest: however many blocks of them come before the
                          // user side drains, they post no more updates than there are nodes. A counted
                          // change (detail 4) or a gesture's stays an update of its own.
                          if (c.getDetail() == StateUpdateContext::valueChangeDetail)
                              peer.postLatestValue (c, value, node.m_index, m_ownFactory);
                          else
                              peer.postSimpleModification (c, value, node.m_index, m_ownFactory);
                      });

    if (admitted)
        node.getDirectModifier()->setSimpleValue (value, context);
}

void AudioModificationDispatcher::receiveDisposal (StateUpdateContext context, StateModelModifier& modifier,
                                                   SimpleValue&& value)
{
    StateModel& node = *modifier.getModel();
    node.getDirectModifier()->setSimpleValue (value, context);

    const auto kind = context.getKind();
    if (kind != StateUpdateContext::Kind::audio && kind != StateUpdateContext::Kind::audioUnacknowledged)
        return;

    PeerAccessGate* gate = m_peerGate;
    if (gate != nullptr && !gate->enter())
        return; // no user side to take it: released here
    if (auto* peer = m_peerFactory.load(); peer != nullptr)
        peer->postSimpleModification (context, std::move (value), node.m_index, m_ownFactory);
    if (gate != nullptr)
        gate->leave();
}

void AudioModificationDispatcher::receiveInform (StateUpdateContext context, StateModelModifier& modifier)
{
    StateModel& node = *modifier.getModel();
    const auto kind = context.getKind();

    if (kind == StateUpdateContext::Kind::audio || kind == StateUpdateContext::Kind::audioUnacknowledged)
    {
        PeerAccessGate* gate = m_peerGate;
        if (gate == nullptr || gate->enter())
        {
            if (auto* peer = m_peerFactory.load(); peer != nullptr)
                peer->postInform (context, node.m_index, m_ownFactory);
            if (gate != nullptr)
                gate->leave();
        }
    }

    // The user side's acknowledgement. A load may have reset the counter while acknowledgements were still
    // on their way; those must not take it below 0, or later counted changes would no longer hold off user
    // edits.
    if (auto* data = audioDataOf (modifier); data != nullptr && kind == StateUpdateContext::Kind::user &&
                                             context.getDetail() == StateUpdateContext::acknowledgementDetail)
    {
        if (data->m_inFlight > 0)
            --data->m_inFlight;
    }

    node.getDirectModifier()->notify (context);
}
} // namespace wr
