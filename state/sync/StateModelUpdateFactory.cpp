#include "state/sync/StateModelUpdateFactory.h"

#include "state/model/SimpleStateModel.h"
#include "state/sync/ActiveZoneDisposer.h"
#include "state/sync/ZoneContext.h"

namespace wr
{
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

void StateModelUpdateFactory::postSimpleModification (StateUpdateContext context, const SimpleValue& value,
                                                      int node, LinkableTaskFactory* origin)
{
    auto* update = m_simpleModifications.obtain();
    update->m_context = context;
    update->m_value = value;
    update->m_node = node;
    update->m_revision = stampOf (origin);
    post (update, origin);
}

void StateModelUpdateFactory::postSimpleModification (StateUpdateContext context, SimpleValue&& value,
                                                      int node, LinkableTaskFactory* origin)
{
    auto* update = m_simpleModifications.obtain();
    update->m_context = context;
    update->m_value = std::move (value);
    update->m_node = node;
    update->m_revision = stampOf (origin);
    post (update, origin);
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
