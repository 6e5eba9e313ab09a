/*
 * Turns LFO length indices into fractions, beats and labels, and translates between stored timing
 * or trigger settings and the controls that show them. Length lookups go through one table and
 * clamp the index first. The menu functions convert both ways between one-based entries and
 * settings, while the trigger functions do the same for buttons and the loop switch.
 */
#include "state/schema/lfo/LfoEnums.h"

#include <array>

namespace wr
{
namespace
{
    // Fractions of a whole note, addressed by position, so reordering them changes what an
    // existing index means. They are not sorted by duration: 3/32 precedes the shorter 1/12.
    constexpr std::array<LfoLengthFraction, Defs::kNumLfoLengths> kLengthTable{{
        {1, 128}, {1, 64}, {1, 32}, {1, 24}, {1, 16}, {3, 32}, {1, 12}, {1, 8},
        {3, 16},  {1, 6},  {1, 4},  {3, 8},  {1, 3},  {1, 2},  {3, 4},  {1, 1},
        {3, 2},   {2, 1},  {3, 1},  {4, 1},  {8, 1},  {16, 1}, {32, 1},
    }};

    int clampLengthIndex (int lengthIndex)
    {
        return juce::jlimit (0, Defs::kNumLfoLengths - 1, lengthIndex);
    }
} // namespace

LfoLengthFraction getLfoLengthFraction (int lengthIndex)
{
    return kLengthTable[(size_t)clampLengthIndex (lengthIndex)];
}

double getLfoLengthQuarterBeats (int lengthIndex)
{
    const auto fraction = getLfoLengthFraction (lengthIndex);
    // Starting with 4.0 keeps the arithmetic in floating point: 3/8 gives 12.0 / 8 = 1.5 quarter
    // beats.
    return 4.0 * fraction.numerator / fraction.denominator;
}

juce::String formatLfoLengthFraction (int numerator, int denominator)
{
    const bool triplet = denominator % 3 == 0;
    const bool dotted = numerator % 3 == 0;

    // A triplet is named after the straight note it is two thirds of: 1/12 gives 2 * 12 / 3 = 8,
    // hence "1/8T".
    if (triplet)
        return juce::String (numerator) + "/" + juce::String (2 * denominator / 3) + "T";

    if (dotted)
    {
        // These three need their own text because the formula below would turn 3/4 into "1/2d" and
        // 3/1 into "1/0d".
        if (numerator == 3 && denominator == 4)
            return "3/4";
        if (numerator == 3 && denominator == 2)
            return "1.5 Bars";
        if (numerator == 3 && denominator == 1)
            return "3 Bars";
        // A dotted note is one and a half times its base note: 3/16 becomes "1/8d".
        return juce::String (numerator / 3) + "/" + juce::String (denominator / 2) + "d";
    }

    if (denominator == 1)
        return numerator == 1 ? juce::String ("1 Bar") : juce::String (numerator) + " Bars";

    return juce::String (numerator) + "/" + juce::String (denominator);
}

juce::String getLfoLengthLabel (int lengthIndex)
{
    const auto fraction = getLfoLengthFraction (lengthIndex);
    return formatLfoLengthFraction (fraction.numerator, fraction.denominator);
}

LfoLengthMenuSection getLfoLengthMenuSection (int lengthIndex)
{
    const auto fraction = getLfoLengthFraction (lengthIndex);
    if (fraction.denominator % 3 == 0)
        return LfoLengthMenuSection::Triplet;
    if (fraction.numerator % 3 == 0)
        return LfoLengthMenuSection::Dotted;
    return LfoLengthMenuSection::Straight;
}

namespace LfoTimingMenu
{
    int entryFor (int timingMode, int lengthIndex)
    {
        if (timingMode == (int)LfoTimingMode::Hz)
            return kHertzEntry;
        if (timingMode == (int)LfoTimingMode::Note)
            return kPitchEntry;
        // Every mode other than Hz and Note lands here, and index 0 becomes entry 1.
        return clampLengthIndex (lengthIndex) + 1;
    }

    Choice choose (int entry)
    {
        if (entry >= 1 && entry <= Defs::kNumLfoLengths)
            return {(int)LfoTimingMode::Beat, entry - 1};
        if (entry == kHertzEntry)
            return {(int)LfoTimingMode::Hz, -1};
        if (entry == kPitchEntry)
            return {(int)LfoTimingMode::Note, -1};
        // An unknown entry yields -1 for the mode too. Check for -1 before using the length,
        // because the lookups above would clamp it to index 0.
        return {-1, -1};
    }

    juce::String entryText (int entry)
    {
        if (entry >= 1 && entry <= Defs::kNumLfoLengths)
            return getLfoLengthLabel (entry - 1);
        if (entry == kHertzEntry)
            return "Hertz / ms";
        if (entry == kPitchEntry)
            return "Pitch";
        return {};
    }
} // namespace LfoTimingMenu

namespace LfoTriggerButtons
{
    Setting press (Option option, bool loop)
    {
        // Sync ignores `loop` and returns -1 as the source, since the button selects none.
        if (option == SyncButton)
            return {(int)LfoTriggerMode::Sync, -1};

        const auto mode = loop ? LfoTriggerMode::Loop : LfoTriggerMode::OneShot;
        const auto source = option == MidiButton ? LfoTriggerSource::Midi : LfoTriggerSource::Audio;
        return {(int)mode, (int)source};
    }

    Option shownOption (int triggerMode, int triggerSource)
    {
        if (triggerMode == (int)LfoTriggerMode::Sync)
            return SyncButton;
        return triggerSource == (int)LfoTriggerSource::Audio ? AudioButton : MidiButton;
    }

    bool shownLoop (int triggerMode)
    {
        // Sync also shows loop as on, so passing this result to `press` with the MIDI button
        // selects Loop rather than OneShot.
        return triggerMode != (int)LfoTriggerMode::OneShot;
    }
} // namespace LfoTriggerButtons
} // namespace wr
