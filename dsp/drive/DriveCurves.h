#pragma once

#include "dsp/drive/DriveMath.h"

#include <algorithm>
#include <cmath>

namespace wr
{
/** The per-sample mathematics of the Drive module, one function per law, shared by the kernels of every
    rate and by the transfer-curve display. Pure and single precision unless a memory says otherwise. */
namespace DriveCurves
{
    // ---- gain laws ------------------------------------------------------------------------------------

    /** The input gain of a normalised port value: 0.25 (p 0) ... 1 (p 0.5) ... 64 (p 1). */
    inline float inputGain (float p) noexcept
    {
        const float h = (p - 0.5f) * 2.0f;
        return std::exp2 ((std::max (h, 0.0f) * 36.0f + std::min (h, 0.0f) * 12.0f) * 0.16666667f);
    }

    /** The output gain of a normalised port value: 1/64 (p 0) ... 1 (p 0.5) ... 4 (p 1). */
    inline float outputGain (float p) noexcept
    {
        const float h = (p - 0.5f) * 2.0f;
        return std::exp2 ((std::max (h, 0.0f) * 12.0f + std::min (h, 0.0f) * 36.0f) * 0.16666667f);
    }

    /** The trapezoidal one-pole's coefficient G for a cutoff at a sample rate; the cutoff is held below
        0.4999 of the rate, and a negative ratio gives 0 (the filter holds). */
    inline float onePoleCoefficient (float ratio) noexcept
    {
        float g = ratio < 0.0f ? 0.0f : std::tan (std::min (ratio, 0.4999f) * 3.1415927f);
        g = std::max (g, 0.0f);
        return g / (1.0f + g);
    }

    /** One step of the trapezoidal one-pole: returns the low-pass output and advances the state. */
    inline float onePoleLowPass (float x, float coefficient, float& state) noexcept
    {
        const float v = (x - state) * coefficient;
        const float y = state + v;
        state = y + v;
        return y;
    }

    // ---- level compensation -----------------------------------------------------------------------------

    /** The accent scale k of an accent value with a style's spread. */
    inline float accentScale (float accent, float spread) noexcept
    {
        const float m = (2.0f - (accent + accent)) + (-0.5f);
        const float lo = std::min (0.5f, 1.0f - accent);
        const float hi = std::max (0.5f, m);
        return 0.23f / ((lo + hi) * spread);
    }

    /** The output gain that offsets a drive gain: 1 at gain 1, about 1/gain for small drive. */
    inline float levelCompensation (float gain, float k) noexcept
    {
        const float b = gain * k - k;
        const float l = std::log (b + 1.0f);
        const float t = std::atan (b);
        return 1.0f / (((t - l) * 0.8f + l) / k + 1.0f);
    }

    /** The logarithm-only form of the compensation (Saw Fold, Extreme Fold). */
    inline float logLevelCompensation (float gain, float k) noexcept
    {
        const float b = gain * k - k;
        return 1.0f / (std::log (b + 1.0f) / k + 1.0f);
    }

    // ---- shared pieces ----------------------------------------------------------------------------------

    /** (1 + d)^8 by three squarings. */
    inline float eighthPowerGain (float d) noexcept
    {
        float g = d + 1.0f;
        g = g * g;
        g = g * g;
        return g * g;
    }

    /** (1 + d)^4 by two squarings. */
    inline float fourthPowerGain (float d) noexcept
    {
        float g = d + 1.0f;
        g = g * g;
        return g * g;
    }

    /** The rational tanh-like saturator: argument limited to [-3, 3], result to [-1, 1]. */
    inline float rationalSaturator (float t) noexcept
    {
        t = std::min (std::max (t, -3.0f), 3.0f);
        const float r = t * (t * t + 27.0f) / ((t * t) * 9.0f + 27.0f);
        return std::min (std::max (r, -1.0f), 1.0f);
    }

    /** The grip law for one value: small magnitudes are pulled down along (|x|/k)^(3k+1) k (1 + k), then the
        make-up gain 1 + k/4 lifts everything. `g` is the grip, `d` the drive (clamped here). */
    template <class Math> float grip (float x, float g, float d) noexcept
    {
        d = std::min (std::max (d, 0.0f), 1.0f);
        const float q = 0.5f * g;
        const float k = std::min (1.0f, q * d + q);
        const float m = 0.25f * k + 1.0f;
        float v = std::fabs (x);
        if (k > 1e-12f)
        {
            const float t = (Math::pow (v / k, 3.0f * k + 1.0f) * k) * (1.0f + k);
            v = std::min (t, v);
        }
        return std::copysign (v, x) * m;
    }

    // ---- style curves -----------------------------------------------------------------------------------

    /** Soft Clip: asymmetric saturation, towards 1.5 above and -1 below, times the compensation. */
    inline float softClipCurve (float x, float gain, float compensation) noexcept
    {
        const float y = x * gain;
        // Below about -5e7 the fifth power overflows and the quotient turns into NaN; the curve is flat at -1
        // long before, so the negative side is limited first.
        const float n = std::max (std::min (y, 0.0f), -1.0e6f);
        const float p = std::max (y, 0.0f);
        const float n2 = n * n, n3 = n2 * n, n4 = n2 * n2, n5 = n4 * n;
        float q = (-n2 + n) + n3;
        q = -n4 + q;
        q = q + n5;
        const float s = p * 0.6666667f + q;
        const float t = s / (std::fabs (s) + 1.0f);
        return (std::max (t, 0.0f) * 1.5f + std::min (t, 0.0f)) * compensation;
    }

