#include "state/sync/StateModelUpdateFactory.h"

#include "state/model/SimpleStateModel.h"
#include "state/sync/ActiveZoneDisposer.h"
#include "state/sync/SequencedValue.h"
#include "state/sync/ZoneContext.h"

namespace wr
{
/** Shared by the one poster of latest values and the destination's thread: the value, its context and its
    revision are written and read as one (`SequencedValue`), so that the poster never waits and the
    destination never reads half a value. */
struct StateModelUpdateFactory::LatestValue
{
    /** Poster. */
    void write (const SimpleValue& value, StateUpdateContext context, int revision) noexcept
    {
        m_value.write (value, context, revision);
    }

    /** Destination's thread, once the update has taken itself off m_waiting. */
    void read (SimpleValue& value, StateUpdateContext& context, int& revision) const noexcept
    {
        m_value.read (value, context, revision);
    }

    SequencedValue m_value;
    /** Updates of the node posted and not yet started (or dropped). They run in the order posted, so while
        any waits, the last one posted does. */
    std::atomic<std::int32_t> m_waiting{0};
    /** Plain simple modifications of the node posted so far; any thread. */
    std::atomic<std::uint32_t> m_plainUpdates{0};

    // The poster's own: what the node's last update was posted after.
    bool m_posted = false;
    std::uint32_t m_postedAfterPlain = 0;
    std::uint32_t m_postedAfterOther = 0;
};

struct StateModelUpdateFactory::ReplacedTexts
{
    explicit ReplacedTexts (std::shared_ptr<const TextNodes> nodes) : m_nodes (std::move (nodes))
    {
        m_values.resize (m_nodes->size());
    }

    explicit ReplacedTexts (SimpleStateModel<juce::String>& node)
        : m_nodes (std::make_shared<const TextNodes> (TextNodes{&node})), m_values (1)
    {
    }

    /** Takes a reference to every text's buffer: no allocation, the slots are there already. */
    void keep()
    {
        for (size_t i = 0; i < m_nodes->size(); ++i)
            m_values[i] = (*m_nodes)[i]->m_value;
    }

