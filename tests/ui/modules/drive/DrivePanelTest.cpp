/*
 * Checks the Drive panel against the document, the host parameters and the sound of the processor.
 * The fixture switches the other modules off and opens the panel, so differences between played
 * blocks come from Drive's settings. Tests write into band 1 or operate the controls, then read
 * texts, images or audio. The prepared processor keeps running between calls to `play`, so a
 * comparison needs its reference block played before the setting changes.
 */
#include "ui/modules/ModulePanelFixture.h"
#include "ui/toolkit/controls/ControlTestSupport.h"

#include "modules/drive/DriveWarpelProcessor.h"
#include "plugin/registry/ValueFormatters.h"
#include "state/schema/modules/DriveWarpelState.h"
#include "ui/modules/drive/DriveWarpelUi.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/visualisers/DriveTransferCurveDisplay.h"

#include <cmath>

namespace wr::test
{
namespace
{
    /** The Drive panel of the middle band over a processor that runs Drive alone. */
    class DrivePanel : public ModulePanelFixture
    {
    protected:
        // Runs anew for each test. The other modules are hidden and switched off before the panel
        // opens, so that they add nothing to what `play` returns.
        DrivePanel()
        {
            area.setSize (1040, 517);
            for (auto* module : document().m_moduleStates)
                if (module->m_warpelId != WarpelId::Drive)
                {
                    set (module->VISIBLE, 0);
                    set (module->on, 0);
                }
            openPanel (WarpelId::Drive);
        }

        // Casts the current panel on every call, so after `openPanel` with another band it refers
        // to the new one. A panel of another type makes the cast throw.
        DriveWarpelUi& drivePanel() { return dynamic_cast<DriveWarpelUi&> (*panel); }
        // Stays on band 1, whichever band the panel shows.
        DriveWarpelBandState& band()
        {
            return dynamic_cast<DriveWarpelBandState&> (*document().drive.getBand (1));
        }

        /** The control of the controls strip with this caption. */
        template <class Control> Control& control (const juce::String& caption)
        {
            // Children of another type, or without a CAPTION label, are passed over; the first
            // match in child order wins.
            for (auto* child : container().getChildren())
                if (auto* c = dynamic_cast<Control*> (child))
                    if (auto* label = dynamic_cast<LabelElement*> (c->findElement ("CAPTION")))
                        if (label->getShownText() == caption)
                            return *c;
            ADD_FAILURE() << "no control " << caption;
            // A reference can't stand for "not found", so the test is ended by an exception after
            // the failure names the caption.
            throw std::runtime_error ("no control");
        }

        juce::Component& container() { return *controls().getChildComponent (0); }

        static juce::String valueText (CompositeControl& c)
        {
            // Without a VALUE label the result is an empty string, so a comparison with an
            // expected text fails instead of dereferencing null.
            auto* value = dynamic_cast<LabelElement*> (c.findElement ("VALUE"));
            return value != nullptr ? value->getShownText() : juce::String();
        }

        /** Drags a slider up by `pixels` with the pointer held, as a user does. */
        void dragUp (MoveControl& slider, int pixels)
        {
            auto pointer = std::make_shared<RecordingPointer>();
            slider.setPointerAccess (pointer);
            const juce::Point<float> centre (slider.getWidth() * 0.5f, slider.getHeight() * 0.5f);
            // The pointer's position is in screen coordinates, while the mouse events use the
            // slider's own.
            pointer->position = slider.localPointToGlobal (centre);
            auto& listener = slider.getMouseListener();
            listener.mouseDown (mouseEventAt (slider, centre));
            // y grows downwards, so negative offsets move up. A first step of one pixel comes
            // before the real distance: `pixels` = 30 ends 31 above the centre. The release
            // happens at that same spot and adds no movement.
            listener.mouseDrag (mouseEventAt (slider, centre.translated (0.0f, -1.0f)));
            listener.mouseDrag (
                mouseEventAt (slider, centre.translated (0.0f, -1.0f - static_cast<float> (pixels))));
            listener.mouseUp (
                mouseEventAt (slider, centre.translated (0.0f, -1.0f - static_cast<float> (pixels))));
            // Detaches the recording pointer once the gesture is over; the next drag installs its
            // own.
            slider.setPointerAccess (nullptr);
        }

