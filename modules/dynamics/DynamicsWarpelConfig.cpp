#include "modules/dynamics/DynamicsWarpelConfig.h"

#include "modules/dynamics/DynamicsWarpelProcessor.h"

#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"

namespace wr
{
using namespace WarpelConfigBuilding;

namespace
{
    std::unique_ptr<WarpelConfig> build()
    {
        auto config = makeConfig (WarpelId::Dynamics, "compressor", "Compressor", "Compressor", "Compressor",
                                  "Comp", &Texts::warpelRackWarpelScreenTeaserCompressor);
        config->enabled = true;
        config->isTool = true;
        // On/off, mixes and crossover, but no LFO parameters: the wave is the band's volume, set by the user.
        config->parameterFlags =
            WarpelParameterFlags::onOff | WarpelParameterFlags::bandMixes | WarpelParameterFlags::crossover;

        auto dynamics = makeSection (WarpelId::Dynamics, 0, "", "Compressor", "Volume");
        dynamics.valueFormatter = ValueFormatters::formatGainDb;
        dynamics.labels = {"0\n[dB]", "-6", "-12", "-18", "-24", "-30", "-36", "-42", "-48", "-54", "-60"};
        dynamics.firstValue = 1.0f;
        dynamics.tips = makeTips (&Texts::envelopeFollowerThresholdWarpelRackCompressor,
                                  &Texts::envelopeFollowerAmountWarpelRackCompressor);
        dynamics.envelopeFilters = true;
        dynamics.dynamicsSection = true;
        dynamics.hasEnvelope = true;
        config->sections.push_back (dynamics);

        config->createParameters = [] (WarpelParameterCreator&) {};
        config->createProcessor = [] (const WarpelProcessorSetup& setup)
        { return std::unique_ptr<WarpelProcessor> (std::make_unique<DynamicsWarpelProcessor> (setup)); };
        config->colours = {0xffb25510, 0xffec7811, 0xffec7811, 0xffec7811,
                           0xff009999, 0xff00bfbf, 0xff7cd1cd};
        return config;
    }
} // namespace

const WarpelConfig& getDynamicsWarpelConfig()
{
    static const std::unique_ptr<const WarpelConfig> config = build();
    return *config;
}
} // namespace wr
