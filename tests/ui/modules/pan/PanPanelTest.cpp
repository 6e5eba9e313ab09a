/*
 * Checks the pan panel's layout, its value texts, the fading of controls that have no effect, and
 * gestures on its controls. The controls are found by caption, except the balance between panning
 * and Haas effect, which is found by its place. Each test opens the panel itself and then works on
 * band 1 of the document, whose changes the open panel has to show.
 */
#include "ui/modules/PanelGestures.h"

#include "state/document/PluginState.h"
#include "ui/modules/pan/PanWarpelUi.h"
#include "ui/toolkit/views/VectorScopeView.h"

namespace wr::test
{
namespace
{
    class PanPanel : public PanelGestureFixture
    {
    protected:
        PanWarpelBandState& band() { return *document().pan.getTypedBand (1); }
    };
} // namespace

TEST_F (PanPanel, SliderLawAndHaasRangeOverTheBalanceThenTheScope)
{
    openPanel (WarpelId::Pan);
    expectPlaces ({
        {"Pan", {0, 0, 77, 102}},
        {"Law", {87, 0, 84, 46}},
        {"Haas Range", {181, 0, 84, 46}},
    });
    // The point lies inside the balance, which spans x 87 to 265 and y 56 to 102. The cast gives
    // null if another kind of component is there.
    auto* balance = dynamic_cast<MoveControl*> (container().getComponentAt (100, 70));
    ASSERT_NE (balance, nullptr);
    // As wide as Law and Haas Range together with the gap between them: 84 + 10 + 84 = 178.
    EXPECT_EQ (balance->getBounds(), juce::Rectangle<int> (87, 56, 178, 46));
    auto* scope = dynamic_cast<PanWarpelUi&> (*panel).getVectorScope();
    ASSERT_NE (scope, nullptr);
    EXPECT_EQ (scope->getBounds(), juce::Rectangle<int> (275, 0, 180, 102));
}

TEST_F (PanPanel, TheBalanceDecidesWhichOfLawAndHaasRangeLookOn)
{
    openPanel (WarpelId::Pan);
    auto* balance = dynamic_cast<MoveControl*> (container().getComponentAt (100, 70));
    ASSERT_NE (balance, nullptr);
    EXPECT_EQ (partText (*balance, "VALUE1"), "100%");
    EXPECT_EQ (partText (*balance, "VALUE"), "100%");
    // Taken while both sides read 100%, so these are the looks of active controls that the later
    // ones are compared with.
    const auto lawOn = look ("Law"), haasOn = look ("Haas Range");

    set (band().haasMix, 0.0f);
    EXPECT_TRUE (same (look ("Law"), lawOn));
    EXPECT_FALSE (same (look ("Haas Range"), haasOn)) << "no Haas effect left";
    EXPECT_EQ (partText (*balance, "VALUE"), "0%");

    set (band().haasMix, 1.0f);
    EXPECT_FALSE (same (look ("Law"), lawOn)) << "no panning left";
    EXPECT_TRUE (same (look ("Haas Range"), haasOn));
    EXPECT_EQ (partText (*balance, "VALUE1"), "0%");

    // In the middle both looks return, so neither control stays dimmed after an extreme.
    set (band().haasMix, 0.5f);
    EXPECT_TRUE (same (look ("Law"), lawOn));
    EXPECT_TRUE (same (look ("Haas Range"), haasOn));
}

TEST_F (PanPanel, Readings)
{
    openPanel (WarpelId::Pan);
    EXPECT_EQ (partText (control ("Law"), "VALUE"), "3dB");
    EXPECT_EQ (partText (control ("Haas Range"), "VALUE"), "2.00ms");
    set (band().haasTime, 1.0f);
    EXPECT_EQ (partText (control ("Haas Range"), "VALUE"), "40.0ms");
    auto& pan = control<MoveControl> ("Pan");
    // Values above 0.5 lie to the left: (0.75 - 0.5) * 2 is 50%, shown as "50L".
    pan.setValueFromUser (0.75f);
    EXPECT_EQ (partText (pan, "VALUE"), "50L");
}

TEST_F (PanPanel, EveryControlMovesItsValueItsParameterAndTheSound)
{
    openPanel (WarpelId::Pan);
    control<MoveControl> ("Pan").setValueFromUser (0.8f);
    auto& b = band();
    using G = GestureRow;
    for (const auto& row : {
             G{"Pan", G::dragDown, b.pan.lfo.wave, meanHeightOf (b.pan.lfo.wave), 0, false},
             G{"Law", G::chooseItem, b.panMode, valueOf (b.panMode), 4, false},
             G{"Haas Range", G::dragUp, b.haasTime, valueOf (b.haasTime)},
         })
        checkGesture (row);
    // The balance shares its left caption with the section slider: found by its place.
    auto* balance = dynamic_cast<MoveControl*> (container().getComponentAt (100, 70));
    ASSERT_NE (balance, nullptr);
    // The control is the last argument, so the ones before it are written out too.
    checkGesture ({"Pan / Haas", G::dragUp, b.haasMix, valueOf (b.haasMix), 0, true, true, balance});
}
} // namespace wr::test
