/*
 * Describes the Delay module to the registry: its three sections, its band controls and its flags.
 * The section index ties the parts together: 0 is Send, 1 is Volume and 2 is Time, both when waves
 * are chosen here and when the processor asks for section ports. Reordering the sections therefore
 * means changing both places.
 */
#include "modules/delay/DelayWarpelConfig.h"

#include "modules/delay/DelayWarpelProcessor.h"
#include "plugin/params/ValueReadings.h"
#include "plugin/params/ChoiceReadings.h"
#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "state/schema/modules/DelayWarpelState.h"

namespace wr
{
using namespace WarpelConfigBuilding;

namespace
{
    /** Send and Volume: a basic group and a group of their own patterns; Time: one group around the centre.
     */
    std::vector<WarpelFactoryWave> makeFactoryWaves (int sectionIndex)
    {
        // Both level sections get the same Basic group and differ only in their pattern names,
        // such as delay_send_0 and delay_volume_0. Any other index falls through to the single
        // centred group.
        if (sectionIndex == 0 || sectionIndex == 1)
        {
            // The repeated flat waves bring this list to nine entries, as many as the centred one
            // below.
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
            // The names are numbered from 0 to numWaves - 1, so a larger numWaves would ask for
            // further patterns.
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

    /** Send and Volume: levels whose followers follow or duck (with the Reverb send's tips). */
    WarpelSectionConfig makeLevelSection (int index, const juce::String& word)
    {
        auto section = makeEnvelopeSection (word, ValueFormatters::formatPercent, makePercentLabels(),
                                            makeFactoryWaves (index),
                                            &Texts::envelopeFollowerThresholdWarpelRackReverbSend,
                                            &Texts::envelopeFollowerAmountWarpelRackReverbSend, 1.0f);
        // Set on the finished section, so these values replace whatever makeEnvelopeSection put
        // there.
        section.envelopeShift = false;
        section.followDuckModes = true;
        return section;
    }

    /** The LP reads as the HP where it lies below it: the filter runs from the higher of the two. */
    juce::String lowPassReading (float x, const SettingsBeside& band)
    {
        // The high-pass is named by a string, so renaming the feedbackHp field would not raise a
        // compile error here.
        return ValueReadings::lowPassAbove (x, band, "feedbackHp");
    }

    BandPorts ports (DelayWarpelBandState& band)
    {
        // LP and HP are the two smoothed entries, and they are the same two fields that delayPorts
        // lists and the processor gives smoothers. The LP text is worked out from the HP as well,
        // hence its own reading function.
        return portsInOrder (
            choice ("Time", band.delayTimeCenter, &ChoiceReadings::delayTime),
            parameter ("Modulation", band.modulationIntensity, &ValueFormatters::formatPercent),
            parameter ("Feedback", band.feedback, &ValueFormatters::formatPercent),
            smoothedParameter ("LP", band.feedbackLp, ValueReading::following (&lowPassReading)),
            smoothedParameter ("HP", band.feedbackHp, &ValueFormatters::formatNormalisedFrequency));
    }
} // namespace

WarpelDescription describeDelayModule()
{
    auto time = makeSection ("Time", {}, {}, makeFactoryWaves (2), 0.0f, 1);
    // The name passed to makeSection is not kept as the label; it is emptied here.
    time.label = {};
    time.lfoSmoothing = true;

    // Switched off in this build: configured and persisted, never created, shown or given parameters.
    WarpelDescription delay (
        WarpelId::Delay, "Delay", nullptr, TriggerSmoothing::audio,
        {makeLevelSection (0, "Send"), makeLevelSection (1, "Volume"), time}, eachBand (&ports),
        processor<DelayWarpelProcessor>(),
        {0xff319985, 0xff2fa390, 0xff3dd4bb, 0xff81ebd5, 0xff7e142a, 0xffc22b44, 0xffd05c6f});
    delay.dryWetCaption = true;
    delay.enabled = false;
    // Built from delayPorts, the same list whose names the processor uses to find the two cutoff
    // ports.
    delay.bandPorts = &bandPortSources<delayPorts>;
    return delay;
}
} // namespace wr
