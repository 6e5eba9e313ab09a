/*
 * Runs the filter wrapper through types 1 to 30 and checks its output, its internal settings and
 * its allocations. A test sets parameters on a rig, runs a chunk, then reads the left output or
 * asks the wrapper for a section. Sections are shared between types and keep state across chunks,
 * so several tests compare two rigs: both get the same history, one gets the treatment under test,
 * and a chained run through the types must then match bit for bit.
 */
#include "FilterRig.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace wr::test
{
namespace
{
    /** Every type after a chunk of each, so that every member holds state. */
    void warmUp (FilterRig& rig)
    {
        // `noise` restarts at frame 0 for each chunk, so two rigs warmed in the same mode have had
        // identical input and hold identical state.
        rig.setParameters (0.55f, 0.6f, 0.7f);
        for (int t = 1; t <= 30; ++t)
            rig.run (t, 128, noise);
    }

    /** The output of every type 1 to 30 for one chunk of noise, chained: what each member holds shows. */
    std::vector<float> everyType (FilterRig& rig)
    {
        // This moves the state on, so it comes after any check of what a rig holds. Each chunk has
        // 128 parameter samples: 128 frames in mode 0, and 512 in mode 4, which just fills the
        // block.
        std::vector<float> all;
        for (int t = 1; t <= 30; ++t)
        {
            const auto out = rig.run (t, 128, noise);
            all.insert (all.end(), out.begin(), out.end());
        }
        return all;
    }

    bool sameBits (const std::vector<float>& a, const std::vector<float>& b)
    {
        // The size check must come first, as memcmp reads a.size() floats from both. Bits are
        // stricter than ==: 0.0 and -0.0 differ.
        return a.size() == b.size() && std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0;
    }
} // namespace

TEST (FilterWrapper, TypesOutsideOneToThirtyTouchNothing)
{
    for (int mode : {0, 2, 4})
    {
        FilterRig touched (44100.0, mode), untouched (44100.0, mode);
        warmUp (touched);
        warmUp (untouched);
        for (int t : {0, -1, 31})
        {
            for (int i = 0; i < maxBlockSize; ++i)
                touched.io.left[i] = touched.io.right[i] = noise (0, i);
            touched.io.perSample = true;
            StereoBlock before = touched.io;
            touched.setType (t);
            // The count is in parameter samples, so it shrinks with the mode: 512 / 4 = 128
            // samples of 4 frames still cover the block.
            touched.wrapper.processBlock (maxBlockSize / std::max (1, mode));
            EXPECT_EQ (std::memcmp (&before, &touched.io, sizeof (StereoBlock)), 0) << mode << " " << t;

            // A constant block has to stay constant, so the flag is checked as well as the value.
            touched.io.setConstant (0.25f, -0.5f);
            touched.wrapper.processBlock (maxBlockSize / std::max (1, mode));
            EXPECT_FALSE (touched.io.perSample) << mode << " " << t;
            EXPECT_EQ (touched.io.left[0], 0.25f);
        }
        // No member moved: both wrappers go on alike.
        EXPECT_TRUE (sameBits (everyType (touched), everyType (untouched))) << mode;
    }
}

TEST (FilterWrapper, CountsThatDoNotFitOrAreEmptyAreRefused)
{
    FilterRig refused, fresh;
    warmUp (refused);
    warmUp (fresh);
    for (int t = 1; t <= 30; ++t)
    {
        refused.setType (t);
        // 0 and -5 leave nothing to run, and maxBlockSize + 1 is the first count too long for the
        // block.
        for (int n : {0, -5, maxBlockSize + 1})
        {
            refused.io.setConstant (0.3f, 0.4f);
            refused.wrapper.processBlock (n);
            EXPECT_FALSE (refused.io.perSample) << t << " " << n;
        }
    }
    EXPECT_TRUE (sameBits (everyType (refused), everyType (fresh)));
}

TEST (FilterWrapper, SecondCleanSectionRunsAtTheFixedResonanceExceptForTheNotch)
{
    FilterRig rig;
    for (float r : {0.0f, 0.6f, 1.0f})
    {
        rig.setParameters (0.5f, 0.5f, r);
        for (int t : {4, 9, 13})
        {
            // Section 1 keeps one damping for all three values of r, while section 0 follows the
            // resonance port.
            rig.run (t, 64, noise);
            EXPECT_FLOAT_EQ (rig.wrapper.chamberlin (1).getDamping(), 0.41665849f) << t;
            EXPECT_EQ (rig.wrapper.chamberlin (0).getDamping(), Chamberlin12Db::damping (r));
        }
        // Type 17 pairs section 0 with section 2, and both take the notch damping from the port.
        rig.run (17, 64, noise);
        EXPECT_EQ (rig.wrapper.chamberlin (2).getDamping(), Chamberlin12Db::notchDamping (r));
        EXPECT_EQ (rig.wrapper.chamberlin (0).getDamping(), Chamberlin12Db::notchDamping (r));
    }
}

TEST (FilterWrapper, TheFixedResonanceBlockIsMadeOnceAndShared)
{
    // Taken before this test builds a rig, so the address can be compared again after two wrappers
    // exist and type 4 has run.
    const MonoPort* first = &FilterWrapper::fixedResonance();
    FilterRig a, b;
    a.run (4, 64, noise);
    EXPECT_EQ (&FilterWrapper::fixedResonance(), first);
    EXPECT_EQ (first->values[0][0], 0.2f);
    EXPECT_FALSE (first->perSample);
}

TEST (FilterWrapper, WarmSetUpFollowsTheRateAndTheTransport)
{
    FilterRig rig;
    auto& korg = rig.wrapper.korg (0);
    rig.setParameters (0.5f, 0.5f, 1.0f);
    rig.curve.setValue (KorgClippingCurve::Hard);

    rig.run (3, 64, noise);
    EXPECT_EQ (korg.getSmoothingCoefficient(), 0.0016317964f);
    // A higher rate gives a smaller coefficient, by roughly 44100 / 48000: 0.00163 becomes
    // 0.00150.
    rig.context.getAudioMath().setSampleRate (512, 48000.0);
    rig.run (3, 64, noise);
    EXPECT_EQ (korg.getSmoothingCoefficient(), 0.0014992952f);

    struct Case
    {
        bool safe, playing;
        float gain; // the knee map of the clamped (1.999164) or the full resonance (2.069)
    };
    // Only the last row reaches the full gain: the safe switch must be off and the transport
    // playing. Either safe on or a stopped transport is enough for the clamp.
    for (const auto& c : {Case{true, false, 1.999164f}, Case{true, true, 1.999164f},
                          Case{false, false, 1.999164f}, Case{false, true, 2.069f}})
    {
        rig.safeResonance.setValue (c.safe);
        rig.context.getAudioMath().setPlaying (c.playing);
        for (int t : {3, 5})
        {
            rig.run (t, 32, noise);
            EXPECT_NEAR (korg.getResonanceGain(), c.gain, 1e-5) << c.safe << c.playing << t;
        }
    }
}

TEST (FilterWrapper, SecondWarmSectionKeepsItsStateAndScaleAcrossTypes)
{
    FilterRig rig;
    rig.setParameters (0.5f, 0.5f, 0.5f);
    rig.run (5, 256, noise);
    auto& second = rig.wrapper.korg (1);
    EXPECT_EQ (second.getResonanceScale(), 0.278f);
    // `auto` takes a copy. A reference could follow the section, and the comparisons below would
    // then pass even if type 3 had moved it.
    const auto state = second.getLeftState();
    rig.run (3, 256, noise);
    EXPECT_EQ (second.getResonanceScale(), 0.278f);
    EXPECT_EQ (second.getLeftState().m_s1, state.m_s1);
    EXPECT_EQ (second.getLeftState().m_s2, state.m_s2);
    EXPECT_EQ (rig.wrapper.korg (0).getResonanceScale(), 1.0f);

    // Type 18 does run the second section and sets its scale back to 1, so resonance 0.5 gives a
    // gain of 2 · sqrt (0.5) = 1.414.
    rig.run (18, 256, noise);
    EXPECT_EQ (second.getResonanceScale(), 1.0f);
    EXPECT_FLOAT_EQ (static_cast<float> (second.getResonanceGain()), 2.0f * std::sqrt (0.5f));
}

TEST (FilterWrapper, ConstantAndPerSampleParametersGiveTheSameOutput)
{
    for (int t = 1; t <= 30; ++t)
    {
        FilterRig constant, perSample;
        constant.setParameters (0.45f, 0.5f, 0.8f);
        constant.safeResonance.setValue (false);
        perSample.safeResonance.setValue (false);
        constant.context.getAudioMath().setPlaying (true);
        perSample.context.getAudioMath().setPlaying (true);
        for (auto* p : {&perSample.cutoff, &perSample.offset, &perSample.resonance})
            p->perSample = true;
        // Each run covers a full block, so all 512 entries need the value, not just the first.
        std::fill_n (perSample.cutoff.values[0], maxBlockSize, 0.45f);
        std::fill_n (perSample.offset.values[0], maxBlockSize, 0.5f);
        std::fill_n (perSample.resonance.values[0], maxBlockSize, 0.8f);
        // Three chunks, so that state carried over a block boundary is compared too.
        for (int chunk = 0; chunk < 3; ++chunk)
            EXPECT_TRUE (
                sameBits (constant.run (t, maxBlockSize, noise), perSample.run (t, maxBlockSize, noise)))
                << "type " << t;
    }
}

TEST (FilterWrapper, ResetClearsTheRunningStateAndKeepsTheSettings)
{
    FilterRig used, fresh;
    warmUp (used);
    const float damping = used.wrapper.chamberlin (0).getDamping();
    const float smoothing = used.wrapper.korg (1).getSmoothingCoefficient();
    const float scale = used.wrapper.korg (1).getResonanceScale();
    const float feedback = used.wrapper.combFilter().getFeedback();
    const float coefficient = used.wrapper.phaser().getLeftCoefficient();

    used.wrapper.reset();
    // `fresh` was not warmed, so it needs the warm-up's parameters; at the rig's defaults of 0.5,
    // 0.5 and 0 it would differ for that reason alone. The settings are compared before
    // `everyType`, which runs the wrapper again.
    fresh.setParameters (0.55f, 0.6f, 0.7f);
    EXPECT_EQ (used.wrapper.chamberlin (0).getDamping(), damping);
    EXPECT_EQ (used.wrapper.korg (1).getSmoothingCoefficient(), smoothing);
    EXPECT_EQ (used.wrapper.korg (1).getResonanceScale(), scale);
    EXPECT_EQ (used.wrapper.combFilter().getFeedback(), feedback);
    EXPECT_EQ (used.wrapper.phaser().getLeftCoefficient(), coefficient);
    // What runs on is what a new wrapper does.
    EXPECT_TRUE (sameBits (everyType (used), everyType (fresh)));
}

TEST (FilterWrapper, NoAllocationWithEveryTypeCycling)
{
    FilterRig rig;
    rig.safeResonance.setValue (false);
    rig.context.getAudioMath().setPlaying (true);
    for (auto* p : {&rig.cutoff, &rig.offset, &rig.resonance})
        p->perSample = true;
    for (int i = 0; i < maxBlockSize; ++i)
    {
        rig.cutoff.values[0][i] = static_cast<float> (i) / maxBlockSize;
        rig.offset.values[0][i] = 0.3f;
        rig.resonance.values[0][i] = 0.9f;
    }
    // Created after the rig, so that building it is not counted. The loop calls `process` because
    // `run` returns a vector, which allocates.
    AllocationCounter counter;
    for (int round = 0; round < 2; ++round)
        for (int t = -1; t <= 31; ++t)
            rig.process (t, maxBlockSize, noise);
    EXPECT_EQ (counter.count(), 0);
}

TEST (FilterWrapper, NonFiniteInputIsForgottenAfterItsChunk)
{
    for (int t = 1; t <= 30; ++t)
    {
        FilterRig rig;
        rig.setParameters (0.5f, 0.6f, 0.5f);
        // Both channels get NaN at frame 10 and infinity at frame 20. This chunk's own output is
        // not checked, but the next one must be finite from its first frame. A new rig per type
        // keeps one type's leftovers out of another's result.
        rig.run (t, 64, [] (int, int i) { return i == 10 ? NAN : (i == 20 ? INFINITY : 0.1f); });
        const auto after = rig.run (t, 256, noise);
        for (float v : after)
            ASSERT_TRUE (std::isfinite (v)) << "type " << t;
    }
}

TEST (FilterWrapper, NanCutoffGivesTheCombAOneSampleDelay)
{
    FilterRig rig;
    // NaN fails every ordered comparison, so a limit on the delay has to handle it explicitly or
    // by the order of its operands.
    rig.setParameters (NAN, 0.5f, 0.5f);
    for (int t : {29, 30})
    {
        rig.run (t, 64, noise);
        EXPECT_EQ (rig.wrapper.combFilter().getLeftDelay(), 1.0f);
        EXPECT_EQ (rig.wrapper.combFilter().getRightDelay(), 1.0f);
    }
}

TEST (FilterWrapper, SampleRateChangeResizesTheCombOutsideTheAudioPath)
{
    FilterRig rig;
    EXPECT_EQ (rig.wrapper.combFilter().getLineSize(), 16384);
    // The new size is read before a block is processed, so the rate change itself must resize the
    // line. The counter below starts afterwards and would catch a resize put off to processing.
    rig.context.getAudioMath().setSampleRate (512, 96000.0);
    EXPECT_EQ (rig.wrapper.combFilter().getLineSize(), 32768);
    rig.setParameters (0.0f, 0.5f, 1.0f);
    AllocationCounter counter;
    rig.process (29, maxBlockSize, noise);
    EXPECT_EQ (counter.count(), 0);
}
} // namespace wr::test
