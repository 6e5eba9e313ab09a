#pragma once

#include "runtime/fifo/Recycler.h"
#include "runtime/tasks/TargetedTaskFactory.h"
#include "state/model/StateModelModification.h"
#include "state/model/StateModel.h"
#include "state/sync/SimpleValue.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace wr
{
class Disposer;
template <class T> class SimpleStateModel;

/** One document side as the destination of state updates. Owned by the side's context. */
struct StateModelUpdateFactoryContext
{
    using RevisionBlockFunction =
        std::function<bool (int destinationRevision, int updateRevision, int nodeNumber)>;

    StateModelUpdateFactoryContext (StateModel* root, const std::vector<StateModel*>* nodes, int revision,
                                    Disposer* disposer)
        : m_root (root), m_nodes (nodes), m_revision (revision), m_disposer (disposer)
    {
    }

    StateModel* getNode (int number) const { return (*m_nodes)[static_cast<size_t> (number)]; }

    StateModel* m_root = nullptr;
    /** Every node by its number (the side's tree target provider's table). */
    const std::vector<StateModel*>* m_nodes = nullptr;
    /** Advanced by root updates only. */
    int m_revision = 0;
    Disposer* m_disposer = nullptr;
    /** Decides whether a simple update made against another revision is dropped; installed by root updates.
     */
    RevisionBlockFunction m_revisionBlock;
};

/** Posts the four kinds of state update into the queue of one document side (the destination).

    The audio side's uncounted changes (host automation, the copies it fans out to) can outrun the user
    side by any number of blocks: the message thread takes its queue only every so often, and not at all
    while it is held up or while a host renders faster than real time. Such a change is posted as the
    node's latest value (postLatestValue): while an update of the node that will read it has not started,
    the value only replaces what it will apply, so that the updates waiting for the destination never
    outnumber its nodes and the pool never runs dry on the audio thread. Any other update posted here may
    touch the node (a plain simple modification of it, or any update of another kind), so a latest value
    posted after one gets an update of its own behind it; an older update of the node still waiting then
    applies the newer value early, and the one behind applies it again after the other update: the
    destination ends with what the source ended with.
*/
class StateModelUpdateFactory : public TargetedTaskFactory<StateModelUpdateFactoryContext>
{
public:
    using Context = StateModelUpdateFactoryContext;
    using TargetedTaskBase = TargetedTaskFactory<StateModelUpdateFactoryContext>::TargetedTask;
    using UpdateFunction =
        std::function<void (StateUpdateContext, StateModel& source, StateModel& destinationRoot)>;
    using RevisionBlockFunction = Context::RevisionBlockFunction;

    /** The text nodes of a destination and room for their values. */
    struct ReplacedTexts;
    /** The latest value posted for one destination node, and the updates that will apply it. */
    struct LatestValue;
    using TextNodes = std::vector<SimpleStateModel<juce::String>*>;

    /** Common part of the updates: resetting hands every shared reference to the destination's disposer. */
    class Update : public RecycableTaskFactory::RecyclableTask<TargetedTaskBase>
    {
    protected:
        /** Released shared objects go to the destination side's disposer. */
        void disposeShared (std::shared_ptr<void> object);

        /** Made against another revision of the destination and not flagged to apply across documents. */
        bool isStale (int stamp, StateUpdateContext context) const;

        /** Updates are pooled: given back, never deleted. */
        ~Update() override = default;
    };

    class StateModelInform : public Update
    {
    public:
        void executeOn (Context& destination) override;
        void reset() override;

        int m_node = 0;
        StateUpdateContext m_context{};
        int m_revision = 0;

    protected:
        ~StateModelInform() override = default;
    };

    class StateModelModificationUpdate : public Update
    {
    public:
        void executeOn (Context& destination) override;
        void reset() override;

        StateUpdateContext m_context{};
        std::shared_ptr<StateModelModification> m_modification;
        int m_revision = 0;
        /** Holds a destination text's value as it was before the modification, so that the buffer it
            replaces goes back through the disposer with the modification instead of being freed where the
            update runs. Made where the update is posted, for destinations that hand objects back. */
        std::shared_ptr<ReplacedTexts> m_replacedText;

    protected:
        ~StateModelModificationUpdate() override = default;
    };

    class StateModelSimpleModificationUpdate : public Update
    {
    public:
        void executeOn (Context& destination) override;
        void reset() override;

        StateUpdateContext m_context{};
        SimpleValue m_value;
        int m_node = 0;
        int m_revision = 0;
        /** Set for an update of a latest value: it applies what the node's latest value is when it starts,
            context and revision included. */
        LatestValue* m_latest = nullptr;
        bool m_started = false;

    protected:
        ~StateModelSimpleModificationUpdate() override = default;
    };

    class StateModelRootUpdate : public Update
    {
    public:
        const void* getTypeKey() const override { return &getStaticTypeKey(); }
        static const TaskTypeKey& getStaticTypeKey();
        void executeOn (Context& destination) override;
        void reset() override;

        StateUpdateContext m_context{};
        UpdateFunction m_updateFunction;
        RevisionBlockFunction m_revisionBlock;
        std::shared_ptr<StateModel> m_source;
        int m_revisionNumber = 0;
        /** Holds the destination's texts as they were before the update, so that the buffers it replaces
            go back through the disposer with the source instead of being freed where the update runs.
            Made where the update is posted. */
        std::shared_ptr<ReplacedTexts> m_replacedTexts;

    protected:
        ~StateModelRootUpdate() override = default;
    };

    explicit StateModelUpdateFactory (Context& context);
    ~StateModelUpdateFactory() override;

    using TargetedTaskFactory<StateModelUpdateFactoryContext>::post;

    /** Stamps and enqueues an update other than a simple modification (the post calls for those enqueue
        them themselves); a latest value posted after it no longer goes to an update posted before it. */
    void post (LinkableTask* task, LinkableTaskFactory* origin) override;

    /** Makes room for the latest value of every node the destination has numbered so far (message thread,
        before the other side posts here; once: later calls keep the room there is, and nodes numbered later
        have their latest values posted as plain simple modifications). */
    void keepLatestValues();

    void postModification (StateUpdateContext context, std::shared_ptr<StateModelModification> modification,
                           LinkableTaskFactory* origin);
    void postSimpleModification (StateUpdateContext context, const SimpleValue& value, int node,
                                 LinkableTaskFactory* origin);
    /** The same, moving the value into the update: the poster keeps no reference of a shared object. */
    void postSimpleModification (StateUpdateContext context, SimpleValue&& value, int node,
                                 LinkableTaskFactory* origin);
    void postInform (StateUpdateContext context, int node, LinkableTaskFactory* origin);

    /** A simple modification of which the destination needs only the latest value (with its context):
        one that nothing on the other side waits for (no acknowledgement is counted for it). While an update
        of the node posted since the last other update here, against the same revision, has not started,
        the value goes into it instead of into an update of its own. A shared value, or a node without room
        (keepLatestValues), is posted as a plain simple modification. Posted by one thread at a time: the
        thread that changes the posting side's copy. */
    void postLatestValue (StateUpdateContext context, const SimpleValue& value, int node,
                          LinkableTaskFactory* origin);

    /** Replaces the destination document (and, through the link, the other side's) with the source's
        values. An empty update function copies the whole tree. */
    void postRootUpdate (StateUpdateContext context, std::shared_ptr<StateModel> source,
                         UpdateFunction updateFunction = {}, RevisionBlockFunction revisionBlock = {});

    /** Takes a root update from the pool and fills it (the caller posts it). */
    StateModelRootUpdate* obtainRootUpdate (StateUpdateContext context, std::shared_ptr<StateModel> source,
                                            int revision, UpdateFunction updateFunction,
                                            RevisionBlockFunction revisionBlock);

    /** What the root-update pipe calls with a root update that ran at the linked factory. */
    void forwardRootUpdate (StateModelRootUpdate& update, LinkableTaskFactory* origin);

    Context& getContext() const { return *m_target; }

    /** The update function of a plain root update: the destination root assigns the source. */
    static void copyWholeTree (StateUpdateContext context, StateModel& source, StateModel& destinationRoot);

    static constexpr int informReserve = 32;
    static constexpr int modificationReserve = 32;
    static constexpr int simpleModificationReserve = 5912;
    static constexpr int rootReserve = 32;

private:
    int stampOf (LinkableTaskFactory* origin) const;

    /** The node's latest value, or null when it has no room. */
    LatestValue* latestValueOf (int node) const noexcept;

    /** Fills a simple modification from the pool; a plain one counts against the node's latest value. */
    StateModelSimpleModificationUpdate* obtainSimpleModification (StateUpdateContext context, int node,
                                                                  LinkableTaskFactory* origin);

    /** The text nodes of the table, found once per table and shared by every root update made for it. */
    std::shared_ptr<const TextNodes> textNodesOf (const std::vector<StateModel*>& nodes);

    std::shared_ptr<const TextNodes> m_textNodes;
    const std::vector<StateModel*>* m_textNodesTable = nullptr;
    StateModel* const* m_textNodesStorage = nullptr;
    size_t m_textNodesTableSize = 0;

    std::unique_ptr<LatestValue[]> m_latestValues;
    size_t m_numLatestValues = 0;
    /** Updates posted here other than simple modifications; any thread. */
    std::atomic<std::uint32_t> m_otherUpdates{0};

    Recycler<StateModelInform> m_informs;
    Recycler<StateModelModificationUpdate> m_modifications;
    Recycler<StateModelSimpleModificationUpdate> m_simpleModifications;
    Recycler<StateModelRootUpdate> m_rootUpdates;
};
} // namespace wr
