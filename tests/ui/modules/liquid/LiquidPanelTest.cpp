/*
 * Checks the liquid panel's strip: the type menu and what it dims, the polarity switch, the stereo
 * offset's text and its way to the host and the sound, and the sliders beside it. The fixture
 * opens the panel in its constructor, so each test starts with the strip in place. Controls are
 * found by their exact bounds, which makes every lookup a layout check too: a moved control fails
 * the null check that follows it.
 */
#include "ui/modules/ModulePanelFixture.h"
#include "ui/modules/StripControls.h"

#include "plugin/registry/ValueFormatters.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/SelectControl.h"

namespace wr::test
{
namespace
{
    class LiquidPanel : public ModulePanelFixture
    {
    protected:
        LiquidPanel() { openPanel (WarpelId::Liquid); }

        LiquidWarpelBandState& band() { return *document().liquid.getTypedBand (1); }

        SelectControl* type() { return controlAt<SelectControl> (controls(), {0, 0, 107, 46}); }
        FlipControl* polarity() { return controlAt<FlipControl> (controls(), {107, 0, 40, 46}); }
        CompositeControl* stages() { return controlAt (controls(), {0, 56, 147, 46}); }
    };
} // namespace

TEST_F (LiquidPanel, TheTypeMenuChoosesTheBandsKindAndDimsWhatTheKindIgnores)
{
    ASSERT_NE (type(), nullptr);
    ASSERT_NE (polarity(), nullptr);
    ASSERT_NE (stages(), nullptr);

    // Chosen as a musician does: the popup's answer is the item of the kind.
    type()->menuResult (3);
    EXPECT_EQ (band().typeWithBypass.m_value, LiquidWarpelTypeWithByPass::Phaser);
    // With the phaser both controls are active, so their caption colours serve as the reference
    // for the cases below.
    const auto activeStages = partColour (*stages(), "CAPTION");
    const auto activePolarity = partColour (*polarity(), "CAPTION");

    struct Case
    {
        // Popup answers count from 1, as 0 means dismissed in JUCE, while the kinds count from 0:
        // item 3 gives kind 2.
        int item;
        bool stagesActive, polarityActive;
    };
    // Item 1 dims both controls, item 2 only the stages and item 3 neither. Ending on item 3 also
    // shows that the colours return after dimming.
    for (const auto& c : {Case{1, false, false}, Case{2, false, true}, Case{3, true, true}})
    {
        type()->menuResult (c.item);
        EXPECT_EQ (static_cast<int> (band().typeWithBypass.m_value), c.item - 1);
        EXPECT_EQ (partColour (*stages(), "CAPTION") == activeStages, c.stagesActive) << c.item;
        EXPECT_EQ (partColour (*polarity(), "CAPTION") == activePolarity, c.polarityActive) << c.item;
    }
}

TEST_F (LiquidPanel, ThePolarityFlipsTheModeAndTheStereoOffsetReadsSignedSquare)
{
    ASSERT_NE (polarity(), nullptr);
    click (*polarity());
    EXPECT_EQ (band().mode.m_value, LiquidWarpelMode::Minus);

    auto* stereo = controlAt<MoveControl> (controls(), {234, 0, 50, 102});
    ASSERT_NE (stereo, nullptr);
    // The offset from the centre is squared with its sign kept: 0.25 lies half way to the lower
    // end, so -(0.5 * 0.5) * 60 = -15.
    for (auto [x, text] : {std::pair{0.25f, "-15.0"}, std::pair{0.75f, "15.0"}, std::pair{1.0f, "60.0"},
                           std::pair{0.5f, "0.00"}})
    {
        set (band().stereoOffset, x);
        EXPECT_EQ (partText (*stereo), text) << x;
    }
}

TEST_F (LiquidPanel, DraggingTheStereoOffsetMovesItsHostParameterAndTheSound)
{
    PlayingHost host (*processor);
    auto* stereo = controlAt<MoveControl> (controls(), {234, 0, 50, 102});
    ASSERT_NE (stereo, nullptr);
    // The level at the untouched offset has to be measured before the drag, as the last check
    // compares against it.
    const float centred = host.settle();
    dragUp (*stereo, 80);
    ASSERT_GT (band().stereoOffset.m_value, 0.5f);
    const float apart = host.settle();
    // Read after the host has settled, so that the dragged value has had time to arrive at the
    // parameter.
    EXPECT_FLOAT_EQ (host.parameter (band().stereoOffset), band().stereoOffset.m_value);
    EXPECT_NE (apart, centred);
}

TEST_F (LiquidPanel, TheSectionSlidersFlankTheStereoOffset)
{
    // Centre ends at 157 + 77 = 234, where the stereo offset starts; that ends at 284, 10 before
    // the feedback.
    auto* centre = controlAt<MoveControl> (controls(), {157, 0, 77, 102});
    auto* feedback = controlAt<MoveControl> (controls(), {294, 0, 77, 102});
    ASSERT_NE (centre, nullptr);
    ASSERT_NE (feedback, nullptr);
    EXPECT_LE (feedback->getRight(), 593); // left of the mix slider
}
} // namespace wr::test
