#include "modules/width/WidthWarpelConfig.h"

#include "modules/width/WidthWarpelProcessor.h"

#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "plugin/registry/WarpelParameterCreator.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/schema/modules/WidthWarpelState.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
using namespace WarpelConfigBuilding;

namespace
{
    /** The band client reads the gain directly, so it gets no smoothed port. */
    void createParameters (WarpelParameterCreator& creator)
    {
        const auto& config = creator.getConfig();
        for (int b = 0; b < Defs::kNumBands; ++b)
        {
            creator.addFloatParameter (getBandParameterName (config, b, "Gain"),
                                       creator.getBand<WidthWarpelBandState> (b).gain);
            creator.addReservedParameters (1);
        }
    }

    /** Six groups; each starts with mono and the unchanged width. */
    std::vector<WarpelFactoryWave> makeFactoryWaves()
    {
        const WaveEntries flat{wave ("flat_bottom", "Mono"), wave ("flat_center", "100%")};
        return {makeGroup ("Basic", flat,
                           waves ({{"basics_sine", "Sine"},
                                   {"basics_sine_full", "Sine-like"},
                                   {"basics_ramp_up", "Ramp up"},
                                   {"basics_ramp_down", "Ramp down"},
                                   {"basics_square", "Square"},
                                   {"basics_triangle", "Triangle"},
                                   {"basics_pulse", "Pulse"}})),
                makeGroup ("Accent 1", flat, numberedWaves ("width_accent_", 0, "Accent ", 1, 7)),
                makeGroup ("Accent 2", flat, numberedWaves ("width_accent_", 7, "Accent ", 8, 7)),
                makeGroup ("Rhythm 1", flat, numberedWaves ("width_rhythm_", 0, "Rhythm ", 1, 7)),
                makeGroup ("Rhythm 2", flat, numberedWaves ("width_rhythm_", 7, "Rhythm ", 8, 7)),
                makeGroup ("Creative", flat, numberedWaves ("width_creative_", 0, "Creative ", 1, 7))};
    }

    std::unique_ptr<WarpelConfig> build()
    {
        auto config = makeConfig (WarpelId::Width, "width", "WidthWarpel", "WidthWarpel", "Width", "Width",
                                  &Texts::warpelRackWarpelScreenTeaserWidth);
        config->modulationTriggerSmoothing = true;
        config->hasFavouriteWaves = true;
        config->enabled = true;

        auto width = makeEnvelopeSection (WarpelId::Width, 0, "", "Width", "Width",
                                          &Texts::envelopeFollowerThresholdWarpelRackWidth,
                                          &Texts::envelopeFollowerAmountWarpelRackWidth);
        width.valueFormatter = ValueFormatters::formatWidth;
        width.labels = {"200%", "100%", "Mono"};
        width.factoryWaves = makeFactoryWaves();
        width.intValue = 1;
        config->sections.push_back (width);

        config->createProcessor = [] (const WarpelProcessorSetup& setup)
        { return std::unique_ptr<WarpelProcessor> (std::make_unique<WidthWarpelProcessor> (setup)); };
        config->createParameters = createParameters;
        config->colours = {0xffb23b85, 0xffb81e6a, 0xffec4aa1, 0xffff8fd3,
                           0xff00702c, 0xff13b55e, 0xff47e195};
        return config;
    }
} // namespace

const WarpelConfig& getWidthWarpelConfig()
{
    static const std::unique_ptr<const WarpelConfig> config = build();
    return *config;
}
} // namespace wr
