/*
 * Exercises the ring-based delay line through a rig that owns the block, the delay time, the
 * optional spread and feedback settings and the ring. Each run pushes the block into the line and
 * then processes it, and the output replaces the input in that same block, so tests refill it
 * before the next run. The tests cover whole-sample and interpolated reads, the longest usable
 * delay, feedback, tail detection and allocations. The last group sends one demanding signal
 * through each available read width and compares the output bit by bit.
 */
#include "dsp/block/TestAudioNode.h"
#include "support/TestHelpers.h"

#include "dsp/delay/Delay.h"
#include "state/model/BoolState.h"
#include "state/model/FloatState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace wr
{
using wr::test::fillBlock;
using wr::test::TestAudioNode;

namespace
{
    /** A delay line on its own ring with its blocks and settings. */
    struct DelayRig
    {
        explicit DelayRig (TestAudioNode& node_, int ringSize_ = 1 << 21) : node (node_), ringSize (ringSize_)
        {
            // The settings hold pointers to the rig's own members, so later changes to the block
            // or the time are seen without a rebuild, while adding a setting needs one.
            settings.ports = &block;
            settings.delayTime = &time;
            rebuild();
        }

        /** A new delay line with the current settings on a fresh ring. */
        void rebuild()
        {
            // The old line and its history are dropped here, so anything set on the delay itself,
            // such as the read width, has to be set again afterwards.
            delay = std::make_unique<Delay> (&node, settings);
            delay->setRing (std::make_shared<RingBuffer> (ringSize));
        }

        void withSpread (float left, float right)
        {
            spreadLeft.m_value = left;
            spreadRight.m_value = right;
            settings.spreadLeft = &spreadLeft;
            settings.spreadRight = &spreadRight;
            rebuild();
        }

        void withFeedback (float gain, bool crossed)
        {
            feedback.m_value = gain;
            pingPong.m_value = crossed;
            settings.feedback = &feedback;
            settings.pingPong = &pingPong;
            settings.pingPongInput = &pingPongInput;
            rebuild();
        }

        /** One block: push, process. */
        void run (int count)
        {
            // The block is both input and output, so the input must be handed over before process
            // replaces it.
            delay->pushInput (count);
            delay->process (count);
        }

        TestAudioNode& node;
        int ringSize;
        StereoBlock block, pingPongInput;
        MonoPort time;
        FloatState feedback, spreadLeft, spreadRight;
        BoolState pingPong;
        Delay::Settings settings;
        std::unique_ptr<Delay> delay;
    };

    float noise (int channel, int i)
    {
        // Repeatable noise without any state: the unsigned product wraps, and 16 bits of it are
        // scaled to the range from −1 up to but not including 1. For channel 0 and index 0 the
        // result is −1. Each value fits a float exactly, so tests can compare with EXPECT_EQ.
        const auto x =
            static_cast<std::uint32_t> (i * 2654435761u + static_cast<unsigned> (channel) * 40503u);
        return static_cast<float> ((x >> 8) & 0xffff) / 32768.0f - 1.0f;
    }
} // namespace

TEST (Delay, ConstantTimeReadsWholeSamples)
{
    TestAudioNode node (48000.0);
    DelayRig rig (node);
    rig.time.setConstant (0.0104f); // 499.2 samples, truncated

    std::vector<float> left;
    for (int b = 0; b < 4; ++b)
    {
        // The index runs on across blocks, so a read that reaches into an earlier block can be
        // checked against noise (0, i − 499).
        fillBlock (rig.block, 512, [&] (int c, int i) { return noise (c, b * 512 + i); });
        rig.run (512);
        left.insert (left.end(), rig.block.left, rig.block.left + 512);
    }
    for (int i = 0; i < 2048; ++i)
        EXPECT_EQ (left[size_t (i)], i >= 499 ? noise (0, i - 499) : 0.0f) << i;
}

TEST (Delay, PerSampleZeroReturnsTheInputOnEachChannel)
{
    TestAudioNode node (48000.0);
    // A spread on the left must leave a delay of zero at zero, so both rounds expect the untouched
    // input.
    for (bool spread : {false, true})
    {
        DelayRig r (node, 1 << 16);
        if (spread)
            r.withSpread (0.5f, 0.0f);
        for (int i = 0; i < 64; ++i)
            r.time.values[0][i] = 0.0f;
        r.time.perSample = true;
        fillBlock (r.block, 64, noise);
        r.run (64);
        for (int i = 0; i < 64; ++i)
        {
            EXPECT_EQ (r.block.left[i], noise (0, i)) << spread;
            EXPECT_EQ (r.block.right[i], noise (1, i)) << spread;
        }
    }
}

TEST (Delay, LimitIsTheRingLessOneBlock)
{
    TestAudioNode node (48000.0);
    DelayRig rig (node); // 2,097,152 frames
    // 2,097,152 − 512 = 2,096,640: one block of the ring is kept out of reach of the reads.
    EXPECT_EQ (Delay::delayLimitFor (*rig.delay->getRing()), 2096640);

    // Write an impulse, then silence up to the limit, and read at exactly the limit and one beyond.
    rig.time.setConstant (0.0f);
    fillBlock (rig.block, 1, [] (int, int) { return 1.0f; });
    rig.run (1);
    rig.block.setConstant (0.0f, 0.0f);
    // The impulse counts as the first sample. The loop then adds 4094 blocks of 512 and a last one
    // of 511, which makes 2,096,640 in all.
    int written = 1;
    while (written < 2096640)
    {
        const int n = std::min (512, 2096640 - written);
        // Process has written its output into the block, so the silence is set again for each run.
        rig.block.setConstant (0.0f, 0.0f);
        rig.run (n);
        written += n;
    }
    // The next sample (index 2096640) reads 2096640 samples back on the left: the impulse.
    const double rate = 48000.0;
    rig.time.values[0][0] = static_cast<float> (2096640.0 / rate);
    // Near 43.68 seconds neighbouring floats lie about 0.18 samples apart. If rounding went up,
    // the delay would exceed the limit and read silence, so the time steps down one float. The
    // read then lands less than a fifth of a sample from the impulse, which is why the check asks
    // for more than 0.5 and not for 1.
    if (static_cast<double> (rig.time.values[0][0]) * rate > 2096640.0)
        rig.time.values[0][0] = std::nextafter (rig.time.values[0][0], 0.0f);
    rig.time.perSample = true;
    const double d = static_cast<double> (rig.time.values[0][0]) * rate;
    fillBlock (rig.block, 1, [] (int, int) { return 0.0f; });
    rig.run (1);
    ASSERT_LE (d, 2096640.0);
    EXPECT_GT (rig.block.left[0], 0.5f) << d;

    // Two samples past the limit is more than float rounding, under 0.1 samples here, could bring
    // back inside it.
    rig.time.values[0][0] = static_cast<float> (2096642.0 / rate);
    fillBlock (rig.block, 1, [] (int, int) { return 0.0f; });
    rig.run (1);
    EXPECT_EQ (rig.block.left[0], 0.0f) << "beyond the limit reads silence";
}

TEST (Delay, ConstantTimeBeyondASmallRingIsSilentNotWrapped)
{
    TestAudioNode node (48000.0);
    DelayRig rig (node, 1 << 10); // limit 512
    rig.time.setConstant (600.0f / 48000.0f);
    fillBlock (rig.block, 512, [] (int, int) { return 1.0f; });
    rig.run (512);
    rig.run (512);
    EXPECT_EQ (rig.block.left[0], 0.0f);
    // This is sample 1023 of the stream, and 600 samples back lies sample 423, where a 1 was
    // pushed. Silence here therefore comes from the limit and not from an empty ring.
    EXPECT_EQ (rig.block.left[511], 0.0f);
}

TEST (Delay, FractionalDelayInterpolatesWithTheWindowedSinc)
{
    TestAudioNode node (48000.0);
    DelayRig rig (node);
    // A slow sine read 100.5 samples back at constant speed: the interpolation stays close to the
    // analytic value (the band limit is 0.9 of Nyquist; the signal is far below it).
    const double w = 2.0 * M_PI * 440.0 / 48000.0;
    auto sine = [&] (int i) { return static_cast<float> (std::sin (w * i)); };
    float worst = 0.0f;
    for (int b = 0; b < 8; ++b)
    {
        for (int i = 0; i < 512; ++i)
            rig.time.values[0][i] = static_cast<float> (100.5 / 48000.0);
        rig.time.perSample = true;
        fillBlock (rig.block, 512, [&] (int, int i) { return sine (b * 512 + i); });
        rig.run (512);
        // At this delay the first 100 outputs read the empty ring from before the sine began, so
        // the first two blocks are left out of the measurement.
        if (b < 2)
            continue;
        for (int i = 0; i < 512; ++i)
        {
            // The expected value uses the delay as the float holds it, so the rounding of 100.5 /
            // 48000 is not counted as an interpolation error.
            const double d = static_cast<double> (rig.time.values[0][i]) * 48000.0;
            const auto expected = static_cast<float> (std::sin (w * (b * 512 + i - d)));
            worst = std::max (worst, std::abs (rig.block.left[i] - expected));
        }
    }
    EXPECT_LT (worst, 0.01f);
}

TEST (Delay, ShrinkingDelayNarrowsTheBand)
{
    // At speed 2 the cutoff is 0.45 of Nyquist: a tone at 0.6 of Nyquist, which passes at normal speed
    // but would alias when read twice as fast, is strongly attenuated.
    TestAudioNode node (48000.0);
    auto run = [&] (bool shrinking)
    {
        DelayRig rig (node);
        const double w = M_PI * 0.6;
        double energy = 0.0;
        int k = 0;
        for (int b = 0; b < 16; ++b)
        {
            for (int i = 0; i < 512; ++i, ++k)
            {
                // The delay falls by one sample per sample while the input moves on by one, so the
                // read position 2k − 9000 advances by two. It reaches recorded input at k = 4500.
                const double d = shrinking ? 9000.0 - k : 1000.0;
                rig.time.values[0][i] = static_cast<float> (d / 48000.0);
            }
            rig.time.perSample = true;
            fillBlock (rig.block, 512,
                       [&] (int, int i)
                       {
                           const int n = b * 512 + i;
                           return static_cast<float> (std::sin (w * n));
                       });
            rig.run (512);
            // Block 12 starts at k = 6144, where the shrinking read is at position 3288, well
            // inside the recorded tone. The four blocks measured hold the 2048 samples the sum is
            // divided by.
            if (b >= 12)
                for (int i = 0; i < 512; ++i)
                    energy += rig.block.left[i] * rig.block.left[i];
        }
        return energy / 2048.0;
    };
    // A sine of amplitude 1 has a mean square of 0.5, so 0.3 leaves room for some loss in the
    // interpolation.
    EXPECT_GT (run (false), 0.3);
    EXPECT_LT (run (true), 0.01);
}

TEST (Delay, PingPongFeedbackCrossesTheChannels)
{
    TestAudioNode node (48000.0);
    DelayRig rig (node);
    rig.withFeedback (0.5f, true);
    rig.time.setConstant (100.0f / 48000.0f);

    std::vector<float> left, right;
    for (int b = 0; b < 1; ++b)
    {
        fillBlock (rig.block, 512, [] (int c, int i) { return c == 0 && i == 0 ? 1.0f : 0.0f; });
        rig.run (512);
        left.assign (rig.block.left, rig.block.left + 512);
        right.assign (rig.block.right, rig.block.right + 512);
    }
    // The left impulse enters as 0.5 on the right, comes out on the right after 100 samples and,
    // crossed, as 0.5 · g on the left after 200.
    EXPECT_EQ (right[100], 0.5f);
    // Silence on the left shows that the input goes to the opposite channel only.
    EXPECT_EQ (left[100], 0.0f);
    EXPECT_EQ (left[200], 0.25f);
    EXPECT_EQ (right[200], 0.0f);
    // The third pass crosses back to the right and halves again, 0.25 · 0.5. Powers of two are
    // exact in a float, so these checks need no tolerance.
    EXPECT_EQ (right[300], 0.125f);
}

TEST (Delay, ConstantBlockIsWrittenAsItsValue)
{
    TestAudioNode node (48000.0);
    DelayRig rig (node, 1 << 12);
    EXPECT_FALSE (rig.delay->hasTail()) << "a fresh ring has no tail";
    rig.time.setConstant (10.0f / 48000.0f);
    rig.block.setConstant (0.5f, 0.25f);
    rig.run (64);
    // Output 20 reads input 10, which exists only if the constant was recorded for the whole block
    // and not just at its first sample.
    EXPECT_EQ (rig.block.left[20], 0.5f);
    EXPECT_EQ (rig.block.right[20], 0.25f);
    EXPECT_TRUE (rig.delay->hasTail());

    // A whole ring of constant zeros ends the tail.
    for (int i = 0; i < 8; ++i)
    {
        // Eight runs of 512 cover the 4096 frames of this ring. The block is set again each time
        // because process writes to it.
        rig.block.setConstant (0.0f, 0.0f);
        rig.run (512);
    }
    EXPECT_FALSE (rig.delay->hasTail());
}

TEST (Delay, ProcessAllocatesNothing)
{
    TestAudioNode node (48000.0);
    DelayRig rig (node);
    rig.withFeedback (0.3f, true);
    // The rig and its ring are built before the count begins; only pushing and processing are
    // measured.
    wr::test::AllocationCounter counter;
    for (int b = 0; b < 4; ++b)
    {
        for (int i = 0; i < 512; ++i)
            rig.time.values[0][i] = static_cast<float> ((300.0 + b * 512 + i * 0.5) / 48000.0);
        // Even blocks sweep the time sample by sample, odd ones hold their first value, for
        // example 300 + 512 = 812 samples in block 1, so both forms of the time are measured.
        rig.time.perSample = b % 2 == 0;
        fillBlock (rig.block, 512, noise);
        rig.run (512);
    }
    EXPECT_EQ (counter.count(), 0);
}

namespace
{
    class DelayReadPath : public ::testing::TestWithParam<SincReader::Width>
    {
    };

    /** Six blocks through a line read on a path, left then right samples. */
    std::vector<float> sixBlocks (SincReader::Width width, int setUp)
    {
        TestAudioNode node (48000.0);
        DelayRig rig (node, 1 << 14);
        if (setUp == 1)
            rig.withFeedback (0.4f, false);
        if (setUp == 2)
            rig.withFeedback (0.3f, true);
        if (setUp == 3)
            rig.withSpread (0.3f, 0.0f);
        if (setUp == 4)
            rig.withSpread (1.0e-30f, 0.0f); // read channel by channel, sample by sample, at the same delays
        // The set-ups above rebuild the delay, so the width is chosen after them or it would be
        // lost.
        rig.delay->setReadWidth (width);

        std::vector<float> out;
        for (int b = 0; b < 6; ++b)
        {
            // An odd count in the middle leaves a remainder for reads that work on several samples
            // at once.
            const int count = b == 3 ? 37 : 512;
            for (int i = 0; i < count; ++i)
            {
                // Swept through short, long, zero and too long delays, fast and slow.
                const int n = b * 512 + i;
                // The sine sweeps the delay between 10 and 790 samples, and the extra 20 at every
                // 97th index makes it jump for a single sample.
                double d = 400.0 + 390.0 * std::sin (n * 0.003) + (n % 97 == 0 ? 20.0 : 0.0);
                // Starts at zero delay and grows by a quarter sample up to 15.75, so reads come
                // right up to the newest input.
                if (b == 2 && i < 64)
                    d = i * 0.25;
                // The limit of this ring is 16384 − 512 = 15872, so 20000 must read silence
                // between neighbours that do not.
                if (b == 4 && i % 50 == 0)
                    d = 20000.0;
                rig.time.values[0][i] = static_cast<float> (d / 48000.0);
            }
            rig.time.perSample = true;
            fillBlock (rig.block, count, [&] (int c, int i) { return noise (c, b * 512 + i); });
            rig.run (count);
            out.insert (out.end(), rig.block.left, rig.block.left + count);
            out.insert (out.end(), rig.block.right, rig.block.right + count);
        }
        return out;
    }

    TEST_P (DelayReadPath, GivesTheBaselineBlocks)
    {
        const SincReader::Width width = GetParam();
        if (!SincReader::isAvailable (width))
            GTEST_SKIP() << "this processor has no " << SincReader::getName (width);
        const char* setUps[] = {"plain", "feedback", "ping-pong", "spread"};
        for (int setUp = 0; setUp < 4; ++setUp)
        {
            const auto expected = sixBlocks (SincReader::Width::baseline, setUp);
            const auto got = sixBlocks (width, setUp);
            // A size mismatch stops the test here, because memcmp would otherwise run past the
            // shorter vector.
            ASSERT_EQ (got.size(), expected.size());
            // Comparing bytes is stricter than comparing floats: it also tells −0 from +0.
            EXPECT_EQ (std::memcmp (got.data(), expected.data(), got.size() * sizeof (float)), 0)
                << setUps[setUp];
        }
    }

    TEST (Delay, ReadsInABlockMatchReadsSampleBySample)
    {
        // Without feedback a block's interpolated reads are done together; a spread too small to change a
        // delay takes the sample-by-sample road through the same delays and speeds.
        const auto together = sixBlocks (SincReader::fastest(), 0);
        const auto oneByOne = sixBlocks (SincReader::fastest(), 4);
        ASSERT_EQ (together.size(), oneByOne.size());
        EXPECT_EQ (std::memcmp (together.data(), oneByOne.data(), together.size() * sizeof (float)), 0);
    }

    // The baseline width is not listed because each case already computes it as the reference.
    INSTANTIATE_TEST_SUITE_P (Widths, DelayReadPath,
                              ::testing::Values (SincReader::Width::portable, SincReader::Width::avx2,
                                                 SincReader::Width::avx512),
                              [] (const ::testing::TestParamInfo<SincReader::Width>& info)
                              {
                                  return std::string (info.param == SincReader::Width::portable ? "Portable"
                                                      : info.param == SincReader::Width::avx2   ? "Avx2"
                                                                                                : "Avx512");
                              });
} // namespace
} // namespace wr
