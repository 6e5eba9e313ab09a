#include "modules/liquid/LiquidWarpelConfig.h"

#include "modules/liquid/LiquidWarpelProcessor.h"

#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "plugin/registry/WarpelParameterCreator.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/schema/modules/LiquidWarpelState.h"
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
            auto& band = creator.getBand<LiquidWarpelBandState> (b);
            creator.addLimitedIntParameter (getBandParameterName (config, b, "Mode"), band.mode);
            creator.addLimitedIntParameter (getBandParameterName (config, b, "Stages"), band.phaserStages);
            addSmoothedFloatParameter (creator, b, "Stereo Offset", band.stereoOffset);
            creator.addReservedParameters (1);
        }
    }

    /** Six groups; each starts with the flat centre wave, named by the value it stands for in the section. */
    std::vector<WarpelFactoryWave> makeLiquidFactoryWaves (int sectionIndex)
    {
        const WaveEntries center{wave ("flat_center", sectionIndex == 0
                                                          ? ValueFormatters::formatNormalisedFrequency (0.5f)
                                                          : juce::String ("50%"))};
        auto basic = basicWaves();
        basic.push_back (wave ("basics_adsr_flipped", adsrName));
        return {makeGroup ("Basic", center, basic),
                makeGroup ("Sweep 1", center, numberedWaves ("liquid_sweep_", 1, "Sweep ", 1, 8)),
                makeGroup ("Sweep 2", center, numberedWaves ("liquid_sweep_", 9, "Sweep ", 9, 8)),
                makeGroup ("Steps", center, numberedWaves ("liquid_steps_", 1, "Steps ", 1, 8)),
                makeGroup ("Rhythm", center, numberedWaves ("liquid_rhythm_", 1, "Rhythm ", 1, 8)),
                makeGroup ("Creative", center, numberedWaves ("liquid_creative_", 1, "Creative ", 1, 8))};
    }

    WarpelSectionConfig makeLiquidSection (int index, const juce::String& word, TextMember threshold,
                                           TextMember amount)
    {
        auto section =
            makeEnvelopeSection (WarpelId::Liquid, index, word + " ", word, word, threshold, amount);
        section.firstValue = 1.0f;
        section.factoryWaves = makeLiquidFactoryWaves (index);
        section.intValue = 1;
        return section;
    }

    std::unique_ptr<WarpelConfig> build()
    {
        auto config = makeConfig (WarpelId::Liquid, "liquid", "LiquidWarpel", "LiquidWarpel", "Liquid",
                                  "Liquid", &Texts::warpelRackWarpelScreenTeaserLiquid);
        config->audioTriggerSmoothing = true;
        config->hasFavouriteWaves = true;
        config->enabled = true;

        auto center = makeLiquidSection (0, "Center", &Texts::envelopeFollowerThresholdWarpelRackLiquidCenter,
                                         &Texts::envelopeFollowerAmountWarpelRackLiquidCenter);
        center.valueFormatter = ValueFormatters::formatNormalisedFrequency;
        center.labels = makeFrequencyLabels();
        config->sections.push_back (center);

        auto feedback =
            makeLiquidSection (1, "Feedback", &Texts::envelopeFollowerThresholdWarpelRackLiquidFeedback,
                               &Texts::envelopeFollowerAmountWarpelRackLiquidFeedback);
        feedback.valueFormatter = ValueFormatters::formatPercent;
        feedback.labels = {"100%", "50%", "0%"};
        config->sections.push_back (feedback);

        config->createParameters = createParameters;
        config->createProcessor = [] (const WarpelProcessorSetup& setup)
        { return std::unique_ptr<WarpelProcessor> (std::make_unique<LiquidWarpelProcessor> (setup)); };
        config->colours = {0xff319985, 0xff2fa390, 0xff3dd4bb, 0xff81ebd5,
                           0xff7e142a, 0xffc22b44, 0xffd05c6f};
        return config;
    }
} // namespace

const WarpelConfig& getLiquidWarpelConfig()
{
    static const std::unique_ptr<const WarpelConfig> config = build();
    return *config;
}
} // namespace wr
