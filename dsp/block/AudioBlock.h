#pragma once

#include <algorithm>
#include <cstdint>

namespace wr
{
/** The longest stretch of samples one `process` call handles. */
constexpr int maxBlockSize = 512;

/** A block of C channels of N samples that audio clients work on in place.

    A clear `perSample` flag marks a constant block: every sample of each channel has the value of that
    channel's first sample. A consumer that needs samples calls `expand` first. Constant does not mean
    silent: a constant 0.5 is 0.5 at every sample.

    The flag comes first, in a 32-byte aligned head that no 64-byte cache line boundary crosses: most
    readers ask "constant, and with which value?", and the flag and the first samples then arrive in one
    line instead of two, 2 KB apart.
*/
template <int N, int C> struct alignas (32) Port
{
    static constexpr int size = N;
    static constexpr int channels = C;

    bool perSample = false;
    alignas (16) float values[C][N] = {};

    float* channel (int c = 0) noexcept { return values[c]; }
    const float* channel (int c = 0) const noexcept { return values[c]; }

    /** Fills the first `count` samples of each channel of a constant block with its first sample and
        sets the flag; a per-sample block is left alone. */
    void expand (int count) noexcept
    {
        if (perSample)
            return;
        for (int c = 0; c < C; ++c)
            std::fill (values[c] + 1, values[c] + count, values[c][0]);
        perSample = true;
    }

    /** Makes the block constant with one value per channel. */
    void setConstant (float value) noexcept
    {
        for (int c = 0; c < C; ++c)
            values[c][0] = value;
        perSample = false;
    }
};

/** The stereo block of the signal path: the per-sample flag, 512 left samples and 512 right samples. The
    flag shares a cache line with the first left samples, as in `Port`. */
struct alignas (32) StereoBlock
{
    static constexpr int size = maxBlockSize;

    bool perSample = false;
    alignas (16) float left[size] = {};
    alignas (16) float right[size] = {};

    float* channel (int c) noexcept { return c == 0 ? left : right; }
    const float* channel (int c) const noexcept { return c == 0 ? left : right; }

    /** See `Port::expand`. */
    void expand (int count) noexcept
    {
        if (perSample)
            return;
        std::fill (left + 1, left + count, left[0]);
        std::fill (right + 1, right + count, right[0]);
        perSample = true;
    }

    void setConstant (float leftValue, float rightValue) noexcept
    {
        left[0] = leftValue;
        right[0] = rightValue;
        perSample = false;
    }

    /** Copies `count` samples and the flag; a constant source copies only its one value per channel. */
    void copyFrom (const StereoBlock& source, int count) noexcept
    {
        const int n = source.perSample ? count : 1;
        std::copy (source.left, source.left + n, left);
        std::copy (source.right, source.right + n, right);
        perSample = source.perSample;
    }
};

using MonoPort = Port<maxBlockSize, 1>;
} // namespace wr
