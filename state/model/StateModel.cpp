/*
 * Swaps the modifier through which a state node is changed and supplies the fallback answers of
 * modifiers. `createModificationModifier` only builds one; it takes effect, and gains an owner,
 * once passed to `setModifier`.
 */
#include "state/model/StateModel.h"

#include "state/model/StateModelModificationModifier.h"
#include "state/types/ComplexTypeDescriptor.h"
#include "state/sync/ZoneContext.h"

namespace wr
{
StateModel::~StateModel()
{
    // Relies on the flag because the derived part, with its `getDirectModifier`, is already gone
    // here.
    if (m_ownsModifier)
        delete m_modifier;
    m_modifier = nullptr;
}

StateModelIndexRange StateModel::getIndexRange() const
{
    // Adding one to the largest int would overflow, so the range is empty there; index 7 gives 7
    // to 8.
    if (m_index == 2147483647)
        return {m_index, m_index};
    return {m_index, m_index + 1};
}

StateModelModifier* StateModel::createModificationModifier (const ModificationModifierSettings& settings)
{
    return new StateModelModificationModifier<StateModelModifier, StateModel> (*this, settings);
}

bool StateModel::showsOnly (const StateModel& child, const VariableDescriptor& member) const
{
    return member.hasOwnFlag (NoDirtyFlag::instance()) && !hears (child);
}

void StateModel::notifyListeners (StateUpdateContext context)
{
    callListeners ([this, context] (StateModelListener& listener)
                   { listener.stateChanged (context, *this); });
}

void StateModel::setModifier (StateModelModifier* modifier)
{
    StateModelModifier* direct = getDirectModifier();
    if (modifier == nullptr)
        modifier = direct;
    // Reinstalling the current modifier must end here, or an owned one would be deleted while
    // still installed.
    if (modifier == m_modifier)
        return;

    StateModelModifier* previous = m_modifier;
    const bool ownedPrevious = m_ownsModifier;
    m_modifier = modifier;
    m_ownsModifier = modifier != direct;
    if (ownedPrevious && previous != nullptr)
        delete previous;
}

void StateModel::restoreDirectModifier()
{
    setModifier (nullptr);
    // `setModifier` leaves the default kind alone, so it is reset separately.
    m_defaultKind = StateUpdateContext::Kind::plain;
}

void StateModelModifier::performModification (std::shared_ptr<StateModelModification>, StateUpdateContext) {}

void StateModelModifier::setSimpleValue (const SimpleValue&, StateUpdateContext) {}

std::shared_ptr<StateModelModification> StateModelModifier::createModification (const SimpleValue&)
{
    return {};
}

std::shared_ptr<StateModelModification> StateModelModifier::createInverseModification()
{
    return {};
}

ZoneContext& StateModelModifier::getZoneContext()
{
    StateModelModifier* current = getModel()->getModifier();
    // Excluding `this` stops the current modifier from calling itself endlessly; a displaced
    // direct modifier passes on its replacement's zone.
    if (current != nullptr && current != this)
        return current->getZoneContext();
    return LocalZoneContext::getInstance();
}
} // namespace wr
