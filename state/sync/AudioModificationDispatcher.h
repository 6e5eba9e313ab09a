#pragma once

#include "state/model/StateModel.h"
#include "state/sync/StateModelModificationReceiver.h"

#include <atomic>
#include <memory>

namespace wr
{
class PeerAccessGate;
class StateModelUpdateFactory;

/** The audio side's dispatcher: applies every change of the audio copy, posts the audio side's own changes
    to the user side and lets counted audio-side changes win over user edits that cross them. */
class AudioModificationDispatcher : public StateModelModificationReceiver
{
public:
    /** Shared by every recording modifier of one modification subtree of the audio copy. */
    class Data : public StateModelModifier::Data, public AbstractBroadcaster<StateModelListener>::Listener
    {
    public:
        explicit Data (StateModel* root) : m_root (root) {}
        ~Data() override = default;

        /** A forced notification of the subtree's root (a load) resets the counter. */
        void stateChanged (const StateUpdateContext& context, StateModel& node) override;

        /** Counted audio-side changes of the subtree not yet acknowledged; never below 0. */
        int m_inFlight = 0;
        StateModel* m_root = nullptr;
    };

    AudioModificationDispatcher (ZoneContext& zoneContext, StateModelUpdateFactory* ownFactory);
    ~AudioModificationDispatcher() override = default;

    void receiveModification (StateUpdateContext context, StateModelModifier& modifier,
                              std::shared_ptr<StateModelModification> modification,
                              std::shared_ptr<StateModelModification> inverse) override;
    void receiveSimpleModification (StateUpdateContext context, StateModelModifier& modifier,
                                    const SimpleValue& value) override;
    /** Applies the disposal locally (the audio copy frees nothing) and moves the reference into the update
        for the user side, so that the last reference is never dropped here. */
    void receiveDisposal (StateUpdateContext context, StateModelModifier& modifier,
                          SimpleValue&& value) override;
    void receiveInform (StateUpdateContext context, StateModelModifier& modifier) override;
    ZoneContext& getZoneContext() override { return *m_zoneContext; }

    /** The user side's main update factory; null while the sides are not linked. Set and cleared on the
        message thread; read by whichever thread changes the audio copy. The factory gets room for the latest
        value of each node, where the audio side's uncounted changes wait for the user side. */
    void setPeerFactory (StateModelUpdateFactory* factory);
    StateModelUpdateFactory* getPeerFactory() const { return m_peerFactory.load(); }
    StateModelUpdateFactory* getOwnFactory() const { return m_ownFactory; }

    /** The gate the user side closes before it releases the peer factory (may be null: no guard). */
    void setPeerGate (PeerAccessGate* gate) { m_peerGate = gate; }

private:
    /** Step 1 and 2 of both change paths: false when the change is dropped. */
    template <class Post>
    bool admitAndPost (StateUpdateContext context, StateModelModifier& modifier, Post&& post);

    ZoneContext* m_zoneContext = nullptr;
    std::atomic<StateModelUpdateFactory*> m_peerFactory{nullptr};
    StateModelUpdateFactory* m_ownFactory = nullptr;
    PeerAccessGate* m_peerGate = nullptr;
};
} // namespace wr
