#include "dsp/core/AudioMath.h"

#include <gtest/gtest.h>

#include <limits>

namespace wr
{
namespace
{
struct RateRecorder : SamplerateBroadcaster::Listener
{
    void sampleRateChanged (double rate) override { rates.push_back (rate); }
    std::vector<double> rates;
};
} // namespace

TEST (AudioMath, ListenersHearTheRateAtOnceAndOnEveryChange)
{
    AudioMath math;
    EXPECT_EQ (math.getSampleRate(), 44100.0);
    EXPECT_EQ (math.getRingSize(), 16384);

    RateRecorder recorder;
    math.addListener (recorder);
    math.addListener (recorder);
    EXPECT_EQ (recorder.rates, (std::vector<double>{44100.0, 44100.0}));
    EXPECT_EQ (math.getNumListeners(), 1) << "registered once";

    math.setSampleRate (512, 48000.0);
    EXPECT_EQ (math.getSampleRateFloat(), 48000.0f);
    EXPECT_EQ (math.getRingSize(), 16384);
    ASSERT_EQ (recorder.rates.size(), 3u);
    EXPECT_EQ (recorder.rates.back(), 48000.0);

    // The same rate again changes nothing, not even the block size.
    math.setSampleRate (64, 48000.0);
    EXPECT_EQ (math.getBlockSize(), 512u);
    EXPECT_EQ (recorder.rates.size(), 3u);

    math.setSampleRate (512, 192000.0);
    EXPECT_EQ (math.getRingSize(), 32768);

    math.removeListener (recorder);
    math.setSampleRate (512, 96000.0);
    EXPECT_EQ (recorder.rates.size(), 4u);
}

TEST (AudioMath, AdvanceBackAndForthRestoresThePositions)
{
    AudioMath math;
    math.setTempo (90.0);
    math.setPpqAt (0, 7.0);
    math.setTimeAt (0, 8.0);
    math.advance (1000);
    EXPECT_NEAR (math.getTimePosition(), 1000.0 / 44100.0, 1e-12);
    math.advance (-1000);
    EXPECT_NEAR (math.getPpqPosition(), 0.0, 1e-12);
    EXPECT_EQ (math.ppqAt (0), 7.0) << "the read index is back where it was";
    EXPECT_EQ (math.timeAt (0), 8.0) << "the read index is back where it was";
}

TEST (AudioMath, ANonFiniteTempoLeavesTheMusicalPositionWhereItWas)
{
    AudioMath math;
    math.setTempo (120.0);
    math.advance (44100);
    ASSERT_NEAR (math.getPpqPosition(), 2.0, 1e-12);

    for (const double tempo :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    {
        math.setTempo (tempo);
        math.advance (512);
        EXPECT_NEAR (math.getPpqPosition(), 2.0, 1e-12) << tempo;
        EXPECT_NEAR (math.getTimePosition(), 1.0 + 512.0 / 44100.0, 1e-12) << tempo;
        math.advance (-512);
    }

    math.setTempo (60.0);
    math.advance (44100);
    EXPECT_NEAR (math.getPpqPosition(), 3.0, 1e-12) << "the position recovers with the next finite tempo";
}

TEST (AudioMath, AnUnusableSampleRateIsIgnored)
{
    AudioMath math;
    math.setSampleRate (512, 48000.0);
    RateRecorder recorder;
    math.addListener (recorder);

    for (const double rate :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 0.0, -44100.0})
    {
        math.setSampleRate (256, rate);
        EXPECT_EQ (math.getSampleRate(), 48000.0) << rate;
        EXPECT_EQ (math.getBlockSize(), 512u) << rate;
        EXPECT_EQ (math.getRingSize(), 16384) << rate;
    }
    EXPECT_EQ (recorder.rates.size(), 1u) << "listeners hear no unusable rate";
    math.removeListener (recorder);
}
} // namespace wr
