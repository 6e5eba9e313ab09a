#pragma once

#include <algorithm>

#if defined(__SSE__)
#include <immintrin.h>
#endif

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
#if defined(__SSE__)
    // minps (v, lo) is v < lo ? v : lo and maxps (v, hi) is v > hi ? v : hi, lane by lane: the same choices,
    // NaNs and equal zeros included, four lanes to an instruction.
    __m128 lo0 = _mm_set1_ps (low), lo1 = lo0, hi0 = _mm_set1_ps (high), hi1 = hi0;
    for (; j + lanes <= n; j += lanes)
    {
        const __m128 v0 = _mm_loadu_ps (x + j), v1 = _mm_loadu_ps (x + j + 4);
        lo0 = _mm_min_ps (v0, lo0);
        lo1 = _mm_min_ps (v1, lo1);
        hi0 = _mm_max_ps (v0, hi0);
        hi1 = _mm_max_ps (v1, hi1);
    }
    _mm_storeu_ps (lo, lo0);
    _mm_storeu_ps (lo + 4, lo1);
    _mm_storeu_ps (hi, hi0);
    _mm_storeu_ps (hi + 4, hi1);
#else
    for (; j + lanes <= n; j += lanes)
        for (int k = 0; k < lanes; ++k)
        {
            const float v = x[j + k];
            lo[k] = v < lo[k] ? v : lo[k];
            hi[k] = hi[k] < v ? v : hi[k];
        }
#endif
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
