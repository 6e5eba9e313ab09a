#pragma once

#include "state/model/FloatState.h"
#include "state/schema/StoredEnumeration.h"

#include <juce_core/juce_core.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace wr
{
class WarpelLfoState;

/** What the LFO panel shows and writes, apart from its controls: the length menu's columns, texts and step
    chains, the period and pitch sliders' mirrors of the LFO's speed and pitch offset, and the translation
    between the trigger panel's option and loop flag and the LFO's trigger settings. Message thread only. */
namespace LfoPanel
{
    /** The selector's indices: 0 to 22 the lengths, then the two free modes. */
    constexpr int lengthCount = 23;
    constexpr int hertzIndex = 23;
    constexpr int pitchIndex = 24;
    constexpr int selectorCount = 25;

    /** The menu text of a length ("1/16T", "1/8d", "3/4", "1.5 Bars", "1 Bar", "32 Bars"). */
    juce::String lengthText (int length);

    /** One column of the length menu: its title, the empty rows above its first length, and its lengths top
       to bottom. */
    struct LengthColumn
    {
        const char* title;
        int emptyRows;
        std::vector<int> lengths;
    };

    /** "TRIPLET", "STRAIGHT", "DOTTED", in menu order (the "FREE" column holds the two free modes). */
    const std::array<LengthColumn, 3>& lengthColumns();

    /** The previous and next length of each length, walking the menu column by column, top to bottom; the
        first and the last length step to themselves. Built by adding the lengths in menu order. */
    class LengthSteps
    {
    public:
        /** The chains of the menu's columns. */
        static const LengthSteps& ofMenu();

        /** Appends `length` to the walk. */
        void add (int length);

        /** The step from `length`; a length the walk lacks stays where it is. */
        int previous (int length) const;
        int next (int length) const;

    private:
        static constexpr int none = lengthCount;
        std::unordered_map<int, int> m_previous;
        std::unordered_map<int, int> m_next;
        int m_last = none;
    };

    /** The selector index that shows the LFO's timing: its length in tempo mode, else the free mode's entry.
     */
    int selectorIndexFor (int timingMode, int length);

    /** The period slider's value for a speed (the speed inverted) and back; both within [0, 1]. */
    float periodFromSpeed (float speed);
    float speedFromPeriod (float period);

    /** The pitch slider's value for a pitch offset in semitones (-36 to +36 over 0 to 1) and back. */
    float pitchValueFromOffset (float semitones);
    float offsetFromPitchValue (float value);

    /** The period and pitch sliders' own values: local states that mirror the LFO's "speed" and
       "pitchOffset". A write that only mirrors the LFO carries the linked flag, and the reverse listener
       ignores it, so that a mirrored value never comes back. Listens from construction (and brings both
       mirrors to the LFO's values at once, writing back what it derived) until destroyed. */
    class RateMirror
    {
    public:
        explicit RateMirror (WarpelLfoState& lfo);
        ~RateMirror();

        FloatState& getPeriodValue() noexcept { return m_periodValue; }
        FloatState& getPitchValue() noexcept { return m_pitchValue; }

    private:
        WarpelLfoState& m_lfo;
        FloatState m_periodValue{0.5f};
        FloatState m_pitchValue{0.5f};
        std::vector<std::unique_ptr<StateModel::ListenerBase>> m_listeners;
    };

    /** Which rate slider shows: none in tempo mode, the speed or the period in hertz mode, the pitch in note
        mode. */
    enum class RateSlider
    {
        none,
        speed,
        period,
        pitch
    };
    RateSlider visibleRateSlider (int timingMode, bool showPeriod);

    /** The trigger panel's choice, local to the panel. */
    enum class TriggerOption : int
    {
        Sync = 0,
        Midi = 1,
        Audio = 2
    };

    /** The LFO's trigger settings for the panel's option and loop flag. Sync keeps the trigger source. */
    struct TriggerSettings
    {
        int triggerMode;
        int triggerSource; ///< -1: keep the stored source
    };
    TriggerSettings triggerSettingsFor (TriggerOption option, bool loop);

    /** The panel's option and loop flag for the LFO's trigger settings: a restarted LFO loops unless it plays
        once, and shows its source (a source other than MIDI or audio leaves the option); a synced one shows
        "Sync" and keeps the loop flag. */
    void followTriggerSettings (int triggerMode, int triggerSource, TriggerOption& option, bool& loop);

    /** A restarted LFO that plays once shows its free rate as a period. */
    bool showsPeriod (TriggerOption option, bool loop);

    /** Which trigger controls show, for a pitch-mode LFO or the trigger mode and source. */
    struct TriggerControls
    {
        bool midiSetup, audioSetup, indicator, loop, sidechain;
    };
    TriggerControls visibleTriggerControls (bool pitch, int triggerMode, int triggerSource);
} // namespace LfoPanel

// The trigger panel keeps its option in a local state (never stored).
WR_STORED_ENUMERATION (LfoPanel::TriggerOption, 3)
} // namespace wr
