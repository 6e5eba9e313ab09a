#include "ui/modules/ModulePanelFixture.h"
#include "ui/panels/wave/WarpelWaveUi.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/visualisers/OscilloscopeView.h"
#include "ui/wave/display/WaveStack.h"

namespace wr::test
{
namespace
{
    class WaveOscilloscopePlacement : public ModulePanelFixture
    {
    protected:
        WarpelWaveUi& waveUi() const
        {
            auto* split = dynamic_cast<WarpelUiBandSplitted*> (panel.get());
            auto* wave = split != nullptr ? dynamic_cast<WarpelWaveUi*> (split->getWaveUi()) : nullptr;
            if (wave == nullptr)
                throw std::runtime_error ("no wave panel");
            return *wave;
        }
    };
} // namespace

// The scope's columns are the wave's times: it lies over the grid the wave is drawn on, and its traces stay
// off the axis labels and the button row around the grid (they ran 12 px left of the grid and below its
// bottom).
TEST_F (WaveOscilloscopePlacement, TheScopeLiesExactlyOverTheWavesGrid)
{
    for (auto module : {WarpelId::Volume, WarpelId::Drive, WarpelId::Time, WarpelId::Filter,
                        WarpelId::Dynamics, WarpelId::Reverb})
    {
        const auto name = getWarpelConfig (module).name;
        openPanel (module);
        auto& wave = waveUi();
        auto* scope = wave.getOscilloscope();
        ASSERT_NE (scope, nullptr) << name;
        ASSERT_EQ (scope->getParentComponent(), wave.getWaveAreaBox()) << name;
        EXPECT_EQ (scope->getBounds(), wave.getWaveAreaBox()
                                           ->getLocalBounds()
                                           .withTrimmedLeft (12)
                                           .withTrimmedTop (16)
                                           .withTrimmedRight (13)
                                           .withTrimmedBottom (11))
            << name;
        if (auto* stack = wave.getWaveStack())
        {
            EXPECT_EQ (scope->getBounds(), stack->getBounds()) << name;
        }
        // One column per pixel of the grid and one more.
        EXPECT_EQ (scope->getLayer (0).getData().getResolution(), scope->getWidth() + 1) << name;
        closePanel();
    }
}
} // namespace wr::test