        // Replaces all points of the wave with one point per level, 2048 apart: {-1, 0} gives (0,
        // -1) and (2048, 0). Levels run from -1 at the bottom to 1 at the top, and a single level
        // makes a flat wave.
        static void setWave (WaveStateModel& wave, std::initializer_list<float> levels)
        {
            auto& modifier = wave.getWaveModifier();
            const StateUpdateContext context (0);
            modifier.clear (context);
            int x = 0;
            for (float y : levels)
                modifier.addPoint ((x++) * 2048, y, 3, context);
        }

        /** The host parameter bound to `node`, as the host reads it. */
        float hostValue (const StateModel& node)
        {
            // A node without a parameter yields a negative index. It must not reach the array, and
            // the -1 returned instead lies outside the 0 to 1 range of host values, so a
            // comparison fails as well.
            const int index = processor->getParameterIndexForNode (node.getNodeIndex());
            EXPECT_GE (index, 0);
            return index >= 0 ? processor->getParameters()[index]->getValue() : -1.0f;
        }

        /** A steady stereo tone through the processor until the settings have settled: the last block out. */
        juce::AudioBuffer<float> play()
        {
            // Prepares once per fixture. Later calls continue with the running processor, so
            // changed settings are heard as changes and not after a restart.
            if (!prepared)
                processor->prepareToPlay (44100.0, 512);
            prepared = true;
            juce::AudioBuffer<float> block (2, 512);
            juce::MidiBuffer midi;
            // Twelve blocks of 512 are 6144 samples, about 139 ms at 44.1 kHz. The processor
            // overwrites the block in place, so the tone has to be written again on each run.
            for (int run = 0; run < 12; ++run)
            {
                // 64 samples a period: every block starts at the same phase.
                for (int i = 0; i < 512; ++i)
                {
                    // 512 / 64 gives eight whole periods per block, a tone of about 689 Hz. That
                    // makes the returned blocks of two calls comparable sample by sample.
                    const auto phase = juce::MathConstants<float>::twoPi * static_cast<float> (i) / 64.0f;
                    block.setSample (0, i, 0.5f * std::sin (phase));
                    block.setSample (1, i, 0.3f * std::cos (phase));
                }
                processor->processBlock (block, midi);
            }
            return block;
        }

        // Mean absolute difference per sample over both channels. `b` is read at the indices of
        // `a`, so both need two channels and the same length; for blocks from `play` the sum is
        // divided by 1024.
        static float difference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
        {
            float sum = 0.0f;
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < a.getNumSamples(); ++i)
                    sum += std::abs (a.getSample (c, i) - b.getSample (c, i));
            return sum / static_cast<float> (2 * a.getNumSamples());
        }

        bool prepared = false;
    };
} // namespace

TEST_F (DrivePanel, PushTakesItsActiveLookOnlyForTheStylesItShapes)
{
    auto& push = control<MoveControl> ("Push");
    auto& grip = control<MoveControl> ("Grip");
    // Both sliders get the same value, so that their bars can differ only in look and not in
    // length.
    set (band().push, 0.5f);
    set (band().grip, 0.5f);
    auto barOf = [] (CompositeControl& c) { return snapshot (*c.findElement ("BAR")); };

    // The image has to be taken before the style changes, because it holds the look of that
    // moment.
    set (band().style, Defs::DriveStyle::HardSquare);
    const auto inactive = barOf (push);
    set (band().style, Defs::DriveStyle::SoftRectify);
    const auto active = barOf (push);

    auto same = [] (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };
    EXPECT_FALSE (same (inactive, active));
    EXPECT_TRUE (same (active, barOf (grip))) << "an active Push looks like Grip at the same value";
}

