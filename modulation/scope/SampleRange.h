#pragma once

#include <algorithm>

namespace wr
{
/** Widens `low` ... `high` by the samples `x[0 ... n)` exactly as the chain
        low = v < low ? v : low;  high = high < v ? v : high;
    taken sample by sample would, with eight independent comparisons at a time instead of one chain: a NaN
    sample changes nothing, and an end that comes out zero carries the sign of the first zero the chain met
    (the end itself first), since 0 and -0 compare equal and the chain keeps whichever came first. Returns
    false, changing nothing, when an end is already NaN. */
inline bool widenRange (const float* x, int n, float& low, float& high) noexcept
{
    if (low != low || high != high)
        return false;
    constexpr int lanes = 8;
    float lo[lanes], hi[lanes];
    std::fill (lo, lo + lanes, low);
    std::fill (hi, hi + lanes, high);
    int j = 0;
    for (; j + lanes <= n; j += lanes)
        for (int k = 0; k < lanes; ++k)
        {
            const float v = x[j + k];
            lo[k] = v < lo[k] ? v : lo[k];
            hi[k] = hi[k] < v ? v : hi[k];
        }
    for (; j < n; ++j)
    {
        const float v = x[j];
        lo[0] = v < lo[0] ? v : lo[0];
        hi[0] = hi[0] < v ? v : hi[0];
    }
    float newLow = lo[0], newHigh = hi[0];
    for (int k = 1; k < lanes; ++k)
    {
        newLow = lo[k] < newLow ? lo[k] : newLow;
        newHigh = newHigh < hi[k] ? hi[k] : newHigh;
    }
    // Only a zero has two patterns that compare equal: take the one the chain would have kept.
    const auto firstZero = [x, n] (float end) noexcept
    {
        if (end == 0.0f)
            return end;
        for (int i = 0; i < n; ++i)
            if (x[i] == 0.0f)
                return x[i];
        return end;
    };
    low = newLow == 0.0f ? firstZero (low) : newLow;
    high = newHigh == 0.0f ? firstZero (high) : newHigh;
    return true;
}
} // namespace wr
