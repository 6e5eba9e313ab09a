/*
 * Checks the noise panel's strip: when the pitch looks active, how the trim reads, what the
 * switches and the trim do to the sound, how a file name appears in the tip, and that file menus
 * stop listening when their strip goes. Most tests write the state of band 1 and read colours,
 * texts or levels back. The last one also opens the reverb panel, whose file menu must keep the
 * same rule, and counts listeners on the file state through rebuilding, enlarging and closing.
 */
#include "ui/modules/ModulePanelFixture.h"
#include "ui/modules/StripControls.h"

#include "plugin/context/ProductBaseContext.h"
#include "plugin/services/NoiseWarpelNoiseDefinition.h"
#include "state/context/WarpelRackFileMenuAutoUpdater.h"
#include "ui/modules/noise/NoiseWarpelUi.h"
#include "ui/modules/reverb/ReverbWarpelUi.h"
#include "ui/panels/wave/WarpelWaveUi.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/toolkit/elements/TextMarkup.h"
#include "ui/toolkit/tips/ControlTips.h"

namespace wr::test
{
namespace
{
    class NoisePanel : public ModulePanelFixture
    {
    protected:
        NoiseWarpelBandState& band() { return *document().noise.getTypedBand (1); }

        /** Plays `definition` in the shown band, as the file state's loader hands it over. */
        void play (std::shared_ptr<const NoiseWarpelNoiseDefinition> definition)
        {
            band().noiseDefinition.getTransferModifier().setValue (std::move (definition),
                                                                   StateUpdateContext (0));
        }

        static std::shared_ptr<const NoiseWarpelNoiseDefinition> sampled (bool basic)
        {
            // One channel and a sample rate are enough here, since the tests look only at how the
            // basic flag affects the pitch's colour.
            NoiseWarpelNoiseDefinition::Samples samples;
            samples.channels.resize (1);
            samples.sampleRate = 44100.0;
            return std::make_shared<const NoiseWarpelNoiseDefinition> (std::move (samples), basic);
        }

