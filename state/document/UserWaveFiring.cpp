/*
 * Decides what a MIDI note does to the user wave slots and whether a module loads a slot's wave. A
 * fired slot is tested twice: handleFireEvent compares the module when the event arrives, and
 * findDueTarget reads the target again when the queued wave is due. The second test also looks up
 * the band and the section in the document.
 */
#include "state/document/UserWaveFiring.h"

#include "state/document/PluginState.h"

namespace wr
{
UserWaveFiring::NoteResult UserWaveFiring::classifyNote (int noteNumber, int velocity,
                                                         bool fireWavesViaMidi) noexcept
{
    if (velocity <= 0 || noteNumber < 0)
        return {};
    if (!fireWavesViaMidi)
        return {NoteAction::OrdinaryTrigger, -1};
    // Note 61 gives 1 and slot 0, note 69 gives 9 and slot 8, and note 70 gives 10 and fires
    // nothing.
    const int pitchClass = noteNumber % 12;
    if (pitchClass == 0)
        return {NoteAction::OrdinaryTrigger, -1};
    if (pitchClass <= 9)
        return {NoteAction::FireSlot, pitchClass - 1};
    return {};
}

bool UserWaveFiring::handleFireEvent (UserWaveStateModel& slot, WarpelId module)
{
    const auto& target = slot.targetWave.m_value;
    const bool matches = target.localSectionIndex >= 0 && target.warpelId == module;
    auto& indicator = slot.triggerIndicator;
    indicator.getSimpleModifier()->setValue (!indicator.m_value, indicator.getDefaultContext());
    return matches;
}

bool UserWaveFiring::findDueTarget (PluginState& state, int slotIndex, WarpelId module, SectionBandId& target)
{
    const auto* slot = state.getUserWave (slotIndex);
    if (slot == nullptr)
        return false;
    const auto candidate = slot->targetWave.m_value;
    if (candidate.warpelId != module || !candidate.namesSection())
        return false;
    const auto* moduleState = state.getModuleState (module);
    if (moduleState == nullptr)
        return false;
    const auto* band = moduleState->getBand (static_cast<int> (candidate.band));
    if (band == nullptr || band->getSection (candidate.localSectionIndex) == nullptr)
        return false;
    // Written only once every check has passed, so a false answer leaves the caller's target as it
    // was.
    target = candidate;
    return true;
}
} // namespace wr
