#pragma once

#include <juce_core/juce_core.h>
#include "state/schema/StoredEnumeration.h"

#include <cstdint>

// The discrete settings of a section LFO. Every enumeration is stored in documents as its integer
// index; the counts below are what the enumeration nodes report as their number of values, and what
// document reading clamps to.

namespace wr
{
namespace Defs
{
    // One LFO cycle as a note value or a number of bars (whole notes of four quarter beats).
    enum class LfoLength : int32_t
    {
        L1_128 = 0,
        L1_64,
        L1_32,
        L1_16T,
        L1_16,
        L1_16D,
        L1_8T,
        L1_8,
        L1_8D,
        L1_4T,
        L1_4,
        L1_4D,
        L1_2T,
        L1_2,
        L3_4,
        Bar1,
        Bars1_5,
        Bars2,
        Bars3,
        Bars4,
        Bars8,
        Bars16,
        Bars32
    };

    constexpr int kNumLfoLengths = 23;

    // The host-automatable user-wave number of a section: 0 none, n the n-th of the nine user waves.
    enum class AutomatedWaveButton : int32_t
    {
        None = 0,
        UserWave1,
        UserWave2,
        UserWave3,
        UserWave4,
        UserWave5,
        UserWave6,
        UserWave7,
        UserWave8,
        UserWave9
    };

    constexpr int kNumAutomatedWaveButtons = 10;
} // namespace Defs

// Which rate controller drives a section's oscillator.
enum class LfoTimingMode : int32_t
{
    Beat = 0, // tempo-synced length
    Hz,       // free rate from the speed setting
    Note      // pitch of the triggering MIDI note
};

constexpr int kNumLfoTimingModes = 3;

// Whether and how triggers restart the wave.
enum class LfoTriggerMode : int32_t
{
    Sync = 0,
    Loop,
    OneShot
};

constexpr int kNumLfoTriggerModes = 3;

// Which triggers restart the wave while the trigger mode is not Sync.
enum class LfoTriggerSource : int32_t
{
    Midi = 0,
    Audio
};

constexpr int kNumLfoTriggerSources = 2;

// A length as a reduced fraction of a whole note.
struct LfoLengthFraction
{
    int numerator;
    int denominator;
};

// The menu section a length is listed under.
enum class LfoLengthMenuSection
{
    Triplet,
    Straight,
    Dotted
};

// The fixed length table. An index outside 0..22 is clamped into the table.
LfoLengthFraction getLfoLengthFraction (int lengthIndex);

// Number of quarter beats of one cycle: 4 * numerator / denominator.
double getLfoLengthQuarterBeats (int lengthIndex);

// The label of a length ("1/16T", "1/8d", "1 Bar", "32 Bars", ...), built from its fraction.
juce::String getLfoLengthLabel (int lengthIndex);

// The label rule itself, for any reduced fraction.
juce::String formatLfoLengthFraction (int numerator, int denominator);

LfoLengthMenuSection getLfoLengthMenuSection (int lengthIndex);

// The timing menu of the LFO panel: entries 1..23 are the lengths 0..22, 24 is "Hertz / ms" and 25 is
// "Pitch".
namespace LfoTimingMenu
{
    constexpr int kNumEntries = 25;
    constexpr int kHertzEntry = 24;
    constexpr int kPitchEntry = 25;

    // The entry the menu shows for a timing mode and a length.
    int entryFor (int timingMode, int lengthIndex);

    // What choosing an entry does: the timing mode it sets, and the length it sets (or -1 when the
    // length stays as it was). Entries outside 1..25 choose nothing (timing mode -1).
    struct Choice
    {
        int timingMode;
        int length;
    };

    Choice choose (int entry);

    // The entry's text: a length label, "Hertz / ms" or "Pitch".
    juce::String entryText (int entry);
} // namespace LfoTimingMenu

// The trigger buttons of the trigger LFO panel ("Sync", "MIDI", "Audio") with their loop switch.
namespace LfoTriggerButtons
{
    enum Option
    {
        SyncButton = 0,
        MidiButton,
        AudioButton
    };

    struct Setting
    {
        int triggerMode;
        int triggerSource; // -1: left as it was
    };

    // The state that pressing a button sets.
    Setting press (Option option, bool loop);

    // The button that shows a state, and the loop switch.
    Option shownOption (int triggerMode, int triggerSource);
    bool shownLoop (int triggerMode);
} // namespace LfoTriggerButtons

WR_STORED_ENUMERATION (Defs::LfoLength, Defs::kNumLfoLengths)
WR_STORED_ENUMERATION (Defs::AutomatedWaveButton, Defs::kNumAutomatedWaveButtons)
WR_STORED_ENUMERATION (LfoTimingMode, kNumLfoTimingModes)
WR_STORED_ENUMERATION (LfoTriggerMode, kNumLfoTriggerModes)
WR_STORED_ENUMERATION (LfoTriggerSource, kNumLfoTriggerSources)
} // namespace wr
