/*
 * Translates stored enumeration integers into display texts, note lengths and stage counts. Each
 * look-up keeps its own constant table and, apart from the computed stage count, leaves the range
 * check to pick. Table position is the only link to an enumeration, so moving an enumerator means
 * moving its entry in every table indexed by it.
 */
#include "state/schema/modules/ModuleStateEnums.h"

namespace wr
{
namespace
{
    template <size_t N> juce::String pick (const char* const (&texts)[N], int value)
    {
        // The cast to unsigned covers both ends with one comparison: -1 becomes a huge number and
        // fails, just as N does. N is deduced from the array, so the limit follows the table's
        // length, not the kNum constants.
        return (unsigned)value < (unsigned)N ? juce::String (texts[value]) : juce::String();
    }

    template <size_t N> double pick (const double (&values)[N], int value, double outside)
    {
        // Same check as for texts, but the caller names the fallback, since no single number is
        // neutral for every table.
        return (unsigned)value < (unsigned)N ? values[value] : outside;
    }
} // namespace

namespace ModuleStateTexts
{
    juce::String timeMaxOffset (int value)
    {
        static const char* const texts[] = {"As LFO Length", "1 Bar", "2 Bars", "4 Bars",
                                            "8 Bars",        "2.5ms", "10ms",   "20ms"};
        return pick (texts, value);
    }

    juce::String timeStepMode (int value)
    {
        static const char* const texts[] = {"Smooth", "Instant"};
        return pick (texts, value);
    }

    juce::String delayTimeCenter (int value)
    {
        static const char* const texts[] = {"1/128", "1/64", "1/32", "1/16t", "1/16", "1/8t", "1/8",
                                            "1/8d",  "1/4t", "1/4",  "5/16",  "1/4d", "1/2t", "1/2",
                                            "4/4t",  "4/4",  "6/4",  "8/4t",  "8/4",  "16/4"};
        return pick (texts, value);
    }

    double delayTimeCenterWholeNotes (int value)
    {
        // Runs parallel to the texts of delayTimeCenter. A "t" length is two thirds of the plain
        // note and a "d" length one and a half times it: 1/16t is 1/24, 1/8d is 3/16. The values
        // do not rise steadily (6/4 is 1.5, the next entry 8/4t is 1.333), so the table cannot be
        // searched as a sorted one.
        static const double lengths[] = {1.0 / 128, 1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8,
                                         3.0 / 16,  1.0 / 6,  1.0 / 4,  5.0 / 16, 3.0 / 8,  1.0 / 3,  1.0 / 2,
                                         2.0 / 3,   1.0,      3.0 / 2,  4.0 / 3,  2.0,      4.0};
        return pick (lengths, value, 1.0);
    }

    double reverbDelaySyncWholeNotes (int value)
    {
        // Entry 0 equals the fallback, so a result of 0.0 does not tell None from a number out of
        // range.
        static const double lengths[] = {0.0, 1.0 / 16, 1.0 / 8, 3.0 / 16, 1.0 / 4};
        return pick (lengths, value, 0.0);
    }

    juce::String panModulationMode (int value)
    {
        static const char* const texts[] = {"3dB", "4.5dB", "6dB", "0dB", "Combined"};
        return pick (texts, value);
    }

    juce::String filterType (int value)
    {
        static const char* const texts[] = {
            "Clean LP 6dB",    "Clean LP 12dB",    "Warm LP 12dB",    "Clean LP 24dB",   "Warm LP 24dB",
            "Clean HP 6dB",    "Clean HP 12dB",    "Warm HP 12dB",    "Clean HP 24dB",   "Warm HP 24dB",
            "Clean BP 12dB",   "Warm BP 12dB",     "Clean BP 24dB",   "Warm BP 24dB",    "Clean Notch 12dB",
            "Warm Notch 12dB", "Clean Notch 24dB", "Warm Notch 24dB", "Clean Peak 12dB", "Clean Peak 24dB"};
        return pick (texts, value);
    }

    juce::String filterTypeSection (int value)
    {
        // One heading per filterType entry, repeated so that both tables share an index: 14 gives
        // "Clean Notch 12dB" there and "NOTCH" here.
        static const char* const texts[] = {"LOW-PASS",  "LOW-PASS",  "LOW-PASS",  "LOW-PASS",  "LOW-PASS",
                                            "HIGH-PASS", "HIGH-PASS", "HIGH-PASS", "HIGH-PASS", "HIGH-PASS",
                                            "BAND-PASS", "BAND-PASS", "BAND-PASS", "BAND-PASS", "NOTCH",
                                            "NOTCH",     "NOTCH",     "NOTCH",     "PEAK",      "PEAK"};
        return pick (texts, value);
    }

    juce::String driveStyle (int value)
    {
        static const char* const texts[] = {"Soft Clip",   "Smooth Clip",   "Hard Clip",    "Soft Square",
                                            "Hard Square", "Soft Rectify",  "Hard Rectify", "Skew Fold",
                                            "Sine Fold",   "Triangle Fold", "Saw Fold",     "Extreme Fold"};
        return pick (texts, value);
    }

    juce::String driveStyleGroup (int value)
    {
        // Parallel to driveStyle: 0 to 2 clip, 3 and 4 square, 5 and 6 rectify, 7 to 11 fold.
        static const char* const texts[] = {"CLIP",        "CLIP",        "CLIP",        "SQUARE",
                                            "SQUARE",      "RECTIFY",     "RECTIFY",     "WAVEFOLDING",
                                            "WAVEFOLDING", "WAVEFOLDING", "WAVEFOLDING", "WAVEFOLDING"};
        return pick (texts, value);
    }

    juce::String shiftNumStages (int value)
    {
        static const char* const texts[] = {"4", "8", "16", "32", "64", "128", "256"};
        return pick (texts, value);
    }

    int shiftStageCount (int value)
    {
        // The range is tested before shifting, as a negative or oversized shift count is undefined
        // in C++. Value 3 gives 4 << 3 = 32, matching the text at index 3 of shiftNumStages.
        return (unsigned)value < (unsigned)kNumShiftStageCounts ? 4 << value : 0;
    }

    juce::String shiftRange (int value)
    {
        // Entries 0 to 4 are frequencies and 5 to 7 note lengths, so the texts do not share one
        // unit.
        static const char* const texts[] = {"1 Hz",     "10 Hz", "100 Hz", "1000 Hz",
                                            "18000 Hz", "1 Bar", "1/4",    "1/16"};
        return pick (texts, value);
    }

    juce::String liquidType (int value)
    {
        static const char* const texts[] = {"Off", "Flanger", "Phaser"};
        return pick (texts, value);
    }

    juce::String liquidPhaserStages (int value)
    {
        // Stages grow by four per step here, where the shifter's double: value 2 is "12", not
        // "16".
        static const char* const texts[] = {"4", "8", "12", "16"};
        return pick (texts, value);
    }

    juce::String oscilloscopeViewMode (int value)
    {
        static const char* const texts[] = {"Left", "Both", "Split", "Right"};
        return pick (texts, value);
    }
} // namespace ModuleStateTexts
} // namespace wr
