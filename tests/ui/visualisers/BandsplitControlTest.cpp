/*
 * Drives the band-split editor headlessly, by setting crossover values in a state and then reading
 * back the bounds, texts and drag limits that result. The fixture owns the UI context, the state
 * and the spectrum, and a test builds its editor on top of them, so an editor has to go before the
 * fixture does. State changes go in through a modifier, while user gestures are imitated by
 * calling the movables directly. Crossover positions run from 0 to 1 over the strip's width, with
 * 0 for the low one and 1 for the high one meaning that there is no split. The last test places
 * the same editor inside the spectrum panel.
 */
#include "state/schema/base/WarpelStateBase.h"
#include "ui/styles/ProductUiContextData.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/visualisers/BandsplitControl.h"
#include "ui/visualisers/SpectrumUi.h"

#include <gtest/gtest.h>

namespace wr::test
{
namespace
{
    /** A band-split state and an editor over the product style sheet, without a plug-in. */
    class BandsplitEditor : public ::testing::Test
    {
    protected:
        // Writes through the node's own modifier, as a change from outside the editor would, so
        // the control under test has to follow by listening to the state.
        template <class Node, class Value> static void set (Node& node, Value value)
        {
            node.getSimpleModifier()->setValue (value, StateUpdateContext (0));
        }

        // The control keeps working on the fixture's split and spectrum, so the returned pointer
        // must be released before the fixture is torn down. The bounds are set here because the
        // expected positions in the tests are pixels of a 340 by 86 strip.
        std::unique_ptr<BandsplitControl> makeControl (int width = 340, int height = 86)
        {
            auto control = std::make_unique<BandsplitControl> (&carrier, static_cast<int> (WarpelId::Volume),
                                                               split, &spectrum);
            control->setBounds (0, 0, width, height);
            control->setSelectedBand (1);
            return control;
        }

        /** Counts the gesture notices of a state: begins minus ends. */
        struct GestureCount
        {
            // The listener holds a reference to `open` of this very object, so a GestureCount has
            // to stay where it was built; moving it would leave the listener counting into the old
            // place.
            explicit GestureCount (StateModel& node) : listener (std::make_unique<Listener> (Count{open}))
            {
                node.addListener (listener.get());
            }
            int open = 0;

        private:
            // Holds a reference rather than a number, so that the copy living inside the listener
            // still counts into the outer object.
            struct Count
            {
                int& open;
                void operator() (const StateUpdateContext& c) const
                {
                    // Ordinary value changes carry another detail and leave the count alone. A
                    // balanced gesture therefore returns to 0, and a value of 2 would show a begin
                    // sent twice.
                    if (c.getDetail() == StateUpdateContext::gestureBeginDetail)
                        ++open;
                    else if (c.getDetail() == StateUpdateContext::gestureEndDetail)
                        --open;
                }
            };
            using Listener = StateModel::FunctionListener<Count>;
            std::unique_ptr<Listener> listener;
        };

