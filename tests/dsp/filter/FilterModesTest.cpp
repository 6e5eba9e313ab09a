#include "FilterRig.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace wr::test
{
namespace
{
    constexpr int modes[] = {0, 2, 4};

    /** Parameter samples that fill the block in a mode. */
    int fullCount (int mode)
    {
        return maxBlockSize / std::max (1, mode);
    }

    void perSampleParameters (FilterRig& rig, float c, float o, float r)
    {
        for (auto* p : {&rig.cutoff, &rig.offset, &rig.resonance})
            p->perSample = true;
        std::fill_n (rig.cutoff.values[0], maxBlockSize, c);
        std::fill_n (rig.offset.values[0], maxBlockSize, o);
        std::fill_n (rig.resonance.values[0], maxBlockSize, r);
    }
} // namespace

TEST (FilterModes, ConstantParametersAndConstantAudioAreExpandedOverEveryFrame)
{
    for (int mode : modes)
        for (int t = 1; t <= 30; ++t)
        {
            FilterRig constant (44100.0, mode), perSample (44100.0, mode);
            constant.setParameters (0.45f, 0.5f, 0.8f);
            perSampleParameters (perSample, 0.45f, 0.5f, 0.8f);
            const int n = fullCount (mode);
            for (int chunk = 0; chunk < 3; ++chunk)
            {
                // A constant block against the same values handed per frame.
                constant.setType (t);
                constant.io.setConstant (0.3f, -0.2f);
                constant.wrapper.processBlock (n);
                const auto expected = perSample.run (t, n, [] (int c, int) { return c == 0 ? 0.3f : -0.2f; });
                ASSERT_TRUE (constant.io.perSample);
                ASSERT_EQ (std::memcmp (constant.io.left, expected.data(), sizeof (float) * expected.size()),
                           0)
                    << "mode " << mode << " type " << t;
                ASSERT_EQ (
                    std::memcmp (constant.io.right, perSample.io.right, sizeof (float) * expected.size()), 0)
                    << "mode " << mode << " type " << t;
            }
        }
}

TEST (FilterModes, CountsBeyondTheBlockAreRefused)
{
    for (int mode : {2, 4})
    {
        FilterRig rig (44100.0, mode);
        for (int t = 1; t <= 30; ++t)
        {
            rig.setType (t);
            rig.io.setConstant (0.3f, 0.4f);
            rig.wrapper.processBlock (fullCount (mode) + 1);
            EXPECT_FALSE (rig.io.perSample) << mode << " " << t;
        }
        rig.wrapper.setProcessMode (3);
        rig.setType (2);
        rig.wrapper.processBlock (8);
        EXPECT_FALSE (rig.io.perSample);
    }
}

TEST (FilterModes, EveryTypeFiltersEveryFrameAndRecoversFromNonFiniteInput)
{
    for (int mode : {2, 4})
        for (int t = 1; t <= 30; ++t)
        {
            FilterRig rig (44100.0, mode);
            rig.setParameters (0.5f, 0.6f, 0.6f);
            const int n = fullCount (mode);
            const auto out = rig.run (t, n, noise);
            // The last frames are filtered like the first: no frame is left as it came.
            int unchanged = 0;
            for (int i = maxBlockSize - 64; i < maxBlockSize; ++i)
                unchanged += out[static_cast<size_t> (i)] == noise (0, i) ? 1 : 0;
            EXPECT_LT (unchanged, 8) << "mode " << mode << " type " << t;

            rig.run (t, n, [] (int, int i) { return i == 7 ? NAN : 0.1f; });
            for (float v : rig.run (t, n, noise))
                ASSERT_TRUE (std::isfinite (v)) << "mode " << mode << " type " << t;
        }
}

TEST (FilterModes, PhaserCoefficientsFollowTheFrameRate)
{
    struct Case
    {
        double rate;
        int mode;
        float cutoff, coefficient;
    };
    for (auto c : {Case{48000, 2, 0.0f, -0.9986525f}, Case{48000, 2, 0.5f, -0.9577566f},
                   Case{48000, 2, 1.0f, -0.0953149f}, Case{44100, 4, 0.5f, -0.9767895f},
                   Case{44100, 4, 1.0f, -0.4342585f}})
    {
        FilterRig rig (c.rate, c.mode);
        rig.setParameters (c.cutoff, 0.5f, 0.5f);
        rig.run (25, 4, noise);
        EXPECT_NEAR (rig.wrapper.phaser().getLeftCoefficient(), c.coefficient, 2e-6f)
            << c.mode << " " << c.cutoff;
    }
}

TEST (FilterModes, CombDelaysAreFramePeriodsAndTheLongestFitsTheLine)
{
    struct Case
    {
        int mode;
        float cutoff, delay;
    };
    for (auto c : {Case{2, 0.0f, 4281.1953f}, Case{2, 0.5f, 133.78735f}, Case{2, 1.0f, 4.1808548f},
                   Case{4, 0.5f, 267.575f}, Case{4, 1.0f, 8.3617f}})
    {
        FilterRig rig (44100.0, c.mode);
        rig.setParameters (c.cutoff, 0.5f, 0.0f);
        rig.run (29, 4, noise);
        EXPECT_NEAR (rig.wrapper.combFilter().getLeftDelay(), c.delay, c.delay * 1e-5f)
            << c.mode << " " << c.cutoff;
    }
    // At cutoff 0 an impulse comes back after one period: 4281.2 frames in mode 2, 8562.4 in mode 4.
    for (auto [mode, echo] : {std::pair{2, 4281}, std::pair{4, 8562}})
    {
        FilterRig rig (44100.0, mode);
        rig.setParameters (0.0f, 0.5f, 0.0f);
        std::vector<float> out;
        for (int block = 0; block < 20; ++block)
        {
            const auto o = rig.run (29, fullCount (mode),
                                    [block] (int, int i) { return block == 0 && i == 0 ? 1.0f : 0.0f; });
            out.insert (out.end(), o.begin(), o.end());
        }
        for (int i = 1; i < echo; ++i)
            ASSERT_EQ (out[static_cast<size_t> (i)], 0.0f) << mode << " " << i;
        EXPECT_GT (std::fabs (out[static_cast<size_t> (echo)]) +
                       std::fabs (out[static_cast<size_t> (echo + 1)]),
                   0.3f)
            << mode;
    }
}

TEST (FilterModes, WarmLoopOscillatesFromSilenceWithinItsCurve)
{
    struct Case
    {
        int mode;
        KorgClippingCurve curve;
        float low, high; // the peak of the settled oscillation
    };
    for (auto c :
         {Case{0, KorgClippingCurve::Hard, 0.1f, 2.0f}, Case{0, KorgClippingCurve::Soft, 0.1f, 2.0f},
          Case{2, KorgClippingCurve::Hard, 0.94f, 0.98f}, Case{2, KorgClippingCurve::Soft, 0.77f, 0.81f}})
    {
        FilterRig rig (44100.0, c.mode);
        rig.curve.setValue (c.curve);
        rig.drive.setValue (0.0f);
        rig.safeResonance.setValue (false);
        rig.context.getAudioMath().setPlaying (true);
        rig.setParameters (0.45f, 0.5f, 1.0f);
        float measured = 0.0f;
        for (int block = 0; block < 800; ++block)
            for (float v : rig.run (3, fullCount (c.mode), [] (int, int) { return 0.0f; }))
                if (block >= 700)
                    measured = std::max (measured, std::fabs (v));
        EXPECT_GE (measured, c.low) << c.mode;
        EXPECT_LE (measured, c.high) << c.mode;
    }
}

namespace
{
    /** The gain of type t for a sine of f Hz: its amplitude in the left output over the last 0.2 s of 0.5 s
        (a whole number of periods for f a multiple of 5 Hz), by correlation with the sine and the cosine, so
        that the frames' sampling of the peak does not count. */
    double sineGain (FilterRig& rig, int t, double f)
    {
        const int frames = rig.framesPerStep();
        const double frameRate = rig.context.getAudioMath().getSampleRate() * frames;
        const int total = static_cast<int> (frameRate / 2);
        const int measureFrom = total - static_cast<int> (frameRate / 5);
        double in = 0.0, quadrature = 0.0;
        constexpr double amplitude = 0.1;
        for (int start = 0; start < total; start += maxBlockSize)
        {
            const auto phase = [&] (int i) { return 2.0 * M_PI * f * (start + i) / frameRate; };
            const auto out =
                rig.run (t, maxBlockSize / frames,
                         [&] (int, int i) { return static_cast<float> (amplitude * std::sin (phase (i))); });
            for (int i = 0; i < maxBlockSize && start + i < total; ++i)
                if (start + i >= measureFrom)
                {
                    in += out[static_cast<size_t> (i)] * std::sin (phase (i));
                    quadrature += out[static_cast<size_t> (i)] * std::cos (phase (i));
                }
        }
        return 2.0 * std::hypot (in, quadrature) / (total - measureFrom) / amplitude;
    }
} // namespace

TEST (FilterModes, CleanKindsGainTheSameInModes2And4)
{
    // Modes 2 and 4 run the clean kinds at two and four frames per parameter sample, their coefficients tuned
    // to that frame rate: well below both frame rates' limits, one cutoff and frequency give one gain, most
    // of all at the cutoff, where a mistuned coefficient or a scaled output shows first.
    const int cleanKinds[] = {1, 2, 4, 6, 7, 9, 11, 13, 15, 17, 19, 20};
    constexpr double cutoff = 1000.0;
    for (const int t : cleanKinds)
        for (const double f : {cutoff / 4, cutoff, cutoff * 4})
        {
            double gains[2] = {};
            for (const int m : {0, 1})
            {
                FilterRig rig (44100.0, m == 0 ? 2 : 4);
                rig.setParameters (cutoffOf (cutoff), 0.5f, 0.3f);
                gains[m] = sineGain (rig, t, f);
            }
            EXPECT_NEAR (gains[0], gains[1], 0.02 * std::max (gains[1], 0.1))
                << "type " << t << " at " << f << " Hz";
        }
}

TEST (FilterModes, CleanKindsPassTheirPassBandAndCutAtTheirCutoffInModes2And4)
{
    struct Case
    {
        const char* what;
        std::vector<int> kinds;
        double cutoff, frequency, gain, tolerance;
    };
    const Case cases[] = {
        // A 6 dB kind is at its -3 dB point at the cutoff (without resonance).
        {"6 dB at the cutoff", {1, 6}, 1000.0, 1000.0, std::sqrt (0.5), 0.01},
        {"low-passes far below the cutoff", {1, 2, 4}, 4000.0, 250.0, 1.0, 0.01},
        {"high-passes far above the cutoff", {6, 7, 9}, 250.0, 4000.0, 1.0, 0.01},
        {"notches far from the cutoff", {15, 17}, 4000.0, 250.0, 1.0, 0.01},
        {"notches at the cutoff", {15, 17}, 1000.0, 1000.0, 0.0, 0.01},
        {"peaks far from the cutoff", {19, 20}, 4000.0, 250.0, 1.0, 0.01},
    };
    for (const auto& c : cases)
        for (const int t : c.kinds)
            for (const int mode : {2, 4})
            {
                FilterRig rig (44100.0, mode);
                rig.setParameters (cutoffOf (c.cutoff), 0.5f, 0.0f);
                EXPECT_NEAR (sineGain (rig, t, c.frequency), c.gain, c.tolerance)
                    << c.what << ": type " << t << " mode " << mode;
            }
}

TEST (FilterModes, NoAllocationInAnyMode)
{
    FilterRig rigs[] = {FilterRig (44100.0, 2), FilterRig (44100.0, 4)};
    AllocationCounter counter;
    for (auto& rig : rigs)
        for (int t = -1; t <= 31; ++t)
            rig.process (t, fullCount (rig.wrapper.getProcessMode()), noise);
    EXPECT_EQ (counter.count(), 0);
}
} // namespace wr::test
