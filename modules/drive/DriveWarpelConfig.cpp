/*
 * Puts together the description from which the Drive module is registered: one envelope section
 * with its pages of factory waves, a smoothed parameter for each band value, the processor type
 * and the colours. The waves come from makeFactoryWaves(), while the parameter list is handed over
 * as the function `ports`, which takes a band's state. The processor reaches the same band values
 * by another way, through `drivePorts` in the header, so a new value that the DSP should read
 * needs an entry in both places.
 */
#include "modules/drive/DriveWarpelConfig.h"
#include "modules/drive/DriveWarpelProcessor.h"

#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "state/schema/modules/DriveWarpelState.h"

namespace wr
{
using namespace WarpelConfigBuilding;

namespace
{
    /** Eight pages; each starts with the flat bottom wave. */
    std::vector<WarpelFactoryWave> makeFactoryWaves()
    {
        const WaveEntries flat{wave ("flat_bottom", "0%")};
        // Only the 1-Beat page and the first six hits carry this note. Hits 7 and 8 go without it,
        // which is why the page "Hit 1" is joined from two numbered lists.
        const juce::String note = " (works best with LFO Length at 1/4 or 1/2)";
        // Sixteen waves are shared out between two pages in the order given here, so an id added
        // or moved can push others across the page break.
        const auto [sweep1, sweep2] =
            twoGroups ("Sweep", flat,
                       {"volume_rhythm_4", "drive_sweep_4", "drive_sweep_0", "drive_sweep_15",
                        "drive_sweep_8", "drive_sweep_9", "drive_sweep_2", "drive_sweep_12", "drive_sweep_6",
                        "drive_sweep_7", "crush_smooth_1", "drive_sweep_11", "drive_sweep_1", "drive_sweep_3",
                        "drive_sweep_10", "pan_creative_1"});
        // The start numbers given to numbered() run on across lists and pages and have to be kept
        // in step by hand. The hits begin at 1 with six waves, go on at 7 with two, and the next
        // page begins at 9. Rhythm 2 likewise starts at 9 after the eight waves of Rhythm 1, and
        // its four numbered waves take 9 to 12 before the labels written out as 13 to 16. The
        // numbers inside the wave ids follow no such order: "drive_hit_0" is Hit 1.
        return {
            makeGroup ("Basic", flat,
                       {wave ("basics_sine", "Sine"), wave ("basics_sine_full", "Sine-like"),
                        wave ("basics_ramp_up_edge", "Ramp up"), wave ("basics_ramp_down_edge", "Ramp down"),
                        wave ("basics_square_edge", "Square 1"), wave ("basics_square_edge_2", "Square 2"),
                        wave ("basics_triangle", "Triangle"), wave ("basics_adsr", adsrName)}),
            sweep1,
            sweep2,
            makeGroup ("1-Beat", flat,
                       numbered ({"drive_1beat_1", "drive_1beat_2", "drive_1beat_3", "drive_1beat_4",
                                  "drive_1beat_5", "drive_1beat_6", "drive_1beat_0", "drive_1beat_7"},
                                 "1-Beat ", 1, note)),
            makeGroup ("Hit 1", flat,
                       join (numbered ({"drive_hit_0", "drive_hit_1", "drive_hit_2", "drive_hit_13",
                                        "drive_hit_3", "drive_hit_4"},
                                       "Hit ", 1, note),
                             numbered ({"drive_hit_11", "drive_hit_10"}, "Hit ", 7))),
            makeGroup ("Hit 2", flat,
                       numbered ({"drive_hit_12", "drive_hit_5", "drive_hit_6", "drive_hit_7", "drive_hit_8",
                                  "drive_hit_9", "drive_hit_15", "drive_hit_16"},
                                 "Hit ", 9)),
            makeGroup ("Rhythm 1", flat,
                       numbered ({"drive_rhythm_0", "drive_rhythm_8", "drive_rhythm_1", "drive_rhythm_5",
                                  "drive_rhythm_12", "crush_rhythm_10", "drive_rhythm_4", "drive_rhythm_11"},
                                 "Rhythm ", 1)),
            makeGroup (
                "Rhythm 2", flat,
                join (numbered ({"drive_rhythm_10", "drive_rhythm_13", "crush_accent_2", "drive_rhythm_14"},
                                "Rhythm ", 9),
                      {wave ("drive_rhythm_edge_0", "Rhythm Edge 13"),
                       wave ("drive_rhythm_edge_1", "Rhythm Edge 14"),
                       wave ("drive_rhythm_edge_5", "Rhythm 15"),
                       wave ("drive_rhythm_edge_3", "Rhythm 16")}))};
    }

    // Ties each display name to a band value and its text formatter, in the order of DrivePort.
    // Tone is shown as a signed integer, although the band client works with it in [0, 1] like the
    // other values; the difference lies in the formatter alone.
    BandPorts ports (DriveWarpelBandState& band)
    {
        return portsInOrder (
            smoothedParameter ("Push", band.push, &ValueFormatters::formatPercent),
            smoothedParameter ("Grip", band.grip, &ValueFormatters::formatPercent),
            smoothedParameter ("Tone", band.tone, &ValueFormatters::formatSignedInteger),
            smoothedParameter ("Accent", band.accent, &ValueFormatters::formatAccentFactor),
            smoothedParameter ("Input Gain", band.inputGain, &ValueFormatters::formatDriveInputGain),
            smoothedParameter ("Output Gain", band.outputGain, &ValueFormatters::formatDriveOutputGain),
            reserved (2));
    }
} // namespace

WarpelDescription describeDriveModule()
{
    WarpelDescription module (
        WarpelId::Drive, "Drive", &Texts::warpelRackWarpelScreenTeaserDrive, TriggerSmoothing::audio,
        {makeEnvelopeSection ({}, ValueFormatters::formatPercent, makePercentLabels(), makeFactoryWaves(),
                              &Texts::envelopeFollowerThresholdWarpelRackDrive,
                              &Texts::envelopeFollowerAmountWarpelRackDrive, 0.0f, 2)},
        eachBand (&ports), processor<DriveWarpelProcessor>(),
        {0xffb53030, 0xffba3131, 0xffff4040, 0xffff6666, 0xff009999, 0xff00bfbf, 0xff7cd1cd});
    // The processor's constructor looks up all six of these ports by name, so `drivePorts` has to
    // keep an entry for each.
    module.bandPorts = &bandPortSources<drivePorts>;
    // Its own latency is padded up to the constant base latency.
    module.hasConstantLatency = true;
    return module;
}
} // namespace wr
