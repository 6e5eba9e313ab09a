/*
 * Builds the description of the Crush module: its Bits and Resample sections with their factory
 * waves and scale labels, the extra controls of each band, and the processor that does the work.
 * describeCrushModule puts it together from the two helpers above it, and the module tables refer
 * to it by address. Both sections use the same six group names and mostly differ in the waves,
 * labels and formatter they are given.
 */
#include "modules/crush/CrushWarpelConfig.h"

#include "modules/crush/CrushWarpelProcessor.h"
#include "plugin/params/ChoiceReadings.h"
#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "state/schema/modules/CrushWarpelState.h"

namespace wr
{
using namespace WarpelConfigBuilding;

namespace
{
    /** Six groups per section; each starts with the flat bottom and top waves, named as the section reads
        them. The resources are listed without their ".wave". */
    std::vector<WarpelFactoryWave> makeFactoryWaves (bool bits)
    {
        // The Resample names come from the section's own formatter at the two ends of its range,
        // so they follow any change to it, while the Bits names are fixed words.
        const WaveEntries flat{
            wave ("flat_bottom", bits ? juce::String ("1 Bit") : ValueFormatters::formatResampleRate (0.0f)),
            wave ("flat_top", bits ? juce::String ("Max") : ValueFormatters::formatResampleRate (1.0f))};
        const juce::String hitNote = " (works best with LFO Length at 1/4 or 1/2)";
        const juce::String sweepNote = " (works best at slower LFO Length values)";
        const juce::String pumpNote = " (works best with LFO Length at 1/4)";

        // The replacements go by index, so they depend on the order of basicWaves and on it having
        // at least seven entries. Entries 0, 1 and 5 stay as they are. A change to that shared
        // list has to be checked against these four lines.
        auto basic = basicWaves();
        basic[2] = wave ("basics_ramp_up_edge", "Ramp up");
        basic[3] = wave ("basics_ramp_down_edge", "Ramp down");
        basic[4] = wave ("basics_square_edge", "Square");
        basic[6] = wave ("bits_adsr", adsrName);

        // The displayed number comes from the place in the list, not from the resource name:
        // crush_bits_11 is listed first under Rhythm 1. That group holds seven waves counted from
        // 1, so Rhythm 2 starts at 8, and a wave added to the first list means raising the second
        // start. Reordering a list changes which wave a number stands for.
        if (bits)
            return {makeGroup ("Basic", flat, basic),
                    makeGroup ("Rhythm 1", flat,
                               numbered ({"crush_bits_11", "crush_bits_1", "volume_rhythm_1", "crush_bits_3",
                                          "crush_bits_2", "crush_bits_4", "crush_accent_2"},
                                         "Rhythm ", 1)),
                    makeGroup ("Rhythm 2", flat,
                               numbered ({"crush_bits_5", "crush_bits_7", "crush_bits_8", "crush_bits_9",
                                          "crush_bits_10", "crush_bits_6", "crush_rhythm_9"},
                                         "Rhythm ", 8)),
                    makeGroup ("Hit", flat,
                               numbered ({"bits_hits_4", "bits_hits_5", "bits_hits_6", "bits_hits_0",
                                          "bits_hits_2", "bits_hits_3", "bits_hits_7"},
                                         "Hit ", 1, hitNote)),
                    makeGroup ("Sweep", flat,
                               numbered ({"crush_bits_sweep_1", "crush_bits_sweep_2", "crush_bits_sweep_3",
                                          "crush_bits_sweep_4", "crush_bits_sweep_5", "pan_creative_2",
                                          "pan_creative_1"},
                                         "Sweep ", 1, sweepNote)),
                    makeGroup ("Pump", flat, numberedWaves ("bits_ducking_", 0, "Pump ", 1, 7, pumpNote))};

        // Several resources here also serve the Bits section, among them crush_bits_8 and the
        // first four sweeps, so replacing one of those waves changes both sections.
        return {makeGroup ("Basic", flat, basic),
                makeGroup (
                    "Rhythm 1", flat,
                    numbered ({"crush_resample_8", "crush_resample_1", "crush_resample_2", "crush_resample_9",
                               "crush_resample_3", "crush_resample_4", "resample_edge_4"},
                              "Rhythm ", 1)),
                makeGroup ("Rhythm 2", flat,
                           numbered ({"crush_resample_10", "resample_edge_3", "crush_bits_8", "crush_bits_9",
                                      "crush_bits_10", "crush_bits_6", "crush_rhythm_9"},
                                     "Rhythm ", 8)),
                makeGroup ("Hit", flat,
                           numbered ({"resample_hit_1", "resample_hit_2", "resample_hit_3", "resample_hit_4",
                                      "resample_hit_5", "crush_resample_6", "crush_resample_7"},
                                     "Hit ", 1, hitNote)),
                makeGroup (
                    "Sweep", flat,
                    numbered ({"crush_bits_sweep_1", "crush_bits_sweep_2", "crush_bits_sweep_3",
                               "crush_bits_sweep_4", "resample_edge_2", "pan_creative_2", "pan_creative_1"},
                              "Sweep ", 1, sweepNote)),
                makeGroup ("Pump", flat, numberedWaves ("resample_ducking_", 0, "Pump ", 1, 7, pumpNote))};
    }

