#pragma once

#include "runtime/fifo/Recycler.h"
#include "runtime/tasks/TargetedTaskFactory.h"
#include "state/model/StateModelModification.h"
#include "state/model/StateModel.h"
#include "state/sync/SimpleValue.h"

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

/** Posts the four kinds of state update into the queue of one document side (the destination). */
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

    void postModification (StateUpdateContext context, std::shared_ptr<StateModelModification> modification,
                           LinkableTaskFactory* origin);
    void postSimpleModification (StateUpdateContext context, const SimpleValue& value, int node,
                                 LinkableTaskFactory* origin);
    /** The same, moving the value into the update: the poster keeps no reference of a shared object. */
    void postSimpleModification (StateUpdateContext context, SimpleValue&& value, int node,
                                 LinkableTaskFactory* origin);
    void postInform (StateUpdateContext context, int node, LinkableTaskFactory* origin);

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

    /** The text nodes of the table, found once per table and shared by every root update made for it. */
    std::shared_ptr<const TextNodes> textNodesOf (const std::vector<StateModel*>& nodes);

    std::shared_ptr<const TextNodes> m_textNodes;
    const std::vector<StateModel*>* m_textNodesTable = nullptr;
    StateModel* const* m_textNodesStorage = nullptr;
    size_t m_textNodesTableSize = 0;

    Recycler<StateModelInform> m_informs;
    Recycler<StateModelModificationUpdate> m_modifications;
    Recycler<StateModelSimpleModificationUpdate> m_simpleModifications;
    Recycler<StateModelRootUpdate> m_rootUpdates;
};
} // namespace wr
