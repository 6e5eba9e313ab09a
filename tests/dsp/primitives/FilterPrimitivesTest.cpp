/*
 * Exercises the one-pole, biquad, state-variable and comb filters through limits, identities and
 * comparisons between two ways of computing the same output. The block filters work in place on
 * the StereoBlock bound at construction and read their cutoff from a bound port, so tests refill
 * those same objects before processing again. A port or block with perSample false stands for one
 * value held over the whole block. Filters keep state between calls, so compared instances must
 * see the same sequence of blocks.
 */
#include "dsp/core/AudioMathNodeContext.h"
#include "dsp/filter/CombFilter.h"
#include "dsp/primitives/NonlinearSvf.h"
#include "dsp/primitives/Rbj.h"
#include "dsp/primitives/TptOnePoleStereo.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace wr
{
namespace
{
    // Fills the first n samples of the left channel and then of the right from one random
    // sequence, so the channels differ, while the same seed repeats the same block.
    StereoBlock noiseBlock (int n, unsigned seed)
    {
        std::mt19937 rng (seed);
        std::uniform_real_distribution<float> d (-1.0f, 1.0f);
        StereoBlock b;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                b.channel (c)[i] = d (rng);
        b.perSample = true;
        return b;
    }

    // Writes the first sample alone; with perSample false that one stands for the whole block.
    MonoPort constantPort (float v)
    {
        MonoPort p;
        p.channel()[0] = v;
        p.perSample = false;
        return p;
    }
} // namespace

TEST (FilterPrimitives, CutoffLimitsAt44100And32000)
{
    // Control value 1 is 21096 Hz: below the one-pole's 0.4999 limit at 44.1 kHz, limited at 32 kHz.
    const float g44 =
        std::tan (juce::MathConstants<float>::pi * (std::exp2 (10.0f) * 20.60172230705437f / 44100.0f));
    // The expected coefficient is g / (1 + g) with g = tan (pi fc / fs). At 44.1 kHz the limit is
    // 0.4999 * 44100 = 22045.6 Hz, so 21096 Hz passes unchanged; at 32 kHz it is 15996.8 Hz and
    // takes over.
    EXPECT_FLOAT_EQ (TptOnePoleStereo::coefficient (1.0f, 20.60172230705437f, 10.0f, 44100.0f),
                     g44 / (1.0f + g44));
    const float g32 = std::tan (juce::MathConstants<float>::pi * 0.4999f);
    EXPECT_FLOAT_EQ (TptOnePoleStereo::coefficient (1.0f, 20.60172230705437f, 10.0f, 32000.0f),
                     g32 / (1.0f + g32));
    EXPECT_EQ (TptOnePoleStereo::coefficient (NAN, 20.60172230705437f, 10.0f, 44100.0f), 0.0f);

    EXPECT_NEAR (Rbj::cutoff (1.0f, 44100.0), 21096.16, 0.01);
    // The biquad has a lower limit than the one-pole, fs / 2.02, or about 15841.6 Hz here. A NaN
    // control ends at this limit, whereas the one-pole answers NaN with a coefficient of 0.
    EXPECT_DOUBLE_EQ (Rbj::cutoff (1.0f, 32000.0), 32000.0 / 2.02);
    EXPECT_DOUBLE_EQ (Rbj::cutoff (NAN, 32000.0), 32000.0 / 2.02);
    const auto k = Rbj::design (false, 1.0f, 0.0f, false, 32000.0);
    EXPECT_TRUE (std::isfinite (k.b0) && std::isfinite (k.a1) && std::isfinite (k.a2));
}

TEST (FilterPrimitives, OnePoleLowAndHighPassSumToTheInput)
{
    AudioMathNodeContext context (44100.0);
    constexpr int n = 512;
    const auto input = noiseBlock (n, 1);
    MonoPort frequency;
    // A ramp from 0 to 511 / 512. In the pass that is not moving, its first value, 0, is the
    // cutoff for the whole block.
    for (int i = 0; i < n; ++i)
        frequency.channel()[i] = static_cast<float> (i) / n;
    for (bool moving : {false, true})
    {
        frequency.perSample = moving;
        StereoBlock low = input, high = input;
        TptOnePoleStereo lp (&context, low, frequency), hp (&context, high, frequency);
        for (int block = 0; block < 3; ++block)
        {
            // Both filters overwrote their blocks on the previous pass. Their state carries on, so
            // three passes also cover the block boundaries.
            low = input;
            high = input;
            lp.processLowPass (n);
            hp.processHighPass (n);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < n; ++i)
                    // u - l and l + (u - l) round once each: the sum is the input to the last bit or two.
                    ASSERT_NEAR (low.channel (c)[i] + high.channel (c)[i], input.channel (c)[i], 2.4e-7f)
                        << c << " " << i;
        }
    }
}

