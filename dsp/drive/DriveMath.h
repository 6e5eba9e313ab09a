#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace wr
{
/** Polynomial estimates of log2, 2^y and sin that the four-times Drive kernel uses in place of the library
    (they vectorise and cost no call). Pure; any thread. */
namespace DriveMath
{
    inline float bitsToFloat (std::uint32_t bits) noexcept
    {
        float f;
        std::memcpy (&f, &bits, sizeof (f));
        return f;
    }

    inline std::uint32_t floatToBits (float f) noexcept
    {
        std::uint32_t bits;
        std::memcpy (&bits, &f, sizeof (bits));
        return bits;
    }

    /** log2 t for positive t, from the exponent field and a quartic on the mantissa. */
    inline float fastLog2 (float t) noexcept
    {
        const auto bits = floatToBits (t);
        const auto e = static_cast<float> (static_cast<int> ((bits >> 23) & 255u) - 127);
        const float m = bitsToFloat ((bits & 0x7FFFFFu) | 0x3F800000u);
        float p = 0.05965155f * m;
        p = p - 0.46572563f;
        p = p * m;
        p = p + 1.4811665f;
        p = p * m;
        p = p - 2.5207496f;
        p = p * m;
        p = p + 2.8882704f;
        return (m - 1.0f) * p + e;
    }

    /** 2^y by a cubic on the fraction, for y clamped into the float exponent range. */
    inline float fastExp2 (float y) noexcept
    {
        y = std::fmin (std::fmax (y, -126.99999f), 129.0f);
        const float n = std::nearbyint (y - 0.5f);
        const float f = y - n;
        float p = 0.07802452f * f;
        p = p + 0.22606716f;
        p = p * f;
        p = p + 0.69583356f;
        p = p * f;
        p = p + 0.9999252f;
        // 2^n for n up to 129 leaves the float range; ldexp saturates to infinity instead of wrapping the
        // sign.
        return std::ldexp (p, static_cast<int> (n));
    }

    /** sin w, the single-precision Cephes polynomial. Arguments beyond the range where its reduction is
        exact are first brought into one period, and a non-finite argument gives 0, so that no float-to-int
        conversion ever leaves the int32 range. */
    inline float polynomialSine (float w) noexcept
    {
        float a = std::fabs (w);
        if (!(a < 8192.0f))
            a = a < INFINITY ? std::fmod (a, 6.2831855f) : 0.0f;
        auto j = static_cast<std::int32_t> (a * 1.2732395f);
        j = (j + 1) & ~1;
        const auto y = static_cast<float> (j);
        const float r = ((a - y * 0.78515625f) - y * 0.00024187565f) - y * 3.774895e-08f;
        const float q = r * r;
        float p;
        if ((j & 2) != 0)
            p = (((2.4433157e-05f * q - 0.0013887316f) * q + 0.041666646f) * q) * q - 0.5f * q + 1.0f;
        else
            p = (((0.008332161f - 0.00019515296f * q) * q - 0.16666655f) * q) * r + r;
        if ((j & 4) != 0)
            p = -p;
        return std::signbit (w) ? -p : p;
    }

    /** The four-times kernel's maths: polynomial power, exponential and sine. */
    struct Fast
    {
        static float pow (float base, float exponent) noexcept
        {
            return fastExp2 (exponent * fastLog2 (base));
        }
        static float exp2 (float y) noexcept { return fastExp2 (y); }
        static float sin (float w) noexcept { return polynomialSine (w); }
    };

    /** The two-times and native kernels' maths: the standard library's single-precision functions. */
    struct Library
    {
        static float pow (float base, float exponent) noexcept { return std::pow (base, exponent); }
        static float exp2 (float y) noexcept { return std::exp2 (y); }
        static float sin (float w) noexcept { return std::sin (w); }
    };
} // namespace DriveMath
} // namespace wr
