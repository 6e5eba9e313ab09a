/*
 * Tests the whole-sample delay, the latency compensation delay with a ring sized by the sample
 * rate, and the Haas effect that turns one amount control into a delay on the left or the right.
 * Most tests send a counting signal through in blocks, so an output value shows directly which
 * input sample was read. History carries over from block to block while the delays may change in
 * between. Ring sizes are checked again after the node's sample rate changes.
 */
#include "dsp/block/TestAudioNode.h"
#include "support/TestHelpers.h"

#include "dsp/delay/HaasEffect.h"
#include "dsp/delay/SampleDelay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace wr
{
using wr::test::fillBlock;
using wr::test::TestAudioNode;

namespace
{
    float ramp (int channel, int i)
    {
        // Counting starts at 1, so a recorded sample is never 0 and a 0 in the output means
        // silence from before the start. The sign tells the channels apart: index 4 gives 5 on the
        // left and −5 on the right.
        return static_cast<float> (i + 1) * (channel == 0 ? 1.0f : -1.0f);
    }

    /** Runs `total` samples of a counting signal through the delay in blocks of `blockSize`. */
    std::vector<float> runCounting (SampleDelay& delay, int total, int blockSize, int channel)
    {
        StereoBlock block;
        std::vector<float> out;
        for (int start = 0; start < total; start += blockSize)
        {
            // The last block may be short: 300 samples in blocks of 7 end with one of 6.
            const int n = std::min (blockSize, total - start);
            fillBlock (block, n, [&] (int c, int i) { return ramp (c, start + i); });
            delay.process (block, n);
            for (int i = 0; i < n; ++i)
                out.push_back (block.channel (channel)[i]);
        }
        return out;
    }

    /** A Haas effect with its own control blocks. */
    struct Haas
    {
        // The effect keeps working on this struct's own block and controls, so tests change those
        // members and then call process.
        explicit Haas (TestAudioNode& node) : effect (&node, &block, {nullptr, &amount, &mix}) {}

        StereoBlock block;
        MonoPort amount, mix;
        HaasEffect effect;
    };
} // namespace

TEST (SampleDelay, DelaysEachChannelByItsOwnWholeSamples)
{
    TestAudioNode node;
    struct Case
    {
        int left, right, blockSize;
    };
    // The cases include a delay as long as the ring, a block longer than the ring and blocks of a
    // single sample.
    for (const auto& c : {Case{1, 5, 7}, Case{16, 0, 512}, Case{64, 64, 3}, Case{0, 64, 1}})
    {
        SampleDelay delay (&node, nullptr, 64);
        EXPECT_EQ (delay.getRingSize(), 64);
        delay.leftDelay = c.left;
        delay.rightDelay = c.right;

        const auto left = runCounting (delay, 300, c.blockSize, 0);
        // The helper returns one channel, and the first delay already holds history, so the right
        // side runs through a fresh delay with the same settings.
        SampleDelay other (&node, nullptr, 64);
        other.leftDelay = c.left;
        other.rightDelay = c.right;
        const auto right = runCounting (other, 300, c.blockSize, 1);

        for (int i = 0; i < 300; ++i)
        {
            EXPECT_EQ (left[size_t (i)], i >= c.left ? ramp (0, i - c.left) : 0.0f) << i;
            EXPECT_EQ (right[size_t (i)], i >= c.right ? ramp (1, i - c.right) : 0.0f) << i;
        }
    }
}

TEST (SampleDelay, ZeroDelayKeepsRecordingSoALaterDelayFindsItsHistory)
{
    TestAudioNode node;
    // 100 is rounded up to a ring of 128, the next power of two.
    SampleDelay delay (&node, nullptr, 100);
    StereoBlock block;
    fillBlock (block, 200, ramp);
    delay.process (block, 200);
    EXPECT_EQ (block.left[199], ramp (0, 199)) << "unchanged with delay 0";

    delay.leftDelay = 10;
    delay.rightDelay = 128; // exactly the ring size
    fillBlock (block, 1, [] (int, int) { return 0.0f; });
    delay.process (block, 1);
    EXPECT_EQ (block.left[0], ramp (0, 190));
    // The new sample has index 200, and 200 − 128 = 72 is the oldest sample the ring still holds.
    // It has to be read before the new sample takes its place.
    EXPECT_EQ (block.right[0], ramp (1, 72));
}

TEST (SampleDelay, DelaysThatChangeBetweenBlocksOfAnySizeReadTheRecordedStream)
{
    // Each block's delay reads the stream as recorded so far, whatever the earlier blocks' delays and sizes
    // were; in place (process) and into separate arrays (processTo) alike.
    TestAudioNode node;
    struct Case
    {
        int ringSize, seed;
        bool inPlace;
    };
    for (const auto& c : {Case{16, 1, true}, Case{16, 2, false}, Case{64, 3, true}, Case{2048, 4, false},
                          Case{2048, 5, true}})
    {
        SampleDelay delay (&node, nullptr, c.ringSize);
        std::mt19937 random (static_cast<unsigned> (c.seed));
        // Delays include both 0 and the full ring, and blocks can be up to three times the ring,
        // so one block may overwrite the history more than once.
        std::uniform_int_distribution<int> delays (0, c.ringSize), sizes (1, 3 * c.ringSize);
        std::vector<float> stream;
        StereoBlock block;
        std::vector<float> outLeft (StereoBlock::size), outRight (StereoBlock::size);
        for (int b = 0; b < 60; ++b)
        {
            const int n = std::min (sizes (random), StereoBlock::size);
            delay.leftDelay = delays (random);
            // Every third block passes the right channel undelayed while the left has a delay of
            // its own, so each side must go on recording whatever the other does.
            delay.rightDelay = b % 3 == 0 ? 0 : delays (random);
            const auto start = static_cast<int> (stream.size());
            fillBlock (block, n, [&] (int ch, int i) { return ramp (ch, start + i); });
            // The stream mirrors the left input only; the right input is its negative, hence the
            // minus sign in the second check.
            for (int i = 0; i < n; ++i)
                stream.push_back (static_cast<float> (start + i + 1));
            const float* left = block.left;
            const float* right = block.right;
            if (c.inPlace)
                delay.process (block, n);
            else
            {
                delay.processTo (block.left, block.right, outLeft.data(), outRight.data(), n);
                left = outLeft.data();
                right = outRight.data();
            }
            for (int i = 0; i < n; ++i)
            {
                // A negative index lies before the first recorded sample, where silence is
                // expected.
                const int l = start + i - delay.leftDelay, r = start + i - delay.rightDelay;
                ASSERT_EQ (left[i], l >= 0 ? stream[size_t (l)] : 0.0f)
                    << c.ringSize << " block " << b << " " << i;
                ASSERT_EQ (right[i], r >= 0 ? -stream[size_t (r)] : 0.0f)
                    << c.ringSize << " block " << b << " " << i;
            }
        }
    }
}

TEST (SampleDelay, ConstantBlockIsExpandedNotTakenForSilence)
{
    TestAudioNode node;
    SampleDelay delay (&node, nullptr, 8);
    delay.leftDelay = delay.rightDelay = 2;
    StereoBlock block;
    block.setConstant (0.5f, -0.25f);
    delay.process (block, 4);
    // With a delay of 2 the output starts with two zeros and then holds 0.5, so it can no longer
    // be a constant block.
    EXPECT_TRUE (block.perSample);
    EXPECT_EQ (std::vector<float> (block.left, block.left + 4), (std::vector<float>{0.0f, 0.0f, 0.5f, 0.5f}));
    EXPECT_EQ (block.right[3], -0.25f);
}

TEST (SampleDelay, ProcessToCopiesAtZeroAndDelaysOtherwise)
{
    TestAudioNode node;
    SampleDelay delay (&node, nullptr, 4);
    float inL[4] = {1, 2, 3, 4}, inR[4] = {5, 6, 7, 8}, outL[4] = {}, outR[4] = {};
    // At delay 0 the input is copied but also recorded, and the next call reads that history.
    delay.processTo (inL, inR, outL, outR, 4);
    EXPECT_EQ (outL[3], 4.0f);
    delay.leftDelay = 4;
    delay.rightDelay = 1;
    delay.processTo (inL, inR, outL, outR, 4);
    EXPECT_EQ (std::vector<float> (outL, outL + 4), (std::vector<float>{1, 2, 3, 4}));
    // A delay of 4 returns the whole previous call on the left. On the right a delay of 1 brings
    // the last sample of the previous call, 8, and then 5, 6 and 7 from this one.
    EXPECT_EQ (std::vector<float> (outR, outR + 4), (std::vector<float>{8, 5, 6, 7}));
}

TEST (SampleDelay, EmptyRingPassesTheBlock)
{
    TestAudioNode node;
    SampleDelay delay (&node, nullptr, 0);
    EXPECT_EQ (delay.getRingSize(), 0);
    StereoBlock block;
    fillBlock (block, 16, ramp);
    delay.process (block, 16);
    EXPECT_EQ (block.left[15], ramp (0, 15));
}

TEST (LatencyCompensationDelay, FollowsTheSampleRate)
{
    TestAudioNode node (48000.0);
    LatencyCompensationDelay delay (&node, nullptr);
    EXPECT_EQ (delay.getRingSize(), 2048) << "1152 + 16 rounded up";

    // The delays are set to the full size of the first ring, so the rate change has a value to
    // preserve while the ring is replaced.
    delay.leftDelay = delay.rightDelay = 2048;
    node.math.setSampleRate (512, 96000.0);
    EXPECT_EQ (delay.getRingSize(), 4096);
    EXPECT_EQ (delay.leftDelay, 2048) << "the owner's delays are kept";
    node.math.setSampleRate (512, 44100.0);
    EXPECT_EQ (delay.getRingSize(), 2048);
}

TEST (HaasDelay, RingSizesFollowTheRate)
{
    EXPECT_EQ (HaasDelay::ringSizeFor (44100.0), 4096);
    // The longest time is 40 ms, which is 7680 samples at 192 kHz and fits a ring of 8192.
    EXPECT_EQ (HaasDelay::ringSizeFor (192000.0), 8192);

    TestAudioNode node (44100.0);
    MonoPort t;
    StereoBlock block;
    HaasDelay delay (&node, &block, &t, &t);
    // The delay must be registered before the rate changes, or it would not hear of the new rate
    // and keep its old ring.
    node.math.addListener (delay);
    EXPECT_EQ (delay.getRingSize(), 4096);
    node.math.setSampleRate (512, 192000.0);
    EXPECT_EQ (delay.getRingSize(), 8192);
}

TEST (HaasEffect, TimesOfTheControl)
{
    EXPECT_EQ (HaasEffect::timeFor (0.0f), 0.0f);
    EXPECT_NEAR (HaasEffect::timeFor (0.25f), 0.000875f, 1e-9f);
    EXPECT_NEAR (HaasEffect::timeFor (0.5f), 0.005f, 1e-9f);
    EXPECT_NEAR (HaasEffect::timeFor (1.0f), 0.04f, 1e-9f);
    EXPECT_EQ (HaasEffect::leftControl (1.0f), 1.0f);
    EXPECT_EQ (HaasEffect::rightControl (1.0f), 0.0f);
    // Amount 0.5 is the centre, where neither side is delayed; above it the left control rises,
    // below it the right one.
    EXPECT_EQ (HaasEffect::leftControl (0.5f), 0.0f);
    EXPECT_EQ (HaasEffect::rightControl (0.5f), 0.0f);
}

TEST (HaasEffect, ConstantAmountDelaysOneSideByWholeSamples)
{
    struct Case
    {
        float amount;
        int leftDelay, rightDelay;
    };
    // 40 ms at 48 kHz is 1920 samples; 5 ms (amount 0.75 / 0.25) is 240.
    for (const auto& c : {Case{0.5f, 0, 0}, Case{1.0f, 1920, 0}, Case{0.0f, 0, 1920}, Case{0.75f, 240, 0},
                          Case{0.25f, 0, 240}})
    {
        TestAudioNode node (48000.0);
        Haas haas (node);
        haas.amount.setConstant (c.amount);
        // A mix of 1 outputs the delayed signal alone, so the samples can be compared exactly.
        haas.mix.setConstant (1.0f);

        std::vector<float> left, right;
        // Eight blocks of 500 go well past the longest delay of 1920, so both the initial silence
        // and the delayed signal are seen.
        for (int start = 0; start < 4000; start += 500)
        {
            fillBlock (haas.block, 500, [&] (int ch, int i) { return ramp (ch, start + i); });
            haas.effect.process (500);
            left.insert (left.end(), haas.block.left, haas.block.left + 500);
            right.insert (right.end(), haas.block.right, haas.block.right + 500);
        }
        for (int i = 0; i < 4000; ++i)
        {
            EXPECT_EQ (left[size_t (i)], i >= c.leftDelay ? ramp (0, i - c.leftDelay) : 0.0f)
                << c.amount << " " << i;
            EXPECT_EQ (right[size_t (i)], i >= c.rightDelay ? ramp (1, i - c.rightDelay) : 0.0f)
                << c.amount << " " << i;
        }
    }
}

TEST (HaasEffect, PerSampleTimeInterpolatesBetweenNeighbours)
{
    TestAudioNode node (48000.0);
    MonoPort left, right;
    StereoBlock block;
    HaasDelay delay (&node, &block, &left, &right);
    node.math.addListener (delay);

    // 2.5 samples on the left, 0 on the right, per sample.
    for (int i = 0; i < 64; ++i)
    {
        left.values[0][i] = 2.5f / 48000.0f;
        right.values[0][i] = 0.0f;
    }
    left.perSample = right.perSample = true;
    fillBlock (block, 64, ramp);
    delay.process (64);

    // The first two reads would need samples from before the start, as would the third, so
    // checking begins at 3. There the result is halfway between inputs 1 and 0, (2 + 1) / 2 = 1.5.
    // The tolerance allows for 2.5 / 48000 not being exact in a float.
    for (int i = 3; i < 64; ++i)
    {
        EXPECT_NEAR (block.left[i], 0.5f * (ramp (0, i - 2) + ramp (0, i - 3)), 1e-3f) << i;
        EXPECT_EQ (block.right[i], ramp (1, i));
    }
}

TEST (HaasEffect, MixBlendsDelayedAndDry)
{
    TestAudioNode node (48000.0);
    Haas haas (node);
    haas.amount.setConstant (0.5f); // no delay, so delayed == dry
    for (float m : {0.0f, 0.25f, 1.0f})
    {
        haas.mix.setConstant (m);
        haas.block.setConstant (0.5f, -0.5f);
        haas.effect.process (8);
        // The result may still be in constant form, so it is expanded before sample 7 is read.
        haas.block.expand (8);
        EXPECT_FLOAT_EQ (haas.block.left[7], 0.5f) << m;
        EXPECT_FLOAT_EQ (haas.block.right[7], -0.5f) << m;
    }

    // Per-sample mix against a delayed signal: out = delayed·m + dry·(1 − m).
    haas.amount.setConstant (1.0f);
    for (int i = 0; i < 512; ++i)
        haas.mix.values[0][i] = static_cast<float> (i) / 511.0f;
    haas.mix.perSample = true;
    haas.effect.reset();
    fillBlock (haas.block, 512, [] (int, int) { return 1.0f; });
    haas.effect.process (512);
    EXPECT_FLOAT_EQ (haas.block.left[511], 0.0f) << "all delayed, still silent";
    // The left is delayed by 1920 samples, more than this block, so only the dry share remains: at
    // index 100 the mix is about 0.196 and about 0.804 is left.
    EXPECT_FLOAT_EQ (haas.block.left[100], 1.0f - 100.0f / 511.0f);
    // The right has no delay, so delayed and dry are both 1 and the mix makes no difference.
    EXPECT_FLOAT_EQ (haas.block.right[300], 1.0f);
}

TEST (FixedDelays, ProcessAllocatesNothing)
{
    TestAudioNode node (48000.0);
    Haas haas (node);
    // The latency delay works on the effect's block, so each round passes the effect's output on
    // to it.
    LatencyCompensationDelay latency (&node, &haas.block);
    latency.leftDelay = 100;
    latency.rightDelay = 7;
    haas.amount.setConstant (0.9f);
    haas.mix.setConstant (0.5f);

    wr::test::AllocationCounter counter;
    for (int k = 0; k < 8; ++k)
    {
        fillBlock (haas.block, 512, ramp);
        haas.effect.process (512);
        latency.process (512);
    }
    // The reset comes before the count is read, so it too must work without allocating.
    haas.effect.reset();
    EXPECT_EQ (counter.count(), 0);
}
} // namespace wr