TEST (FilterPrimitives, AConstantInputIsFilteredAsTheConstantItStandsFor)
{
    AudioMathNodeContext context (48000.0);
    const auto frequency = constantPort (0.5f);
    StereoBlock half;
    half.setConstant (0.5f, 0.5f);
    StereoBlock reference;
    for (int c = 0; c < 2; ++c)
        std::fill_n (reference.channel (c), 64, 0.5f);
    reference.perSample = true;

    TptOnePoleStereo a (&context, half, frequency), b (&context, reference, frequency);
    a.processLowPass (64);
    b.processLowPass (64);
    // The biquads run on what the one-poles left in the same blocks, so the final comparison
    // covers both filter types.
    Rbj c (&context, half, frequency), d (&context, reference, frequency);
    c.processHighPass (64);
    d.processHighPass (64);
    // A filter settling on a constant gives a different value at each sample, so the output has to
    // be marked per-sample or its first value would stand for all.
    ASSERT_TRUE (half.perSample);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ (half.channel (1)[i], reference.channel (1)[i]);
}

TEST (FilterPrimitives, NonlinearSvfUsesTheDampingAsGivenWhileTheBandPassIsSilent)
{
    NonlinearSvfState s;
    const float g = 0.3f, R = 0.7f;
    // From a zero state the tick solves hp = in - 2 R bp - lp with bp = g hp and lp = g bp. Here
    // the divisor is 1 + 0.42 + 0.09 = 1.51, giving hp of about 0.662, bp 0.199 and lp 0.060.
    tickNonlinearSvf (s, 1.0f, g, R);
    EXPECT_FLOAT_EQ (s.hp, 1.0f / (1.0f + 2.0f * R * g + g * g));
    EXPECT_FLOAT_EQ (s.bp, g * s.hp);
    EXPECT_FLOAT_EQ (s.lp, g * s.bp);

    // A loud band-pass output damps harder: the band-pass stays bounded under a huge input.
    for (int i = 0; i < 10000; ++i)
        tickNonlinearSvf (s, (i & 1) ? 1000.0f : -1000.0f, 1.0f, 0.01f);
    EXPECT_TRUE (std::isfinite (s.bp));
}

TEST (FilterPrimitives, CombRingsAreSizedFromTheSampleRate)
{
    // The comb's lines hold four periods of the lowest cutoff at the host rate plus 512 samples of room (the
    // longest delay any block process reaches), as a power of two; they follow every rate change.
    AudioMathNodeContext context (22050.0);
    StereoBlock io;
    MonoPort cutoff, offset, resonance;
    CombFilter comb (&context, {cutoff, offset, resonance, io});
    // Taking 20.6 Hz, the frequency of control value 0, as the lowest cutoff, four periods at
    // 22050 Hz are about 4281 samples; with 512 more that is 4793, and the next power of two is
    // 8192.
    EXPECT_EQ (comb.getLineSize(), 8192);
    const std::pair<double, int> cases[] = {
        {44100.0, 16384}, {48000.0, 16384}, {96000.0, 32768}, {44100.0, 16384}};
    // The same comb lives through all changes, and its size is read with no processing in between.
    // The last row returns from 96 kHz to 44.1 kHz, so the lines must shrink as well as grow.
    for (const auto& [rate, size] : cases)
    {
        context.getAudioMath().setSampleRate (512, rate);
        EXPECT_EQ (comb.getLineSize(), size) << rate;
        EXPECT_EQ (CombFilter::lineSizeFor (static_cast<float> (rate)), size) << rate;
    }
}

