/*
 * Checks the shift panel's value texts, menus and switches against band 1 of the document. The
 * fixture opens the panel, and each test finds its controls by their exact place in the control
 * strip. Values then go both ways: set in the document and read as text, or changed through a
 * control and read from the document.
 */
#include "ui/modules/ModulePanelFixture.h"
#include "ui/modules/StripControls.h"

#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/toolkit/menus/MenuTestSupport.h"

namespace wr::test
{
namespace
{
    class ShiftPanel : public ModulePanelFixture
    {
    protected:
        ShiftPanel() { openPanel (WarpelId::Shift); }

        ShiftWarpelBandState& band() { return *document().shift.getTypedBand (1); }
    };
} // namespace

TEST_F (ShiftPanel, TheDelayAndItsSpreadReadAsTimesAndSides)
{
    auto* delay = controlAt<MoveControl> (controls(), {372, 0, 80, 46});
    auto* spread = controlAt<MoveControl> (controls(), {372, 56, 80, 46});
    ASSERT_NE (delay, nullptr);
    ASSERT_NE (spread, nullptr);

    struct Case
    {
        FloatState& state;
        MoveControl& control;
        float value;
        const char* text;
    };
    // Half the delay's travel gives a quarter of its longest time, 25 of 100 ms. The spread is
    // centred at 0.5: 0.25 lies (0.5 - 0.25) * 2 = 50% to the left, and 1.0 is fully right.
    for (const auto& c :
         {Case{band().delayTime, *delay, 0.5f, "25.0ms"}, Case{band().delayTime, *delay, 1.0f, "100ms"},
          Case{band().delaySpread, *spread, 0.25f, "50.00% L"},
          Case{band().delaySpread, *spread, 0.5f, "off"},
          Case{band().delaySpread, *spread, 1.0f, "100.0% R"}})
    {
        set (c.state, c.value);
        EXPECT_EQ (partText (c.control), c.text) << c.value;
    }

    // A drag moves the document (the module is off in this build: no host parameter, no sound).
    set (band().delayTime, 0.0f);
    dragUp (*delay, 40);
    EXPECT_GT (band().delayTime.m_value, 0.0f);
}

TEST_F (ShiftPanel, TheMenusOfferTheShifterSizesAndTheRangesInTwoColumns)
{
    auto* stages = controlAt<SelectControl> (controls(), {0, 0, 138, 46});
    auto* range = controlAt<SelectControl> (controls(), {0, 56, 138, 46});
    ASSERT_NE (stages, nullptr);
    ASSERT_NE (range, nullptr);
    // Item values count from 0, and each size is twice the one before.
    for (int value = 0; value < 7; ++value)
        EXPECT_EQ (stages->getItemText (value),
                   juce::StringArray ({"4", "8", "16", "32", "64", "128", "256"})[value]);
    // Menu results count from 1, one more than the item value: result 4 is item 3, "32".
    stages->menuResult (4);
    EXPECT_EQ (band().numStages.m_value, ShiftWarpelNumStages::Stages32);

    const juce::StringArray ranges{"1 Hz", "10 Hz", "100 Hz", "1000 Hz", "18000 Hz", "1 Bar", "1/4", "1/16"};
    for (int value = 0; value < ranges.size(); ++value)
        EXPECT_EQ (range->getItemText (value), ranges[value]);
    // The tempo-synced ranges stand in a column of their own.
    const auto items = joined (range->getMenu(), true);
    // In the joined text an entry is followed by its menu result, and "|" marks the column break.
    // "18000 Hz" is item 4 and so reads "18000 Hz/5"; the break has to fall between it and "1
    // Bar/6".
    EXPECT_LT (items.indexOf ("18000 Hz/5"), items.indexOf ("|"));
    EXPECT_LT (items.indexOf ("|"), items.indexOf ("1 Bar/6"));
    // Result 7 is item 6, "1/4".
    range->menuResult (7);
    EXPECT_EQ (band().shiftRange.m_value, Defs::FrequencyShifterShiftRange::Quarter);
}

TEST_F (ShiftPanel, TheSwitchesToggleAntiAliasingAndThePhaseResetOnTriggers)
{
    auto* antiAlias = controlAt<FlipControl> (controls(), {225, 56, 60, 46});
    auto* sync = controlAt<FlipControl> (controls(), {462, 0, 104, 46});
    ASSERT_NE (antiAlias, nullptr);
    ASSERT_NE (sync, nullptr);
    // Both are clicked before either is checked, so a switch that undid the other would show.
    click (*antiAlias);
    click (*sync);
    EXPECT_TRUE (band().antiAlias.m_value);
    EXPECT_TRUE (band().syncOnTrigger.m_value);
    // The right edge is 462 + 104 = 566.
    EXPECT_LE (sync->getRight(), 593); // left of the mix slider
}
} // namespace wr::test
