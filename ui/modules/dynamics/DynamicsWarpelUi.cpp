#include "ui/modules/dynamics/DynamicsWarpelUi.h"

#include "plugin/registry/WarpelConfig.h"
#include "ui/styles/ProductStyles.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/core/Placement.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/visualisers/OscilloscopeView.h"
#include "ui/wave/WaveControl.h"
#include "ui/wave/display/WaveAxisLabels.h"
#include "ui/wave/display/WaveCurve.h"
#include "ui/wave/display/WaveStack.h"

namespace wr
{
DynamicsWarpelUi::DynamicsWarpelUi (const WarpelUiContext& context) : WarpelUiBandSplitted (context) {}

DynamicsWarpelUi::~DynamicsWarpelUi() = default;

std::unique_ptr<juce::Component> DynamicsWarpelUi::createWaveUi (ListenerArray&, std::function<void()> toggle)
{
    return std::make_unique<DynamicsWarpelWaveUi> (getContext(), getBand(), getSection(), m_waveEnlarged,
                                                   std::move (toggle));
}

//==============================================================================
DynamicsWarpelWaveUi::~DynamicsWarpelWaveUi() = default;

void DynamicsWarpelWaveUi::createUi()
{
    EnvelopeFollowerWarpelWaveUi::createUi();

    // Without the LFO panel below it the level display reaches further left and down.
    auto* box = getWaveAreaBox();
    box->setBounds (box->getX() - 12, box->getY(), box->getWidth() + 12, box->getHeight() + extraHeight + 32);

    auto* control = getWaveControl();
    control->getCurve().setVisible (false);
    control->getGrid().setLayer (WaveGridPainters::levelLines());
    control->setEnabled (false);
    control->setInterceptsMouseClicks (false, false);
    // No waves of the rack behind the levels: they are scaled against the section's LFO, which this panel
    // neither shows nor sets, and would read at the wrong length against the axis's two fixed bars.
    if (auto* stack = getWaveStack())
        stack->setVisible (false);

    if (auto* scope = getOscilloscope())
        scope->setAttribute (OscilloscopeViewKeys::DYNAMICS_MODE, true);

    // The decibel scale sits in a narrower column beside the box, which now starts further left.
    if (auto* labels = getYLabels())
        labels->setSize (labels->getWidth() - 9, labels->getHeight());
}
} // namespace wr
