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

TEST (FilterModes, PhaserAngleIsBoundedAtTheHostRateBeforeItIsScaledToTheFrameRate)
{
    // Offset 1 moves the left cutoff to 1.5 (far above the bound of 1.5704821675 at any rate) and the right
    // one to 0.5. Left, by hand: the bound times 0.25 (0.5) is w = 0.39262053 (0.78524107), the Pade tangent
    // 0.41412154 (0.99968588), and (2t - 2) / (2t + 2) = -0.4143056 (-0.00015708). Scaling before the bound
    // would leave the angle near pi/2, the tangent near its pole and the coefficient near +1.
    struct Case
    {
        double rate;
        int mode;
        float left, right;
    };
    for (auto c : {Case{44100, 4, -0.4143056f, -0.9767895f}, Case{48000, 2, -0.00015708f, -0.9577566f}})
        for (bool perSample : {false, true})
        {
            FilterRig rig (c.rate, c.mode);
            if (perSample)
                perSampleParameters (rig, 1.0f, 1.0f, 0.5f);
            else
                rig.setParameters (1.0f, 1.0f, 0.5f);
            for (int type : {21, 28})
            {
                rig.run (type, 4, noise);
                EXPECT_NEAR (rig.wrapper.phaser().getLeftCoefficient(), c.left, 2e-7f)
                    << c.mode << " " << type;
                EXPECT_NEAR (rig.wrapper.phaser().getRightCoefficient(), c.right, 2e-7f)
                    << c.mode << " " << type;
            }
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

TEST (FilterModes, WarmKernelsGiveTheirWorkedSamplesInModes2And4)
{
    // Sixteen frames of a fixed input through the first warm section, from its fresh state: cutoff 0.85,
    // offset 0.7 (the channels split by 0.08: left 0.93, right 0.77), drive 0.4 (gain 3.4000001 on the knee
    // curve, 2.98 on the rational one), at 44.1 kHz. The expected samples were worked out step by step from
    // the warm coefficient set, resonance law, gain smoother, noise source and stage steps, in the widths
    // those give. The first left sample of the first row, for instance: in mode 4 the left set is
    // g = 0.2354915291, A = 0.8093944608, G = 0.1906055392, B = G * G = 0.0363304716, the knee law gives
    // k = 1.8613241 at resonance 0.8, the input -0.75 becomes x = -2.5500002, and from rest
    // y = B * x / ((B - G) * k + 1) = -0.1299621, which the output divides by the gain: -0.038224142.
    // The peaks drive the second state past the knee (0.8) and, at resonance 1 on the rational curve
    // (k = 2.0690758) and in the full-resonance low-pass (k = 2.069), switch the noise on.
    struct Setting
    {
        int mode, type;
        bool knee, limited;
        float resonance;
    };
    struct Case
    {
        Setting setting;
        float left[5], right[5]; // frames 0, 1, 5, 10 and 15
    };
    const Case cases[] = {
        {{4, 3, true, true, 0.8f},
         {-3.82241420e-02f, -1.61921769e-01f, -6.09605946e-02f, 2.29856923e-01f, -7.40369335e-02f},
         {-4.31158440e-03f, -1.70572605e-02f, -5.51127419e-02f, -6.85177520e-02f, -4.43584658e-02f}},
        {{4, 8, true, true, 0.8f},
         {-6.89266443e-01f, -1.62744701e-01f, -7.81033754e-01f, -9.17659521e-01f, -7.51516521e-01f},
         {-7.37866580e-01f, 3.23579088e-02f, 8.08605611e-01f, 7.29094073e-02f, -7.15089202e-01f}},
        {{4, 12, true, true, 0.8f},
         {-1.62316412e-01f, -3.46833915e-01f, 3.72597843e-01f, 1.72541469e-01f, 1.35117054e-01f},
         {-5.64036705e-02f, -1.10333852e-01f, -2.51870528e-02f, -3.16685252e-02f, 6.81277886e-02f}},
        {{4, 16, true, true, 0.3f},
         {-6.99047625e-01f, -2.64523298e-01f, -8.82366657e-01f, -7.92496860e-01f, -7.85975337e-01f},
         {-7.31830955e-01f, 3.50458361e-02f, 7.55659103e-01f, 9.13569331e-03f, -7.69859731e-01f}},
        {{4, 12, false, true, 1.0f},
         {-1.67308837e-01f, -3.45201075e-01f, 3.59267294e-01f, 1.76714897e-01f, 1.48861259e-01f},
         {-5.69946505e-02f, -1.12245783e-01f, -3.02898474e-02f, -3.51508446e-02f, 7.15480894e-02f}},
        {{4, 3, true, false, 1.0f},
         {-4.00229990e-02f, -1.72811940e-01f, -6.39507249e-02f, 2.84983099e-01f, -1.70075655e-01f},
         {-4.37999237e-03f, -1.74638294e-02f, -5.99690005e-02f, -8.06962922e-02f, -5.67011200e-02f}},
        {{2, 12, true, true, 0.8f},
         {-2.83791602e-01f, -3.48506957e-01f, -1.13922849e-01f, -3.60710733e-02f, -3.44674177e-02f},
         {-1.10372305e-01f, -2.06248328e-01f, 6.31185696e-02f, 3.58199999e-02f, 3.03828605e-02f}},
        {{2, 16, false, true, 0.3f},
         {-6.50463164e-01f, -2.04078853e-01f, -6.94064438e-01f, -7.37900198e-01f, -7.36965239e-01f},
         {-7.09175467e-01f, 7.29964823e-02f, 7.17459798e-01f, 8.23031552e-03f, -7.61118412e-01f}},
        {{2, 12, false, true, 1.0f},
         {-2.99412251e-01f, -3.63008946e-01f, -1.09887756e-01f, -4.29158323e-02f, -4.12508436e-02f},
         {-1.12658180e-01f, -2.07356751e-01f, 6.37890771e-02f, 3.28571014e-02f, 3.01639438e-02f}},
    };
    constexpr int frames[] = {0, 1, 5, 10, 15};
    for (const auto& [setting, left, right] : cases)
    {
        const auto& c = setting;
        FilterRig rig (44100.0, c.mode);
        rig.curve.setValue (c.knee ? KorgClippingCurve::Hard : KorgClippingCurve::Soft);
        rig.drive.setValue (0.4f);
        rig.safeResonance.setValue (c.limited);
        rig.context.getAudioMath().setPlaying (true);
        rig.setParameters (0.85f, 0.7f, c.resonance);
        rig.process (c.type, 16 / c.mode,
                     [] (int channel, int i) {
                         return channel == 0 ? static_cast<float> (i % 5 - 2) * 0.375f
                                             : static_cast<float> (i % 3 - 1) * 0.75f;
                     });
        for (int j = 0; j < 5; ++j)
        {
            const auto at = static_cast<size_t> (frames[j]);
            EXPECT_NEAR (rig.io.left[at], left[j], 1e-6f + 4e-6f * std::fabs (left[j]))
                << "mode " << c.mode << " type " << c.type << " frame " << at;
            EXPECT_NEAR (rig.io.right[at], right[j], 1e-6f + 4e-6f * std::fabs (right[j]))
                << "mode " << c.mode << " type " << c.type << " frame " << at;
        }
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
