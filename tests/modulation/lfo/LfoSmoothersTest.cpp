/*
 * Runs the smoothers at 48 kHz and checks how long a ramp changes the signal, which samples pass
 * unchanged, and that processing does not allocate. A smoother is bound to its port or block at
 * construction and works in place, so a test writes the buffer, calls process and reads the same
 * buffer back. The order matters: a first block gives the smoother its old value, arm follows, and
 * the next block brings the jump.
 */
#include "dsp/core/AudioMathNodeContext.h"
#include "modulation/lfo/LfoSmoothers.h"
#include "state/model/FloatState.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace wr
{
namespace
{
    void fill (MonoPort& p, float v, int n)
    {
        std::fill_n (p.channel(), n, v);
        p.perSample = true;
    }

    /** The ramp's length: samples from the first one after arming up to the last one the ramp changes, when
       the LFO jumps from 0 to `input` and the smoother carries it towards `target`. */
    template <class Smoother, class Arm>
    int rampLength (Smoother& smoother, MonoPort& port, float input, Arm arm)
    {
        for (int b = 0; b < 2; ++b)
        {
            fill (port, 0.0f, 512);
            smoother.process (512);
        }
        arm();
        // Stays -1 when no sample differs from the input, so a ramp that changes nothing has
        // length 0.
        int last = -1;
        // Blocks of 128 make the ramp carry on across block borders. A last change in block 2 at i
        // = 32 gives 2 * 128 + 32 = 288 and a length of 289. A ramp longer than these 512 samples
        // would be measured too short.
        for (int b = 0; b < 4; ++b)
        {
            fill (port, input, 128);
            smoother.process (128);
            for (int i = 0; i < 128; ++i)
                if (port.channel()[i] != input)
                    last = b * 128 + i;
        }
        return last + 1;
    }
} // namespace

TEST (LfoSmoothers, TriggerRampsLast72And289SamplesAt48k)
{
    AudioMathNodeContext context (48000.0);
    MonoPort port;

    TriggerSmootherModulation linear (&context, port);
    // The 72nd sample is the first at which the ramp has run out.
    EXPECT_EQ (rampLength (linear, port, 1.0f, [&] { linear.arm(); }), 71);

    TriggerSmootherModulationCubic cubic (&context, port);
    // The length is fractional: index 288 lies below 288.5 and is still changed, index 289 is not,
    // which makes 289 samples.
    EXPECT_FLOAT_EQ (cubic.rampSamples (48000.0f), 288.5f);
    EXPECT_EQ (rampLength (cubic, port, 0.25f, [&] { cubic.arm (1.0f, 0.0f); }), 289);
}

TEST (LfoSmoothers, ALinearSmootherArmedWithoutAJumpDoesNothing)
{
    AudioMathNodeContext context (48000.0);
    MonoPort port;
    TriggerSmootherModulation linear (&context, port);
    fill (port, 0.3f, 64);
    linear.process (64);
    linear.arm();
    // The same float as in the first block, so there is no difference to ramp over and the block
    // can stay constant.
    port.setConstant (0.3f);
    linear.process (64);
    EXPECT_FALSE (port.perSample);
    EXPECT_EQ (port.channel()[0], 0.3f);
}

TEST (LfoSmoothers, TheCubicRampStartsAtItsInputAndEndsOnTheTarget)
{
    AudioMathNodeContext context (48000.0);
    MonoPort port;
    TriggerSmootherModulationCubic cubic (&context, port);
    fill (port, 0.0f, 64);
    cubic.process (64);
    cubic.arm (1.0f, 0.0f);
    fill (port, 0.25f, 512);
    cubic.process (512);
    EXPECT_EQ (port.channel()[0], 0.25f) << "progress 1 gives the input";
    EXPECT_GT (port.channel()[150], 0.25f);
    for (int i = 290; i < 512; ++i)
        ASSERT_EQ (port.channel()[i], 0.25f) << "samples after the ramp pass unchanged";
}

TEST (LfoSmoothers, SmoothingFilter)
{
    AudioMathNodeContext context (48000.0);
    MonoPort port;
    FloatState smoothing{0.0f};
    LfoSmoothingFilter filter (&context, {port, smoothing});

    fill (port, 0.0f, 64);
    port.channel()[10] = 1.0f;
    filter.process (64, false);
    EXPECT_EQ (port.channel()[10], 1.0f) << "smoothing 0 leaves the LFO alone";

    EXPECT_NEAR (LfoSmoothingFilter::cutoffFor (1.0f), 2.575215f, 1e-5f);
    EXPECT_NEAR (LfoSmoothingFilter::cutoffFor (0.0f), 21096.16f, 0.1f);

    // The filter reads the setting through its reference, so the change takes effect at the next
    // process call.
    smoothing.m_value = 1.0f;
    port.setConstant (0.5f);
    filter.process (64, false);
    EXPECT_TRUE (port.perSample) << "a constant that differs from the settled state is filtered";
    EXPECT_EQ (port.channel()[0], 0.5f) << "the first block starts from its input";
    // These 204800 samples, about 4.3 s, give the state time to settle on 0.5. The constant is set
    // anew before each block because filtering turns the port into a per-sample one.
    for (int b = 0; b < 400; ++b)
    {
        port.setConstant (0.5f);
        filter.process (512, false);
    }
    port.setConstant (0.5f);
    filter.process (512, false);
    EXPECT_FALSE (port.perSample) << "a constant equal to the settled state passes unchanged";

    // 0.9 differs from the settled 0.5, so a block with samples in it would be filtered and marked
    // per-sample.
    port.setConstant (0.9f);
    filter.process (0, false);
    EXPECT_FALSE (port.perSample) << "an empty block is left alone";

    smoothing.m_value = NAN;
    fill (port, 0.0f, 8);
    port.channel()[3] = 1.0f;
    filter.process (8, false);
    EXPECT_EQ (port.channel()[3], 1.0f) << "a NaN setting acts as no smoothing";
}

TEST (LfoSmoothers, AudioSmootherWaitsForItsCountdownAndRecoversFromALargeJump)
{
    AudioMathNodeContext context (48000.0);
    StereoBlock block;
    TriggerSmootherAudio smoother (&context, block);
    const auto flat = [&] (float v)
    {
        for (int c = 0; c < 2; ++c)
            std::fill_n (block.channel (c), 512, v);
        block.perSample = true;
    };
    flat (0.0f);
    smoother.process (512);

    // The countdown of 100 matches the index at which the block jumps from 0 to 1, so sample 99
    // passes and sample 100 is the first one held back. The filter is done by sample 172, inside
    // the same block.
    smoother.arm (100);
    flat (0.0f);
    for (int c = 0; c < 2; ++c)
        std::fill_n (block.channel (c) + 100, 412, 1.0f);
    smoother.process (512);
    EXPECT_EQ (block.channel (0)[99], 0.0f);
    EXPECT_LT (block.channel (0)[100], 0.01f) << "the jump is filtered from the sample the countdown ends on";
    EXPECT_EQ (block.channel (1)[100 + 72], 1.0f) << "a jump of 1 (j capped at 3, J = 1) recovers in 1.5 ms";
    EXPECT_FALSE (smoother.isActive());
}

TEST (LfoSmoothers, ProcessingAllocatesNothing)
{
    AudioMathNodeContext context (48000.0);
    MonoPort port;
    StereoBlock block;
    block.perSample = true;
    FloatState smoothing{0.5f};
    LfoSmoothingFilter filter (&context, {port, smoothing});
    TriggerSmootherModulation linear (&context, port);
    TriggerSmootherModulationCubic cubic (&context, port);
    TriggerSmootherAudio audio (&context, block);
    // Created after the smoothers, so that allocations in their constructors are not counted.
    wr::test::AllocationCounter counter;
    fill (port, 0.2f, 512);
    filter.process (512, false);
    linear.arm();
    linear.process (512);
    cubic.arm (0.5f, 0.01f);
    cubic.process (512);
    audio.process (512);
    audio.arm (0);
    audio.process (512);
    EXPECT_EQ (counter.count(), 0);
}
} // namespace wr
