/*
 * Reads a looped 16-bit recording at a fractional, moving position. `process` brings the position
 * into the loop, splits it into an index and a fraction, interpolates with a kernel chosen by the
 * step, and only then advances. `copy` skips the interpolation and converts the runs that
 * `forEachRun` hands it; that sets the same position afterwards, so the two can alternate. The
 * loop length must be above 0, since the index wrapping divides by it.
 */
#include "dsp/noise/NoiseResampler.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cmath>

namespace wr
{
namespace
{
    constexpr int sincSize = 1024;
    // The kernel's argument stays below 17 pi (16 taps plus a fraction, times a g of at most 1),
    // so 18 half-periods cover it.
    constexpr double sincRange = 18.0 * 3.14159265358979323846;
    constexpr float sincIndexScale = static_cast<float> (sincSize / sincRange);
    constexpr int sincTaps = 16; // on each side of the centre tap
    constexpr float pi = 3.14159265f;

    /** sin(x)/x at x = n * 18 pi / 1024 for n = 0 ... 1024, with a guard entry for the interpolation. */
    struct SincTable
    {
        SincTable() noexcept
        {
            values[0] = 1.0f;
            for (int n = 1; n <= sincSize; ++n)
            {
                const double x = n * sincRange / sincSize;
                values[static_cast<size_t> (n)] = static_cast<float> (std::sin (x) / x);
            }
            values[sincSize + 1] = values[sincSize];
        }
        std::array<float, sincSize + 2> values{};
    };

    // Built with the program, so no first use on the audio thread computes it.
    const SincTable sincTable;

    /** i modulo length, never negative. */
    inline std::int32_t wrapIndex (std::int64_t i, std::int32_t length) noexcept
    {
        // The remainder takes the sign of i: with length 10, -3 stays -3 here and becomes 7 below.
        const auto r = static_cast<std::int32_t> (i % length);
        return r < 0 ? r + length : r;
    }
} // namespace

float NoiseResampler::sinc (float x) noexcept
{
    const float position = std::abs (x) * sincIndexScale;
    // Negated so that NaN enters this branch too and yields 0. Past it n is at most 1023, which
    // keeps n + 1 inside the table.
    if (!(position < static_cast<float> (sincSize)))
        return position == static_cast<float> (sincSize) ? sincTable.values[sincSize] : 0.0f;
    const auto n = static_cast<int> (position);
    const float t = position - static_cast<float> (n);
    const float a = sincTable.values[static_cast<size_t> (n)];
    const float b = sincTable.values[static_cast<size_t> (n + 1)];
    return a + (b - a) * t;
}

float NoiseResampler::pitchFactor (float pitch) noexcept
{
    // Without the NaN test, fmax would turn NaN into 0 and so into a factor of a quarter. The
    // centre 0.5 gives 2^0 = 1, and 0.75 gives 2.
    const float p = std::isnan (pitch) ? 0.5f : std::fmin (1.0f, std::fmax (0.0f, pitch));
    return std::exp2 (4.0f * p - 2.0f);
}

double NoiseResampler::wrap (double position, std::int32_t length) noexcept
{
    if (length <= 0 || !std::isfinite (position))
        return 0.0;
    const double size = static_cast<double> (length);
    if (position >= 0.0 && position < size)
        return position;
    // fmod keeps the sign of the position: with length 10, 23.5 becomes 3.5, while -2.5 stays and
    // is lifted to 7.5 below.
    double wrapped = std::fmod (position, size);
    if (wrapped < 0.0)
        wrapped += size;
    // A tiny negative remainder may round up to the length itself.
    return wrapped < size ? wrapped : 0.0;
}

float NoiseResampler::interpolateSinc (const std::int16_t* samples, std::int32_t length, std::int32_t i,
                                       float frac, float g) noexcept
{
    float sum = 0.0f;
    for (int k = -sincTaps; k <= sincTaps; ++k)
    {
        const float offset = static_cast<float> (k) - frac;
        // The window is evaluated one tap later than the kernel.
        const float window = std::fmax (0.0f, sinc ((offset + 1.0f) * (pi / 16.5f)));
        // Inside the sinc, g stretches the kernel and so lowers its cutoff; as a factor it keeps
        // the sum of the weights near 1 while the stretched kernel still fits the window.
        const float weight = g * sinc (offset * g * pi) * window;
        sum += weight * (static_cast<float> (samples[wrapIndex (static_cast<std::int64_t> (i) + k, length)]) *
                         sampleScale);
    }
    return sum;
}

float NoiseResampler::interpolateCubic (const std::int16_t* samples, std::int32_t length, std::int32_t i,
                                        float frac) noexcept
{
    const auto at = [&] (std::int64_t index)
    { return static_cast<float> (samples[wrapIndex (index, length)]) * sampleScale; };
    const float ym1 = at (static_cast<std::int64_t> (i) - 1);
    const float y0 = at (i);
    const float y1 = at (static_cast<std::int64_t> (i) + 1);
    const float y2 = at (static_cast<std::int64_t> (i) + 2);
    // The curve meets y0 at frac = 0 and y1 at frac = 1, so neighbouring segments join.
    const float a1 = 0.5f * (y1 - ym1);
    const float a2 = ym1 - 2.5f * y0 + 2.0f * y1 - 0.5f * y2;
    const float a3 = 1.5f * (y0 - y1) + 0.5f * (y2 - ym1);
    return ((a3 * frac + a2) * frac + a1) * frac + y0;
}

void NoiseResampler::process (const NoiseLoop& loop, double step, float& left, float& right) noexcept
{
    m_position = wrap (m_position, loop.length);
    const auto i = static_cast<std::int32_t> (m_position);
    const auto frac = static_cast<float> (m_position - static_cast<double> (i));
    if (step > 1.0)
    {
        // A step of 2 gives g = 0.45. Past a step of 28.8, g falls below 1/32 and is set to 1, so
        // the kernel is no longer stretched.
        float g = static_cast<float> (0.9 / std::fmax (std::abs (step), 1.0));
        if (g < 1.0f / 32.0f)
            g = 1.0f;
        left = interpolateSinc (loop.left, loop.length, i, frac, g) * loop.gain;
        right = loop.right == loop.left ? left
                                        : interpolateSinc (loop.right, loop.length, i, frac, g) * loop.gain;
    }
    else
    {
        left = interpolateCubic (loop.left, loop.length, i, frac) * loop.gain;
        right =
            loop.right == loop.left ? left : interpolateCubic (loop.right, loop.length, i, frac) * loop.gain;
    }
    // The sum may lie outside the loop or not be finite; the `wrap` at the start of the next call
    // handles both before an index is formed.
    m_position += step;
}

std::int32_t NoiseResampler::startIndex (std::int64_t start, std::int32_t length) noexcept
{
    return wrapIndex (start, length);
}

void NoiseResampler::copy (const NoiseLoop& loop, std::int64_t start, int n, float* left,
                           float* right) noexcept
{
    // With length 10, start 8 and n = 5 the lambda runs twice: frames 8 and 9 at done = 0, then
    // frames 0 to 2 at done = 2.
    forEachRun (loop, start, n,
                [left, right, gain = loop.gain] (const std::int16_t* fromLeft, const std::int16_t* fromRight,
                                                 int done, int count)
                {
                    for (const auto& [from, to] : {std::pair{fromLeft, left}, std::pair{fromRight, right}})
                    {
                        float* out = to + done;
                        for (int k = 0; k < count; ++k)
                            out[k] = sampleValue (from[k], gain);
                    }
                });
}
} // namespace wr