TEST_F (DrivePanel, AStageThatChangesNothingShowsTheNeutralLineAndOff)
{
    auto* display = drivePanel().getDisplay();
    ASSERT_NE (display, nullptr);
    auto* slider = drivePanel().getSectionSlider();
    ASSERT_NE (slider, nullptr);

    set (band().style, Defs::DriveStyle::HardSquare);
    // The 0.7 stays set for the whole test: it has no effect now, but makes the later switch to
    // Soft Rectify enough to activate the stage.
    set (band().push, 0.7f); // push does not shape Hard Square
    setWave (band().drive.lfo.wave, {-1.0f, -1.0f});
    EXPECT_FALSE (display->isActive());
    EXPECT_EQ (valueText (*slider), "Off");

    // The wave's start raised above the bottom: the stage drives.
    setWave (band().drive.lfo.wave, {-0.5f, -0.5f});
    EXPECT_TRUE (display->isActive());
    // The level maps from -1..1 to 0..100%: (-0.5 + 1) / 2 = 0.25.
    EXPECT_EQ (valueText (*slider), "25%");

    // Each of the settings alone makes it active again; the follower too.
    setWave (band().drive.lfo.wave, {-1.0f});
    // The cases below prove something only if they start from an inactive stage, so the test stops
    // here otherwise.
    ASSERT_FALSE (display->isActive());
    struct Case
    {
        const char* what;
        // `undo` puts back exactly what `apply` changed, so each case starts from the neutral
        // state and its setting is tested alone.
        std::function<void()> apply, undo;
    };
    auto& b = band();
    for (const auto& c :
         {Case{"grip", [&] { set (b.grip, 0.1f); }, [&] { set (b.grip, 0.0f); }},
          Case{"push on Soft Rectify", [&] { set (b.style, Defs::DriveStyle::SoftRectify); },
               [&] { set (b.style, Defs::DriveStyle::HardSquare); }},
          Case{"input gain", [&] { set (b.inputGain, 0.6f); }, [&] { set (b.inputGain, 0.5f); }},
          Case{"follower", [&] { set (b.drive.envelopeFollower.active, 1); },
               [&] { set (b.drive.envelopeFollower.active, 0); }},
          Case{"a wave that moves",
               [&] {
                   // The wave still starts at the bottom; the second point at 0 is what makes the
                   // stage active.
                   setWave (b.drive.lfo.wave, {-1.0f, 0.0f});
               },
               [&] { setWave (b.drive.lfo.wave, {-1.0f}); }}})
    {
        c.apply();
        EXPECT_TRUE (display->isActive()) << c.what;
        EXPECT_NE (valueText (*slider), "Off") << c.what;
        c.undo();
        // Confirms the way back to inactive too, which the next case relies on.
        EXPECT_FALSE (display->isActive()) << c.what;
    }
}

TEST_F (DrivePanel, AWaveWithoutPointsIsFlatAtTheBottom)
{
    band().drive.lfo.wave.getWaveModifier().clear (StateUpdateContext (0));
    // Checks that clearing really leaves no points, the precondition for the line below. The
    // display must then treat the wave like one lying at -1.
    ASSERT_EQ (band().drive.lfo.wave.getNumPoints(), 0);
    EXPECT_FALSE (drivePanel().getDisplay()->isActive());
}

TEST_F (DrivePanel, TheValueTextsOfTheSliders)
{
    struct Case
    {
        const char* caption;
        // A pointer to member lets the table name a field without a band; `band().*c.state`
        // resolves it for each row.
        FloatState DriveWarpelBandState::*state;
        float value;
        const char* text;
    };
    for (const auto& c : {Case{"Accent", &DriveWarpelBandState::accent, 0.25f, "0.75x"},
                          Case{"Accent", &DriveWarpelBandState::accent, 1.0f, "2.00x"},
                          Case{"Tone", &DriveWarpelBandState::tone, 0.5f, "0"},
                          Case{"Input", &DriveWarpelBandState::inputGain, 1.0f, "36dB"},
                          Case{"Output", &DriveWarpelBandState::outputGain, 0.0f, "-36dB"}})
    {
        // The state is written directly, not through the slider, so the text must follow a change
        // from the document. The two gain rows show opposite ends of the scale: 1.0 reads 36dB and
        // 0.0 reads -36dB.
        set (band().*c.state, c.value);
        EXPECT_EQ (valueText (control<MoveControl> (c.caption)), c.text) << c.caption << " " << c.value;
    }
}

