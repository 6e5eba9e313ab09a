#pragma once

#include "state/plugin/SectionBandId.h"

namespace wr
{
class PluginState;
class UserWaveStateModel;

/** How the user wave slots are fired from MIDI and loaded by the module processors.

    With "fireWavesViaMidi" on, a note-on of pitch class 1 to 9 (C sharp to A) fires slot pitch class - 1,
    C stays an ordinary note trigger and A sharp and B do nothing. Every active module that handles a fire
    event flips the slot's "triggerIndicator" (a flash for the slot's button); only the module the slot
    targets loads the wave. A target read from a document that names no existing section band is never
    used. */
class UserWaveFiring
{
public:
    enum class NoteAction
    {
        None,            // not a note-on, or a pitch class that fires nothing
        OrdinaryTrigger, // handled as any note trigger
        FireSlot         // fires the user wave slot returned
    };

    struct NoteResult
    {
        NoteAction action = NoteAction::None;
        int slot = -1;
    };

    /** What a MIDI note-on of that number and velocity does (velocity 0 is no note-on). */
    static NoteResult classifyNote (int noteNumber, int velocity, bool fireWavesViaMidi) noexcept;

    /** A module processor meets a fire event for the slot: flips the slot's "triggerIndicator" through its
        current modifier with its default kind, and answers whether this module should queue a wave event
        (the slot targets a section of this module). */
    static bool handleFireEvent (UserWaveStateModel& slot, WarpelId module);

    /** When the queued wave event is due: the section band of this module that slot `slotIndex` still
        targets, checked against the module's bands and sections; false when there is none (the slot
        changed, or its target names no existing section band). */
    static bool findDueTarget (PluginState& state, int slotIndex, WarpelId module, SectionBandId& target);
};
} // namespace wr
