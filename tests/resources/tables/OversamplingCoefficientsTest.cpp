/*
 * Checks two symmetric low-pass filters and their split into polyphase branches. The tap values
 * fix the design, the sums fix the gain at zero frequency, and the index loops tie each branch
 * entry to the tap it comes from.
 */
#include <gtest/gtest.h>

#include "resources/tables/OversamplingCoefficients.h"

#include <numeric>

namespace wr
{
namespace
{
    // The start value 0.0 makes the sum run in double; an integer 0 would cut each partial sum to
    // a whole number.
    template <size_t N> double sum (const std::array<float, N>& values)
    {
        return std::accumulate (values.begin(), values.end(), 0.0);
    }
} // namespace

TEST (OversamplingCoefficients, TwoTimesDesign)
{
    const auto& c = OversamplingCoefficients::twoTimes;

    // The 31 real taps mirror around tap 15, so tap 0 equals tap 30. Tap 31 is zero padding that
    // makes the count divisible by two.
    for (int i = 0; i < 31; ++i)
        EXPECT_EQ (c.taps[static_cast<size_t> (i)], c.taps[static_cast<size_t> (30 - i)]) << i;

    EXPECT_EQ (c.taps[0], -2.91726992e-05f);
    EXPECT_EQ (c.taps[15], 0.479999989f);
    EXPECT_EQ (c.taps[31], 0.0f);
    EXPECT_NEAR (sum (c.taps), 1.0, 5.0e-5);
    EXPECT_NEAR (sum (c.branch0), 0.5, 2.0e-5);
    EXPECT_NEAR (sum (c.branch1), 0.5, 2.0e-5);
    EXPECT_EQ (c.branch1.back(), 0.0f);

    // Even taps go to branch 0 and odd ones to branch 1: for k = 3 these are taps 6 and 7.
    for (size_t k = 0; k < 16; ++k)
    {
        EXPECT_EQ (c.branch0[k], c.taps[2 * k]);
        EXPECT_EQ (c.branch1[k], c.taps[2 * k + 1]);
    }
}

TEST (OversamplingCoefficients, FourTimesDesign)
{
    const auto& c = OversamplingCoefficients::fourTimes;

    for (int i = 0; i < 63; ++i)
        EXPECT_EQ (c.taps[static_cast<size_t> (i)], c.taps[static_cast<size_t> (62 - i)]) << i;

    EXPECT_EQ (c.taps[0], 1.2868024e-05f);
    EXPECT_EQ (c.taps[31], 0.219999999f);
    EXPECT_EQ (c.taps[63], 0.0f);
    EXPECT_NEAR (sum (c.taps), 1.0, 5.0e-5);

    for (size_t p = 0; p < 4; ++p)
    {
        EXPECT_NEAR (sum (c.branches[p]), 0.25, 2.0e-5) << p;

        // Branch p takes each fourth tap from p on, so entry 5 of branch 2 is tap 22. The padding
        // tap 63 ends up last in branch 3.
        for (size_t k = 0; k < 16; ++k)
            EXPECT_EQ (c.branches[p][k], c.taps[p + 4 * k]);
    }

    EXPECT_EQ (c.branches[3].back(), 0.0f);
}
} // namespace wr
