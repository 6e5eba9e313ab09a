/*
 * Pins the integer codes behind the LFO settings: length index to fraction, label and menu
 * section, menu entry to timing mode and length, trigger buttons to mode and source, and the
 * two-field id of a selected wave. The functions under test are called with plain values and share
 * no state, so the tests can run in any order. Where a mapping has an inverse, both directions are
 * checked, and values just outside a range show whether it clamps or answers with "none".
 */
#include "state/schema/lfo/LfoEnums.h"
#include "state/schema/lfo/SelectedWaveId.h"

#include <gtest/gtest.h>

#include <limits>

namespace wr
{
namespace
{
    // One row of the length table; numerator and denominator give the length as a fraction of a
    // whole note, which is also one bar here.
    struct LengthCase
    {
        int index;
        int numerator;
        int denominator;
        const char* label;
        LfoLengthMenuSection section;
    };

    constexpr auto T = LfoLengthMenuSection::Triplet;
    constexpr auto S = LfoLengthMenuSection::Straight;
    constexpr auto D = LfoLengthMenuSection::Dotted;

    // Rows stand in index order, from short to long. A triplet is 2/3 of its straight length and a
    // dotted one 3/2 of it: 1/16T is 1/24 and 1/16d is 3/32. The same holds for bars, where 3 Bars
    // is the dotted form of 2 Bars.
    const LengthCase kLengthCases[] = {
        {0, 1, 128, "1/128", S},   {1, 1, 64, "1/64", S},     {2, 1, 32, "1/32", S},
        {3, 1, 24, "1/16T", T},    {4, 1, 16, "1/16", S},     {5, 3, 32, "1/16d", D},
        {6, 1, 12, "1/8T", T},     {7, 1, 8, "1/8", S},       {8, 3, 16, "1/8d", D},
        {9, 1, 6, "1/4T", T},      {10, 1, 4, "1/4", S},      {11, 3, 8, "1/4d", D},
        {12, 1, 3, "1/2T", T},     {13, 1, 2, "1/2", S},      {14, 3, 4, "3/4", D},
        {15, 1, 1, "1 Bar", S},    {16, 3, 2, "1.5 Bars", D}, {17, 2, 1, "2 Bars", S},
        {18, 3, 1, "3 Bars", D},   {19, 4, 1, "4 Bars", S},   {20, 8, 1, "8 Bars", S},
        {21, 16, 1, "16 Bars", S}, {22, 32, 1, "32 Bars", S},
    };
} // namespace

TEST (LfoLengthTable, EveryEntryHasItsFractionLabelAndMenuSection)
{
    // Stops the test if a length is added without a row here, since the loop alone would not
    // notice the gap.
    ASSERT_EQ (std::size (kLengthCases), (size_t)Defs::kNumLfoLengths);
    for (const auto& c : kLengthCases)
    {
        SCOPED_TRACE (c.index);
        const auto fraction = getLfoLengthFraction (c.index);
        EXPECT_EQ (fraction.numerator, c.numerator);
        EXPECT_EQ (fraction.denominator, c.denominator);
        EXPECT_EQ (getLfoLengthLabel (c.index), juce::String (c.label));
        EXPECT_EQ (getLfoLengthMenuSection (c.index), c.section);
        // A whole note has four quarter beats, so index 8 (3/16) gives 0.75.
        EXPECT_DOUBLE_EQ (getLfoLengthQuarterBeats (c.index), 4.0 * c.numerator / c.denominator);
    }
}

TEST (LfoLengthTable, HostParameterEndsReachFirstAndLastLength)
{
    // A host parameter maps x to min(int((n - 1) x + 0.5), n - 1).
    const auto indexFor = [] (double x)
    {
        // Adding 0.5 before the cast rounds to the nearest index. With 23 lengths, x = 1.0 gives
        // int(22.5) = 22, the last one.
        const int n = Defs::kNumLfoLengths;
        return std::min ((int)((n - 1) * x + 0.5), n - 1);
    };
    EXPECT_EQ (getLfoLengthLabel (indexFor (0.0)), "1/128");
    EXPECT_EQ (getLfoLengthLabel (indexFor (1.0)), "32 Bars");
    EXPECT_EQ (getLfoLengthLabel ((int)Defs::LfoLength::Bar1), "1 Bar");
}

TEST (LfoLengthTable, IndicesOutsideTheTableAreClamped)
{
    EXPECT_EQ (getLfoLengthLabel (-5), "1/128");
    EXPECT_EQ (getLfoLengthLabel (23), "32 Bars");
    EXPECT_EQ (getLfoLengthLabel (1 << 30), "32 Bars");
    EXPECT_DOUBLE_EQ (getLfoLengthQuarterBeats (-1), 4.0 / 128.0);
}

TEST (LfoLengthTable, DefaultLengthAt120BpmIsHalfAHertz)
{
    // One bar is 4 quarter beats, which last 2 seconds at 120 BPM, so one cycle per bar is 0.5 Hz.
    const double quarterBeats = getLfoLengthQuarterBeats ((int)Defs::LfoLength::Bar1);
    EXPECT_DOUBLE_EQ (120.0 / (60.0 * quarterBeats), 0.5);
}

TEST (LfoTimingMenu, EntriesMapToTimingModeAndLength)
{
    for (int length = 0; length < Defs::kNumLfoLengths; ++length)
    {
        // Menu entries are one higher than length indices because entry 0 stands for no choice.
        // Lengths 0 to 22 therefore take entries 1 to 23, and the two free-running modes follow as
        // 24 and 25.
        const auto choice = LfoTimingMenu::choose (length + 1);
        EXPECT_EQ (choice.timingMode, 0);
        EXPECT_EQ (choice.length, length);
        EXPECT_EQ (LfoTimingMenu::entryFor (0, length), length + 1);
        EXPECT_EQ (LfoTimingMenu::entryText (length + 1), getLfoLengthLabel (length));
    }

    EXPECT_EQ (LfoTimingMenu::choose (24).timingMode, 1);
    EXPECT_EQ (LfoTimingMenu::choose (24).length, -1); // the length stays as it was
    EXPECT_EQ (LfoTimingMenu::choose (25).timingMode, 2);
    EXPECT_EQ (LfoTimingMenu::choose (25).length, -1);
    EXPECT_EQ (LfoTimingMenu::choose (0).timingMode, -1);
    EXPECT_EQ (LfoTimingMenu::choose (26).timingMode, -1);

    // Outside mode 0 the length has no say in which entry is shown; 7 would otherwise lead to
    // entry 8.
    EXPECT_EQ (LfoTimingMenu::entryFor (1, 7), 24);
    EXPECT_EQ (LfoTimingMenu::entryFor (2, 7), 25);
    EXPECT_EQ (LfoTimingMenu::entryText (24), "Hertz / ms");
    EXPECT_EQ (LfoTimingMenu::entryText (25), "Pitch");
}

TEST (LfoTriggerButtons, ButtonsAndLoopSwitchMapBothWays)
{
    using namespace LfoTriggerButtons;
    // The loop switch picks mode 1 or 2 and the button picks the source, so the two settings
    // together restore both controls.
    struct Case
    {
        Option option;
        bool loop;
        int mode;
        int source;
    };
    const Case cases[] = {
        {MidiButton, true, 1, 0},
        {MidiButton, false, 2, 0},
        {AudioButton, true, 1, 1},
        {AudioButton, false, 2, 1},
    };
    for (const auto& c : cases)
    {
        const auto setting = press (c.option, c.loop);
        EXPECT_EQ (setting.triggerMode, c.mode);
        EXPECT_EQ (setting.triggerSource, c.source);
        EXPECT_EQ (shownOption (setting.triggerMode, setting.triggerSource), c.option);
        EXPECT_EQ (shownLoop (setting.triggerMode), c.loop);
    }

    // Sync is mode 0 and names no source. Reading back, mode 0 alone decides: a source of 1 left
    // over from the audio button still shows Sync.
    const auto sync = press (SyncButton, false);
    EXPECT_EQ (sync.triggerMode, 0);
    EXPECT_EQ (sync.triggerSource, -1);
    EXPECT_EQ (shownOption (0, 1), SyncButton);
}

TEST (SelectedWaveIdValue, DefaultIsNoSelectionAndEqualityIsFieldWise)
{
    const SelectedWaveId none;
    EXPECT_EQ (none.group, -1);
    EXPECT_EQ (none.localIndex, 0);
    EXPECT_FALSE (none.isSelection());

    EXPECT_EQ ((SelectedWaveId{0, 3}), (SelectedWaveId{0, 3}));
    EXPECT_NE ((SelectedWaveId{0, 3}), (SelectedWaveId{3, 0}));
}

TEST (SelectedWaveIdValue, AutomatedWaveButtonFollowsUserWaveSelections)
{
    struct Case
    {
        SelectedWaveId id;
        int automated;
        bool favourite;
        int code;
    };
    // The code is group * 1000 + localIndex + 1, so {3, 4} gives 3005, and 0 means no button. A
    // negative index gives 0 even in a valid group. Only group 0 has automated buttons, numbered
    // localIndex + 1.
    const Case cases[] = {
        {{-1, 0}, 0, false, 0},        {{0, 4}, 5, false, 5},  {{3, 4}, 0, false, 3005},
        {{1000, 4}, 0, true, 1000005}, {{0, -1}, 0, false, 0}, {{1000, -1}, 0, false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id.group) + ":" + juce::String (c.id.localIndex));
        EXPECT_EQ (automatedWaveButtonFor (c.id), c.automated);
        EXPECT_EQ (c.id.isFavourite(), c.favourite);
        EXPECT_EQ (c.id.getButtonCode(), c.code);
    }

