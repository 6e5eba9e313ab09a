/*
 * Checks the Crush panel through the shared gesture fixture: the placing of its controls, the
 * texts its sliders show, and the effect of a gesture on each listed setting. Every test opens the
 * panel first and then finds controls by caption. The gesture test works on band 1 of the
 * document, takes a reader for each setting's value and hands each row to `checkGesture`.
 */
#include "ui/modules/PanelGestures.h"

#include "state/document/PluginState.h"
#include "ui/toolkit/controls/FlipControl.h"

namespace wr::test
{
namespace
{
    using CrushPanel = PanelGestureFixture;
}

TEST_F (CrushPanel, TwoGroupsOfASectionSliderWithAColumnThenTreble)
{
    openPanel (WarpelId::Crush);
    expectPlaces ({
        {"Bits", {0, 0, 77, 102}},
        {"Push", {77, 0, 60, 46}},
        {"Dither", {77, 56, 60, 46}},
        {"Resample", {147, 0, 77, 102}},
        {"Jitter", {224, 0, 60, 46}},
        {"Pre\nFilter", {224, 56, 60, 46}},
        {"Treble", {294, 0, 74, 46}},
    });

    // The box between slider and option closes the column; the selector of Bits sits under its slider.
    bool boxed = false;
    // Push ends at y 46 and Dither starts at y 56, so the box has to fill exactly the 10 pixels
    // between them, at the column's x of 77 and width of 60.
    for (auto* box : childrenOfType<Box>())
        boxed = boxed || box->getBounds() == juce::Rectangle<int> (77, 46, 60, 10);
    EXPECT_TRUE (boxed);
    std::vector<juce::Point<int>> selectors;
    for (int i = 0; i < panel->getNumChildComponents(); ++i)
        if (auto* selector = dynamic_cast<SetControl*> (panel->getChildComponent (i)))
            selectors.push_back (selector->getPosition());
    // Stops the test on a wrong count, since the next lines index both entries. Positions are in
    // the panel's coordinates, not the container's: for Bits the sum is 360 + 0 + 38 - 9 = 389,
    // for Resample, whose x is 147, it is 536.
    ASSERT_EQ (selectors.size(), 2u);
    EXPECT_EQ (selectors[0], juce::Point<int> (389, 112));
    EXPECT_EQ (selectors[1], juce::Point<int> (360 + 147 + 38 - 9, 112));
}

TEST_F (CrushPanel, BitsReadsTheBitDepthOfAFlatWave)
{
    openPanel (WarpelId::Crush);
    auto& bits = control<MoveControl> ("Bits");
    for (auto [value, text] : {std::pair{1.0f, "Max"}, std::pair{0.0f, "1.00"}, std::pair{0.5f, "4.00"}})
    {
        bits.setValueFromUser (value);
        EXPECT_EQ (partText (bits, "VALUE"), text) << value;
    }
    control<MoveControl> ("Resample").setValueFromUser (1.0f);
    EXPECT_EQ (partText (control ("Resample"), "VALUE"), "44.1kHz");
}

TEST_F (CrushPanel, EveryControlMovesItsValueItsParameterAndTheSound)
{
    openPanel (WarpelId::Crush);
    auto& band = *document().crush.getTypedBand (1);
    // Crushed enough for every setting to be heard.
    control<MoveControl> ("Bits").setValueFromUser (0.3f);
    // Bits at 0.3 and Resample at 0.6 also leave room below them for the downward drags in the
    // first two rows.
    control<MoveControl> ("Resample").setValueFromUser (0.6f);

    using G = GestureRow;
    // Bits and Resample edit a wave, so their rows read its mean height; the other rows read a
    // single state value.
    for (const auto& row : {
             G{"Bits", G::dragDown, band.bits.lfo.wave, meanHeightOf (band.bits.lfo.wave), 0, false},
             G{"Resample", G::dragDown, band.decimate.lfo.wave, meanHeightOf (band.decimate.lfo.wave), 0,
               false},
             G{"Push", G::dragUp, band.bitsDcOffset, valueOf (band.bitsDcOffset)},
             G{"Dither", G::clickOnce, band.dither, valueOf (band.dither)},
             G{"Jitter", G::dragUp, band.jitter, valueOf (band.jitter)},
             G{"Pre\nFilter", G::clickOnce, band.damp, valueOf (band.damp)},
             G{"Treble", G::dragDown, band.treble, valueOf (band.treble)},
         })
        checkGesture (row);
}
} // namespace wr::test
