/*
 * Tests the proportional and analog envelope follower cores by feeding them computed signals and
 * measuring the output sample by sample. A rig owns the ports a core reads and writes, and runs it
 * in blocks while keeping a running sample position, so successive runs form one continuous
 * signal. Timing tests count samples until a level is reached and compare that with the set time
 * multiplied by the sample rate. Others cover the hold window, auto-release, constant blocks,
 * allocation and recovery from NaN.
 */
#include "modulation/envelope/EnvelopeFollowerCore.h"

#include "dsp/core/AudioMath.h"
#include "dsp/core/AudioMathNodeContext.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <functional>
#include <limits>
#include <memory>

namespace wr
{
namespace
{
    /** A core over its own ports, registered with the sample rate like its processor registers it. */
    template <class Core> struct CoreRig
    {
        // The ports are filled in before the core is made from them. With threshold 0 and slope 1
        // the proportional core follows the detector level itself, so an input of 0.5 can give
        // 0.5.
        explicit CoreRig (double rate = 48000.0) : context (rate), node (&context)
        {
            ports.input = &input;
            ports.output = &output;
            ports.attack = &attack;
            ports.hold = &hold;
            ports.release = &release;
            ports.threshold = &threshold;
            ports.slope = &slope;
            ports.autoRelease = &autoRelease;
            threshold.setConstant (0.0f);
            slope.setConstant (1.0f);
            core = std::make_unique<Core> (&node, ports);
            context.getAudioMath().addListener (*core);
        }

        /** Runs `count` samples of the detector signal `signal(n)` (both channels), handing each output to
         * `seen`. */
        void run (int count, const std::function<float (int)>& signal,
                  const std::function<void (float)>& seen = {})
        {
            // Works in blocks of at most 512 samples. The output port is overwritten by each
            // block, so `seen` has to be called before the next one; 24000 samples, for example,
            // end in a block of 448.
            for (int done = 0; done < count;)
            {
                const int n = std::min (512, count - done);
                for (int i = 0; i < n; ++i)
                    input.left[i] = input.right[i] = signal (sample + i);
                input.perSample = true;
                core->process (n);
                if (seen)
                    for (int i = 0; i < n; ++i)
                        seen (output.values[0][i]);
                // Kept across calls, so the next run's signal continues where this one stopped.
                sample += n;
                done += n;
            }
        }

        // The order of these members matters: node is built from context, and core comes after
        // everything it points to, so it is destroyed first.
        AudioMathNodeContext context;
        AudioNode node;
        StereoBlock input;
        MonoPort output, threshold, slope;
        ModifiableStateValue<float> attack{0.01f}, hold{0.0f}, release{0.1f};
        ModifiableStateValue<bool> autoRelease{false};
        EnvelopeFollowerCore::Ports ports;
        std::unique_ptr<Core> core;
        int sample = 0;
    };

