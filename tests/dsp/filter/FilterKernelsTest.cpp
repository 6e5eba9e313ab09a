/*
 * Checks the filter kernels, partly by calling their step functions and coefficient maps directly,
 * partly through a FilterRig that feeds noise, sines or an impulse to the type given by number.
 * The results are compared with fixed numbers, with the input, or with a second rig set up to be
 * equivalent. Coefficients are read from the kernel inside the rig's wrapper after a run, since
 * they are worked out from the parameters during processing. State carries over between runs of
 * one rig, so comparisons across blocks need both rigs to see the same sequence.
 */
#include "FilterRig.h"

#include <gtest/gtest.h>

namespace wr::test
{
using K = Korg<double>;

TEST (ResonantOnePole, SaturatingStageSteps)
{
    float s[3] = {};
    EXPECT_FLOAT_EQ (tickSaturatingTptStage (s, 1.0f, 1.0f, 0.0f), 0.5f);
    // From rest the first state ends at twice the second, here 1.0 = 2 * 0.5 and in the resonant
    // case below 1.9950124 = 2 * 0.9975062.
    EXPECT_FLOAT_EQ (s[0], 1.0f);
    EXPECT_FLOAT_EQ (s[1], 0.5f);
    EXPECT_FLOAT_EQ (s[2], 1.0f);

    float r[3] = {};
    EXPECT_FLOAT_EQ (tickSaturatingTptStage (r, 1.0f, 1.0f, 1.995f), 0.1683292f);
    EXPECT_FLOAT_EQ (r[0], 1.9950124f);
    EXPECT_FLOAT_EQ (r[1], 0.9975062f);
    EXPECT_FLOAT_EQ (r[2], 1.0f);

    // The factor depends on the size of the value and not its sign: 2 and -2 both give 8/9. It is
    // 1 at zero and shrinks as the value grows, down to 0.6 at 10.
    const std::pair<float, float> factors[] = {
        {0.5f, 0.9909297f}, {2.0f, 0.8888889f}, {10.0f, 0.6f}, {-2.0f, 0.8888889f}, {0.0f, 1.0f}};
    for (auto [d, e] : factors)
        EXPECT_FLOAT_EQ (ResonantOnePole::saturation (d), e) << d;

    // One step per frame (the doubled rate given as frames) overshoots at full resonance.
    float o[3] = {};
    // The state array is kept between the three calls, so each expected value depends on the ones
    // before it.
    for (float expected : {0.51031274f, 1.3872926f, 1.7693642f})
        EXPECT_FLOAT_EQ (ResonantOnePole::step (o, 1.0f, 0.5f, 1.995f), expected);
}

TEST (ResonantOnePole, ResonanceAboveOneIsLimitedSoTheLoopStaysBounded)
{
    FilterRig full, over;
    full.setParameters (0.5f, 0.5f, 1.0f);
    over.setParameters (0.5f, 0.5f, 1.7f);
    // The rigs are not reset between the types, so both must also carry the same state into type
    // 6.
    for (int t : {1, 6})
        for (int chunk = 0; chunk < 20; ++chunk)
        {
            const auto a = full.run (t, maxBlockSize, noise);
            const auto b = over.run (t, maxBlockSize, noise);
            ASSERT_EQ (a, b) << t;
        }
}

// With a stereo offset each channel is the filter at its own shifted cutoff: the same samples as a rig
// without offset run at that channel's cutoff, in every mode and for both types.
TEST (ResonantOnePole, EachChannelOfAStereoOffsetRunsAtItsOwnCutoff)
{
    struct Case
    {
        float cutoff, offset;
    };
    for (int mode : {0, 2, 4})
        for (int t : {1, 6})
            for (auto c : {Case{0.5f, 0.8f}, Case{0.5f, 0.15f}, Case{0.8f, 1.0f}})
            {
                SCOPED_TRACE (::testing::Message()
                              << "mode " << mode << ", type " << t << ", offset " << c.offset);
                // Offset 0.5 means no shift. At offset 1 the shift is 0.5, so cutoff 0.8 becomes
                // 1.3 on the left and 0.3 on the right. The left reference rig gets the same 1.3,
                // and any limiting then applies to both alike.
                const float shift = filtermath::stereoShift (c.offset);
                FilterRig stereo (44100.0, mode), left (44100.0, mode), right (44100.0, mode);
                stereo.setParameters (c.cutoff, c.offset, 0.6f);
                left.setParameters (c.cutoff + shift, 0.5f, 0.6f);
                right.setParameters (c.cutoff - shift, 0.5f, 0.6f);
                // Counts are parameter steps, not frames. Dividing by the frames per step makes
                // each mode fill exactly one block, which the comparison below reads to its end.
                const int n = maxBlockSize / stereo.framesPerStep();
                for (int chunk = 0; chunk < 3; ++chunk)
                {
                    // Ignores the channel it is asked for and feeds one channel's noise to both
                    // sides of a reference rig. The index runs on with the chunk, so the noise
                    // continues instead of repeating.
                    auto offsetBy = [chunk] (int channel)
                    { return [=] (int, int i) { return noise (channel, chunk * maxBlockSize + i); }; };
                    stereo.process (t, n,
                                    [chunk] (int channel, int i)
                                    { return noise (channel, chunk * maxBlockSize + i); });
                    left.process (t, n, offsetBy (0));
                    right.process (t, n, offsetBy (1));
                    for (int i = 0; i < maxBlockSize; ++i)
                    {
                        ASSERT_EQ (stereo.io.left[i], left.io.left[i])
                            << "left, chunk " << chunk << ", " << i;
                        ASSERT_EQ (stereo.io.right[i], right.io.right[i])
                            << "right, chunk " << chunk << ", " << i;
                    }
                }
            }
}

TEST (CleanSections, GainsDampingAndStereoOffset)
{
    struct Case
    {
        double rate;
        float cutoff, gain;
    };
    for (auto c :
         {Case{44100, 0.0f, 0.000733812f}, Case{44100, 0.5f, 0.0234863f}, Case{44100, 1.0f, 0.934259f},
          Case{48000, 0.0f, 0.000674190f}, Case{48000, 0.5f, 0.0215774f}, Case{48000, 1.0f, 0.825959f}})
    {
        AudioMathNodeContext context (c.rate);
        // The tolerance is relative because the gains span three orders of magnitude, from about
        // 0.0007 to 0.93.
        EXPECT_NEAR (filtermath::cleanGain (c.cutoff, context.getFilterAudioMath()->baseOmega), c.gain,
                     c.gain * 2e-6);
    }
    // The two maps run in opposite directions: more resonance lowers the ordinary damping from 1
    // to 0.0025 and raises the notch damping from 0.0025 to 1. Resonance outside 0 to 1 is held at
    // the nearer end.
    EXPECT_EQ (Chamberlin12Db::damping (0.0f), 1.0f);
    EXPECT_FLOAT_EQ (Chamberlin12Db::damping (1.0f), 0.0025f);
    EXPECT_FLOAT_EQ (Chamberlin12Db::notchDamping (0.0f), 0.0025f);
    EXPECT_EQ (Chamberlin12Db::notchDamping (1.0f), 1.0f);
    EXPECT_EQ (Chamberlin12Db::damping (-0.3f), 1.0f);
    EXPECT_EQ (Chamberlin12Db::damping (1.7f), Chamberlin12Db::damping (1.0f));

    FilterRig rig;
    rig.setParameters (0.7f, 1.0f, 0.0f);
    rig.run (2, 16, noise);
    const double omega = rig.context.getFilterAudioMath()->baseOmega;
    // Offset 1 shifts by 0.5: the left cutoff 0.7 + 0.5 = 1.2 is limited to 1, the right one is
    // 0.7 - 0.5 = 0.2. The right is compared less strictly because 0.7f - 0.5f is not exactly
    // 0.2f.
    EXPECT_EQ (rig.wrapper.chamberlin (0).getLeftGain(), filtermath::cleanGain (1.0f, omega));
    EXPECT_FLOAT_EQ (rig.wrapper.chamberlin (0).getRightGain(), filtermath::cleanGain (0.2f, omega));
}

// Type 19 must be type 11 at the same settings with the dry sample added. Two rigs are needed
// because each type's run advances the state.
TEST (CleanSections, PeakIsInputPlusBandPass)
{
    FilterRig peak, bandPass;
    for (auto* rig : {&peak, &bandPass})
        rig->setParameters (0.5f, 0.6f, 0.7f);
    for (int chunk = 0; chunk < 4; ++chunk)
    {
        const auto p = peak.run (19, maxBlockSize, noise);
        const auto b = bandPass.run (11, maxBlockSize, noise);
        for (int i = 0; i < maxBlockSize; ++i)
            ASSERT_EQ (p[static_cast<size_t> (i)], noise (0, i) + b[static_cast<size_t> (i)]);
    }
}

TEST (CleanSections, SmallSignalPeakGains)
{
    // Cutoff 0 to 1 covers ten octaves, so 0.5 lies five octaves, a factor of 32, above the base
    // frequency. The sine thus sits on the cutoff.
    const double f = filtermath::baseFrequency * std::exp2 (10.0 * 0.5);
    for (auto [type, gain] : {std::pair{19, 1.5f}, std::pair{20, 2.2f}})
    {
        FilterRig rig;
        rig.setParameters (0.5f, 0.5f, 0.0f);
        EXPECT_NEAR (rig.sinePeak (type, f, 0.01f, 44100, 2000) / 0.01f, gain, gain * 0.03) << type;
    }
    // A constant block adds each channel's own constant.
    FilterRig rig;
    rig.setType (20);
    rig.io.setConstant (0.25f, -0.5f);
    rig.wrapper.processBlock (8);
    const float leftBandPass = rig.io.left[0] - 0.25f;
    EXPECT_NE (leftBandPass, 0.0f);
    EXPECT_LT (rig.io.right[0], 0.0f);
}

TEST (WarmSections, ResonanceAndDriveMaps)
{
    // At 0.01 both laws give twice the cube root, 2 * 0.2154435 = 0.4308869. They part towards the
    // top, ending at 2.069 and 2.166.
    EXPECT_FLOAT_EQ (K::kneeResonance (0.01f), 0.4308869f);
    EXPECT_FLOAT_EQ (K::rationalResonance (0.01f), 0.4308869f);
    EXPECT_FLOAT_EQ (K::kneeResonance (0.5f), 1.587405f);
    EXPECT_FLOAT_EQ (K::rationalResonance (0.5f), 1.587595f);
    EXPECT_FLOAT_EQ (K::kneeResonance (0.94951f), 1.999164f);
    EXPECT_FLOAT_EQ (K::rationalResonance (0.94951f), 2.069076f);
    EXPECT_FLOAT_EQ (K::kneeResonance (1.0f), 2.069f);
    EXPECT_FLOAT_EQ (K::rationalResonance (1.0f), 2.166f);

    AudioMathNodeContext context (44100.0);
    EXPECT_NEAR (K::prewarpedGain (1.0f, context.getFilterAudioMath()->halfBaseOmega), 0.93426, 1e-5);

    struct Case
    {
        KorgClippingCurve curve;
        float drive, target;
    };
    // The curves start from different gains at drive 0, 1 for Hard and 0.5 for Soft, but both
    // reach 16 at full drive.
    for (auto c : {Case{KorgClippingCurve::Hard, 0.0f, 1.0f}, Case{KorgClippingCurve::Soft, 0.0f, 0.5f},
                   Case{KorgClippingCurve::Hard, 1.0f, 16.0f}, Case{KorgClippingCurve::Soft, 1.0f, 16.0f}})
        for (int t : {3, 16})
        {
            FilterRig rig;
            rig.curve.setValue (c.curve);
            rig.drive.setValue (c.drive);
            rig.run (t, 8, noise);
            EXPECT_EQ (rig.wrapper.korg (0).getDriveTarget(), c.target);
        }
}

TEST (WarmSections, SilenceStaysSilentBelowTheNoiseThreshold)
{
    FilterRig clamped;
    clamped.curve.setValue (KorgClippingCurve::Hard);
    clamped.setParameters (0.45f, 0.5f, 1.0f);
    // Exact zero is required, not just a small value: at full resonance anything added inside the
    // loop would keep circulating.
    for (int chunk = 0; chunk < 40; ++chunk)
        for (float v : clamped.run (3, maxBlockSize, [] (int, int) { return 0.0f; }))
            ASSERT_EQ (v, 0.0f);
}

TEST (WarmSections, NotchResonanceAndResidual)
{
    FilterRig rig;
    // The gain follows 2 * sqrt(1 - r): 0.25 gives 2 * sqrt(0.75) = 1.7320508 and 0.75 gives 1. At
    // r = 0 the formula would reach 2, but the value is held at 1.999.
    for (auto [r, k] :
         {std::pair{0.0f, 1.999f}, {0.25f, 1.7320508f}, {0.5f, 1.4142135f}, {0.75f, 1.0f}, {1.0f, 0.0f}})
    {
        rig.setParameters (0.5f, 0.5f, r);
        rig.run (16, 8, noise);
        EXPECT_FLOAT_EQ (static_cast<float> (rig.wrapper.korg (0).getResonanceGain()), k) << r;
    }
    for (auto curve : {KorgClippingCurve::Hard, KorgClippingCurve::Soft})
    {
        FilterRig notch;
        notch.curve.setValue (curve);
        notch.setParameters (cutoffOf (659.0), 0.5f, 0.5f);
        // The notch leaves a residue of about 2.4 % at its own cutoff. At this small amplitude
        // both clipping curves must leave the same amount.
        EXPECT_NEAR (notch.sinePeak (16, 659.0, 0.01f, 88200, 2000) / 0.01f, 0.0235f, 0.001f);
    }
}

TEST (Phasers, NotchesCancelAndPeaksRise)
{
    const double rate = 48000.0;
    const double fc = 1000.0;
    FilterRig probe (rate);
    const float d = Phaser::coefficient (cutoffOf (fc), probe.context.getFilterAudioMath()->baseOmega);
    // Ratio that turns the all-pass coefficient back into the tangent of half the cutoff angle,
    // which the notch formula below needs.
    const double t = (1.0 + d) / (1.0 - d);
    for (int type : {21, 22, 23, 24})
    {
        // Types 21 to 24 have 4, 8, 12 and 16 stages. The dry signal cancels where the chain has
        // turned the phase by half a circle, that is pi / n per stage. For four stages that is at
        // 414.7 Hz.
        const int n = 4 * (type - 20);
        const double notch = rate / M_PI * std::atan (t * std::tan (M_PI / (2.0 * n)));
        FilterRig rig (rate);
        rig.setParameters (cutoffOf (fc), 0.5f, 1.0f);
        EXPECT_LT (rig.sinePeak (type, notch, 0.01f, 48000, 2000) / 0.01f, 0.002f) << type;
    }
    struct Case
    {
        double f;
        float gain, tolerance;
    };
    // The peaks of type 25 lie where four stages turn the phase by one and by three half circles,
    // 414.7 and 2397.8 Hz. At the cutoff between them the turn is a full circle and the gain drops
    // to 0.256.
    for (auto c : {Case{414.7, 51.0f, 3.0f}, Case{2397.8, 51.0f, 3.0f}, Case{1000.0, 0.256f, 0.01f}})
    {
        FilterRig rig (rate);
        rig.setParameters (cutoffOf (fc), 0.5f, 1.0f);
        // The input is tiny because a gain of 51 lifts even 0.0005 to about 0.026.
        EXPECT_NEAR (rig.sinePeak (25, c.f, 0.0005f, 96000, 4000) / 0.0005f, c.gain, c.tolerance) << c.f;
    }
}

TEST (Phasers, ShorterChainsLeaveTheHigherSectionsAlone)
{
    FilterRig rig;
    rig.setParameters (0.5f, 0.5f, 0.6f);
    rig.run (28, 256, noise);
    // This has to be a copy. A reference would show the state after the second run, and the stage
    // comparison would then hold for any behaviour.
    const auto before = rig.wrapper.phaser().getLeftState();
    rig.run (25, 256, noise);
    const auto& after = rig.wrapper.phaser().getLeftState();
    // Type 25 uses the first four stages only, so 4 to 15 must still hold what type 28 left there.
    for (int i = 4; i < 16; ++i)
        EXPECT_EQ (after.m_stages[i], before.m_stages[i]) << i;
    EXPECT_NE (after.m_stages[0], before.m_stages[0]);
}

TEST (Combs, DelaysLoopGainsAndSaturation)
{
    struct Case
    {
        double rate;
        float cutoff, delay;
    };
    // The delay is one period of the cutoff: half the range is five octaves, so 2140.5977 / 32 =
    // 66.89368. At 16 kHz and cutoff 1 the period would be about 0.76 samples, and the delay is
    // held at 1.
    for (auto c : {Case{44100, 0.0f, 2140.5977f}, Case{44100, 0.5f, 66.893677f},
                   Case{44100, 1.0f, 2.0904274f}, Case{16000, 1.0f, 1.0f}})
    {
        FilterRig rig (c.rate);
        rig.setParameters (c.cutoff, 0.5f, 1.0f);
        rig.run (29, 4, noise);
        EXPECT_FLOAT_EQ (rig.wrapper.combFilter().getLeftDelay(), c.delay);
        EXPECT_FLOAT_EQ (rig.wrapper.combFilter().getFeedback(), 0.99f);
        EXPECT_FLOAT_EQ (rig.wrapper.combFilter().getOutputGain(), 0.4304160f);
    }
    // Large values grow at half slope, 2 + (10 - 3) / 2 = 5.5, with the sign kept.
    EXPECT_EQ (CombFilter::saturate (3.0f), 2.0f);
    EXPECT_EQ (CombFilter::saturate (10.0f), 5.5f);
    EXPECT_EQ (CombFilter::saturate (-10.0f), -5.5f);
    for (auto [rate, coefficient] : {std::pair{44100.0, 0.0070735f}, std::pair{48000.0, 0.0065025f}})
    {
        FilterRig rig (rate);
        rig.run (30, 4, noise);
        EXPECT_NEAR (rig.wrapper.combFilter().getDcCoefficient(), coefficient, 1e-7f);
    }
}

TEST (Combs, ImpulseReturnsAfterOnePeriodOfTheLowestCutoff)
{
    FilterRig rig;
    rig.setParameters (0.0f, 0.5f, 0.0f);
    std::vector<float> out;
    // The six blocks together must reach past sample 2141, the last index read below.
    for (int chunk = 0; chunk < 6; ++chunk)
    {
        const auto o =
            rig.run (29, maxBlockSize, [chunk] (int, int i) { return chunk == 0 && i == 0 ? 1.0f : 0.0f; });
        out.insert (out.end(), o.begin(), o.end());
    }
    // 2140.5977 samples: taps 2140 and 2141 share the echo, nothing comes back before.
    for (int i = 1; i < 2140; ++i)
        ASSERT_EQ (out[static_cast<size_t> (i)], 0.0f) << i;
    EXPECT_GT (std::fabs (out[2140]) + std::fabs (out[2141]), 0.3f);
}

namespace
{
    /** A comb whose storage runs out on demand. */
    class StarvedComb final : public CombFilter
    {
    public:
        using CombFilter::CombFilter;
        // Off during construction, so the comb gets its first lines normally and only later
        // requests fail.
        bool starve = false;

