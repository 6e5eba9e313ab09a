/*
 * Describes the delay-based Time module to the registry: one wave section with its factory waves,
 * the processor type, the colours, a quick preset and the functions that supply the delay rings.
 * The waves drive the delay time, so their shape decides how far back the processor reads: a value
 * of 1 means no delay, lower values mean longer ones. describeTimeModule builds the section first,
 * then the description around it, and sets the optional hooks on the finished description.
 */
#include "modules/time/TimeWarpelConfig.h"

#include "modules/time/TimeWarpelProcessor.h"
#include "modules/time/TimeWarpelRings.h"
#include "modules/time/TimeWarpelServices.h"

#include "plugin/registry/WarpelConfigBuilding.h"
#include "resources/EmbeddedResources.h"

namespace wr
{
using namespace WarpelConfigBuilding;

namespace
{
    /** Nine groups; every group starts with the flat top wave, which removes any offset. */
    std::vector<WarpelFactoryWave> makeFactoryWaves()
    {
        // The processor computes the delay as R - value * R, where R is the full range in seconds.
        // With R = 2, this wave's constant 1 gives 2 - 1 * 2 = 0 s, while a value of 0.25 would
        // give 1.5 s.
        const WaveEntries first{wave ("flat_top", "No time offset")};
        // Goes only to the eight Basic waves below; the flat wave has its own text and the other
        // groups are given no note. The leading space lets it follow other text directly.
        const juce::String basicNote =
            " (This wave is especially useful when Time Range is set to very short "
            "timings for vinyl/tape wow/flutter and chorus/flanger effects).";
        // Built ahead of the list because one call yields two groups, which then close the list as
        // its eighth and ninth entries. The sixteen names are not in numeric order, and two
        // combination waves sit among them.
        const auto [pattern1, pattern2] =
            twoGroups ("Pattern", first,
                       {"time_pattern_0", "time_pattern_3", "time_pattern_13", "time_pattern_2",
                        "time_pattern_1", "time_pattern_11", "time_combination_1", "time_combination_2",
                        "time_pattern_12", "time_pattern_10", "time_pattern_9", "time_pattern_16",
                        "time_pattern_4", "time_pattern_5", "time_pattern_8", "time_pattern_7"});
        // The first string of a wave names its resource, the second is its display name, and the
        // two need not agree: time_stutter_b3 appears as "Syncopes 8 fill", and time_pattern_6
        // sits in the Pitch group. Look waves up by the pair, not by the prefix.
        return {
            makeGroup (
                "Basic", first,
                waves ({wave ("basics_sine", "Sine"), wave ("basics_sine_full", "Sine-like"),
                        wave ("basics_ramp_up_edge", "Ramp up"), wave ("basics_ramp_down_edge", "Ramp down"),
                        wave ("basics_parabolic", "Parabolic"), wave ("basics_square_edge", "Square 1"),
                        wave ("basics_square", "Square 2"), wave ("basics_triangle", "Triangle")},
                       basicNote)),
            makeGroup ("Stutter 1", first,
                       {wave ("time_repeat_2", "Repeat 2"), wave ("time_repeat_2_4_8", "Repeat 2 4 8"),
                        wave ("time_stutter_b1", "Repeat 1 2 4 8"), wave ("time_syncopes_4", "Syncopes 4"),
                        wave ("time_syncopes_8", "Syncopes 8"),
                        wave ("time_syncopes_8_double", "Syncopes 8 double"),
                        wave ("time_syncopes_8_move", "Syncopes 8 move"),
                        wave ("time_stutter_b3", "Syncopes 8 fill")}),
            makeGroup (
                "Stutter 2", first,
                {wave ("time_stutter_b2", "Repeat fill"), wave ("time_stutter_b4", "Repeat double"),
                 wave ("time_stutter_8", "Repeat & pitch"), wave ("time_stutter_b7", "Repeat & pitch 4"),
                 wave ("time_stutter_b5", "Repeat 1 2 3"), wave ("time_stutter_triplet", "Triplet 2 4"),
                 wave ("time_triplet", "Triplet"), wave ("time_repeator", "Repeator")}),
            makeGroup ("Scratch", first,
                       {wave ("time_scratch5", "Tape-stop scratch"), wave ("time_scratch1", "Soft scratch"),
                        wave ("time_scratch_simple", "Mid scratch"), wave ("time_scratch4", "Hard scratch"),
                        wave ("time_scratch6", "Rhythm scratch"), wave ("time_scratch9", "Hard scratch fill"),
                        wave ("time_scratch_11", "Soft scratch fill"),
                        wave ("time_scratch_start_2", "Scratch start")}),
            makeGroup ("Tape", first,
                       {wave ("time_tapestop_1", "Tape-stop 1"), wave ("time_tapestop_2", "Tape-stop 2"),
                        wave ("time_scratch_start", "Fast tape-start"),
                        wave ("time_breakdown", "Slow & fast"), wave ("time_scratch8", "Back & forth"),
                        wave ("time_backspin", "Backspin"), wave ("time_scratch7", "Stop & spin"),
                        wave ("time_scratch2", "Slow & fast fill")}),
            makeGroup ("Pitch", first,
                       {wave ("time_pitch_up_6", "Pitch up"), wave ("time_pitch_up_12", "Pitch up 1 octave"),
                        wave ("time_pitch_down_12", "Halftime - Pitch down 1 octave"),
                        wave ("time_pitch0", "Half down"), wave ("time_pattern_6", "Multipitch down"),
                        wave ("time_pitch_offbeat_2", "Multipitch up"),
                        wave ("time_pattern_14", "Down & up fast"), wave ("time_stutter_pitch", "Up fast")}),
            makeGroup ("Rev", first,
                       {wave ("time_reverse", "Reverse"), wave ("time_reverse_2", "Reverse pitched"),
                        wave ("time_reverse_5", "Reverse multipitch"),
                        wave ("time_reverse_4", "Reverse rhythmic"), wave ("time_reverse_3", "Reverse fill"),
                        wave ("time_rev0", "Reverse end 1"), wave ("time_rev1", "Reverse end 2"),
                        wave ("time_scratch10", "Stop & reverse")}),
            pattern1,
            pattern2,
        };
    }
} // namespace

// The section is copied into the description through the braces around it, so changes to `time`
// have to come before `module` is constructed; later ones would not reach it.
WarpelDescription describeTimeModule()
{
    // The wave panel installs its own time formatters and labels. No smoothing, so that the steps of a wave
    // reach the time offset unrounded.
    auto time = makeSection ("Time", {}, {}, makeFactoryWaves(), 1.0f);
    time.label = {};
    // A jump of the delay time is ramped across; a one-shot wave's last time holds, since a fade would sweep
    // the pitch.
    time.collectsJumps = time.holdsEndAtOnce = true;

    // Time has no parameters of its own; the placeholders keep the indices after it in place.
    WarpelDescription module (
        WarpelId::Time, "Time", &Texts::warpelRackWarpelScreenTeaserTime, TriggerSmoothing::audio, {time},
        [] (WarpelParameterCreator& creator) { creator.addReservedParameters (16); },
        processor<TimeWarpelProcessor>(),
        {0xff679937, 0xff4ea322, 0xff7ac943, 0xffb3e573, 0xff4c1a8c, 0xff8536bc, 0xffb15cdd});
    // Both hooks follow the module's VISIBLE flag and fill the same ring containers. They can work
    // side by side because each makes a ring only for a band that has none; a band already holding
    // one keeps it.
    module.createDocumentListener = &createTimeWarpelActiveListener;
    module.createDocumentServices = &createTimeWarpelServices;
    module.quickPresets = {
        {"Half-time", &Resources::quick_preset_time_halftime_fxb, "warpelRackQuickPresetTimeHalftime"}};
    return module;
}
} // namespace wr