    /** The number of outputs until `reached(out)` first holds, counting from the next sample. */
    template <class Rig>
    int samplesUntil (Rig& rig, const std::function<float (int)>& signal,
                      const std::function<bool (float)>& reached)
    {
        // The run is not cut short at the match: 48000 samples have been processed on return, and
        // the envelope has moved on by then. The first output counts as 1, and -1 means the level
        // was never reached, which fails the callers' checks.
        int count = 0, found = -1;
        rig.run (48000, signal,
                 [&] (float v)
                 {
                     ++count;
                     if (found < 0 && reached (v))
                         found = count;
                 });
        return found;
    }
} // namespace

// Repeated at three rates, since a coefficient that ignored the rate would pass at only one of
// them.
TEST (EnvelopeFollowerCore, ProportionalAttackAndReleaseReachTheirMarksAtTheSetTimes)
{
    // coef(T) = 1 - 2^(k / (T·fs)) with k = -8.653334 / 3 (about -2 / ln 2): after T·fs samples a step is
    // 1 - 2^k of the way.
    const float mark = std::exp2 (-8.653334f / 3.0f);
    // The mark is about 0.135, so the attack counts until 0.865. At 48 kHz that should take 0.005
    // * 48000 = 240 samples and the release 9600. At 44.1 kHz the attack is 220.5 samples, hence
    // the tolerance of one.
    for (const float rate : {44100.0f, 48000.0f, 96000.0f})
    {
        CoreRig<EnvelopeFollowerCoreProportional> rig (rate);
        rig.attack.setValue (0.005f);
        rig.release.setValue (0.2f);
        const int attack = samplesUntil (
            rig, [] (int) { return 1.0f; }, [mark] (float v) { return v >= 1.0f - mark; });
        EXPECT_NEAR (attack, 0.005f * rate, 1.0f) << rate;
        // Read after the whole second of input, so the release is measured from the settled level
        // and not from the attack's mark.
        const float top = rig.core->getLastOutput();
        const int release = samplesUntil (
            rig, [] (int) { return 0.0f; }, [top, mark] (float v) { return v <= top * mark; });
        EXPECT_NEAR (release, 0.2f * rate, 1.0f) << rate;
    }
}

TEST (EnvelopeFollowerCore, AnalogReleaseFallsToAThirdInTheReleaseTimeAndSilenceEndsSilent)
{
    CoreRig<EnvelopeFollowerCoreAnalog> rig;
    rig.threshold.setConstant (-30.0f);
    rig.slope.setConstant (0.5f);
    rig.attack.setValue (0.001f);
    rig.release.setValue (0.02f);
    // The sign flips with every sample while the magnitude stays the same, which gives a steady
    // level.
    const auto alternating = [] (int n) { return (n & 1) != 0 ? 1.0f : -1.0f; };
    rig.run (24000, alternating);
    const float top = rig.core->getLastOutput();
    EXPECT_GT (top, 10.0f);
    // 2^(-9.518667 / 6) is about 0.333, and 0.02 s at 48 kHz is 960 samples.
    const int release = samplesUntil (
        rig, [] (int) { return 0.0f; }, [top] (float v) { return v <= top * std::exp2 (-9.518667f / 6.0f); });
    EXPECT_NEAR (release, 0.02f * 48000.0f, 1.0f);

    // Ten more seconds of zeros, after which the core must report silence and not keep a tiny
    // remainder.
    rig.run (10 * 48000, [] (int) { return 0.0f; });
    EXPECT_TRUE (rig.core->isSilent());
}

TEST (EnvelopeFollowerCore, AnalogAttackCoversTwoThirdsOfALargeStepInTheAttackTime)
{
    // Above ~11.4 dB of distance the attack runs at full speed; the 2 % output feedback moves the target.
    CoreRig<EnvelopeFollowerCoreAnalog> rig;
    rig.threshold.setConstant (-60.0f);
    rig.attack.setValue (0.01f);
    // A release this long lets the envelope fall by next to nothing during the run, so only the
    // attack shapes the curve.
    rig.release.setValue (1000.0f);
    const auto alternating = [] (int n) { return (n & 1) != 0 ? 1.0f : -1.0f; };
    std::vector<float> out;
    rig.run (4800, alternating, [&] (float v) { out.push_back (v); });
    // The last output stands for the settled level. It also ends the loop below, because it is
    // itself above two thirds of a positive target.
    const float target = out.back();
    int reached = 0;
    while (out[static_cast<size_t> (reached)] < target * (2.0f / 3.0f))
        ++reached;
    // The index starts at 0, so one is added to get a number of samples. The attack time is 0.01 *
    // 48000 = 480 samples, the upper end of the accepted range.
    EXPECT_GE (reached + 1, 400);
    EXPECT_LE (reached + 1, 481);
}

TEST (EnvelopeFollowerCore, AnalogOutputIsTheMainEnvelopeOrTheMeanWithAutoReleaseAndSwitchingDoesNotJump)
{
    CoreRig<EnvelopeFollowerCoreAnalog> rig;
    rig.threshold.setConstant (-40.0f);
    rig.slope.setConstant (-0.5f); // the output carries the slope's sign
    const auto alternating = [] (int n) { return (n & 1) != 0 ? 0.5f : -0.5f; };
    rig.run (4800, alternating);
    // 4800 samples leave a last block of 192, so index 191 holds the newest output.
    const float held = rig.output.values[0][4800 % 512 - 1];
    EXPECT_LT (held, 0.0f);
    // The port carries the sign of the slope, while getLastOutput gives the value without it.
    EXPECT_FLOAT_EQ (held, -rig.core->getLastOutput());

    rig.autoRelease.setValue (true);
    rig.run (1, alternating);
    // The first sample after switching may differ by a thousandth of the held value at most.
    EXPECT_NEAR (rig.output.values[0][0], held, std::fabs (held) * 1e-3f);

    // Auto-release holds the output longer after the signal stops.
    CoreRig<EnvelopeFollowerCoreAnalog> plain;
    plain.threshold.setConstant (-40.0f);
    plain.slope.setConstant (-0.5f);
    // One sample more than the first run above, to match the extra sample the other rig ran after
    // switching.
    plain.run (4801, alternating);
    rig.run (24000, [] (int) { return 0.0f; });
    plain.run (24000, [] (int) { return 0.0f; });
    EXPECT_GT (rig.core->getLastOutput(), plain.core->getLastOutput());
}

TEST (EnvelopeFollowerCore, ProportionalEqualSampleCountsAsFallingAndAutoReleaseSeedsFromTheOutput)
{
    CoreRig<EnvelopeFollowerCoreProportional> rig;
    rig.attack.setValue (0.0f); // coefficient 1: the envelope lands on the target at once
    rig.release.setValue (0.05f);
    rig.run (1, [] (int) { return 0.5f; });
    ASSERT_FLOAT_EQ (rig.core->getLastOutput(), 0.5f);
    rig.run (1, [] (int) { return 0.5f; }); // d = 0: the release term applies
    // A steady input therefore dips by one release step right after the envelope has landed on it.
    EXPECT_FLOAT_EQ (rig.core->getLastOutput(),
                     0.5f - EnvelopeFollowerCoreProportional::coefficient (0.05f, 48000.0f) * 0.5f);

    const float before = rig.core->getLastOutput();
    rig.autoRelease.setValue (true);
    rig.run (1, [] (int) { return 0.0f; });
    // The seeded chains agree (h = 0): the slow release, from where the output stood.
    const float slow = EnvelopeFollowerCoreProportional::coefficient (0.55f, 48000.0f);
    // The target is silence, so one step removes the slow share of the old output. The time behind
    // that share is 0.55 s here, against the set release of 0.05 s.
    EXPECT_NEAR (rig.core->getLastOutput(), before - slow * before, 1e-6f);
}

TEST (EnvelopeFollowerCore, HoldWindowIsSizedAtTheRateAndProcessNeverAllocates)
{
    CoreRig<EnvelopeFollowerCoreProportional> rig;
    // 24480 samples are 0.51 s at 48 kHz. A window is the hold time in samples plus one, so 0.5 s
    // gives 24001 and still fits.
    EXPECT_EQ (rig.core->getHoldCapacity(), 24480);
    rig.hold.setValue (0.5f);
    EXPECT_EQ (rig.core->getHoldWindow(), 24001);
    // 0.00001 s is about half a sample, which gives no window at all.
    rig.hold.setValue (0.00001f);
    EXPECT_EQ (rig.core->getHoldWindow(), 0);
    rig.hold.setValue (100.0f); // beyond the capacity: held to it
    EXPECT_EQ (rig.core->getHoldWindow(), 24480);

    rig.attack.setValue (0.0f);
    // About 10 samples at 48 kHz, so the fall after the hold is steep enough to see at once.
    rig.release.setValue (0.0002f);
    rig.hold.setValue (0.01f); // a window of 481 samples
    std::vector<float> out;
    // Reserved before the counter starts, because a growing vector would be counted as well. The
    // callbacks capture at most one reference for the same reason: std::function may allocate for
    // larger ones.
    out.reserve (2000);
    wr::test::AllocationCounter counter;
    rig.run (1, [] (int) { return 0.8f; });
    rig.run (
        2000, [] (int) { return 0.0f; }, [&] (float v) { out.push_back (v); });
    rig.autoRelease.setValue (true);
    rig.run (512, [] (int) { return 0.3f; });
    rig.core->reset();
    // Processing goes on right after this call without any new preparation, so the core must still
    // be usable and must not allocate then either.
    rig.core->releaseResources();
    rig.run (512, [] (int) { return 0.2f; });
    EXPECT_EQ (counter.count(), 0);
    // Held for the spike and the 480 samples after it (a sample equal to the envelope releases once).
    EXPECT_GE (*std::min_element (out.begin(), out.begin() + 480), 0.64f);
    // One release step takes 0.8 to about 0.65, just above the 0.64 asked for during the hold. A
    // second gives about 0.53, so a value under 0.6 shows that the hold has ended.
    EXPECT_LT (out[482], 0.6f);
}

TEST (EnvelopeFollowerCore, ConstantThresholdAndSlopeBlocksAreReadFromTheirFirstElement)
{
    CoreRig<EnvelopeFollowerCoreProportional> perSample, constant;
    constant.threshold.setConstant (0.25f);
    constant.slope.setConstant (2.0f);
    for (int i = 0; i < 512; ++i)
    {
        perSample.threshold.values[0][i] = 0.25f;
        perSample.slope.values[0][i] = 2.0f;
        // Any read past the first element would bring in 99 and change the output clearly. The
        // first element becomes 0 here and gets its real value after the loop.
        constant.threshold.values[0][i] = 99.0f * (i > 0); // never read
        constant.slope.values[0][i] = 99.0f * (i > 0);
    }
    constant.threshold.values[0][0] = 0.25f;
    constant.slope.values[0][0] = 2.0f;
    perSample.threshold.perSample = perSample.slope.perSample = true;
    const auto sine = [] (int n) { return std::sin (0.01f * static_cast<float> (n)); };
    std::vector<float> a, b;
    perSample.run (2048, sine, [&] (float v) { a.push_back (v); });
    constant.run (2048, sine, [&] (float v) { b.push_back (v); });
    // Compared exactly, since both rigs are given the same numbers and only the way of reading
    // them differs.
    EXPECT_EQ (a, b);
    // Two empty or all-zero results would also be equal, so this asks for a real signal.
    EXPECT_GT (a.back() + a[1000], 0.0f);
}

TEST (EnvelopeFollowerCore, NonFiniteInputStartsOverFromSilence)
{
    CoreRig<EnvelopeFollowerCoreAnalog> analog;
    CoreRig<EnvelopeFollowerCoreProportional> proportional;
    // Only sample 3 of the first block is NaN. An envelope is computed from its previous value, so
    // a NaN that got into it would stay there through all later samples.
    const auto bad = [] (int n) { return n == 3 ? std::numeric_limits<float>::quiet_NaN() : 0.5f; };
    analog.run (512, bad);
    proportional.run (512, bad);
    analog.run (512, [] (int) { return 0.0f; });
    proportional.run (512, [] (int) { return 0.0f; });
    EXPECT_TRUE (std::isfinite (analog.core->getLastOutput()));
    EXPECT_TRUE (std::isfinite (proportional.core->getLastOutput()));
}

TEST (EnvelopeFollowerCore, FastLogarithmAndSoftClipFollowTheirCurves)
{
    // The values run from nearly silent to far above full scale, as the error limit has to hold
    // across the whole range.
    for (const float v : {1e-12f, 0.001f, 0.5f, 1.0f, 3.0f, 1000.0f})
        EXPECT_NEAR (EnvelopeFollowerCoreProportional::fastLog2 (v), std::log2 (v), 1e-3f) << v;
    // The curve reaches exactly 1 at 3 and stays there beyond it, while near zero it stays close
    // to tanh, which is about 0.462 at 0.5.
    EXPECT_FLOAT_EQ (EnvelopeFollowerCore::softClip (3.0f), 1.0f);
    EXPECT_FLOAT_EQ (EnvelopeFollowerCore::softClip (-7.0f), -1.0f);
    EXPECT_FLOAT_EQ (EnvelopeFollowerCore::softClip (0.0f), 0.0f);
    EXPECT_NEAR (EnvelopeFollowerCore::softClip (0.5f), std::tanh (0.5f), 5e-3f);
}
} // namespace wr
