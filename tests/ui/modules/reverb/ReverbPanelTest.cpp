#include "ui/modules/ModulePanelFixture.h"
#include "ui/modules/StripControls.h"

#include "ui/modules/reverb/ReverbWarpelUi.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/wave/display/ZeroBreakpointMarkerLine.h"

namespace wr::test
{
namespace
{
    class ReverbPanel : public ModulePanelFixture
    {
    protected:
        ReverbPanel() { openPanel (WarpelId::Reverb); }

        ReverbWarpelBandState& band() { return *document().reverb.getTypedBand (1); }
        ReverbWarpelUi& reverbPanel() { return dynamic_cast<ReverbWarpelUi&> (*panel); }

        MoveControl* decay() { return controlAt<MoveControl> (controls(), {334, 0, 103, 46}); }
        FlipControl* gated() { return controlAt<FlipControl> (controls(), {437, 0, 45, 46}); }
        FlipControl* clearTails() { return controlAt<FlipControl> (controls(), {324, 56, 74, 46}); }
    };
} // namespace

TEST_F (ReverbPanel, TheDecayReadsInSecondsWhileGated)
{
    ASSERT_NE (decay(), nullptr);
    ASSERT_NE (gated(), nullptr);
    struct Case
    {
        bool gated;
        float value;
        const char* text;
    };
    for (const auto& c : {Case{false, 1.0f, "100%"}, Case{false, 0.0f, "0%"}, Case{true, 1.0f, "2.00s"},
                          Case{true, 0.0f, "200ms"}, Case{false, 0.5f, "50%"}})
    {
        if (band().gatedMode.m_value != c.gated)
            click (*gated());
        ASSERT_EQ (band().gatedMode.m_value, c.gated);
        set (band().decayTime, c.value);
        EXPECT_EQ (partText (*decay()), c.text) << c.value;
    }
}

TEST_F (ReverbPanel, SizeWidthAndPreDelayReadAsTheirUnits)
{
    auto* size = controlAt<MoveControl> (controls(), {492, 0, 74, 46});
    auto* width = controlAt<MoveControl> (controls(), {492, 56, 74, 46});
    auto* preDelay = controlAt<MoveControl> (controls(), {408, 56, 74, 46});
    ASSERT_NE (size, nullptr);
    ASSERT_NE (width, nullptr);
    ASSERT_NE (preDelay, nullptr);
    struct Case
    {
        FloatState& state;
        MoveControl& control;
        float value;
        const char* text;
    };
    for (const auto& c :
         {Case{band().stretchFactor, *size, 0.0f, "50%"}, Case{band().stretchFactor, *size, 0.5f, "100%"},
          Case{band().stretchFactor, *size, 1.0f, "200%"}, Case{band().width, *width, 0.0f, "Mono"},
          Case{band().delayTime, *preDelay, 0.25f, "37.5ms"},
          Case{band().delayTime, *preDelay, 0.8f, "1/8 D"}, Case{band().delayTime, *preDelay, 1.0f, "1/4"}})
    {
        set (c.state, c.value);
        EXPECT_EQ (partText (c.control), c.text) << c.value;
    }
    EXPECT_LE (size->getRight(), 593); // left of the mix slider

    // A drag moves the document value.
    set (band().delayTime, 0.0f);
    dragUp (*preDelay, 40);
    EXPECT_GT (band().delayTime.m_value, 0.0f);
}

TEST_F (ReverbPanel, ClearTailsShowsTheZeroBreakpointMarksOfTheWave)
{
    ASSERT_NE (clearTails(), nullptr);
    auto* marker = reverbPanel().getZeroBreakpointMarker();
    ASSERT_NE (marker, nullptr);
    EXPECT_FALSE (marker->isVisible());
    click (*clearTails());
    EXPECT_TRUE (band().clearTailAtZeroOutput.m_value);
    EXPECT_TRUE (marker->isVisible());
    click (*clearTails());
    EXPECT_FALSE (marker->isVisible());
}

TEST_F (ReverbPanel, TheImpulseResponseMenuChoosesAFile)
{
    auto* menu = controlAt<SelectControl> (controls(), {87, 0, 150, 46});
    ASSERT_NE (menu, nullptr);
    ASSERT_NE (reverbPanel().getFileMenuUpdater(), nullptr);
    const auto before = band().impulseResponseFile.getPathText();
    menu->selectStep (1, false);
    EXPECT_NE (band().impulseResponseFile.getPathText(), before);
}
} // namespace wr::test