TEST_F (DrivePanel, TheStyleMenuListsTheTwelveStylesUnderTheirGroups)
{
    auto& style = control<SelectControl> ("Style");
    for (int value = 0; value < 12; ++value)
        EXPECT_EQ (style.getItemText (value), ModuleStateTexts::driveStyle (value)) << value;
    // Values 0 to 11 have texts, so 12 is the first one past the end and must give an empty
    // optional.
    EXPECT_FALSE (style.getItemText (12).has_value());

    juce::StringArray headers;
    // Walks the menu's top level, keeping section headers in order and leaving out those whose
    // text starts with "##".
    for (juce::PopupMenu::MenuItemIterator it (style.getMenu()); it.next();)
        if (it.getItem().isSectionHeader && !it.getItem().text.startsWith ("##"))
            headers.add (it.getItem().text);
    EXPECT_EQ (headers.joinIntoString (","), "CLIP,SQUARE,RECTIFY,WAVEFOLDING");

    // Menu results count from 1, as 0 means a menu closed without a choice: style 11 is result 12.
    // If the last style had another name, 0 would be passed and the checks below would fail.
    style.menuResult (ModuleStateTexts::driveStyle (11) == "Extreme Fold" ? 12 : 0);
    EXPECT_EQ (band().style.m_value, Defs::DriveStyle::ExtremeFold);
    EXPECT_EQ (valueText (style), "Extreme Fold");
}

TEST_F (DrivePanel, EachGestureMovesTheSettingItsHostParameterAndTheSound)
{
    // Fully driven, so that the shaping settings are heard.
    setWave (band().drive.lfo.wave, {1.0f});
    // The style has to be one that Push shapes, or its row would find no change in the sound.
    set (band().style, Defs::DriveStyle::SineFold);
    struct Case
    {
        const char* caption;
        FloatState DriveWarpelBandState::*state;
    };
    for (const auto& c :
         {Case{"Grip", &DriveWarpelBandState::grip}, Case{"Push", &DriveWarpelBandState::push},
          Case{"Accent", &DriveWarpelBandState::accent}, Case{"Tone", &DriveWarpelBandState::tone},
          Case{"Input", &DriveWarpelBandState::inputGain}, Case{"Output", &DriveWarpelBandState::outputGain}})
    {
        auto& state = band().*c.state;
        const float before = state.m_value;
        // Played anew for each row, since the earlier rows leave their settings moved; the
        // comparison then covers this one drag.
        const auto soundBefore = play();
        dragUp (control<MoveControl> (c.caption), 30);
        EXPECT_GT (state.m_value, before) << c.caption;
        const auto soundAfter = play();
        // State and host parameter use the same normalised value, so they're compared directly
        // with only a rounding tolerance.
        EXPECT_NEAR (hostValue (state), state.m_value, 1e-6f) << c.caption;
        EXPECT_GT (difference (soundBefore, soundAfter), 1e-3f) << c.caption;
    }

    // The style is chosen from its menu.
    const auto soundBefore = play();
    // The result is the enum value plus 1, as for the menu test above.
    control<SelectControl> ("Style").menuResult (static_cast<int> (Defs::DriveStyle::HardClip) + 1);
    EXPECT_EQ (band().style.m_value, Defs::DriveStyle::HardClip);
    // `play` runs here after the choice, so the new style is compared with the block kept before
    // it.
    EXPECT_GT (difference (soundBefore, play()), 1e-3f);
}

TEST_F (DrivePanel, TheDisplayReadsTheShownBandsPeaks)
{
    auto& drive = dynamic_cast<DriveWarpelProcessor&> (*processor->getWarpelProcessor (WarpelId::Drive));
    // Reopens the panel on band 2, so the display is fetched afterwards and belongs to the new
    // panel.
    openPanel (WarpelId::Drive, 2);
    auto* display = drivePanel().getDisplay();
    ASSERT_NE (display, nullptr);
    // The two bands get different peaks, so reading band 1 by mistake would show up as 0.25.
    drive.getPeak (2, DriveWarpelProcessor::Peak::driveHigh).set (0.75f, 1);
    drive.getPeak (1, DriveWarpelProcessor::Peak::driveHigh).set (0.25f, 1);
    // Draws the display after the peaks are set, so that the value read next comes from a fresh
    // paint.
    snapshot (*display);
    EXPECT_FLOAT_EQ (display->getDriveHigh(), 0.75f);
}

} // namespace wr::test
