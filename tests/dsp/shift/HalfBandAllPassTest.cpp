/*
 * Pins computeHilbertCoefficients to known values for one and four coefficients, then checks
 * order, range and repeatability for powers of two from 4 to 256.
 */
#include "dsp/shift/HalfBandAllPass.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace wr
{
TEST (HalfBandAllPass, WorkedCoefficients)
{
    double one[1];
    computeHilbertCoefficients (one, 1);
    EXPECT_NEAR (one[0], 0.3334156, 5e-8);

    double four[4];
    computeHilbertCoefficients (four, 4);
    // Listed to seven decimals, so the tolerance of 5e-8 is half a unit of the last one.
    const double expected[] = {0.0311056, 0.1325244, 0.3334156, 0.7041485};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR (four[i], expected[i], 5e-8) << i;
}

TEST (HalfBandAllPass, CoefficientsRiseStayStableAndRepeatExactly)
{
    for (int count : {4, 8, 16, 32, 64, 128, 256})
    {
        std::vector<double> a (static_cast<size_t> (count)), b (static_cast<size_t> (count));
        computeHilbertCoefficients (a.data(), count);
        computeHilbertCoefficients (b.data(), count);
        // Compares bytes, not values, so even a difference in the last bit fails.
        EXPECT_EQ (std::memcmp (a.data(), b.data(), sizeof (double) * size_t (count)), 0) << count;
        for (int i = 0; i < count; ++i)
        {
            EXPECT_GT (a[size_t (i)], 0.0) << count << " " << i;
            // An all-pass section with a coefficient below 1 in magnitude keeps its poles inside
            // the unit circle.
            EXPECT_LT (a[size_t (i)], 1.0) << count << " " << i;
            if (i > 0)
            {
                EXPECT_GT (a[size_t (i)], a[size_t (i - 1)]) << count << " " << i;
            }
        }
    }
}
} // namespace wr
