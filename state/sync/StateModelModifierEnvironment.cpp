/*
 * Gives the nodes of a document copy the modifiers that report their changes to that side's
 * dispatcher. For each node, apply asks the side's createModifier for one and installs it. A node
 * that starts a subtree never takes its parent's data, while any other node shares the data object
 * of its parent's modifier, which is how one log or counter reaches a whole subtree. Parents must
 * therefore have their modifiers before their children, and nodes must be numbered before this
 * runs.
 */
#include "state/sync/StateModelModifierEnvironment.h"

#include "state/sync/AudioModificationDispatcher.h"
#include "state/types/ComplexTypeDescriptor.h"
#include "state/sync/StateModelTreeLoggingRoot.h"
#include "state/sync/StateModelTreeTargetProvider.h"
#include "state/sync/UserModificationDispatcher.h"
#

#include <limits>

namespace wr
{
StateModelModifierEnvironment::StateModelModifierEnvironment (StateUpdateContext::Kind zone,
                                                              std::set<int> ids)
    : m_zone (zone), m_ids (std::move (ids))
{
}

void StateModelModifierEnvironment::apply (StateModel& node, const juce::String& name, const Context& context)
{
    // In any other mode the node keeps the kind and modifier it has;
    // StateModelTreeTargetProvider::apply skips numbering on the same condition.
    if (context.getMode() != 0)
        return;
    auto* modifier = createModifier (node, name, context);
    // StateModelTreeTargetProvider::getContext builds its contexts from this kind.
    node.m_defaultKind = m_zone;
    node.setModifier (modifier);
}

bool StateModelModifierEnvironment::startsSubtree (StateModel& node) const
{
    // Compares the number given by the target provider, so that provider has to visit the node
    // first.
    if (m_ids.count (node.m_index) != 0)
        return true;
    auto* root = dynamic_cast<StateModelTreeLoggingRootBase*> (&node);
    return root != nullptr && root->isModificationRoot (m_rootZone);
}

// --- user side

UserModificationDispatcherEnvironment::UserModificationDispatcherEnvironment (
    StateUpdateContext::Kind zone, std::set<int> ids, StateModelTreeTargetProvider* targetProvider,
    std::shared_ptr<UserModificationDispatcher> dispatcher)
    : StateModelModifierEnvironment (zone, std::move (ids)), m_targetProvider (targetProvider),
      m_dispatcher (std::move (dispatcher))
{
}

UserModificationDispatcherEnvironment::~UserModificationDispatcherEnvironment() = default;

StateModelModifier* UserModificationDispatcherEnvironment::createModifier (StateModel& node,
                                                                           const juce::String&,
                                                                           const Context& context)
{
    StateModel* parent = context.getParent();
    std::shared_ptr<StateModelModifier::Data> data;
    bool recordsUndo = false;

    if (startsSubtree (node))
    {
        // A listed number takes precedence over the class: a listed node whose class asks for 20
        // steps still gets the largest int as its limit.
        int limit = 0;
        if (m_ids.count (node.m_index) != 0)
            limit = std::numeric_limits<int>::max();
        else if (auto* root = dynamic_cast<StateModelTreeLoggingRootBase*> (&node))
            limit = root->getLogSize (m_rootZone);

        // Made even when the limit is 0, so that the nodes below take this object and not the log
        // of an enclosing subtree.
        auto userData = std::make_shared<UserModificationDispatcher::Data> (m_dispatcher.get());
        if (limit >= 1)
        {
            node.addListener (userData.get());
            userData->setLog (std::make_unique<StateModelModificationLog> (limit, m_targetProvider));
            recordsUndo = true;
        }
        data = std::move (userData);
    }
    else if (parent != nullptr)
    {
        // The parent's data decides for the child: it records undo only if that data carries a
        // log. A node with neither a parent nor a subtree of its own keeps null data and records
        // none.
        data = parent->getModifier()->getSharedData();
        auto* carrier = dynamic_cast<StateModelModificationLogCarrier*> (data.get());
        recordsUndo = carrier != nullptr && carrier->getLog() != nullptr;
    }

    // A transient member never marks the document dirty; whether any other does (its parent's marking, and
    // what it shows) the modifier asks at each change.
    ModificationModifierSettings settings;
    // Stays true for a node without a parent or member, since there is no flag to consult.
    bool marksDirty = true;
    const VariableDescriptor* member = context.getMember();
    if (parent != nullptr && member != nullptr)
    {
        marksDirty = !member->hasOwnFlag (TransientFlag::instance());
        settings.m_parent = parent;
        settings.m_member = member;
    }

    settings.m_dispatcher = m_dispatcher;
    settings.m_data = std::move (data);
    settings.m_recordsUndo = recordsUndo;
    settings.m_marksDirty = marksDirty;
    return node.createModificationModifier (settings);
}

// --- audio side

AudioModificationDispatcherEnvironment::AudioModificationDispatcherEnvironment (
    StateUpdateContext::Kind zone, std::set<int> ids, std::shared_ptr<AudioModificationDispatcher> dispatcher)
    : StateModelModifierEnvironment (zone, std::move (ids)), m_dispatcher (std::move (dispatcher))
{
}

AudioModificationDispatcherEnvironment::~AudioModificationDispatcherEnvironment() = default;

StateModelModifier* AudioModificationDispatcherEnvironment::createModifier (StateModel& node,
                                                                            const juce::String&,
                                                                            const Context& context)
{
    std::shared_ptr<StateModelModifier::Data> data;

    if (startsSubtree (node))
    {
        auto* root = dynamic_cast<StateModelTreeLoggingRootBase*> (&node);
        // A node listed by number may not be a root class, and a root may decline. Either way the
        // data stays null, and nodes below inherit that null instead of an outer subtree's
        // counter.
        if (root != nullptr && root->keepsAudioData())
        {
            auto audioData = std::make_shared<AudioModificationDispatcher::Data> (&node);
            node.addListener (audioData.get());
            data = std::move (audioData);
        }
    }
    else if (auto* parent = context.getParent())
    {
        data = parent->getModifier()->getSharedData();
    }

    ModificationModifierSettings settings;
    settings.m_dispatcher = m_dispatcher;
    settings.m_data = std::move (data);
    settings.m_recordsUndo = false;
    settings.m_marksDirty = false;
    return node.createModificationModifier (settings);
}
} // namespace wr