        // Declared first so that JUCE is running before the members below are built and is shut
        // down after they are destroyed, since members die in reverse order.
        juce::ScopedJuceInitialiser_GUI gui;
        UiContext context{
            std::make_unique<ProductUiContextData> (nullptr, [] { return juce::String ("default"); })};
        // Takes the address of the context, so it has to stay declared after it.
        UicCarrier carrier{nullptr, &context};
        BandSplitState split;
        SpectrumArray spectrum;
    };
} // namespace

TEST_F (BandsplitEditor, AnUnsplitModuleShowsTheMidBandWholeWithTheHandlesHalfOutsideTheEnds)
{
    auto control = makeControl();
    // A handle is 32 pixels wide and centred on its crossover: at position 0 it starts at 0 - 16,
    // at position 1 at 340 - 16.
    EXPECT_EQ (control->getHandle (0).getBounds(), juce::Rectangle<int> (-16, 0, 32, 86));
    EXPECT_EQ (control->getHandle (1).getBounds(), juce::Rectangle<int> (340 - 16, 0, 32, 86));
    EXPECT_EQ (control->getBand (0).getBounds(), juce::Rectangle<int> (0, 0, 0, 86));
    EXPECT_EQ (control->getBand (1).getBounds(), juce::Rectangle<int> (0, 0, 340, 86));
    // The High band lies right of the strip, at least half an octave wide (in single precision).
    EXPECT_EQ (control->getBand (2).getBounds(),
               juce::Rectangle<int> (340, 0, static_cast<int> ((1.0f + 0.05f) * 340.0f) - 340, 86));
    // The view ends nine pixels above the bottom of the strip (86 - 9 = 77), the same height that
    // the handles' active areas keep further down.
    EXPECT_EQ (control->getSpectrumView().getBounds(), juce::Rectangle<int> (0, 0, 340, 77));
    for (int i = 0; i < 2; ++i)
    {
        // Both crossovers rest at the ends, so there is no split frequency to label and no slope
        // to choose.
        EXPECT_FALSE (control->getSlopeSelector (i).isVisible()) << i;
        EXPECT_FALSE (control->getFrequencyLabel (i).isVisible()) << i;
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE (control->getSlope (i).isVisible()) << i;
    // The corners are rounded where a band ends at the strip's own end; here the Mid band reaches
    // both.
    EXPECT_TRUE (control->getBand (1).roundsTopLeft());
    EXPECT_TRUE (control->getBand (1).roundsTopRight());
    EXPECT_TRUE (control->getBand (1).isSelected());
}

TEST_F (BandsplitEditor, ASplitShowsItsFrequencyAndItsSlopeRunsFollowTheChosenSteepness)
{
    auto control = makeControl();
    set (split.lowFrequencyParameter, 0.3f);
    set (split.lowSlope, CrossoverFilterSlope::FourthOrder);
    control->setSelectedBand (0);
    // The band ends at the crossover: 0.3 * 340 = 102 pixels.
    EXPECT_EQ (control->getBand (0).getBounds(), juce::Rectangle<int> (0, 0, 102, 86));
    EXPECT_TRUE (control->getFrequencyLabel (0).isVisible());
    EXPECT_EQ (control->getFrequencyLabel (0).getY(), 86 - 30);
    // The strip covers ten octaves (half an octave is 0.05), so 0.3 is three octaves above the
    // bottom: about 20.6 Hz * 8 = 164.8, shown as 165.
    EXPECT_EQ (control->getFrequencyLabel (0).getValueAdapter()->getText(), "165Hz");
    EXPECT_TRUE (control->getSlope (0).isVisible());
    EXPECT_EQ (control->getSlope (0).getRightRun(), 102); // trunc (3 * 340 / 10)
    // The Low band has no crossover on its left, so nothing runs out on that side.
    EXPECT_EQ (control->getSlope (0).getLeftRun(), 0);
    // The run halves from one steepness to the next: 408 and 204 here, and 102 for the
    // fourth-order slope above. A run may be wider than the strip itself.
    EXPECT_EQ (BandsplitControl::slopeRun (0, 340), 408);
    EXPECT_EQ (BandsplitControl::slopeRun (1, 340), 204);
    EXPECT_FALSE (control->getBand (1).roundsTopLeft()); // its left end is a crossover
    // A crossover resting at its end is no split, so its text is empty instead of naming the end
    // frequency.
    EXPECT_EQ (BandsplitControl::frequencyText (0.0f, true), "");
    EXPECT_EQ (BandsplitControl::frequencyText (1.0f, false), "");
}

TEST_F (BandsplitEditor, CrossoversStayHalfAnOctaveApartAndADoubleClickRemovesThem)
{
    auto control = makeControl();
    set (split.lowFrequencyParameter, 0.3f);
    set (split.highFrequencyParameter, 0.6f);
    // Movables 0 and 2 both move the low crossover, which must stop half an octave below the high
    // one: 0.6 - 0.05 = 0.55.
    EXPECT_FLOAT_EQ (control->getSplitMovable (0).constrainValue (0.58f), 0.55f);
    EXPECT_FLOAT_EQ (control->getSplitMovable (2).constrainValue (0.9f), 0.55f);
    // Movables 1 and 3 move the high crossover, whose lower limit is 0.3 + 0.05 = 0.35 and whose
    // upper limit is the end of the strip.
    EXPECT_FLOAT_EQ (control->getSplitMovable (1).constrainValue (0.32f), 0.35f);
    EXPECT_FLOAT_EQ (control->getSplitMovable (3).constrainValue (1.2f), 1.0f);
    EXPECT_FLOAT_EQ (control->getSplitMovable (0).constrainValue (-1.0f), 0.0f);

    control->getSplitMovable (0).setValueFromUser (0.0f); // what a double-click does
    EXPECT_EQ (split.lowFrequencyParameter.m_value, 0.0f);
    // The low crossover was just removed, so it is put back to have both present before the Mid
    // band is reset.
    set (split.lowFrequencyParameter, 0.3f);
    // 0.5 is the centre's resting value. Setting it as the user sends both crossovers back to
    // their ends, and the exact comparisons matter because 0 and 1 stand for "no split".
    control->getCenterMovable().setValueFromUser (0.5f);
    EXPECT_EQ (split.lowFrequencyParameter.m_value, 0.0f);
    EXPECT_EQ (split.highFrequencyParameter.m_value, 1.0f);
}

TEST_F (BandsplitEditor, DraggingTheMidBandMovesBothCrossoversInOneGestureEach)
{
    auto control = makeControl();
    set (split.lowFrequencyParameter, 0.3f);
    set (split.highFrequencyParameter, 0.6f);
    // The counters hang on the state and not on the editor, so they can still be read after the
    // editor is deleted below.
    GestureCount low (split.lowFrequencyParameter), high (split.highFrequencyParameter);
    auto& centre = control->getCenterMovable();
    centre.dragStarted();
    EXPECT_EQ (low.open, 1);
    EXPECT_EQ (high.open, 1);
    // The value is 0.025 away from the resting 0.5 and each crossover moves by 0.05, from 0.3 to
    // 0.35 and from 0.6 to 0.65, which keeps their distance.
    centre.valueChanged (0.5f + 10 * 0.0025f); // ten pixels right
    EXPECT_NEAR (split.lowFrequencyParameter.m_value, 0.35f, 1e-6f);
    EXPECT_NEAR (split.highFrequencyParameter.m_value, 0.65f, 1e-6f);
    centre.valueChanged (1.0f); // the high crossover reaches the end and goes; the low one stops at 0.95
    EXPECT_EQ (split.highFrequencyParameter.m_value, 1.0f);
    // The half octave still holds against a high crossover that has reached the end: 1.0 - 0.05 =
    // 0.95.
    EXPECT_NEAR (split.lowFrequencyParameter.m_value, 0.95f, 1e-6f);
    centre.dragEnded();
    EXPECT_EQ (low.open, 0);
    EXPECT_EQ (high.open, 0);

    // An editor deleted mid-drag leaves no gesture open.
    control->getCenterMovable().dragStarted();
    EXPECT_EQ (low.open, 1);
    // No dragEnded arrives in this case, so destroying the control has to close both gestures
    // itself.
    control.reset();
    EXPECT_EQ (low.open, 0);
    EXPECT_EQ (high.open, 0);
}

TEST_F (BandsplitEditor, SlopeSelectorsKeepTwoPixelsApartAndStayInsideTheStrip)
{
    auto control = makeControl();
    struct Case
    {
        float low, high;
    };
    // The cases are crossovers 17 pixels apart, far less than a selector's width of 46, then one
    // crossover hard against the left end, one hard against the right end, and both crowded at the
    // left, where the second selector has to give way.
    for (auto c : {Case{0.3f, 0.35f}, Case{0.001f, 0.6f}, Case{0.3f, 0.999f}, Case{0.001f, 0.06f}})
    {
        set (split.lowFrequencyParameter, c.low);
        set (split.highFrequencyParameter, c.high);
        const auto a = control->getSlopeSelector (0).getBounds(),
                   b = control->getSlopeSelector (1).getBounds();
        EXPECT_GE (a.getX(), 1) << c.low;
        EXPECT_LE (b.getRight(), 340 - 1) << c.high;
        EXPECT_GE (b.getX() - a.getRight(), 2) << c.low << " " << c.high;
        EXPECT_EQ (a.getWidth(), 46);
        // The label starts where its selector does, so it has to follow when the selector is
        // pushed aside.
        EXPECT_EQ (control->getFrequencyLabel (0).getX(), a.getX());
    }
}

TEST_F (BandsplitEditor, HandlesCloseTogetherShareTheGapBetweenTheirAreas)
{
    auto control = makeControl();
    auto& left = control->getHandle (0);
    auto& right = control->getHandle (1);
    // Bounds are set by hand to make the handles overlap: they cover 100 to 132 and 110 to 142 in
    // the strip.
    left.setBounds (100, 0, 32, 86);
    right.setBounds (110, 0, 32, 86);
    // In strip coordinates the left area covers 100 to 115 and the right one 127 to 142, so a
    // click can never belong to both handles. The height again leaves out the bottom nine pixels.
    EXPECT_EQ (left.getActiveArea(), juce::Rectangle<int> (0, 0, 15, 77));
    EXPECT_EQ (right.getActiveArea(), juce::Rectangle<int> (17, 0, 15, 77));
    // A handle of nine pixels has nothing left above that bottom margin, and the area must come
    // out empty, not negative.
    left.setBounds (100, 0, 32, 9);
    EXPECT_TRUE (left.getActiveArea().isEmpty());

    // Without a sibling only the ends of the strip limit the area.
    left.setSibling (nullptr);
    // At x = -16 the strip begins at local x 16, and the area starts one pixel before it.
    left.setBounds (-16, 0, 32, 86);
    EXPECT_EQ (left.getActiveArea().getX(), 15);
}

TEST_F (BandsplitEditor, ASlopeOfAnyHeightHasAFiniteShape)
{
    auto control = makeControl();
    auto& slope = control->getSlope (1);
    // The heights include 0, where a shape that divides by its height would yield infinities or
    // NaN.
    for (int height : {0, 4, 5, 81})
    {
        slope.setRuns (10, 20);
        const auto shape = slope.createShape (100.0f, static_cast<float> (height));
        const auto bounds = shape.getBounds();
        EXPECT_TRUE (std::isfinite (bounds.getX()) && std::isfinite (bounds.getWidth())) << height;
        // The limit is the width of 100 plus the longer run of 20, with one pixel to spare.
        EXPECT_LE (bounds.getRight(), 121.0f) << height;
    }
    // Without runs the shape has to be exactly the band's rectangle.
    slope.setRuns (0, 0);
    EXPECT_EQ (slope.createShape (100.0f, 81.0f).getBounds(),
               juce::Rectangle<float> (0.0f, 0.0f, 100.0f, 81.0f));
}

TEST_F (BandsplitEditor, TheSpectrumPanelCorrectsAMissingSelectedBandAndPlacesTheEditor)
{
    WarpelStateBase module;
    // The module has no low crossover, so the Low band selected here does not exist. The panel
    // must fall back to Mid and also write that into the state, not just display it.
    set (module.split.selectedBand, Defs::Band::Low);
    int calls = 0;
    SpectrumUi panel (&carrier, module, static_cast<int> (WarpelId::Volume), &spectrum, nullptr);
    EXPECT_EQ (panel.getDisplayedBand(), 1);
    EXPECT_EQ (module.split.selectedBand.m_value, Defs::Band::Mid);
    panel.setBounds (0, 0, 340, 102);
    ASSERT_NE (panel.getBandsplitControl(), nullptr);
    // Of the panel's 102 pixels of height the editor takes the upper 86, which leaves 16 below it.
    EXPECT_EQ (panel.getBandsplitControl()->getBounds(), juce::Rectangle<int> (0, 0, 340, 86));
    EXPECT_NE (panel.getSoloButton(), nullptr);

    // The crossover has to come first: it makes the High band exist, so selecting that band is not
    // corrected back to Mid.
    set (module.split.highFrequencyParameter, 0.6f);
    set (module.split.selectedBand, Defs::Band::High); // the owner gave no callback: nothing is called
    EXPECT_EQ (panel.getDisplayedBand(), 2);
    EXPECT_EQ (panel.getBandsplitControl()->getSelectedBand(), 2);
    (void)calls;
}
} // namespace wr::test
