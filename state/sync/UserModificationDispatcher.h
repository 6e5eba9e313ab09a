#pragma once

#include "state/sync/StateModelModificationLog.h"
#include "state/sync/StateModelModificationReceiver.h"

#include <functional>
#include <memory>

namespace wr
{
class StateModelUpdateFactory;
template <class S> class BlockLoadStateModel;
class BoolState;

/** The user side's dispatcher: records changes of a wave in its undo log, applies every change, posts user
    edits to the audio side, acknowledges counted audio-side changes and marks the document dirty. */
class UserModificationDispatcher : public StateModelModificationReceiver
{
public:
    /** Shared by every recording modifier of one modification subtree of the user copy. */
    class Data : public StateModelModifier::Data,
                 public StateModelModificationLogCarrier,
                 public AbstractBroadcaster<StateModelModificationLogListener>::Listener,
                 public AbstractBroadcaster<StateModelListener>::Listener
    {
    public:
        explicit Data (UserModificationDispatcher* dispatcher) : m_dispatcher (dispatcher) {}
        ~Data() override;

        StateModelModificationLog* getLog() const override { return m_log.get(); }

        /** Called by the environment that creates the subtree's log. */
        void setLog (std::unique_ptr<StateModelModificationLog> log);

        /** Log listener: undo, redo and anything else the log performed on its own reach the audio side. */
        void modificationPerformed (StateUpdateContext context, StateModelModifier& target,
                                    const std::shared_ptr<StateModelModification>& modification,
                                    bool isUndo) override;

        /** Root listener: a forced notification (a load) empties the log. */
        void stateChanged (const StateUpdateContext& context, StateModel& node) override;

        UserModificationDispatcher* m_dispatcher = nullptr;
        std::unique_ptr<StateModelModificationLog> m_log;
        int m_suppress = 0;
    };

    UserModificationDispatcher (ZoneContext& zoneContext, BlockLoadStateModel<BoolState>* dirtyFlag,
                                StateModelUpdateFactory* ownFactory);
    ~UserModificationDispatcher() override = default;

    void receiveModification (StateUpdateContext context, StateModelModifier& modifier,
                              std::shared_ptr<StateModelModification> modification,
                              std::shared_ptr<StateModelModification> inverse) override;
    void receiveSimpleModification (StateUpdateContext context, StateModelModifier& modifier,
                                    const SimpleValue& value) override;
    void receiveInform (StateUpdateContext context, StateModelModifier& modifier) override;
    ZoneContext& getZoneContext() override { return *m_zoneContext; }

    void markDirty (StateModelModifier& modifier, StateUpdateContext context);

    /** Called after every change this dispatcher applied or saw its log perform (an edit, an undo or redo, a
        value taken from the audio side), whether or not it marks the document dirty: for one who must
        know at once that the document may differ, not only when it next looks. Message thread; set while no
        change is applied. */
    void setChangeWatcher (std::function<void()> watcher) { m_changeWatcher = std::move (watcher); }

    /** The audio side's main update factory; null while the sides are not linked (nothing is posted). */
    void setPeerFactory (StateModelUpdateFactory* factory) { m_peerFactory = factory; }
    StateModelUpdateFactory* getPeerFactory() const { return m_peerFactory; }
    StateModelUpdateFactory* getOwnFactory() const { return m_ownFactory; }

private:
    void acknowledgeIfCounted (StateUpdateContext context, StateModelModifier& modifier);
    void changeApplied() const;

    ZoneContext* m_zoneContext = nullptr;
    BlockLoadStateModel<BoolState>* m_dirtyFlag = nullptr;
    StateModelUpdateFactory* m_peerFactory = nullptr;
    StateModelUpdateFactory* m_ownFactory = nullptr;
    std::function<void()> m_changeWatcher;
};
} // namespace wr