    /** Smooth Clip: straight below the threshold, a hyperbola towards 1 above it. */
    inline float smoothClipCurve (float x, float gain, float threshold, float compensation) noexcept
    {
        const float y = x * gain;
        const float a = std::fabs (y);
        if (a < threshold)
            return y * compensation;
        const float r = 1.0f - threshold;
        const float w = 1.0f - (r * r) / ((a + 2.0f * r) - 1.0f);
        return std::copysign (std::fabs (w), y) * compensation;
    }

    /** The antiderivative of the clip to [-1, 1]. */
    inline double clipAntiderivative (double v) noexcept
    {
        return std::max (1.0, std::fabs (v)) + 0.5 * std::min (1.0, v * v) - 1.0;
    }

    /** Hard Clip of one sample with antiderivative anti-aliasing; `memory` holds the previous scaled input
        in 64 bits and is updated. */
    inline float hardClipSample (double& memory, float x, float gain) noexcept
    {
        const float u = x * gain;
        const double big = u;
        const double direct = u > 1.0f ? 1.0 : (u < -1.0f ? -1.0 : big);
        const double delta = big - memory;
        const double quotient = delta != 0.0 || delta != delta
                                    ? (clipAntiderivative (big) - clipAntiderivative (memory)) / delta
                                    : direct;
        memory = big;
        const auto a = static_cast<float> (quotient);
        const auto d = static_cast<float> (direct);
        const float w = 1.0f / (std::fabs (static_cast<float> (delta)) * 10000.0f + 1.0f);
        return a + (d - a) * w;
    }

    /** Hard Square of one sample: a near-square (the anti-aliased clip at gain 10000) mixed in by
        `squareAmount`, then the rational saturator. */
    inline float hardSquareSample (double& memory, float x, float squareAmount) noexcept
    {
        const float q = hardClipSample (memory, x, 10000.0f);
        return rationalSaturator (x + q * squareAmount);
    }

    /** Soft Square: the signed power |x|^e. */
    template <class Math> float softSquareSample (float x, float exponent) noexcept
    {
        return std::copysign (std::fabs (Math::pow (std::fabs (x), exponent)), x);
    }

    /** The smoothed, saturated absolute value of Soft Rectify. */
    inline float softRectifyH (float u) noexcept
    {
        const float v = u * rationalSaturator (3.0f * u);
        const float v2 = v * v;
        return rationalSaturator (v + 0.3324f * v2 * v + 0.217f * v2 * v2 * v);
    }

    inline float driveCurveSoftRectify (float x, float driveGain, float offset) noexcept
    {
        const float u = ((x * 0.5f) * driveGain + offset) + 0.5f;
        const float v = offset + 0.5f;
        return 2.0f * (softRectifyH (u) - softRectifyH (v));
    }

    inline float hardRectifyCurve (float x, float driveGain, float offset) noexcept
    {
        const float a = std::min (std::fabs (((x * 0.5f) * driveGain + offset) + 0.5f), 1.0f);
        const float b = std::min (std::fabs (offset + 0.5f), 1.0f);
        return (a - b) * 2.0f;
    }

    /** Skew Fold's saturating four-stage folder. */
    inline float skewFolder (float w) noexcept
    {
        const float u = w * 1.0098f;
        const float u2 = u * u, u3 = u * u2, u5 = u2 * u3;
        float v = u5 * 0.217f + (u3 * 0.3324f + u);
        v = std::min (std::max (v, -3.0f), 3.0f);
        float t = v * (v * v + 27.0f) / (9.0f * v * v + 27.0f);
        t = std::min (std::max (t, -1.0f), 1.0f);
        float y = 2.0f * (t * 0.9902952f);
        for (int stage = 0; stage < 4; ++stage)
        {
            if (stage > 0)
                y = y + y;
            y = y - 2.0f * (1.5f * y - std::fabs (y) * (0.5f * y));
        }
        return y;
    }

    inline float driveCurveSkewFold (float x, float gain, float skew) noexcept
    {
        const float o = (gain + 0.035f) * skew;
        return skewFolder (x * gain + o) - skewFolder (o);
    }

    /** Sine Fold's segment: straight inside +-1, a sine around +-1 outside. */
    template <class Math> float sineFoldSegment (float z) noexcept
    {
        if (std::fabs (z) <= 1.0f)
            return z;
        const float sigma = std::signbit (z) ? -1.0f : 1.0f;
        return sigma + Math::sin (z - sigma);
    }

    template <class Math> float driveCurveSineFold (float x, float gain, float bias) noexcept
    {
        const float z = (x * 2.0f) * gain + bias;
        return (sineFoldSegment<Math> (z) - sineFoldSegment<Math> (bias)) * 0.5f;
    }

    /** The odd triangle of period 1; floorf keeps every argument defined. */
    inline float triangle (float p) noexcept
    {
        const float f = p - std::floor (p);
        const float s = std::signbit (p) ? -1.0f : 1.0f;
        return s - std::fabs (2.0f * f - 1.0f) * s;
    }

    inline float triangleFoldCurve (float x, float gain, float offset, float compensation) noexcept
    {
        const float p = (x * gain + offset) * 0.5f;
        return (triangle (p) - triangle (offset * 0.5f)) * compensation;
    }

    inline float sawFoldCurve (float x, float gain, float offset, float compensation) noexcept
    {
        const float v = x * gain + offset;
        return ((v - std::trunc (v)) - offset) * compensation;
    }

    inline float driveCurveExtremeFold (float x, float gain, float preSaturation) noexcept
    {
        float y = preSaturation * rationalSaturator (10.0f * x) + x;
        for (int pass = 0; pass < 3; ++pass)
        {
            float g = (y * gain) * 0.32573292f;
            g = g * 0.21f * g * g + g;
            const float f = rationalSaturator (g) * 3.07f;
            y = f - f * 0.15f * f * f;
        }
        return y;
    }
} // namespace DriveCurves
} // namespace wr
