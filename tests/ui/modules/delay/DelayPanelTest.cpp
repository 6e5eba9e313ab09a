/*
 * Checks the Delay panel in both directions: some tests write settings into the band's state and
 * read the texts shown, others use the controls and read the state back. All of them open the
 * panel first and work on band 1. The note values of the menu, the label of the wave axis and the
 * stored enum are checked against each other through the same item order.
 */
#include "ui/modules/PanelGestures.h"
#include "ui/toolkit/menus/MenuTestSupport.h"

#include "plugin/registry/ValueFormatters.h"
#include "state/document/PluginState.h"
#include "ui/modules/delay/DelayWarpelUi.h"
#include "ui/toolkit/controls/FlipControl.h"

namespace wr::test
{
namespace
{
    class DelayPanel : public PanelGestureFixture
    {
    protected:
        // Looks the band up in the document on each call and returns a reference, so a write
        // through it reaches the state that the open panel displays.
        DelayWarpelBandState& band() { return *document().delay.getTypedBand (1); }
    };
} // namespace

TEST_F (DelayPanel, ControlsInTheirColumns)
{
    openPanel (WarpelId::Delay);
    expectPlaces ({
        {"Time Center", {0, 0, 125, 46}},
        {"Stereo Offset", {135, 0, 74, 46}},
        {"Ping-Pong", {135, 56, 74, 46}},
        {"Time", {219, 0, 77, 102}},
        {"Send", {306, 0, 77, 102}},
        {"Volume", {393, 0, 77, 102}},
        {"Mod. Depth", {480, 0, 74, 46}},
        {"Feedback", {480, 56, 74, 46}},
    });
    EXPECT_NE (container().getComponentAt (60, 80), nullptr) << "the feedback filter range under the menu";
}

TEST_F (DelayPanel, TheNoteMenuIsOneColumnOfGroups)
{
    openPanel (WarpelId::Delay);
    auto& menu = control<SelectControl> ("Time Center");
    juce::StringArray items;
    // Drops the header entries and keeps the separators, which appear as "-" in the joined text.
    for (const auto& entry : describeMenu (menu.getMenu()))
        if (!entry.startsWith ("H:"))
            items.add (entry);
    EXPECT_EQ (items.joinIntoString (","),
               "1/128,1/64,1/32,-,1/16t,1/16,-,1/8t,1/8,1/8d,-,1/4t,1/4,5/16,1/4d,-,"
               "1/2t,1/2,-,4/4t,4/4,6/4,-,8/4t,8/4,-,16/4");
    // Choosing item 0 first makes the second choice a real change, whatever the menu started on.
    // Items count from 0 without separators: 1/128, 1/64, 1/32, 1/16t, 1/16, 1/8t, 1/8, then 1/8d
    // as item 7.
    choose (menu, 0);
    choose (menu, 7);
    EXPECT_EQ (band().delayTimeCenter.m_value, Defs::DelayTimeCenter::D1_8D);
    EXPECT_EQ (partText (menu, "VALUE"), "1/8d");
}

TEST_F (DelayPanel, StereoOffsetNamesItsSideAndTheWaveAxisItsCentreTime)
{
    openPanel (WarpelId::Delay);
    // The texts fit four times the distance from the middle: 1.0 is 0.5 above it and gives x2.00
    // on the right, 0.25 is 0.25 below it and gives x1.00 on the left.
    for (auto [value, text] :
         {std::pair{0.5f, "off"}, std::pair{1.0f, "x2.00 R"}, std::pair{0.25f, "x1.00 L"}})
    {
        set (band().stereoOffset, value);
        EXPECT_EQ (partText (control ("Stereo Offset"), "VALUE"), text) << value;
    }

    set (band().delayTimeCenter, Defs::DelayTimeCenter (9));
    auto* labels = dynamic_cast<DelayWarpelUi&> (*panel).getYLabels();
    ASSERT_NE (labels, nullptr);
    // Three labels are joined here, the outer two empty, so the centre time is at index 1. Value 9
    // is 1/4 in the menu's order, and 16 is 6/4.
    EXPECT_EQ (labels->getLabels().joinIntoString ("|"), "|1/4|");
    set (band().delayTimeCenter, Defs::DelayTimeCenter (16));
    // `labels` was fetched before this change, so the same object has to show the new text.
    EXPECT_EQ (labels->getLabels()[1], "6/4");
}

TEST_F (DelayPanel, TheLowPassHandleNeverReadsBelowTheHighPass)
{
    openPanel (WarpelId::Delay);
    // The point lies below Time Center, which ends at y 46, and left of Ping-Pong, which starts at
    // x 135. The cast makes sure that a composite control was hit there.
    auto* range = dynamic_cast<CompositeControl*> (container().getComponentAt (60, 80));
    ASSERT_NE (range, nullptr);
    auto handleText = [range] (const char* handle)
    {
        // Each handle is itself a composite control with its own VALUE part, hence the second
        // lookup inside the range.
        auto* part = dynamic_cast<CompositeControl*> (range->findElement (handle));
        return part != nullptr ? partText (*part, "VALUE") : juce::String ("no handle");
    };
    // With the high-pass at 0.2, below the low-pass at 0.5, the right handle shows its own value.
    // Raising the high-pass to 0.8 passes the low-pass, and both handles then read 0.8 although
    // `feedbackLp` was last set to 0.5.
    set (band().feedbackLp, 0.5f);
    set (band().feedbackHp, 0.2f);
    EXPECT_EQ (handleText ("RIGHT"), ValueFormatters::formatNormalisedFrequency (0.5f));
    set (band().feedbackHp, 0.8f);
    EXPECT_EQ (handleText ("LEFT"), ValueFormatters::formatNormalisedFrequency (0.8f));
    EXPECT_EQ (handleText ("RIGHT"), ValueFormatters::formatNormalisedFrequency (0.8f));
}

TEST_F (DelayPanel, EveryControlMovesItsValue)
{
    openPanel (WarpelId::Delay);
    auto& b = band();
    using G = GestureRow;
    // The module is off in this build: the document only.
    for (const auto& row : {
             // Each row names a caption, a gesture, the state it should change and a reader for
             // that state's value.
             G{"Time Center", G::chooseItem, b.delayTimeCenter, valueOf (b.delayTimeCenter), 12, false,
               false},
             G{"Stereo Offset", G::dragUp, b.stereoOffset, valueOf (b.stereoOffset), 0, false, false},
             G{"Ping-Pong", G::clickOnce, b.pingPong, valueOf (b.pingPong), 0, false, false},
             G{"Mod. Depth", G::dragDown, b.modulationIntensity, valueOf (b.modulationIntensity), 0, false,
               false},
             G{"Feedback", G::dragUp, b.feedback, valueOf (b.feedback), 0, false, false},
         })
        checkGesture (row);
}
} // namespace wr::test
