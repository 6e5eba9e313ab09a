#include "modules/pan/PanWarpelConfig.h"

#include "modules/pan/PanWarpelProcessor.h"

#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "plugin/registry/WarpelParameterCreator.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/schema/modules/PanWarpelState.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
using namespace WarpelConfigBuilding;

namespace
{
    void createParameters (WarpelParameterCreator& creator)
    {
        const auto& config = creator.getConfig();
        for (int b = 0; b < Defs::kNumBands; ++b)
        {
            auto& band = creator.getBand<PanWarpelBandState> (b);
            creator.addFloatParameter (getBandParameterName (config, b, "Haas Time"), band.haasTime);
            addSmoothedFloatParameter (creator, b, "Haas Mix", band.haasMix);
            creator.addReservedParameters (2);
        }
    }

    /** Five groups; each starts with the centre. Some rhythms are the Width and Filter modules' own. */
    std::vector<WarpelFactoryWave> makeFactoryWaves()
    {
        const WaveEntries center{wave ("flat_center", "Center")};
        auto rhythm2 = numberedWaves ("pan_rhythm_", 8, "Rhythm ", 9, 1);
        for (const auto& more : {numberedWaves ("width_rhythm_", 0, "Rhythm ", 10, 4),
                                 numberedWaves ("filter_rhythm_", 0, "Rhythm ", 14, 3)})
            rhythm2.insert (rhythm2.end(), more.begin(), more.end());

        return {makeGroup ("Basic", center,
                           waves ({{"basics_sine", "Sine"},
                                   {"basics_sine_full", "Sine-like"},
                                   {"basics_ramp_up", "Right to left"},
                                   {"basics_ramp_down", "Left to right"},
                                   {"basics_square", "Square"},
                                   {"basics_triangle", "Triangle"},
                                   {"basics_triangle_full", "Triangle-like"},
                                   {"basics_adsr", adsrName}})),
                makeGroup ("Edge", center,
                           waves ({{"pan_edge_0", "1/4 CLCR"},
                                   {"pan_edge_1", "1/4 LLRR"},
                                   {"pan_edge_2", "1/4 LRLR"},
                                   {"pan_edge_3", "Syncopes"},
                                   {"pan_edge_4", "1/4d"},
                                   {"pan_edge_5", "1/4t"},
                                   {"pan_edge_6", "1/8"},
                                   {"pan_edge_7", "1/8t"}})),
                makeGroup ("Rhythm 1", center, numberedWaves ("pan_rhythm_", 0, "Rhythm ", 1, 8)),
                makeGroup ("Rhythm 2", center, rhythm2),
                makeGroup ("Creative", center, numberedWaves ("pan_creative_", 1, "Creative ", 1, 8))};
    }

    std::unique_ptr<WarpelConfig> build()
    {
        auto config = makeConfig (WarpelId::Pan, "pan", "PanWarpel", "PanWarpel", "Pan", "Pan",
                                  &Texts::warpelRackWarpelScreenTeaserPan);
        config->audioTriggerSmoothing = true;
        config->hasFavouriteWaves = true;
        config->enabled = true;

        auto pan = makeEnvelopeSection (WarpelId::Pan, 0, "", "Pan", "Pan",
                                        &Texts::envelopeFollowerThresholdWarpelRackPan,
                                        &Texts::envelopeFollowerAmountWarpelRackPan);
        pan.valueFormatter = ValueFormatters::formatPanPosition;
        pan.labels = {"L", "C", "R"};
        pan.factoryWaves = makeFactoryWaves();
        pan.intValue = 1;
        pan.followerModeShown = false;
        config->sections.push_back (pan);

        config->createProcessor = [] (const WarpelProcessorSetup& setup)
        { return std::unique_ptr<WarpelProcessor> (std::make_unique<PanWarpelProcessor> (setup)); };
        config->createParameters = createParameters;
        config->colours = {0xffaf3b1c, 0xffb03c1c, 0xffe85c38, 0xffff9066,
                           0xff006f99, 0xff17a3c7, 0xff4fc3e3};
        return config;
    }
} // namespace

const WarpelConfig& getPanWarpelConfig()
{
    static const std::unique_ptr<const WarpelConfig> config = build();
    return *config;
}
} // namespace wr