    // The inverse mapping: button 3 leads to index 2 of group 0. The numbers 0, 10 and -2 belong
    // to no button and give the default id.
    EXPECT_EQ (selectedWaveIdForAutomatedButton (3), (SelectedWaveId{0, 2}));
    EXPECT_EQ (selectedWaveIdForAutomatedButton (0), SelectedWaveId{});
    EXPECT_EQ (selectedWaveIdForAutomatedButton (10), SelectedWaveId{});
    EXPECT_EQ (selectedWaveIdForAutomatedButton (-2), SelectedWaveId{});
}

TEST (SelectedWaveIdValue, SanitisingKeepsValidFieldsAndSetsAFieldOutOfRangeToNone)
{
    struct Case
    {
        SelectedWaveId in;
        SelectedWaveId out;
    };
    // Groups 0 and 1000 accept indices up to 8; other groups have no upper bound, so {5, 40}
    // stays. The fields are judged one by one: {most, most} loses its group but keeps its index,
    // while {0, most} loses only the index. The integer limits would expose arithmetic that
    // overflows.
    const int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
    const Case cases[] = {
        {{-1, 0}, {-1, 0}},         {{-1, -1}, {-1, -1}},    {{0, 8}, {0, 8}},   {{0, 9}, {0, -1}},
        {{1000, 8}, {1000, 8}},     {{1000, 9}, {1000, -1}}, {{5, 40}, {5, 40}}, {{-7, 2}, {-1, 2}},
        {{1001, 0}, {-1, 0}},       {{3, -1}, {3, -1}},      {{3, -2}, {3, -1}}, {{most, most}, {-1, most}},
        {{least, least}, {-1, -1}}, {{0, most}, {0, -1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.in.group) + ":" + juce::String (c.in.localIndex));
        EXPECT_EQ (c.in.sanitised(), c.out);
    }
}
} // namespace wr
