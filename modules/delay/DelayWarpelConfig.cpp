#include "modules/delay/DelayWarpelConfig.h"

#include "modules/delay/DelayWarpelProcessor.h"
#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "plugin/registry/WarpelParameterCreator.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/schema/modules/DelayWarpelState.h"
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
            auto& band = creator.getBand<DelayWarpelBandState> (b);
            creator.addLimitedIntParameter (getBandParameterName (config, b, "Time"), band.delayTimeCenter);
            creator.addFloatParameter (getBandParameterName (config, b, "Modulation"),
                                       band.modulationIntensity);
            creator.addFloatParameter (getBandParameterName (config, b, "Feedback"), band.feedback);
            addSmoothedFloatParameter (creator, b, "LP", band.feedbackLp);
            addSmoothedFloatParameter (creator, b, "HP", band.feedbackHp);
        }
    }

    /** Send and Volume: a basic group and a group of their own patterns; Time: one group around the centre.
     */
    std::vector<WarpelFactoryWave> makeFactoryWaves (int sectionIndex)
    {
        if (sectionIndex == 0 || sectionIndex == 1)
        {
            const WaveEntries basic{wave ("flat_bottom"),
                                    wave ("flat_top"),
                                    wave ("basics_sine", "Sine"),
                                    wave ("basics_sine_full", "Sine-like"),
                                    wave ("basics_ramp_down", "Ramp down"),
                                    wave ("basics_square", "Square"),
                                    wave ("basics_triangle", "Triangle"),
                                    wave ("flat_top"),
                                    wave ("flat_top")};
            WaveEntries patterns; // not named
            for (int n = 0; n < WarpelFactoryWave::numWaves; ++n)
                patterns.push_back (
                    wave ((sectionIndex == 0 ? "delay_send_" : "delay_volume_") + juce::String (n)));
            return {makeGroup ("Basic", basic), makeGroup ("Pattern", patterns)};
        }
        return {makeGroup ("Basic",
                           {wave ("flat_center"), wave ("basics_sine", "Sine"),
                            wave ("basics_sine_full", "Sine-like"), wave ("basics_ramp_down", "Ramp down"),
                            wave ("basics_square", "Square"), wave ("basics_triangle", "Triangle"),
                            wave ("flat_center"), wave ("flat_center"), wave ("flat_center")})};
    }

    /** Send and Volume: levels with an envelope follower (whose tips are the Reverb send's). */
    WarpelSectionConfig makeLevelSection (int index, const juce::String& word)
    {
        auto section = makeEnvelopeSection (WarpelId::Delay, index, word + " ", word, word,
                                            &Texts::envelopeFollowerThresholdWarpelRackReverbSend,
                                            &Texts::envelopeFollowerAmountWarpelRackReverbSend);
        section.valueFormatter = ValueFormatters::formatPercent;
        section.labels = {"100%", "50%", "0%"};
        section.firstValue = 1.0f;
        section.factoryWaves = makeFactoryWaves (index);
        section.envelopeShift = false;
        section.followDuckModes = true;
        return section;
    }

    std::unique_ptr<WarpelConfig> build()
    {
        // Switched off in this build: configured and persisted, never created, shown or given parameters.
        auto config =
            makeConfig (WarpelId::Delay, "delay", "DelayWarpel", "DelayWarpel", "Delay", "Delay", nullptr);
        config->dryWetCaption = true;
        config->audioTriggerSmoothing = true;
        config->hasFavouriteWaves = true;
        config->enabled = false;

        config->sections.push_back (makeLevelSection (0, "Send"));
        config->sections.push_back (makeLevelSection (1, "Volume"));

        auto time = makeSection (WarpelId::Delay, 2, "Time ", "Time", "");
        time.lfoSmoothing = true;
        time.factoryWaves = makeFactoryWaves (2);
        time.intValue = 1;
        time.tips = makeTips();
        time.followerModeShown = time.envelopeFilters = time.envelopeShift = true;
        config->sections.push_back (time);

        config->createParameters = createParameters;
        config->createProcessor = [] (const WarpelProcessorSetup& setup)
        { return std::unique_ptr<WarpelProcessor> (std::make_unique<DelayWarpelProcessor> (setup)); };
        config->colours = {0xff319985, 0xff2fa390, 0xff3dd4bb, 0xff81ebd5,
                           0xff7e142a, 0xffc22b44, 0xffd05c6f};
        return config;
    }
} // namespace

const WarpelConfig& getDelayWarpelConfig()
{
    static const std::unique_ptr<const WarpelConfig> config = build();
    return *config;
}
} // namespace wr
