#include "modules/oscilloscope/OscilloscopeWarpelConfig.h"

#include "modules/oscilloscope/OscilloscopeWarpelProcessor.h"

#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"

namespace wr
{
using namespace WarpelConfigBuilding;

namespace
{
    std::unique_ptr<WarpelConfig> build()
    {
        auto config = makeConfig (WarpelId::Oscilloscope, "oscilloscope", "Oscilloscope", "Oscilloscope",
                                  "Oscilloscope", "Scope", &Texts::warpelRackWarpelScreenTeaserOscilloscope);
        config->enabled = true;
        config->isTool = true;
        // An analysis module: no host parameters, not even alignment placeholders.
        config->parameterFlags = WarpelParameterFlags::none;

        auto scope = makeSection (WarpelId::Oscilloscope, 0, "", "Oscilloscope", "Oscilloscope");
        scope.valueFormatter = ValueFormatters::formatGainDb;
        scope.firstValue = 1.0f;
        // The module's own wording of the LFO controls.
        auto& texts = Texts::get();
        scope.tips = {&texts.lfoLengthOscilloscope,
                      &texts.lfoSpeedFrequencyOscilloscope,
                      &texts.lfoSpeedPeriodOscilloscope,
                      &texts.lfoPitchOffsetOscilloscope,
                      &texts.emptyText,
                      &texts.emptyText};
        scope.followerModeShown = scope.envelopeFilters = scope.envelopeShift = true;
        config->sections.push_back (scope);

        config->createParameters = [] (WarpelParameterCreator&) {};
        config->createProcessor = [] (const WarpelProcessorSetup& setup)
        { return std::unique_ptr<WarpelProcessor> (std::make_unique<OscilloscopeWarpelProcessor> (setup)); };
        config->colours = {0xffb25510, 0xffec7811, 0xffec7811, 0xffec7811,
                           0xff009999, 0xff00bfbf, 0xff7cd1cd};
        return config;
    }
} // namespace

const WarpelConfig& getOscilloscopeWarpelConfig()
{
    static const std::unique_ptr<const WarpelConfig> config = build();
    return *config;
}
} // namespace wr
