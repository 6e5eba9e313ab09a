/*
 * Does the per-sample arithmetic of bit reduction and sample-rate reduction, together with the
 * curves that turn control values into their settings. The quantiser and the rate reducer both
 * remember the previous sample, so each channel needs its own object, called once per sample in
 * order. Both keep that memory current while they pass the signal through, so that switching them
 * on starts from the present signal.
 */
#include "modules/crush/CrushDsp.h"

#include <cmath>

namespace wr
{
namespace CrushDsp
{
    namespace
    {
        constexpr float pi = 3.14159265358979323846f;

        /** v without its fractional part, towards zero. Floats of magnitude 2^23 and above have no fractional
           part and are returned as they are, as are NaN and the infinities: no value reaches an integer
           conversion it does not fit. */
        float truncated (float v) noexcept
        {
            // The negated comparison also catches NaN, for which every ordinary comparison is
            // false.
            if (!(std::abs (v) < 8388608.0f))
                return v;
            return static_cast<float> (static_cast<std::int32_t> (v));
        }
    } // namespace

    float fractionOf (float v) noexcept
    {
        // For -1.25 the truncated value is -1 and f is -0.25, raised to 0.75; floorOf then gives
        // -2.
        float f = v - truncated (v);
        if (f < 0.0f)
            f += 1.0f;
        return f;
    }

    float floorOf (float v) noexcept
    {
        return v - fractionOf (v);
    }

    BitMapping::BitMapping (float b) noexcept
    {
        // Five squarings give b to the 32nd power. The two weights below add up to exactly 1, so b
        // = 1 gives c = 1 exactly, which StaircaseQuantiser::process tests for. At b = 0.5 the
        // power is negligible and n comes to about 8.
        float b32 = b * b;
        b32 *= b32;
        b32 *= b32;
        b32 *= b32;
        b32 *= b32;
        c = b32 * 0.99957275390625f + b * 0.00042724609375f;
        n = 32767.0f * c + 1.0f;
        step = 1.0f / n;
    }

    void StaircaseQuantiser::Path::track (float v, float newStep) noexcept
    {
        value = v;
        floor = floorOf (v);
        step = newStep;
    }

    float StaircaseQuantiser::Path::level (float v, float newStep) noexcept
    {
        const float f = floorOf (v);
        float q;
        if (f == floor)
            q = f * newStep;
        else
        {
            // t1 is the share of the interval from the old value to v at which the old step is
            // left, t2 the share at which the new one is entered. Going from 0.5 to 2.5 with step
            // 1 gives 0.25 and 0.75, and q = 0 + 1 * 0.5 + 2 * 0.25 = 1. Different floors mean
            // different values, so the divisor is not 0.
            float t1, t2;
            if (f > floor)
            {
                t1 = (floor + 1.0f - value) / (v - value);
                t2 = (f - value) / (v - value);
            }
            else
            {
                t1 = (floor - value) / (v - value);
                t2 = (f + 1.0f - value) / (v - value);
            }
            const float previousLevel = floor * step;
            const float currentLevel = f * newStep;
            q = previousLevel * t1 + (previousLevel + currentLevel) / 2.0f * (t2 - t1) +
                currentLevel * (1.0f - t2);
        }
        value = v;
        floor = f;
        step = newStep;
        return q;
    }

    float StaircaseQuantiser::process (float x, const BitMapping& bits, float offset) noexcept
    {
        const float u = bits.n * x + offset;
        if (bits.c == 1.0f)
        {
            // At full resolution x passes unchanged, but both paths still record their position;
            // otherwise the next reduced sample would be averaged from an outdated one.
            m_offset.track (offset, bits.step);
            m_signal.track (u, bits.step);
            return x;
        }
        const float signalLevel = m_signal.level (u, bits.step);
        return signalLevel - m_offset.level (offset, bits.step);
    }

