/*
 * Checks the Volume panel's layout, its readings and the effect of its controls. Tests open the
 * panel first, since the lookups and sidechainShown work on the panel that openPanel leaves in the
 * fixture. Changes are followed in both directions: clicks and drags are checked in the document,
 * the scope layer or the level that play returns, and values set in the document are checked in
 * the panel's text.
 */
#include "ui/modules/PanelGestures.h"

#include "state/document/PluginState.h"
#include "ui/panels/wave/WarpelWaveUi.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/visualisers/OscilloscopeView.h"

namespace wr::test
{
namespace
{
    class VolumePanel : public PanelGestureFixture
    {
    protected:
        VolumeWarpelBandState& band() { return *document().volume.getTypedBand (1); }

        bool sidechainShown() const
        {
            // The reference cast throws if the panel has another type, while the pointer cast
            // gives null, which is reported below. A missing oscilloscope counts as not shown.
            auto* wave =
                dynamic_cast<WarpelWaveUi*> (dynamic_cast<WarpelUiBandSplitted&> (*panel).getWaveUi());
            EXPECT_NE (wave, nullptr);
            return wave != nullptr && wave->getOscilloscope() != nullptr &&
                   wave->getOscilloscope()->getLayer (2).isActive();
        }
    };
} // namespace

TEST_F (VolumePanel, SliderAndTrimJoinedTheOptionAfterAGap)
{
    openPanel (WarpelId::Volume);
    // Trim starts where the slider ends, at 77, and itself ends at 77 + 58 = 135, so the option at
    // 145 leaves a gap of 10.
    expectPlaces ({{"Volume", {0, 0, 77, 102}},
                   {"Trim", {77, 0, 58, 102}},
                   {"Show Ext.\nSidechain", {145, 0, 74, 46}}});
}

TEST_F (VolumePanel, AFreshDocumentShowsTheSidechainAndTheOptionHidesIt)
{
    openPanel (WarpelId::Volume);
    auto& option = control<FlipControl> ("Show Ext.\nSidechain");
    EXPECT_TRUE (option.isToggled());
    EXPECT_TRUE (sidechainShown());

    click (option);
    EXPECT_FALSE (document().volume.showSidechain.m_value);
    EXPECT_FALSE (sidechainShown());
    // The panel's other layer settings leave the module's choice alone.
    set (document().showFilteredSidechain, true);
    EXPECT_FALSE (sidechainShown());
    click (option);
    EXPECT_TRUE (sidechainShown());
}

TEST_F (VolumePanel, TrimReadsDecibelsAroundUnity)
{
    openPanel (WarpelId::Volume);
    // The three points lie on -24 + 48 × value in decibels, which puts unity at 0.5.
    for (auto [value, text] :
         {std::pair{0.0f, "-24.0dB"}, std::pair{0.5f, "0.00dB"}, std::pair{1.0f, "24.0dB"}})
    {
        set (band().gain, value);
        EXPECT_EQ (partText (control ("Trim"), "VALUE"), text) << value;
    }
}

TEST_F (VolumePanel, TrimMovesItsValueItsParameterAndTheLevel)
{
    openPanel (WarpelId::Volume);
    const auto quiet = play();
    checkGesture ({"Trim", GestureRow::dragUp, band().gain, valueOf (band().gain)});
    const auto loud = play();
    EXPECT_GT (loud.left, quiet.left * 1.05f);
    EXPECT_GT (loud.right, quiet.right * 1.05f);
}

TEST_F (VolumePanel, TheSectionSliderShiftsTheVolumeWaveAndTheLevel)
{
    openPanel (WarpelId::Volume);
    auto& wave = band().volume.lfo.wave;
    const auto loud = play();
    checkGesture ({"Volume", GestureRow::dragDown, wave, meanHeightOf (wave), 0, false});
    EXPECT_LT (play().left, loud.left * 0.95f);
}
} // namespace wr::test
