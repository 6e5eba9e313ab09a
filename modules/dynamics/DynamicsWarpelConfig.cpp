#include "modules/dynamics/DynamicsWarpelConfig.h"

#include "modules/dynamics/DynamicsWarpelProcessor.h"

#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"

namespace wr
{
using namespace WarpelConfigBuilding;

WarpelDescription describeDynamicsModule()
{
    auto dynamics = makeSection (
        {}, ValueFormatters::formatGainDb,
        {"0\n[dB]", "-6", "-12", "-18", "-24", "-30", "-36", "-42", "-48", "-54", "-60"}, {}, 1.0f);
    dynamics.label = "Volume";
    dynamics.tips = makeTips (&Texts::envelopeFollowerThresholdWarpelRackCompressor,
                              &Texts::envelopeFollowerAmountWarpelRackCompressor);
    dynamics.followerModeShown = dynamics.envelopeShift = false;
    dynamics.hasMakeup = dynamics.hasEnvelopeFollower = true;

    // On/off, mixes and crossover, but no LFO parameters: the wave is the band's volume, set by the user.
    auto module = WarpelDescription::tool (
        WarpelId::Dynamics, "Compressor", "Comp", &Texts::warpelRackWarpelScreenTeaserCompressor, dynamics,
        processor<DynamicsWarpelProcessor>(),
        WarpelParameterFlags::onOff | WarpelParameterFlags::bandMixes | WarpelParameterFlags::crossover);
    module.holdsModulation = true;
    // The band's volume curve spans two bars, whatever the LFO's timing.
    module.fixedTimeLabels = {"0", "1/4", "2/4", "3/4", "1 Bar", "5/4", "6/4", "7/4", "2 Bars"};
    // Its tab's buttons call it a compressor.
    module.onOffButtonTip = &Texts::warpelRackWarpelButtonOnOffCompressor;
    module.removeButtonTip = &Texts::warpelRackWarpelButtonRemoveCompressor;
    return module;
}
} // namespace wr