    float SampleRateReducer::process (float x, const Settings& s) noexcept
    {
        if (!s.active)
        {
            // Filling every stage with x leaves the filter settled at the current level when
            // reduction starts. The phase keeps running, but no random numbers are drawn.
            for (auto& stage : m_stages)
                stage.input = stage.output = stage.state = x;
            m_held = x;
            m_phase = fractionOf (m_phase + s.ratio);
            m_previous = x;
            return x;
        }

        float filtered = x;
        if (s.preFilter)
        {
            const float g = s.stageGain > 0.0f ? s.stageGain : 0.0f;
            const float gain = g / (1.0f + g);
            for (auto& stage : m_stages)
            {
                stage.input = filtered;
                const float v = (filtered - stage.state) * gain;
                stage.output = stage.state + v;
                stage.state = stage.output + v;
                filtered = stage.output;
            }
        }

        const float nz = random.triangular();
        const float step =
            clampUnit (s.ratio * (1.0f + 10.0f * (nz * s.jitter - 0.27182817f * (s.jitter * s.jitter))));

        float y;
        if (m_phase + step < 1.0f)
            y = m_held;
        else
        {
            // t is the part of this sample interval before the hold changes. With phase 0.9 and
            // step 0.4 it is 0.25: the new value is read a quarter of the way from the previous
            // input to this one, and the output is a quarter old and three quarters new. A phase
            // below 1 sends a step of 0 to the other branch, away from this division.
            const float t = clampUnit ((1.0f - m_phase) / step);
            const float oldHeld = m_held;
            const float newHeld = m_previous + (filtered - m_previous) * t;
            y = t * oldHeld + (1.0f - t) * newHeld;
            m_held = newHeld;
        }

        const float m = step < 1.0f ? step : 1.0f;
        // Fades the reduction out as the step nears 1: no filtered input is mixed in up to 0.99,
        // half at 0.995, all of it at 1.
        const float wf = clampUnit (1.0f - 100.0f * (1.0f - m));
        const float blend = wf * wf * (3.0f - 2.0f * wf);
        const float out = y + (filtered - y) * blend;

        m_phase = fractionOf (m_phase + step);
        m_previous = filtered;
        return out;
    }

    bool SampleRateReducer::isFinite() const noexcept
    {
        float sum = m_previous + m_held + m_phase;
        for (const auto& stage : m_stages)
            sum += stage.state;
        // A single NaN or infinity spoils the whole sum, and only a finite sum minus itself is 0.
        // This needs a build that does not assume finite maths.
        return sum - sum == 0.0f;
    }

    float rateRatio (float d, float sampleRate) noexcept
    {
        // The curve itself ends near 44100 Hz, which at a sample rate of 48000 would be a ratio of
        // about 0.92, so full rate is a case of its own. At d = 0 it gives about 8.8 Hz.
        if (d == 1.0f)
            return 1.0f;
        const float hertz = std::exp (5.240677f * d + 5.4586487f) - 225.96f;
        return (hertz > 1.0e-12f ? hertz : 1.0e-12f) / sampleRate;
    }

    float preFilterGain (float ratio) noexcept
    {
        // The cap stays below 0.5, where the tangent has its pole. The result is the plain
        // tangent; SampleRateReducer::process does the division by 1 + g itself, unlike
        // onePoleGain, which returns the finished gain.
        const float w = ratio > 0.4999f ? 0.4999f : (ratio > 0.0f ? ratio : 0.0f);
        const float x = w * pi;
        const float x2 = x * x;
        const float x4 = x2 * x2;
        const float x6 = x4 * x2;
        return x * (x6 - 378.0f * x4 + 17325.0f * x2 - 135135.0f) /
               (28.0f * x6 - 3150.0f * x4 + 62370.0f * x2 - 135135.0f);
    }

    float onePoleGain (float frequency, float sampleRate) noexcept
    {
        float ratio = frequency / sampleRate;
        if (ratio > 0.4999f)
            ratio = 0.4999f;
        // Written as a negation so that NaN also becomes 0. A quarter of the sample rate gives g =
        // 1 and a gain of 0.5.
        if (!(ratio > 0.0f))
            ratio = 0.0f;
        float g = std::tan (pi * ratio);
        if (!(g > 0.0f))
            g = 0.0f;
        return g / (1.0f + g);
    }
} // namespace CrushDsp
} // namespace wr
