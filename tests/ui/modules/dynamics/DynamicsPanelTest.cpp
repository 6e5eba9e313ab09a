#include "ui/modules/ModulePanelFixture.h"

#include "ui/modules/dynamics/DynamicsWarpelUi.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/visualisers/OscilloscopeView.h"
#include "ui/wave/WaveControl.h"
#include "ui/wave/display/WaveAxisLabels.h"
#include "ui/wave/display/WaveCurve.h"
#include "ui/wave/display/WaveStack.h"

#include <cmath>

namespace wr::test
{
namespace
{
    class DynamicsPanel : public ModulePanelFixture
    {
    protected:
        DynamicsWarpelWaveUi& waveUi()
        {
            openPanel (WarpelId::Dynamics);
            auto* split = dynamic_cast<WarpelUiBandSplitted*> (panel.get());
            auto* wave =
                split != nullptr ? dynamic_cast<DynamicsWarpelWaveUi*> (split->getWaveUi()) : nullptr;
            EXPECT_NE (wave, nullptr);
            if (wave == nullptr)
                throw std::runtime_error ("no Dynamics wave panel");
            return *wave;
        }
    };
} // namespace

TEST_F (DynamicsPanel, TheWaveAreaIsALevelDisplayWithNothingToEdit)
{
    auto& wave = waveUi();
    auto* control = wave.getWaveControl();
    ASSERT_NE (control, nullptr);
    EXPECT_FALSE (control->getCurve().isVisible());
    EXPECT_FALSE (control->isEnabled());
    bool self = true, children = true;
    control->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self || children) << "clicks in the wave area reach nothing";
    EXPECT_EQ (wave.getLfoUi(), nullptr);
    EXPECT_EQ (wave.getZoomButton(), nullptr);
    EXPECT_EQ (wave.getWaveButtons(), nullptr) << "no wave buttons or tool row";
    ASSERT_NE (wave.getOscilloscope(), nullptr);
    EXPECT_TRUE (wave.getOscilloscope()->getAttribute (OscilloscopeViewKeys::DYNAMICS_MODE, false));

    // The levels take the LFO panel's room: the area reaches 12 further left and 6 above the panel's bottom.
    const auto box = wave.getWaveAreaBox()->getBounds();
    EXPECT_EQ (box.getX(), 30);
    EXPECT_EQ (box.getBottom(), wave.getHeight() - 6);

    // A press in the middle of the area finds no control to edit the wave with.
    const auto middle = wave.getLocalPoint (wave.getWaveAreaBox(), box.withZeroOrigin().getCentre());
    auto* hit = wave.getComponentAt (middle);
    EXPECT_TRUE (hit == nullptr || hit == &wave || dynamic_cast<WaveControl*> (hit) == nullptr);
}

TEST_F (DynamicsPanel, NoWaveOfTheRackLiesBehindTheLevels)
{
    // Pan in the rack with a one-bar sine from the bottom to the top: in any other panel it lies behind the
    // edited wave.
    auto& pan = *document().getModuleState (WarpelId::Pan);
    set (pan.VISIBLE, 1);
    set (pan.on, 1);
    WavePointList sine;
    for (int i = 0; i < 16; ++i)
        sine.push_back (std::make_shared<WavePoint> (
            WavePoint{i * (WaveConstants::periodLength / 16),
                      0.5f + 0.5f * std::sin (6.2831853f * static_cast<float> (i) / 16.0f), 1}));
    pan.getBand (1)->getSection (0)->lfo.wave.setPoints (std::move (sine));

    auto& wave = waveUi();
    auto* stack = wave.getWaveStack();
    ASSERT_NE (stack, nullptr);
    // Each paint finishes the stack's pass, however slow the machine.
    stack->setClock ([] { return std::uint32_t{0}; });
    const auto withPan = snapshot (*wave.getWaveAreaBox());
    EXPECT_FALSE (stack->isVisible());
    EXPECT_EQ (stack->getNumCurves(), 0);

    // The level display looks exactly as it does without Pan in the rack.
    set (pan.VISIBLE, 0);
    const auto withoutPan = snapshot (*wave.getWaveAreaBox());
    ASSERT_EQ (withPan.getBounds(), withoutPan.getBounds());
    int differing = 0;
    for (int y = 0; y < withPan.getHeight(); ++y)
        for (int x = 0; x < withPan.getWidth(); ++x)
            differing += withPan.getPixelAt (x, y) != withoutPan.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differing, 0);
}

TEST_F (DynamicsPanel, TheScaleReadsDecibelsFromZeroToMinusSixty)
{
    auto& wave = waveUi();
    auto* labels = wave.getYLabels();
    ASSERT_NE (labels, nullptr);
    EXPECT_EQ (labels->getLabels().joinIntoString ("|"), "0\n[dB]|-6|-12|-18|-24|-30|-36|-42|-48|-54|-60");
    const auto boxes = labels->layoutLabels();
    ASSERT_FALSE (boxes.empty());
    // Top to bottom beside the level display, within it.
    EXPECT_LT (boxes.front().box.getY(), boxes.back().box.getY());
    EXPECT_GE (labels->getY(), wave.getWaveAreaBox()->getY());
    EXPECT_LE (labels->getBottom(), wave.getWaveAreaBox()->getBottom());
    EXPECT_EQ (labels->getWidth(), WavePanel::Geometry::yLabelWidth - 9);
}

TEST_F (DynamicsPanel, ThePanelHasNoControlsOfItsOwnButTheMix)
{
    openPanel (WarpelId::Dynamics);
    auto& container = *controls().getChildComponent (0);
    ASSERT_EQ (container.getNumChildComponents(), 1);
    EXPECT_EQ (container.getChildComponent (0)->getX(), container.getWidth() - 77);
}
} // namespace wr::test
