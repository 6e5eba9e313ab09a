/*
 * Checks that block arithmetic treats a constant block as a full run of equal samples. Two helpers
 * build one block of each kind, and the single test passes them to add, subtract and copy, looking
 * at the result's perSample flag as well as its samples. While that flag is false the test reads
 * index 0 alone, or calls expand first.
 */
#include "dsp/core/BlockOperations.h"

#include <gtest/gtest.h>

namespace wr
{
namespace
{
    StereoBlock constantBlock (float left, float right)
    {
        StereoBlock b;
        b.setConstant (left, right);
        return b;
    }

    StereoBlock rampBlock (int n)
    {
        StereoBlock b;
        for (int i = 0; i < n; ++i)
        {
            b.left[i] = 0.01f * static_cast<float> (i);
            b.right[i] = -0.02f * static_cast<float> (i);
        }
        b.perSample = true;
        return b;
    }
} // namespace

// A constant block means "every sample equals the first", never "silence": adders and copies keep its value.
TEST (BlockOperations, AConstantNonZeroBlockCountsInEveryOperation)
{
    constexpr int n = 64;
    const auto half = constantBlock (0.5f, -0.5f);

    auto sum = rampBlock (n);
    BlockOperations::add (sum, half, n);
    for (int i = 0; i < n; ++i)
    {
        EXPECT_FLOAT_EQ (sum.left[i], 0.01f * i + 0.5f);
        EXPECT_FLOAT_EQ (sum.right[i], -0.02f * i - 0.5f);
    }

    // Two constants add up to one constant, 0.25 + 0.5 = 0.75 on the left, so the result needs no
    // per-sample form.
    auto constantSum = constantBlock (0.25f, 0.25f);
    BlockOperations::add (constantSum, half, n);
    EXPECT_FALSE (constantSum.perSample);
    EXPECT_FLOAT_EQ (constantSum.left[0], 0.75f);
    EXPECT_FLOAT_EQ (constantSum.right[0], -0.25f);

    auto expandedSum = half;
    BlockOperations::add (expandedSum, rampBlock (n), n);
    EXPECT_TRUE (expandedSum.perSample);
    EXPECT_FLOAT_EQ (expandedSum.left[n - 1], 0.5f + 0.01f * (n - 1));

    auto difference = rampBlock (n);
    BlockOperations::subtract (difference, half, n);
    EXPECT_FLOAT_EQ (difference.right[10], -0.2f + 0.5f);

    StereoBlock copy = rampBlock (n);
    BlockOperations::copy (copy, half, n);
    EXPECT_FALSE (copy.perSample);
    // The copy took over the constant form, so expand has to fill the later samples before the
    // loop reads them.
    copy.expand (n);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ (copy.left[i], 0.5f);

    MonoPort mono;
    BlockOperations::setConstant (mono, 0.5f);
    MonoPort ramp;
    BlockOperations::zero (ramp, n);
    ramp.channel()[3] = 1.0f;
    BlockOperations::add (ramp, mono, n);
    EXPECT_EQ (ramp.channel()[3], 1.5f);
    EXPECT_EQ (ramp.channel()[4], 0.5f);
}
} // namespace wr
