/*
 * Tests the reverb panel in two setups. The first only opens the panel, finds controls by their
 * exact place in the control strip and checks texts, document values and the zero breakpoint
 * marks. The second also loads an impulse response, waiting on the message loop until it has
 * arrived, because its gestures are checked against the sound as well. Both work on band 1 of the
 * document.
 */
#include "ui/modules/ModulePanelFixture.h"
#include "ui/modules/PanelGestures.h"
#include "ui/modules/StripControls.h"

#include "ui/modules/reverb/ReverbWarpelUi.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/wave/display/ZeroBreakpointMarkerLine.h"

#include "plugin/context/DocumentServices.h"
#include "state/context/AudioPluginContext.h"
#include "support/MessageLoop.h"

namespace wr::test
{
namespace
{
    class ReverbPanel : public ModulePanelFixture
    {
    protected:
        // Opened here, so each test finds the controls in place from its first line.
        ReverbPanel() { openPanel (WarpelId::Reverb); }

        ReverbWarpelBandState& band() { return *document().reverb.getTypedBand (1); }
        // The cast to a reference throws if another panel is open, so callers need no null check.
        ReverbWarpelUi& reverbPanel() { return dynamic_cast<ReverbWarpelUi&> (*panel); }

        // The rectangle has to match the layout exactly. Moving or resizing a control in the panel
        // means changing it here too, which is why the tests check the pointers first.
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
    // The gate goes off, on and off again, so the last case shows that the text returns to percent
    // after having been in seconds.
    for (const auto& c : {Case{false, 1.0f, "100%"}, Case{false, 0.0f, "0%"}, Case{true, 1.0f, "2.00s"},
                          Case{true, 0.0f, "200ms"}, Case{false, 0.5f, "50%"}})
    {
        // The button toggles, so it is clicked only when the mode differs; a click for each case
        // would leave the wrong mode in the second of two equal ones.
        if (band().gatedMode.m_value != c.gated)
            click (*gated());
        ASSERT_EQ (band().gatedMode.m_value, c.gated);
        set (band().decayTime, c.value);
        // The same setting reads differently in each mode: 1.0 is "100%" ungated but "2.00s"
        // gated, and 0.0 is "0%" or "200ms".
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
        // References, so that set() changes the band itself and the text comes from the live
        // control.
        FloatState& state;
        MoveControl& control;
        float value;
        const char* text;
    };
    // Size doubles over each half of its travel, from 50% through 100% to 200%. The pre-delay
    // changes its unit on the way: 0.25 reads in milliseconds, while 0.8 and 1.0 read as note
    // lengths.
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
    // The marks are hidden at first, so the click that follows switches them on and the second one
    // off again.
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
    // The menu's entries depend on this updater, so it has to exist before a step is taken.
    ASSERT_NE (reverbPanel().getFileMenuUpdater(), nullptr);
    // Only a change of path is checked, not a particular file, so the test does not depend on the
    // order of the menu.
    const auto before = band().impulseResponseFile.getPathText();
    menu->selectStep (1, false);
    EXPECT_NE (band().impulseResponseFile.getPathText(), before);
}

namespace
{
    /** The Reverb panel over a playing processor with the built-in hall loaded, as the background loader
        hands it over. */
    class ReverbSound : public PanelGestureFixture
    {
    protected:
        ReverbSound()
        {
            openPanel (WarpelId::Reverb);
            set (band().impulseResponseFile, juce::String (DocumentServices::standardResponse));
            // Waits for the response, but not beyond the limit. Running out of time does not fail
            // here; the test itself asserts that the response is there.
            runMessageLoop (10000,
                            [this]
                            {
                                // Run on each pass, because the loaded response reaches the band
                                // through this queue; without it the condition would not come
                                // true.
                                processor->getPluginContext().executeUserQueue();
                                return band().impulseResponse.m_value != nullptr;
                            });
        }

        ReverbWarpelBandState& band() { return *document().reverb.getTypedBand (1); }
    };
} // namespace

TEST_F (ReverbSound, EveryControlMovesItsValueAndTheSound)
{
    // The module has no host parameters of its own: the rows check that none is bound.
    ASSERT_NE (band().impulseResponse.m_value, nullptr) << "the hall never arrived";
    auto& b = band();
    using G = GestureRow;
    // Send and Volume hold a wave rather than a single number, so their movement is measured by
    // the wave's mean height; the other rows read their value directly.
    for (const auto& row : {
             G{"Send", G::dragDown, b.send.lfo.wave, meanHeightOf (b.send.lfo.wave), 0, false},
             G{"Volume", G::dragDown, b.volume.lfo.wave, meanHeightOf (b.volume.lfo.wave), 0, false},
             G{"Decay", G::dragDown, b.decayTime, valueOf (b.decayTime), 0, false},
             G{"Gated", G::clickOnce, b.gatedMode, valueOf (b.gatedMode), 0, false},
             G{"Size", G::dragUp, b.stretchFactor, valueOf (b.stretchFactor), 0, false},
             G{"Width", G::dragDown, b.width, valueOf (b.width), 0, false},
             G{"Pre-Delay", G::dragUp, b.delayTime, valueOf (b.delayTime), 0, false},
             G{"Dry/Wet", G::dragDown, b.mix, valueOf (b.mix)},
             // Clearing acts only where the wave marks a zero breakpoint: without one nothing is heard.
             G{"Clear Tails", G::clickOnce, b.clearTailAtZeroOutput, valueOf (b.clearTailAtZeroOutput), 0,
               true, false},
         })
        checkGesture (row);
}
} // namespace wr::test
