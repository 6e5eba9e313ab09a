/*
 * Checks how changed values become port signals, block by block. A value registered with the
 * smoother jumps on its first block; a later change puts it on the active list, and its port
 * carries one sample per frame until the ramp has met the target. Then the port is constant again
 * and the value leaves the list. The last test covers a pair of split ports that limits two values
 * against each other, without smoothing.
 */
#include "dsp/core/AudioMathNodeContext.h"
#include "plugin/framework/AllPorts.h"
#include "plugin/framework/ValueSmoother.h"
#include "state/model/FloatState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace wr
{
namespace
{

    // A smoother with n values starting at 0, value i feeding port i. Values and ports live behind
    // unique_ptr because the smoother is handed references to them, which a growing vector of
    // plain objects would break.
    struct SmootherRig
    {
        explicit SmootherRig (int n, double sampleRate = 44100.0) : context (sampleRate)
        {
            for (int i = 0; i < n; ++i)
            {
                values.push_back (std::make_unique<FloatState> (0.0f));
                ports.push_back (std::make_unique<MonoPort>());
                smoothers.addValue (*values.back(), *ports.back(), ValueSmoother::Parameters{});
            }
        }

        // Declared before the smoothers, which are constructed with its address.
        AudioMathNodeContext context;
        ValueSmootherProcessor smoothers{&context};
        std::vector<std::unique_ptr<FloatState>> values;
        std::vector<std::unique_ptr<MonoPort>> ports;
    };
} // namespace

TEST (ValueSmoother, FirstBlockJumpsThenStepsRampAndSettleExactly)
{
    SmootherRig rig (1);
    auto& value = *rig.values[0];
    auto& port = *rig.ports[0];
    value.setValue (0.3f, StateUpdateContext (0));
    rig.smoothers.process (512);
    EXPECT_FALSE (port.perSample);
    EXPECT_EQ (port.channel (0)[0], 0.3f);

    value.setValue (1.0f, StateUpdateContext (0));
    EXPECT_EQ (rig.smoothers.getNumActive(), 1);
    rig.smoothers.process (512);
    ASSERT_TRUE (port.perSample);
    // Third-order: starts flat, rises monotonically.
    EXPECT_LT (port.channel (0)[1] - port.channel (0)[0], port.channel (0)[100] - port.channel (0)[99]);
    for (int i = 1; i < 512; ++i)
        ASSERT_GE (port.channel (0)[i], port.channel (0)[i - 1]);
    int blocks = 1;
    // The cap of 1000 only keeps a ramp that never settles from hanging the test; settling is
    // expected in under 100 blocks.
    while (rig.smoothers.getNumActive() > 0 && blocks < 1000)
    {
        rig.smoothers.process (512);
        ++blocks;
    }
    EXPECT_LT (blocks, 100);
    EXPECT_FALSE (port.perSample);
    EXPECT_EQ (port.channel (0)[0], 1.0f);

    // A step below 2^-14 is not smoothed.
    value.setValue (1.0f - 0.00003f, StateUpdateContext (0));
    // 2^-14 is about 0.000061, twice the step of 0.00003 made here, so the port takes the new
    // value in one go.
    rig.smoothers.process (64);
    EXPECT_FALSE (port.perSample);
    EXPECT_EQ (port.channel (0)[0], 1.0f - 0.00003f);
}

// The port turns constant only once the ramp's output has reached the target within the threshold: the last
// ramped sample and the constant that follows differ by no more than that, whatever the step and the block.
TEST (ValueSmoother, ARampMeetsItsTargetBeforeThePortTurnsConstant)
{
    struct Case
    {
        float from, to;
        int block;
        double sampleRate;
    };
    for (const auto& c :
         {Case{0.0f, 1.0f, 512, 44100.0}, Case{1.0f, -0.5f, 64, 48000.0}, Case{0.2f, 0.25f, 100, 44100.0}})
    {
        SCOPED_TRACE (::testing::Message() << c.from << " to " << c.to << " in blocks of " << c.block);
        SmootherRig rig (1, c.sampleRate);
        auto& value = *rig.values[0];
        auto& port = *rig.ports[0];
        value.setValue (c.from, StateUpdateContext (0));
        rig.smoothers.process (c.block);
        value.setValue (c.to, StateUpdateContext (0));

        float last = c.from;
        int ramped = 0;
        for (; ramped < 1000; ++ramped)
        {
            rig.smoothers.process (c.block);
            // Leaves the loop with last at the final ramped sample and ramped at the number of
            // ramped blocks, which the checks below need.
            if (!port.perSample)
                break;
            for (int i = 0; i < c.block; ++i)
            {
                const float sample = port.channel (0)[i];
                // Towards the target without passing it.
                ASSERT_LE (std::abs (c.to - sample), std::abs (c.to - last))
                    << "block " << ramped << ", " << i;
                last = sample;
            }
        }
        ASSERT_GT (ramped, 0);
        ASSERT_LT (ramped, 1000);
        EXPECT_EQ (port.channel (0)[0], c.to);
        EXPECT_LE (std::abs (c.to - last), ValueSmoother::threshold)
            << "the ramp stopped " << c.to - last << " short of its target";
    }
}

TEST (ValueSmoother, TheActiveListHoldsAtMost256AndResetJumps)
{
    SmootherRig rig (257);
    // Uses up the jump of the first block; without it the change to 1 would jump too instead of
    // ramping.
    rig.smoothers.process (16);
    for (auto& v : rig.values)
        v->setValue (1.0f, StateUpdateContext (0));
    EXPECT_EQ (rig.smoothers.getNumActive(), 256);
    rig.smoothers.process (16);
    EXPECT_TRUE (rig.ports[255]->perSample);
    // The 257th value finds the list full, so its port stays at 0 although the value is 1; the
    // reset below brings it there.
    EXPECT_FALSE (rig.ports[256]->perSample);
    EXPECT_EQ (rig.ports[256]->channel (0)[0], 0.0f); // keeps its last content

    rig.smoothers.reset();
    rig.smoothers.process (16);
    for (auto& port : rig.ports)
    {
        ASSERT_FALSE (port->perSample);
        ASSERT_EQ (port->channel (0)[0], 1.0f);
    }
}

TEST (BandSplitPorts, SplitsReachTheDspClampedAndRecover)
{
    FloatState low (0.0f), high (1.0f);
    BandSplitPorts split (low, high);
    struct Case
    {
        float low, high, expectLow, expectHigh;
    };
    // The low split is held to at most 0.95 and the high one to at least 0.05 above the low: 0.6
    // with 0.5 gives 0.6 and 0.65. The pair 0.3, 0.5 comes again after that case to show that the
    // clamping leaves no trace.
    const Case cases[] = {
        {0.97f, 1.0f, 0.95f, 1.0f}, {0.3f, 0.5f, 0.3f, 0.5f},   {0.6f, 0.5f, 0.6f, 0.65f},
        {0.3f, 0.5f, 0.3f, 0.5f},   {0.3f, 0.32f, 0.3f, 0.35f},
    };
    for (const auto& c : cases)
    {
        low.setValue (c.low, StateUpdateContext (0));
        high.setValue (c.high, StateUpdateContext (0));
        EXPECT_FLOAT_EQ (split.m_clampedLow.m_value, c.expectLow) << c.low << " " << c.high;
        EXPECT_FLOAT_EQ (split.m_clampedHigh.m_value, c.expectHigh) << c.low << " " << c.high;
        // Clamping acts on the ports alone; the state keeps the value that was set.
        EXPECT_EQ (low.m_value, c.low);
    }
}
} // namespace wr
