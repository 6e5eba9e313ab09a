#include "modules/liquid/LiquidWarpelConfig.h"

#include "modules/liquid/LiquidWarpelProcessor.h"
#include "plugin/params/ChoiceReadings.h"

#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "state/schema/modules/LiquidWarpelState.h"

namespace wr
{
using namespace WarpelConfigBuilding;

namespace
{
    /** Six groups; each starts with the flat centre wave, named by the value it stands for in the section. */
    std::vector<WarpelFactoryWave> makeLiquidFactoryWaves (int sectionIndex)
    {
        const WaveEntries center{wave ("flat_center", sectionIndex == 0
                                                          ? ValueFormatters::formatNormalisedFrequency (0.5f)
                                                          : juce::String ("50%"))};
        auto basic = basicWaves();
        basic.push_back (wave ("basics_adsr_flipped", adsrName));
        const auto [sweep1, sweep2] = twoGroups ("Sweep", center, "liquid_sweep_", 1);
        return {makeGroup ("Basic", center, basic),
                sweep1,
                sweep2,
                makeGroup ("Steps", center, numberedWaves ("liquid_steps_", 1, "Steps ", 1, 8)),
                makeGroup ("Rhythm", center, numberedWaves ("liquid_rhythm_", 1, "Rhythm ", 1, 8)),
                makeGroup ("Creative", center, numberedWaves ("liquid_creative_", 1, "Creative ", 1, 8))};
    }

    WarpelSectionConfig makeLiquidSection (int index, const juce::String& word,
                                           std::function<juce::String (float)> formatter,
                                           const juce::StringArray& labels, TextMember threshold,
                                           TextMember amount)
    {
        return makeEnvelopeSection (word, std::move (formatter), labels, makeLiquidFactoryWaves (index),
                                    threshold, amount, 1.0f, 1);
    }

    BandPorts ports (LiquidWarpelBandState& band)
    {
        return portsInOrder (
            choice ("Mode", band.mode, &ChoiceReadings::liquidMode),
            choice ("Stages", band.phaserStages, &ChoiceReadings::phaserStages),
            smoothedParameter ("Stereo Offset", band.stereoOffset, &ValueFormatters::formatStereoOffset),
            reserved (1));
    }
} // namespace

WarpelDescription describeLiquidModule()
{
    WarpelDescription module (
        WarpelId::Liquid, "Liquid", &Texts::warpelRackWarpelScreenTeaserLiquid, TriggerSmoothing::audio,
        {makeLiquidSection (0, "Center", ValueFormatters::formatNormalisedFrequency, makeFrequencyLabels(),
                            &Texts::envelopeFollowerThresholdWarpelRackLiquidCenter,
                            &Texts::envelopeFollowerAmountWarpelRackLiquidCenter),
         makeLiquidSection (1, "Feedback", ValueFormatters::formatPercent, makePercentLabels(),
                            &Texts::envelopeFollowerThresholdWarpelRackLiquidFeedback,
                            &Texts::envelopeFollowerAmountWarpelRackLiquidFeedback)},
        eachBand (&ports), processor<LiquidWarpelProcessor>(),
        {0xff319985, 0xff2fa390, 0xff3dd4bb, 0xff81ebd5, 0xff7e142a, 0xffc22b44, 0xffd05c6f});
    module.bandPorts = &bandPortSources<liquidPorts>;
    return module;
}
} // namespace wr
