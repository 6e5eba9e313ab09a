#include "modules/time/TimeWarpelConfig.h"

#include "modules/time/TimeWarpelProcessor.h"
#include "modules/time/TimeWarpelRings.h"

#include "plugin/registry/WarpelConfigBuilding.h"
#include "plugin/registry/WarpelParameterCreator.h"

namespace wr
{
using namespace WarpelConfigBuilding;

namespace
{
    /** Nine groups; every group starts with the flat top wave, which removes any offset. */
    std::vector<WarpelFactoryWave> makeFactoryWaves()
    {
        const WaveEntries first{wave ("flat_top", "No time offset")};
        const juce::String basicNote =
            " (This wave is especially useful when Time Range is set to very short "
            "timings for vinyl/tape wow/flutter and chorus/flanger effects).";
        return {
            makeGroup ("Basic", first,
                       waves ({{"basics_sine", "Sine"},
                               {"basics_sine_full", "Sine-like"},
                               {"basics_ramp_up_edge", "Ramp up"},
                               {"basics_ramp_down_edge", "Ramp down"},
                               {"basics_parabolic", "Parabolic"},
                               {"basics_square_edge", "Square 1"},
                               {"basics_square", "Square 2"},
                               {"basics_triangle", "Triangle"}},
                              basicNote)),
            makeGroup ("Stutter 1", first,
                       waves ({{"time_repeat_2", "Repeat 2"},
                               {"time_repeat_2_4_8", "Repeat 2 4 8"},
                               {"time_stutter_b1", "Repeat 1 2 4 8"},
                               {"time_syncopes_4", "Syncopes 4"},
                               {"time_syncopes_8", "Syncopes 8"},
                               {"time_syncopes_8_double", "Syncopes 8 double"},
                               {"time_syncopes_8_move", "Syncopes 8 move"},
                               {"time_stutter_b3", "Syncopes 8 fill"}})),
            makeGroup ("Stutter 2", first,
                       waves ({{"time_stutter_b2", "Repeat fill"},
                               {"time_stutter_b4", "Repeat double"},
                               {"time_stutter_8", "Repeat & pitch"},
                               {"time_stutter_b7", "Repeat & pitch 4"},
                               {"time_stutter_b5", "Repeat 1 2 3"},
                               {"time_stutter_triplet", "Triplet 2 4"},
                               {"time_triplet", "Triplet"},
                               {"time_repeator", "Repeator"}})),
            makeGroup ("Scratch", first,
                       waves ({{"time_scratch5", "Tape-stop scratch"},
                               {"time_scratch1", "Soft scratch"},
                               {"time_scratch_simple", "Mid scratch"},
                               {"time_scratch4", "Hard scratch"},
                               {"time_scratch6", "Rhythm scratch"},
                               {"time_scratch9", "Hard scratch fill"},
                               {"time_scratch_11", "Soft scratch fill"},
                               {"time_scratch_start_2", "Scratch start"}})),
            makeGroup ("Tape", first,
                       waves ({{"time_tapestop_1", "Tape-stop 1"},
                               {"time_tapestop_2", "Tape-stop 2"},
                               {"time_scratch_start", "Fast tape-start"},
                               {"time_breakdown", "Slow & fast"},
                               {"time_scratch8", "Back & forth"},
                               {"time_backspin", "Backspin"},
                               {"time_scratch7", "Stop & spin"},
                               {"time_scratch2", "Slow & fast fill"}})),
            makeGroup ("Pitch", first,
                       waves ({{"time_pitch_up_6", "Pitch up"},
                               {"time_pitch_up_12", "Pitch up 1 octave"},
                               {"time_pitch_down_12", "Halftime - Pitch down 1 octave"},
                               {"time_pitch0", "Half down"},
                               {"time_pattern_6", "Multipitch down"},
                               {"time_pitch_offbeat_2", "Multipitch up"},
                               {"time_pattern_14", "Down & up fast"},
                               {"time_stutter_pitch", "Up fast"}})),
            makeGroup ("Rev", first,
                       waves ({{"time_reverse", "Reverse"},
                               {"time_reverse_2", "Reverse pitched"},
                               {"time_reverse_5", "Reverse multipitch"},
                               {"time_reverse_4", "Reverse rhythmic"},
                               {"time_reverse_3", "Reverse fill"},
                               {"time_rev0", "Reverse end 1"},
                               {"time_rev1", "Reverse end 2"},
                               {"time_scratch10", "Stop & reverse"}})),
            makeGroup ("Pattern 1", first,
                       waves ({{"time_pattern_0", "Pattern 1"},
                               {"time_pattern_3", "Pattern 2"},
                               {"time_pattern_13", "Pattern 3"},
                               {"time_pattern_2", "Pattern 4"},
                               {"time_pattern_1", "Pattern 5"},
                               {"time_pattern_11", "Pattern 6"},
                               {"time_combination_1", "Pattern 7"},
                               {"time_combination_2", "Pattern 8"}})),
            makeGroup ("Pattern 2", first,
                       waves ({{"time_pattern_12", "Pattern 9"},
                               {"time_pattern_10", "Pattern 10"},
                               {"time_pattern_9", "Pattern 11"},
                               {"time_pattern_16", "Pattern 12"},
                               {"time_pattern_4", "Pattern 13"},
                               {"time_pattern_5", "Pattern 14"},
                               {"time_pattern_8", "Pattern 15"},
                               {"time_pattern_7", "Pattern 16"}})),
        };
    }

    std::unique_ptr<WarpelConfig> build()
    {
        auto config = makeConfig (WarpelId::Time, "time", "TimeWarpel", "TimeWarpel", "Time", "Time",
                                  &Texts::warpelRackWarpelScreenTeaserTime);
        config->audioTriggerSmoothing = true;
        config->hasFavouriteWaves = true;
        config->enabled = true;

        // The wave panel installs its own time formatters and labels. No smoothing, so that the steps of a
        // wave reach the time offset unrounded.
        auto time = makeSection (WarpelId::Time, 0, "", "Time", "");
        time.firstValue = 1.0f;
        time.factoryWaves = makeFactoryWaves();
        time.tips = makeTips();
        time.followerModeShown = time.envelopeFilters = time.envelopeShift = true;
        config->sections.push_back (time);

        // Time has no parameters of its own; the placeholders keep the indices after it in place.
        config->createProcessor = [] (const WarpelProcessorSetup& setup)
        { return std::unique_ptr<WarpelProcessor> (std::make_unique<TimeWarpelProcessor> (setup)); };
        config->createParameters = [] (WarpelParameterCreator& creator)
        { creator.addReservedParameters (16); };
        config->createDocumentListener = &createTimeWarpelActiveListener;
        config->colours = {0xff679937, 0xff4ea322, 0xff7ac943, 0xffb3e573,
                           0xff4c1a8c, 0xff8536bc, 0xffb15cdd};
        return config;
    }
} // namespace

const WarpelConfig& getTimeWarpelConfig()
{
    static const std::unique_ptr<const WarpelConfig> config = build();
    return *config;
}
} // namespace wr