    std::shared_ptr<const TextNodes> m_nodes;
    std::vector<juce::String> m_values;
};

void StateModelUpdateFactory::Update::disposeShared (std::shared_ptr<void> object)
{
    if (object == nullptr)
        return;
    if (this->m_target != nullptr && this->m_target->m_disposer != nullptr)
        this->m_target->m_disposer->dispose (object);
    // Whatever the disposer did not take is dropped here.
}

namespace
{
    /** Whether a side's disposer sends what it is given to the other side rather than dropping it. */
    bool handsObjectsBack (const StateModelUpdateFactoryContext& side)
    {
        auto* disposer = dynamic_cast<ActiveZoneDisposer*> (side.m_disposer);
        return disposer != nullptr && disposer->isEnabled();
    }
} // namespace

bool StateModelUpdateFactory::Update::isStale (int stamp, StateUpdateContext context) const
{
    return stamp != this->m_target->m_revision &&
           !context.hasFlag (StateUpdateContext::applyAcrossDocumentsFlag);
}

// --- inform

void StateModelUpdateFactory::StateModelInform::executeOn (Context& destination)
{
    if (isStale (m_revision, m_context))
        return;
    destination.getNode (m_node)->getModifier()->notify (m_context);
}

void StateModelUpdateFactory::StateModelInform::reset() {}

// --- modification

void StateModelUpdateFactory::StateModelModificationUpdate::executeOn (Context& destination)
{
    if (m_modification == nullptr)
        return;
    if (isStale (m_revision, m_context))
        return;
    if (m_replacedText != nullptr)
        m_replacedText->keep();
    destination.getNode (m_modification->m_target)
        ->getModifier()
        ->performModification (m_modification, m_context);
}

void StateModelUpdateFactory::StateModelModificationUpdate::reset()
{
    disposeShared (std::move (m_modification));
    m_modification.reset();
    disposeShared (std::move (m_replacedText));
    m_replacedText.reset();
}

// --- simple modification

void StateModelUpdateFactory::StateModelSimpleModificationUpdate::executeOn (Context& destination)
{
    if (m_latest != nullptr)
    {
        // Off the count first: a value the poster writes from here on gets an update of its own, and one it
        // wrote before is read below.
        m_started = true;
        m_latest->m_waiting.fetch_sub (1, std::memory_order_seq_cst);
        m_latest->read (m_value, m_context, m_revision);
    }
    if (isStale (m_revision, m_context))
    {
        if (!destination.m_revisionBlock)
            return;
        if (destination.m_revisionBlock (destination.m_revision, m_revision, m_node))
            return;
    }
    destination.getNode (m_node)->getModifier()->setSimpleValue (m_value, m_context);
}

void StateModelUpdateFactory::StateModelSimpleModificationUpdate::reset()
{
    // A dropped update of a latest value no longer waits: the next value gets an update of its own.
    if (m_latest != nullptr && !m_started)
        m_latest->m_waiting.fetch_sub (1, std::memory_order_seq_cst);
    m_latest = nullptr;
    m_started = false;
    if (m_value.holds (SimpleValue::shared))
        disposeShared (m_value.takeShared());
    m_value.clear();
}

// --- root update

const TaskTypeKey& StateModelUpdateFactory::StateModelRootUpdate::getStaticTypeKey()
{
    static const TaskTypeKey key ("StateModelRootUpdate");
    return key;
}

void StateModelUpdateFactory::StateModelRootUpdate::executeOn (Context& destination)
{
    if (m_revisionNumber < destination.m_revision)
        return;
    destination.m_revision = m_revisionNumber;
    destination.m_revisionBlock = m_revisionBlock;
    if (m_source != nullptr && destination.m_root != nullptr)
    {
        if (m_replacedTexts != nullptr)
            m_replacedTexts->keep();
        if (m_updateFunction)
            m_updateFunction (m_context, *m_source, *destination.m_root);
        else
            copyWholeTree (m_context, *m_source, *destination.m_root);
    }
}

void StateModelUpdateFactory::StateModelRootUpdate::reset()
{
    disposeShared (std::move (m_source));
    m_source.reset();
    disposeShared (std::move (m_replacedTexts));
    m_replacedTexts.reset();
    m_updateFunction = nullptr;
    m_revisionBlock = nullptr;
}

// --- factory

StateModelUpdateFactory::StateModelUpdateFactory (Context& context)
    : TargetedTaskFactory<StateModelUpdateFactoryContext> (&context), m_informs (informReserve),
      m_modifications (modificationReserve), m_simpleModifications (simpleModificationReserve),
      m_rootUpdates (rootReserve)
{
    StateModelRootUpdate::getStaticTypeKey();
    addPipe (std::make_unique<LinkableTaskFactory::Pipe<StateModelRootUpdate, StateModelUpdateFactory>> (
        *this, &StateModelUpdateFactory::forwardRootUpdate));
}

StateModelUpdateFactory::~StateModelUpdateFactory() = default;

void StateModelUpdateFactory::copyWholeTree (StateUpdateContext context, StateModel& source,
                                             StateModel& destinationRoot)
{
    destinationRoot.getDirectModifier()->assign (source, context);
}

int StateModelUpdateFactory::stampOf (LinkableTaskFactory* origin) const
{
    if (auto* poster = dynamic_cast<StateModelUpdateFactory*> (origin))
        return poster->getContext().m_revision;
    return getContext().m_revision;
}

void StateModelUpdateFactory::postModification (StateUpdateContext context,
                                                std::shared_ptr<StateModelModification> modification,
                                                LinkableTaskFactory* origin)
{
    auto* update = m_modifications.obtain();
    update->m_context = context;
    update->m_revision = stampOf (origin);
    // The destination may hold the last reference to the text it replaces. Where it hands objects back
    // (the audio side), that reference is kept and handed back too; elsewhere it is dropped in place, and
    // no room is made for it, since the audio side posts here and must not allocate.
    if (handsObjectsBack (getContext()) && getContext().m_nodes != nullptr && modification != nullptr)
        if (auto* text =
                dynamic_cast<SimpleStateModel<juce::String>*> (getContext().getNode (modification->m_target)))
            update->m_replacedText = std::make_shared<ReplacedTexts> (*text);
    update->m_modification = std::move (modification);
    post (update, origin);
}

void StateModelUpdateFactory::post (LinkableTask* task, LinkableTaskFactory* origin)
{
    // Counted before the update enters the queue: a latest value that sees the old count goes to an update
    // ahead of this one.
    m_otherUpdates.fetch_add (1, std::memory_order_relaxed);
    TargetedTaskFactory<StateModelUpdateFactoryContext>::post (task, origin);
}

void StateModelUpdateFactory::keepLatestValues()
{
    if (m_latestValues != nullptr || getContext().m_nodes == nullptr || getContext().m_nodes->empty())
        return;
    m_numLatestValues = getContext().m_nodes->size();
    m_latestValues = std::make_unique<LatestValue[]> (m_numLatestValues);
}

StateModelUpdateFactory::LatestValue* StateModelUpdateFactory::latestValueOf (int node) const noexcept
{
    if (node < 0 || static_cast<size_t> (node) >= m_numLatestValues)
        return nullptr;
    return &m_latestValues[static_cast<size_t> (node)];
}

StateModelUpdateFactory::StateModelSimpleModificationUpdate*
StateModelUpdateFactory::obtainSimpleModification (StateUpdateContext context, int node,
                                                   LinkableTaskFactory* origin)
{
    if (auto* latest = latestValueOf (node))
        latest->m_plainUpdates.fetch_add (1, std::memory_order_relaxed);
    auto* update = m_simpleModifications.obtain();
    update->m_context = context;
    update->m_node = node;
    update->m_revision = stampOf (origin);
    return update;
}

void StateModelUpdateFactory::postSimpleModification (StateUpdateContext context, const SimpleValue& value,
                                                      int node, LinkableTaskFactory* origin)
{
    auto* update = obtainSimpleModification (context, node, origin);
    update->m_value = value;
    TargetedTaskFactory<StateModelUpdateFactoryContext>::post (update, origin);
}

void StateModelUpdateFactory::postSimpleModification (StateUpdateContext context, SimpleValue&& value,
                                                      int node, LinkableTaskFactory* origin)
{
    auto* update = obtainSimpleModification (context, node, origin);
    update->m_value = std::move (value);
    TargetedTaskFactory<StateModelUpdateFactoryContext>::post (update, origin);
}

void StateModelUpdateFactory::postLatestValue (StateUpdateContext context, const SimpleValue& value, int node,
                                               LinkableTaskFactory* origin)
{
    auto* latest = latestValueOf (node);
    if (latest == nullptr || value.holds (SimpleValue::shared) || value.holds (SimpleValue::nothing))
    {
        postSimpleModification (context, value, node, origin);
        return;
    }

    const int revision = stampOf (origin);
    const auto plain = latest->m_plainUpdates.load (std::memory_order_relaxed);
    const auto other = m_otherUpdates.load (std::memory_order_relaxed);
    // Only into an update posted since the last other one that may touch the node, against the same
    // revision. The context goes with the value: the destination sees the latest change as it was made.
    const bool sameUpdate = latest->m_posted && latest->m_postedAfterPlain == plain &&
                            latest->m_postedAfterOther == other &&
                            latest->m_value.getWrittenRevision() == revision;
    latest->write (value, context, revision);
    // The write's last store comes before this look (both sequentially consistent), and an update takes
    // itself off the count before it reads: an update still counted here reads this value.
    if (sameUpdate && latest->m_waiting.load (std::memory_order_seq_cst) > 0)
        return;

    latest->m_posted = true;
    latest->m_postedAfterPlain = plain;
    latest->m_postedAfterOther = other;
    latest->m_waiting.fetch_add (1, std::memory_order_seq_cst);
    auto* update = m_simpleModifications.obtain();
    update->m_context = context;
    update->m_node = node;
    update->m_revision = revision;
    update->m_latest = latest;
    TargetedTaskFactory<StateModelUpdateFactoryContext>::post (update, origin);
}

void StateModelUpdateFactory::postInform (StateUpdateContext context, int node, LinkableTaskFactory* origin)
{
    auto* update = m_informs.obtain();
    update->m_node = node;
    update->m_context = context;
    update->m_revision = stampOf (origin);
    post (update, origin);
}

StateModelUpdateFactory::StateModelRootUpdate*
StateModelUpdateFactory::obtainRootUpdate (StateUpdateContext context, std::shared_ptr<StateModel> source,
                                           int revision, UpdateFunction updateFunction,
                                           RevisionBlockFunction revisionBlock)
{
    auto* update = m_rootUpdates.obtain();
    update->m_context = context;
    update->m_source = std::move (source);
    update->m_revisionNumber = revision;
    update->m_updateFunction = updateFunction ? std::move (updateFunction) : UpdateFunction (&copyWholeTree);
    update->m_revisionBlock = std::move (revisionBlock);
    if (const auto* nodes = getContext().m_nodes)
        update->m_replacedTexts = std::make_shared<ReplacedTexts> (textNodesOf (*nodes));
    return update;
}

std::shared_ptr<const StateModelUpdateFactory::TextNodes>
StateModelUpdateFactory::textNodesOf (const std::vector<StateModel*>& nodes)
{
    // A table only grows while its document is walked, and a node keeps its kind for life, so the list
    // found once stays right as long as the table has the same storage and length.
    if (m_textNodes == nullptr || m_textNodesTable != &nodes || m_textNodesStorage != nodes.data() ||
        m_textNodesTableSize != nodes.size())
    {
        auto texts = std::make_shared<TextNodes>();
        for (auto* node : nodes)
            if (auto* text = dynamic_cast<SimpleStateModel<juce::String>*> (node))
                texts->push_back (text);
        m_textNodes = std::move (texts);
        m_textNodesTable = &nodes;
        m_textNodesStorage = nodes.data();
        m_textNodesTableSize = nodes.size();
    }
    return m_textNodes;
}

void StateModelUpdateFactory::postRootUpdate (StateUpdateContext context, std::shared_ptr<StateModel> source,
                                              UpdateFunction updateFunction,
                                              RevisionBlockFunction revisionBlock)
{
    auto* update = obtainRootUpdate (context, std::move (source), getContext().m_revision + 1,
                                     std::move (updateFunction), std::move (revisionBlock));
    post (update, m_mainFactory);
}

void StateModelUpdateFactory::forwardRootUpdate (StateModelRootUpdate& incoming, LinkableTaskFactory* origin)
{
    auto* update = obtainRootUpdate (incoming.m_context, incoming.m_source, incoming.m_revisionNumber,
                                     incoming.m_updateFunction, incoming.m_revisionBlock);
    post (update, origin);
}
} // namespace wr