    // Called for the state of one band, so each band gets its own set bound to its own values. The
    // five controls and the three reserved places make eight in all, and the controls are given by
    // position, so their order matters.
    BandPorts ports (CrushWarpelBandState& band)
    {
        return portsInOrder (
            smoothedParameter ("Bits Push", band.bitsDcOffset, &ValueFormatters::formatThreeDigits),
            choice ("Bits Dither", band.dither, &ChoiceReadings::onOff),
            smoothedParameter ("Resample Jitter", band.jitter, &ValueFormatters::formatPercent),
            choice ("Resample Pre-Filter", band.damp, &ChoiceReadings::onOff),
            smoothedParameter ("Treble", band.treble, &ValueFormatters::formatPercent), reserved (3));
    }
} // namespace

WarpelDescription describeCrushModule()
{
    // The scale labels fit the curve in CrushDsp::BitMapping: at 1 it has 32768 steps per unit, or
    // 65536 across -1 to 1, which is 16 bits; at 0.5 about 8 per unit, or 4 bits; at 0 a single
    // step per unit. A change to that curve calls for new labels here.
    auto bits =
        makeEnvelopeSection ("Bits", ValueFormatters::formatBitDepth, {"16\n[bit]", "4", "1"},
                             makeFactoryWaves (true), &Texts::envelopeFollowerThresholdWarpelRackCrushBits,
                             &Texts::envelopeFollowerAmountWarpelRackCrushBits, 1.0f);
    // Set before the section is handed to the description below. Resample keeps the smoothing that
    // makeEnvelopeSection gave it.
    bits.defaultLfoSmoothing = 0.0f;
    // These labels follow CrushDsp::rateRatio in the same way, whose curve gives about 44100 Hz at
    // 1, 3000 Hz at 0.5 and 8.8 Hz at 0.
    auto resample = makeEnvelopeSection ("Resample", ValueFormatters::formatResampleRate,
                                         {"44.1k\n[Hz]", "3k", "8"}, makeFactoryWaves (false),
                                         &Texts::envelopeFollowerThresholdWarpelRackCrushDecimate,
                                         &Texts::envelopeFollowerAmountWarpelRackCrushDecimate, 1.0f);

    WarpelDescription crush (
        WarpelId::Crush, "Crush", &Texts::warpelRackWarpelScreenTeaserCrush, TriggerSmoothing::audio,
        {bits, resample}, eachBand (&ports), processor<CrushWarpelProcessor>(),
        {0xff7f43dd, 0xff7d3bb8, 0xffa552ff, 0xffbb87ff, 0xff447800, 0xff5aad00, 0xff82c447});
    // Counted from 0 in the list {bits, resample}, this picks Resample, so swapping the two
    // sections means changing the index too.
    crush.mainSectionIndex = 1;
    crush.bandPorts = &bandPortSources<crushPorts>;
    return crush;
}
} // namespace wr
