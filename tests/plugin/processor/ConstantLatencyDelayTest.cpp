#include "dsp/block/TestAudioNode.h"
#include "plugin/processor/ConstantLatencyDelay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace wr
{
namespace
{
    /** Runs chunks of a counting signal (1, 2, 3, ...; negated on the right) through the delay, each chunk at
        its delay, in place or (`into`) from the block into another, and returns the left output. */
    std::vector<float> runCounting (ConstantLatencyDelay& delay,
                                    std::initializer_list<std::pair<int, int>> chunks, int& next,
                                    bool into = false)
    {
        std::vector<float> out;
        for (const auto& [count, samples] : chunks)
        {
            StereoBlock block;
            wr::test::fillBlock (block, count,
                                 [&] (int c, int i)
                                 { return static_cast<float> (next + i + 1) * (c == 0 ? 1.0f : -1.0f); });
            if (into)
            {
                StereoBlock input;
                input.copyFrom (block, count);
                std::fill_n (block.left, count, 99.0f);
                std::fill_n (block.right, count, 99.0f);
                delay.processTo (input.left, input.right, block.left, block.right, count, samples);
                for (int i = 0; i < count; ++i)
                    EXPECT_EQ (input.left[i], static_cast<float> (next + i + 1))
                        << "the input stays as it was";
            }
            else
                delay.process (block, count, samples);
            for (int i = 0; i < count; ++i)
            {
                EXPECT_EQ (block.right[i], -block.left[i]) << next + i;
                out.push_back (block.left[i]);
            }
            next += count;
        }
        return out;
    }

    /** What a counting signal delayed by `delay` samples holds at sample `n`. */
    float delayed (int n, int delay)
    {
        return n >= delay ? static_cast<float> (n - delay + 1) : 0.0f;
    }
} // namespace

TEST (ConstantLatencyDelay, ASmallerDelayWaitsSixteenSamplesALargerOneActsAtOnce)
{
    for (const bool into : {false, true})
    {
        ConstantLatencyDelay delay;
        int next = 0;
        // Chunks of (samples, delay), with the delay each sample gets: the largest of the last 16 asked for.
        const auto out = runCounting (delay, {{64, 16}, {64, 4}, {64, 16}, {40, 0}, {3, 16}}, next, into);
        struct Segment
        {
            int end, delay;
        };
        const Segment segments[] = {{80, 16}, {128, 4}, {208, 16}, {232, 0}, {235, 16}};
        int n = 0;
        for (const auto& segment : segments)
            for (; n < segment.end; ++n)
                ASSERT_EQ (out[static_cast<size_t> (n)], delayed (n, segment.delay)) << n << " into " << into;
        EXPECT_EQ (n, static_cast<int> (out.size()));
    }
}

TEST (ConstantLatencyDelay, ClearSilencesTheRingAndForgetsTheDelaysHeld)
{
    ConstantLatencyDelay delay;
    int next = 0;
    runCounting (delay, {{100, 16}}, next);
    delay.clear();
    // Nothing of the old signal comes out; the new steady delay holds from the first sample.
    const int start = next;
    const auto out = runCounting (delay, {{7, 16}, {57, 16}}, next);
    for (int n = 0; n < static_cast<int> (out.size()); ++n)
        ASSERT_EQ (out[static_cast<size_t> (n)], n < 16 ? 0.0f : static_cast<float> (start + n - 16 + 1))
            << n;

    // A constant block is expanded before it is delayed.
    StereoBlock constant;
    constant.setConstant (0.5f, -0.5f);
    delay.process (constant, 32, 16);
    EXPECT_TRUE (constant.perSample);
    EXPECT_EQ (constant.left[0], static_cast<float> (start + 64 - 16 + 1));
    EXPECT_EQ (constant.left[16], 0.5f);
    EXPECT_EQ (constant.right[31], -0.5f);
}
} // namespace wr
