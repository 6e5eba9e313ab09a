/*
 * Checks the Width panel's layout, its readings and how its two controls change the document and
 * the sound. Most of the work runs on the panel that openPanel puts into the fixture; the last
 * test builds its own panel from a hand-made context to cover the case of no scope picture. Levels
 * are taken before and after a gesture, so a test needs its reference play before the drag.
 */
#include "ui/modules/PanelGestures.h"

#include "state/document/PluginState.h"
#include "ui/modules/width/WidthWarpelUi.h"
#include "ui/toolkit/views/VectorScopeView.h"

namespace wr::test
{
namespace
{
    class WidthPanel : public PanelGestureFixture
    {
    protected:
        WidthWarpelBandState& band() { return *document().width.getTypedBand (1); }
    };
} // namespace

TEST_F (WidthPanel, SliderAndGainJoinedThenTheScope)
{
    openPanel (WarpelId::Width);
    expectPlaces ({{"Width", {0, 0, 77, 102}}, {"Gain", {77, 0, 58, 102}}});
    auto* scope = dynamic_cast<WidthWarpelUi&> (*panel).getVectorScope();
    ASSERT_NE (scope, nullptr);
    // The joined controls end at 77 + 58 = 135, so the scope begins after a gap of 10 and shares
    // their height of 102.
    EXPECT_EQ (scope->getBounds(), juce::Rectangle<int> (145, 0, 180, 102));
    EXPECT_EQ (scope->getParentComponent(), &container());
}

TEST_F (WidthPanel, WidthAndGainReadings)
{
    openPanel (WarpelId::Width);
    auto& width = control<MoveControl> ("Width");
    for (auto [value, text] : {std::pair{0.0f, "Mono"}, std::pair{0.5f, "100%"}, std::pair{1.0f, "200%"}})
    {
        width.setValueFromUser (value);
        EXPECT_EQ (partText (width, "VALUE"), text) << value;
    }
    set (band().gain, 1.0f);
    EXPECT_EQ (partText (control ("Gain"), "VALUE"), "12.0dB");
}

TEST_F (WidthPanel, GainMovesItsValueItsParameterAndTheLevel)
{
    openPanel (WarpelId::Width);
    const auto quiet = play();
    checkGesture ({"Gain", GestureRow::dragUp, band().gain, valueOf (band().gain)});
    EXPECT_GT (play().left, quiet.left * 1.05f);
}

TEST_F (WidthPanel, TheSectionSliderShiftsTheWidthWaveAndNarrowsTheSound)
{
    openPanel (WarpelId::Width);
    auto& wave = band().width.lfo.wave;
    const auto wide = play();
    checkGesture ({"Width", GestureRow::dragDown, wave, meanHeightOf (wave), 0, false});
    // The side level is compared because narrowing shrinks the difference between the channels,
    // which left alone would not show.
    EXPECT_LT (play().side, wide.side * 0.95f);
}

TEST_F (WidthPanel, WithoutAScopePictureThePanelStillBuildsAndPaints)
{
    WarpelUiContext context;
    context.warpelId = static_cast<int> (WarpelId::Width);
    context.carrier = &carrier;
    context.parent = &area;
    auto bare = createModulePanel (WarpelId::Width, context);
    ASSERT_NE (bare, nullptr);
    area.addAndMakeVisible (*bare);
    // The update comes first so that the null scope below describes a finished panel, not one
    // still waiting to be built.
    bare->updateIfNeeded();
    EXPECT_EQ (dynamic_cast<WidthWarpelUi&> (*bare).getVectorScope(), nullptr);
    EXPECT_FALSE (snapshot (*bare).isNull());
    area.removeChildComponent (bare.get());
}
} // namespace wr::test
