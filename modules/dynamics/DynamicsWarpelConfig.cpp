#include "modules/dynamics/DynamicsWarpelConfig.h"

#include "modules/dynamics/DynamicsWarpelProcessor.h"

#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"

namespace wr
{
using namespace WarpelConfigBuilding;

ModuleDescription describeDynamicsModule()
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
    auto module = ModuleDescription::tool (
        WarpelId::Dynamics, "Compressor", "Comp", &Texts::warpelRackWarpelScreenTeaserCompressor, dynamics,
        processor<DynamicsWarpelProcessor>(),
        WarpelParameterFlags::onOff | WarpelParameterFlags::bandMixes | WarpelParameterFlags::crossover);
    module.holdsModulation = true;
    return module;
}
} // namespace wr