        /** Enlarges or shrinks the wave with its zoom button, and lets the panel rebuild. */
        void toggleWave()
        {
            // A failed ASSERT leaves only this helper, not the test that called it.
            auto* split = dynamic_cast<WarpelUiBandSplitted*> (panel.get());
            auto* wave = split != nullptr ? dynamic_cast<WarpelWaveUi*> (split->getWaveUi()) : nullptr;
            ASSERT_NE (wave, nullptr);
            ASSERT_NE (wave->getZoomButton(), nullptr);
            click (*wave->getZoomButton());
            // The strip is removed or rebuilt on the tick, so callers can count listeners as soon
            // as this returns.
            tick();
        }
    };
} // namespace

TEST_F (NoisePanel, ThePitchLooksActiveOnlyForPitchedSamples)
{
    openPanel (WarpelId::Noise);
    auto* pitch = controlAt<MoveControl> (controls(), {305, 0, 77, 102});
    auto* trim = controlAt<MoveControl> (controls(), {237, 0, 58, 102});
    ASSERT_NE (pitch, nullptr);
    ASSERT_NE (trim, nullptr);
    const auto active = partColour (*trim, "VALUE"); // the trim always counts

    // Every file of the basic folder, generated or sampled, plays unpitched.
    set (band().file, juce::String ("1 NOISE/1 Basic/1 White Noise 110.generated"));
    ASSERT_NE (band().noiseDefinition.m_value, nullptr);
    // The pitch is dim for a generated noise, for a basic sample and for no definition at all;
    // only the sample outside the basic folder gives it the trim's colour.
    EXPECT_NE (partColour (*pitch, "VALUE"), active);
    play (sampled (true));
    EXPECT_NE (partColour (*pitch, "VALUE"), active);
    play (nullptr);
    EXPECT_NE (partColour (*pitch, "VALUE"), active);
    play (sampled (false));
    EXPECT_EQ (partColour (*pitch, "VALUE"), active);
}

TEST_F (NoisePanel, TheStripPlacesTheTrimAndSwitchesAndReadsTheTrimInDecibels)
{
    openPanel (WarpelId::Noise);
    auto* trim = controlAt<MoveControl> (controls(), {237, 0, 58, 102});
    auto* solo = controlAt<FlipControl> (controls(), {392, 56, 64, 46});
    auto* mono = controlAt<FlipControl> (controls(), {392, 0, 64, 46});
    ASSERT_NE (trim, nullptr);
    ASSERT_NE (solo, nullptr);
    ASSERT_NE (mono, nullptr);
    // The text follows a straight line from -48 to 12 dB: at 0.8 it is -48 + 0.8 * 60 = 0.
    for (auto [x, text] : {std::pair{0.8f, "0.00dB"}, std::pair{0.0f, "-48.0dB"}, std::pair{1.0f, "12.0dB"}})
    {
        set (band().gain, x);
        EXPECT_EQ (partText (*trim), text) << x;
    }
    click (*solo);
    click (*mono);
    EXPECT_TRUE (band().solo.m_value);
    EXPECT_FALSE (band().isMono.m_value); // mono by default
}

TEST_F (NoisePanel, TheTrimAndNoiseOnlyMoveTheirHostParametersAndTheSound)
{
    PlayingHost host (*processor);
    openPanel (WarpelId::Noise);
    // A generated noise gives the band something to play without a sample file.
    set (band().file, juce::String ("1 NOISE/1 Basic/1 White Noise 110.generated"));
    auto* trim = controlAt<MoveControl> (controls(), {237, 0, 58, 102});
    auto* solo = controlAt<FlipControl> (controls(), {392, 56, 64, 46});
    ASSERT_NE (trim, nullptr);
    ASSERT_NE (solo, nullptr);

    // Noise only: the output is the noise alone, whatever the input.
    click (*solo);
    const float withInput = host.settle();
    EXPECT_EQ (host.parameter (band().solo), 1.0f);
    EXPECT_GT (withInput, 0.0f);
    // Silent input must give about the same level. Noise varies from one run to the next, so half
    // the level is allowed either way: 0.2 accepts 0.1 to 0.3.
    EXPECT_NEAR (host.run (0.0f), withInput, 0.5f * withInput);

    const float before = band().gain.m_value;
    dragUp (*trim, -60); // down: quieter
    ASSERT_LT (band().gain.m_value, before);
    const float quieter = host.settle();
    EXPECT_FLOAT_EQ (host.parameter (band().gain), band().gain.m_value);
    // Falling below half is more than the variation allowed above, so the drop comes from the
    // trim.
    EXPECT_LT (quieter, 0.5f * withInput);
}

TEST_F (NoisePanel, AUsersFileNameShowsInTheTipAsPlainText)
{
    openPanel (WarpelId::Noise);
    auto* menu = controlAt<SelectControl> (controls(), {0, 0, 150, 46});
    ASSERT_NE (menu, nullptr);
    // A missing file of the user's own, whose name holds every markup character.
    set (band().file, juce::String (":custom/[Rain|link]^.wav"));
    const auto tip = menu->getTipClient()->getText();
    juce::String shown;
    // The tip is read back with the markup parser. The name may arrive in several segments, so
    // their texts are joined before the search.
    for (const auto& segment : parseTextMarkup (tip))
    {
        // A tag here would mean that part of the file name was taken for markup instead of being
        // shown.
        EXPECT_TRUE (segment.tag.isEmpty()) << tip;
        shown << segment.text;
    }
    EXPECT_TRUE (shown.contains ("[Rain|link]^.wav")) << shown;
}

TEST_F (NoisePanel, AFileMenuLetsGoOfItsFileStateWithTheStrip)
{
    auto& reverb = *document().reverb.getTypedBand (1);
    struct Case
    {
        WarpelId module;
        // A reference to the live state, so that each count below reflects the listeners at that
        // moment.
        FileStateModel& file;
    };
    for (const auto& c :
         {Case{WarpelId::Noise, band().file}, Case{WarpelId::Reverb, reverb.impulseResponseFile}})
    {
        SCOPED_TRACE (getWarpelConfig (c.module).name);
        // The count before opening is the baseline, as the document itself may already listen to
        // the file.
        const int before = c.file.getNumListeners();
        openPanel (c.module);
        const int open = c.file.getNumListeners();
        EXPECT_GT (open, before);

        // The strip rebuilt (another band, then back): one menu, one updater follow the file.
        set (document().getModuleState (c.module)->split.selectedBand, Defs::Band::High);
        tick();
        // The tick before this lets the panel build the strip for High; without it the selection
        // would be back at Mid before anything was rebuilt. Mid is the band whose file is counted.
        set (document().getModuleState (c.module)->split.selectedBand, Defs::Band::Mid);
        tick();
        // A higher count would mean that the old strip's menu or updater still listens beside the
        // new one.
        EXPECT_EQ (c.file.getNumListeners(), open);

        // With the wave enlarged the strip is gone, and so is everything that followed the file for it.
        toggleWave();
        EXPECT_EQ (c.file.getNumListeners(), before);
        // This change notifies whoever still listens, so a follower left over from the removed
        // strip would be called here.
        set (c.file, juce::String (":custom/gone.wav")); // nothing left to write to
        toggleWave();
        // Shrinking the wave brings the strip back with exactly as many listeners as at first, not
        // one set more.
        EXPECT_EQ (c.file.getNumListeners(), open);
        closePanel();
        // Closing must return to the baseline, even after the rebuilds.
        EXPECT_EQ (c.file.getNumListeners(), before);
    }
}
} // namespace wr::test