    protected:
        std::unique_ptr<float[]> allocate (int size) noexcept override
        {
            // Null is how a failed allocation is reported, as the function may not throw.
            return starve ? nullptr : CombFilter::allocate (size);
        }
    };
} // namespace

TEST (Combs, FailedAllocationKeepsTheOldLinesAndLimitsTheDelays)
{
    AudioMathNodeContext context (44100.0);
    MonoPort cutoff, offset, resonance;
    cutoff.setConstant (0.0f);
    offset.setConstant (0.5f);
    resonance.setConstant (0.5f);
    StereoBlock io;
    StarvedComb comb (&context, {cutoff, offset, resonance, io});
    comb.starve = true;
    // The higher rate asks for longer lines, and that request fails. The old size must remain in
    // force.
    context.getAudioMath().setSampleRate (512, 768000.0);
    EXPECT_EQ (comb.getLineSize(), 16384);
    for (int i = 0; i < maxBlockSize; ++i)
        io.left[i] = io.right[i] = noise (0, i);
    io.perSample = true;
    comb.processBlock (maxBlockSize, false);
    // At 768 kHz the lowest cutoff has a period of about 37278 samples, far more than the kept
    // line holds. The delay is cut to the line size minus one, so reads stay inside the old
    // storage.
    EXPECT_EQ (comb.getLeftDelay(), 16383.0f);
    for (float v : io.left)
        ASSERT_TRUE (std::isfinite (v));
}
} // namespace wr::test
