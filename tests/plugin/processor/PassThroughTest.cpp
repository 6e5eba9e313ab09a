/*
 * Pins down which pointers PassThrough hands out as a Route and what it then does with them. The
 * first two tests only look routes up, once inside the host's buffer and once from a separate
 * input block, and compare raw pointers including the start offset. The last one builds its routes
 * by hand and compares PassThrough::run sample by sample with a second ConstantLatencyDelay fed
 * the same ramp. Both delays live through all chunks of a case, so a lost history shows in the
 * chunk that follows.
 */
#include "dsp/block/AudioBlock.h"
#include "plugin/processor/ConstantLatencyDelay.h"
#include "plugin/processor/PassThrough.h"

#include <gtest/gtest.h>

namespace wr
{
TEST (PassThrough, WorksInTheHostsChannelsOnlyWhereBothMainBusesAndTheBufferHaveTwo)
{
    struct Case
    {
        int bufferChannels, mainInputs, mainOutputs;
        bool inPlace;
    };
    // {2, 1, 2} has two channels in the buffer but a mono input bus, {1, 2, 2} has stereo buses
    // over a buffer of one channel. Extra channels, as in {4, 2, 2}, do no harm.
    const Case cases[] = {{2, 2, 2, true},  {4, 2, 2, true},  {1, 1, 1, false},
                          {2, 1, 2, false}, {2, 2, 1, false}, {1, 2, 2, false}};
    for (const auto& c : cases)
    {
        juce::AudioBuffer<float> buffer (c.bufferChannels, 64);
        PassThrough::Route route;
        ASSERT_EQ (PassThrough::findHostChannels (buffer, c.mainInputs, c.mainOutputs, 10, route), c.inPlace)
            << c.bufferChannels << " " << c.mainInputs << " " << c.mainOutputs;
        if (!c.inPlace)
            continue;
        EXPECT_EQ (route.left, buffer.getWritePointer (0, 10));
        EXPECT_EQ (route.right, buffer.getWritePointer (1, 10));
        EXPECT_EQ (route.inLeft, route.left);
        EXPECT_EQ (route.inRight, route.right);
    }
}

TEST (PassThrough, TakesTheMainInputPortOnlyWhereItVariesAndTheOutputIsStereo)
{
    StereoBlock port;
    juce::AudioBuffer<float> stereo (2, 64), mono (1, 64);
    PassThrough::Route route;
    port.setConstant (0.0f, 0.0f);
    EXPECT_FALSE (PassThrough::findPortRoute (port, stereo, 0, route)) << "a constant input is the chain's";
    // Setting the flag alone turns the same block into a varying one; its samples do not matter,
    // since only pointers are compared.
    port.perSample = true;
    EXPECT_FALSE (PassThrough::findPortRoute (port, mono, 0, route)) << "a mono output is the chain's";
    ASSERT_TRUE (PassThrough::findPortRoute (port, stereo, 5, route));
    // The offset of 5 applies to the host's buffer alone: the port is read from its first sample.
    EXPECT_EQ (route.inLeft, port.left);
    EXPECT_EQ (route.inRight, port.right);
    EXPECT_EQ (route.left, stereo.getWritePointer (0, 5));
    EXPECT_EQ (route.right, stereo.getWritePointer (1, 5));
}

TEST (PassThrough, DelaysAsTheConstantLatencyDoesOrCopiesWithoutIt)
{
    // The same ramp through the pass-through and through a delay of its own, in chunks: in place and into
    // other channels alike, the pass-through's output is the delay's, its history carried across chunks.
    for (const int delay : {-1, 0, 7, ConstantLatencyDelay::samples})
        for (const bool inPlace : {true, false})
        {
            ConstantLatencyDelay passed, reference;
            int next = 0;
            // With a delay of 7 the first chunk of 5 is shorter than the delay, so its samples
            // come out only in the second chunk.
            for (const int count : {5, 64, 1, 30})
            {
                juce::AudioBuffer<float> in (2, count), out (2, count), expected (2, count);
                for (int i = 0; i < count; ++i)
                {
                    // The ramp starts at 1, so no input sample is zero, and the right channel is
                    // negated so that swapped channels would show.
                    in.setSample (0, i, static_cast<float> (next + i + 1));
                    in.setSample (1, i, -static_cast<float> (next + i + 1));
                }
                next += count;
                expected.makeCopyOf (in);
                // Out of place, samples that run leaves unwritten would stand as a flat 99 instead
                // of the ramp.
                if (inPlace)
                    out.makeCopyOf (in);
                else
                    for (int c = 0; c < 2; ++c)
                        juce::FloatVectorOperations::fill (out.getWritePointer (c), 99.0f, count);
                PassThrough::Route route{in.getReadPointer (0), in.getReadPointer (1),
                                         out.getWritePointer (0), out.getWritePointer (1)};
                if (inPlace)
                    route = {out.getReadPointer (0), out.getReadPointer (1), out.getWritePointer (0),
                             out.getWritePointer (1)};
                PassThrough::run (passed, delay, route, count);
                // A delay of -1 means no delay at all: the reference is skipped and expected stays
                // the plain copy of the input.
                if (delay >= 0)
                    reference.processTo (expected.getReadPointer (0), expected.getReadPointer (1),
                                         expected.getWritePointer (0), expected.getWritePointer (1), count,
                                         delay);
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < count; ++i)
                        ASSERT_EQ (out.getSample (c, i), expected.getSample (c, i))
                            << delay << " " << inPlace << " " << next - count + i;
            }
        }
}
} // namespace wr