TEST (FilterPrimitives, ProcessingAllocatesNothing)
{
    AudioMathNodeContext context;
    StereoBlock block = noiseBlock (512, 3);
    MonoPort frequency;
    frequency.perSample = true;
    TptOnePoleStereo onePole (&context, block, frequency);
    Rbj biquad (&context, block, frequency);
    wr::test::AllocationCounter counter;
    onePole.processLowPass (512);
    biquad.processHighPass (512);
    EXPECT_EQ (counter.count(), 0);
}

TEST (FilterPrimitives, ACascadeOfTwoBiquadsEqualsRunningThemInTurn)
{
    AudioMathNodeContext context (44100.0);
    for (bool high : {false, true})
        for (bool moving : {false, true})
        {
            MonoPort frequency;
            for (int i = 0; i < 512; ++i)
                frequency.channel()[i] = 0.4f + 0.0002f * i;
            frequency.perSample = moving;
            StereoBlock a, b;
            // Each pair shares one block, so the second filter of a pair takes the first one's
            // output as its input.
            Rbj a1 (&context, a, frequency), a2 (&context, a, frequency), b1 (&context, b, frequency),
                b2 (&context, b, frequency);
            for (int block = 0; block < 3; ++block)
            {
                a = noiseBlock (512, static_cast<unsigned> (block));
                b = a;
                Rbj::processCascade (a1, a2, high, 512);
                high ? b1.processHighPass (512) : b1.processLowPass (512);
                high ? b2.processHighPass (512) : b2.processLowPass (512);
                // Compares bit patterns, so even 0 against -0 would fail, which == would accept.
                ASSERT_EQ (std::memcmp (a.left, b.left, sizeof (a.left)), 0);
                ASSERT_EQ (std::memcmp (a.right, b.right, sizeof (a.right)), 0);
            }
        }
}

TEST (FilterPrimitives, NonlinearSvfLanesMatchTheScalarTickToTheBit)
{
    using Lanes = NonlinearSvfLanes::Lanes;
    std::mt19937 rng (9);
    std::uniform_real_distribution<float> d (-2.0f, 2.0f);
    NonlinearSvfState scalar[4];
    NonlinearSvfLanes lanes;
    const float g[4] = {0.01f, 0.3f, 1.0f, 3.0f}, R[4] = {0.05f, 0.7f, 1.0f, 2.0f};
    // Zeroed first: setting one lane reads the others.
    Lanes gl{}, Rl{}, x{};
    for (size_t l = 0; l < 4; ++l)
    {
        gl.set (l, g[l]);
        Rl.set (l, R[l]);
    }
    for (int i = 0; i < 2000; ++i)
    {
        for (size_t l = 0; l < 4; ++l)
        {
            // Ten silent samples open each stretch of 300. Lane 3 is scaled by 51, reaching about
            // 102 in size, while the others stay within 2, so a strongly driven lane runs beside
            // quiet ones and any leak between lanes shows.
            const float in = i % 300 < 10 ? 0.0f : d (rng) * (1.0f + 50.0f * static_cast<float> (l == 3));
            x.set (l, in);
            tickNonlinearSvf (scalar[l], in, g[l], R[l]);
        }
        tickNonlinearSvf (lanes, x, gl, Rl);
        for (size_t l = 0; l < 4; ++l)
        {
            ASSERT_EQ (lanes.bp.get (l), scalar[l].bp) << i << " " << l;
            ASSERT_EQ (lanes.lp.get (l), scalar[l].lp) << i << " " << l;
            ASSERT_EQ (lanes.hp.get (l), scalar[l].hp) << i << " " << l;
        }
    }
}
} // namespace wr
