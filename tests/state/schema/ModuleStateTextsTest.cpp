/*
 * Checks the functions that turn stored module numbers into display texts, and the lengths and
 * stage counts that go with some of them. The first test sweeps each function over its whole range
 * and one step past both ends; the second pins chosen indices to exact results, so that a
 * reordered table is caught even when no text is missing.
 */
#include "state/schema/modules/ModuleStateEnums.h"

#include <gtest/gtest.h>

#include <functional>

namespace wr
{
TEST (ModuleStateTexts, EveryStoredNumberHasATextAndNoOtherNumberHasOne)
{
    // Holding the functions as std::function lets one loop run over them; the name serves only to
    // say which one failed.
    struct Case
    {
        const char* name;
        std::function<juce::String (int)> text;
        int count;
    };
    // A type and its section, or a style and its group, use the same count, because each number
    // needs both texts.
    const Case cases[] = {
        {"timeMaxOffset", ModuleStateTexts::timeMaxOffset, Defs::kNumTimeMaxOffsets},
        {"timeStepMode", ModuleStateTexts::timeStepMode, Defs::kNumTimeStepModes},
        {"delayTimeCenter", ModuleStateTexts::delayTimeCenter, Defs::kNumDelayTimeCenters},
        {"panModulationMode", ModuleStateTexts::panModulationMode, kNumPanModulationModes},
        {"filterType", ModuleStateTexts::filterType, kNumFilterTypesWithoutBypass},
        {"filterTypeSection", ModuleStateTexts::filterTypeSection, kNumFilterTypesWithoutBypass},
        {"driveStyle", ModuleStateTexts::driveStyle, Defs::kNumDriveStyles},
        {"driveStyleGroup", ModuleStateTexts::driveStyleGroup, Defs::kNumDriveStyles},
        {"shiftNumStages", ModuleStateTexts::shiftNumStages, kNumShiftStageCounts},
        {"shiftRange", ModuleStateTexts::shiftRange, Defs::kNumFrequencyShifterShiftRanges},
        {"liquidType", ModuleStateTexts::liquidType, kNumLiquidTypes},
        {"liquidPhaserStages", ModuleStateTexts::liquidPhaserStages, kNumLiquidPhaserStages},
        {"oscilloscopeViewMode", ModuleStateTexts::oscilloscopeViewMode, kNumOscilloscopeViewModes},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        for (int value = 0; value < c.count; ++value)
        {
            EXPECT_TRUE (c.text (value).isNotEmpty()) << value;
        }
        // A table shorter than its count fails in the loop above, and a longer one fails here,
        // where the first number past the end must give an empty text.
        EXPECT_TRUE (c.text (c.count).isEmpty());
        EXPECT_TRUE (c.text (-1).isEmpty());
    }
}

TEST (ModuleStateTexts, TextsAndLengthsStandWhereThePanelsAndProcessorsExpectThem)
{
    using namespace ModuleStateTexts;
    EXPECT_EQ (timeMaxOffset (4), "8 Bars");
    EXPECT_EQ (timeStepMode (1), "Instant");
    EXPECT_EQ (delayTimeCenter (7), "1/8d");
    EXPECT_EQ (delayTimeCenter (19), "16/4");
    // Index 7 reads "1/8d", and 1/8 * 3/2 is 3/16 of a whole note. Index 19 reads "16/4", which is
    // 4 whole notes.
    EXPECT_DOUBLE_EQ (delayTimeCenterWholeNotes (7), 3.0 / 16);
    EXPECT_DOUBLE_EQ (delayTimeCenterWholeNotes (8), 1.0 / 6);
    EXPECT_DOUBLE_EQ (delayTimeCenterWholeNotes (19), 4.0);
    // Indices outside the delay table fall back to one whole note, whereas the reverb sync below
    // answers 0.0 past its end, the same value as its index 0.
    EXPECT_DOUBLE_EQ (delayTimeCenterWholeNotes (20), 1.0);
    EXPECT_DOUBLE_EQ (delayTimeCenterWholeNotes (-3), 1.0);
    EXPECT_DOUBLE_EQ (reverbDelaySyncWholeNotes (0), 0.0);
    EXPECT_DOUBLE_EQ (reverbDelaySyncWholeNotes (3), 3.0 / 16);
    EXPECT_DOUBLE_EQ (reverbDelaySyncWholeNotes (4), 0.25);
    EXPECT_DOUBLE_EQ (reverbDelaySyncWholeNotes (5), 0.0);
    EXPECT_EQ (panModulationMode (4), "Combined");
    EXPECT_EQ (filterType (16), "Clean Notch 24dB");
    EXPECT_EQ (filterTypeSection (16), "NOTCH");
    EXPECT_EQ (filterTypeSection (19), "PEAK");
    EXPECT_EQ (driveStyle (11), "Extreme Fold");
    EXPECT_EQ (driveStyleGroup (6), "RECTIFY");
    EXPECT_EQ (shiftNumStages (6), "256");
    // The count has to agree with the text of the same index ("256" for 6); an index without a
    // text gives 0 stages.
    EXPECT_EQ (shiftStageCount (0), 4);
    EXPECT_EQ (shiftStageCount (6), 256);
    EXPECT_EQ (shiftStageCount (7), 0);
    // One table holds ranges in two units: fixed frequencies in Hz and, further up, note lengths.
    EXPECT_EQ (shiftRange (3), "1000 Hz");
    EXPECT_EQ (shiftRange (7), "1/16");
    EXPECT_EQ (liquidType (2), "Phaser");
    EXPECT_EQ (liquidPhaserStages (3), "16");
    EXPECT_EQ (oscilloscopeViewMode (2), "Split");
}
} // namespace wr
