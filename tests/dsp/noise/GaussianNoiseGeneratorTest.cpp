/*
 * Runs pairs of noise generators side by side and compares their output sample for sample, then
 * measures the spread of a long run. A generator writes into the StereoBlock it was given at
 * construction, at the sample rate of its node, so the tests read that block after process and
 * before the next call reuses it. The exact comparisons rest on equal seeds, equal amplitudes and
 * a common starting point after construction or reset.
 */
#include "dsp/block/TestAudioNode.h"
#include "support/TestHelpers.h"

#include "dsp/noise/GaussianNoiseGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace wr
{
using wr::test::TestAudioNode;

namespace
{
    std::vector<float> render (GaussianNoiseGenerator& noise, StereoBlock& block, bool mono, int total,
                               int channel)
    {
        std::vector<float> out;
        for (int done = 0; done < total; done += 512)
        {
            // A total of 3000 gives five blocks of 512 and a last one of 440.
            const int n = std::min (512, total - done);
            noise.process (mono, n);
            const float* c = block.channel (channel);
            out.insert (out.end(), c, c + n);
        }
        return out;
    }
} // namespace

TEST (GaussianNoise, SameSeedSameNoise)
{
    TestAudioNode node (96000.0);
    StereoBlock a, b;
    GaussianNoiseGenerator first (&node, &a), second (&node, &b);
    for (bool mono : {true, false})
    {
        first.reset (GaussianNoiseGenerator::defaultSeed);
        second.reset (GaussianNoiseGenerator::defaultSeed);
        EXPECT_EQ (render (first, a, mono, 3000, 1), render (second, b, mono, 3000, 1));
    }
}

TEST (GaussianNoise, AtBaseRateMonoAlternatesThePairsAndStereoSplitsThem)
{
    TestAudioNode node (44100.0);
    StereoBlock block;
    GaussianNoiseGenerator noise (&node, &block, 7, 0.5f);

    // A reference generator drawing the same pairs after the same reset.
    StereoBlock scratch;
    GaussianNoiseGenerator reference (&node, &scratch, 7, 0.5f);

    noise.process (true, 6);
    for (int i = 0; i < 6; ++i)
    {
        const float v = reference.nextGaussian();
        EXPECT_EQ (block.left[i], v) << i;
        EXPECT_EQ (block.right[i], v) << i;
    }

    noise.reset (7);
    reference.reset (7);
    noise.process (false, 4);
    for (int i = 0; i < 4; ++i)
    {
        // The order of these two draws matters: frame i takes draw 2i on the left and 2i + 1 on
        // the right, so four frames use up eight draws, where mono takes one per frame.
        EXPECT_EQ (block.left[i], reference.nextGaussian()) << i;
        EXPECT_EQ (block.right[i], reference.nextGaussian()) << i;
    }
}

TEST (GaussianNoise, AtTwiceTheRateTheOutputPassesThroughThe44kValues)
{
    // A generator at 44.1 kHz draws the values that follow the eight of the reset's history; at 88.2 kHz
    // the same values appear every other sample once the history has moved on by two.
    TestAudioNode base (44100.0), twice (88200.0);
    StereoBlock baseBlock, block;
    GaussianNoiseGenerator reference (&base, &baseBlock, 11, 1.0f);
    GaussianNoiseGenerator noise (&twice, &block, 11, 1.0f);

    reference.process (true, 4);
    noise.process (true, 16);
    // Reads samples 6, 8, 10 and 12 and their neighbours 7 to 13, within the 16 produced. The
    // neighbours must differ, which rules out simply holding each value for two samples.
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ (block.left[6 + 2 * k], baseBlock.left[k]) << k;
        EXPECT_NE (block.left[7 + 2 * k], baseBlock.left[k]) << k;
        EXPECT_EQ (block.right[6 + 2 * k], block.left[6 + 2 * k]) << "mono";
    }
}

TEST (GaussianNoise, DeviationIsTheAmplitudeAndProcessAllocatesNothing)
{
    TestAudioNode node (44100.0);
    StereoBlock block;
    GaussianNoiseGenerator noise (&node, &block);
    // Created after the generator, so that allocations made by its construction stay out of the
    // count.
    wr::test::AllocationCounter counter;
    double sum = 0.0, squares = 0.0;
    const int blocks = 400;
    for (int b = 0; b < blocks; ++b)
    {
        noise.process (b % 2 == 0, 512);
        for (int i = 0; i < 512; ++i)
        {
            sum += block.left[i];
            squares += double (block.left[i]) * block.left[i];
        }
    }
    EXPECT_EQ (counter.count(), 0);
    const double n = blocks * 512.0;
    // Root of the mean square less the squared mean, over 204800 samples. For independent normal
    // draws this estimate strays by about 1 / sqrt (2 n), or 0.16 %, well inside the 2 %
    // tolerance.
    const double deviation = std::sqrt (squares / n - (sum / n) * (sum / n));
    EXPECT_NEAR (deviation, GaussianNoiseGenerator::defaultAmplitude,
                 0.02 * GaussianNoiseGenerator::defaultAmplitude);
}
} // namespace wr
