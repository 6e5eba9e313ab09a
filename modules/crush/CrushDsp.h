#pragma once

#include <cstdint>

namespace wr
{
/** The building blocks of the Crush band client: its noise source, the averaged staircase quantiser of the
    bit reduction and the jittered sample-rate reducer. Plain value types, audio thread only. */
namespace CrushDsp
{
    constexpr std::uint32_t seed = 923763u;

    /** The linear congruential generator of the dither and jitter noise. */
    struct Random
    {
        std::uint32_t state = seed;

        /** The next number, in [-1, 1). */
        float next() noexcept
        {
            state = state * 214013u + 2531011u;
            return static_cast<float> (static_cast<std::int32_t> (state)) * 4.656612873077393e-10f; // 2^-31
        }

        /** A triangular number in [-1, 1). */
        float triangular() noexcept
        {
            const float r1 = next();
            const float r2 = next();
            return (r1 + r2) * 0.5f;
        }
    };

    /** v with its fractional part removed towards minus infinity, computed as v minus the fractional part
       (which is taken towards zero and raised by 1 when negative). Defined for every float: values too large
       to have a fractional part are returned as they are, and a NaN or an infinity gives NaN. */
    float floorOf (float v) noexcept;

    /** The fractional part of v as `floorOf` takes it. */
    float fractionOf (float v) noexcept;

    /** x limited to [0, 1]; a NaN gives 0. */
    inline float clampUnit (float x) noexcept
    {
        return x > 1.0f ? 1.0f : (x > 0.0f ? x : 0.0f);
    }

    /** A finite value, or 0 for a NaN or an infinity. */
    inline float finiteOrZero (float x) noexcept
    {
        return x - x == 0.0f ? x : 0.0f;
    }

    /** What the bit reduction derives from the bits value b (already limited to [0, 1]). */
    struct BitMapping
    {
        explicit BitMapping (float b) noexcept;

        float c;    ///< the curved amount: 0 at b = 0, exactly 1 at b = 1
        float n;    ///< quantisation steps per unit, 1 to 32768
        float step; ///< 1 / n
    };

    /** One channel's bit reduction: the signal and the offset pass the same averaged staircase, whose levels
        are averaged over the sample interval where the signal crosses them, and the offset's own level is
        taken away again so that silence stays silent. */
    class StaircaseQuantiser
    {
    public:
        /** `offset` is the rounding offset with the dither noise already added; `x` the input sample. */
        float process (float x, const BitMapping& bits, float offset) noexcept;

        void reset() noexcept { *this = StaircaseQuantiser(); }

        Random random;

    private:
        struct Path
        {
            float value = 0.0f, floor = 0.0f, step = 0.0f;

            /** The averaged staircase at `v`; stores `v` as the path's previous value. */
            float level (float v, float step) noexcept;
            void track (float v, float step) noexcept;
        };

        Path m_offset;
        Path m_signal;
    };

    /** One channel's sample-rate reduction with optional eight-stage pre-filter and jittered hold times. */
    class SampleRateReducer
    {
    public:
        struct Settings
        {
            float ratio = 1.0f;     ///< reduced rate / sample rate
            float jitter = 0.0f;    ///< the jitter amount squared
            float stageGain = 0.0f; ///< the pre-filter's G, or 0 with the pre-filter off
            bool preFilter = false;
            bool active = false;
        };

        float process (float x, const Settings& settings) noexcept;

        void reset() noexcept { *this = SampleRateReducer(); }

        /** Back to silence, keeping the generator in step with the other channel's. */
        void clearSignal() noexcept
        {
            const auto keep = random;
            reset();
            random = keep;
        }

        /** False once a non-finite value got into the state. */
        bool isFinite() const noexcept;

        Random random;

    private:
        struct Stage
        {
            float input = 0.0f, output = 0.0f, state = 0.0f;
        };

        static constexpr int numStages = 8;

        float m_previous = 0.0f;
        float m_held = 0.0f;
        float m_phase = 0.0f;
        Stage m_stages[numStages];
    };

    /** The rate ratio for the decimate value d (already limited to [0, 1]): exactly 1 at d = 1. */
    float rateRatio (float d, float sampleRate) noexcept;

    /** The pre-filter's G for the rate ratio r: a rational approximation of tan (pi min (r, 0.4999)). */
    float preFilterGain (float ratio) noexcept;

    /** The integrator gain of a one-pole stage at `frequency`: g = tan (pi min (0.4999, f / fs)), a negative
        ratio taken as 0, G = g / (1 + g). */
    float onePoleGain (float frequency, float sampleRate) noexcept;

    /** A trapezoidal one-pole low-pass: input, low-pass output and integrator state. */
    struct OnePole
    {
        float input = 0.0f, output = 0.0f, state = 0.0f;

        float lowPass (float x, float gain) noexcept
        {
            input = x;
            const float v = (x - state) * gain;
            output = state + v;
            state = output + v;
            return output;
        }
    };
} // namespace CrushDsp
} // namespace wr
