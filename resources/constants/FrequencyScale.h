#pragma once

#include <cmath>

namespace wr
{
/** The normalised frequency scale of cutoffs, split points and detection edges: a value x in 0 ... 1 stands
    for lowestHz * 2^(10x) Hz, ten octaves up from MIDI note 16 (at A = 440 Hz); 0.1 is one octave.

    The mapping is computed in several ways whose results differ in the last bits (double or float, exp2, exp
    or pow). Each way keeps a function of its own, so that every user keeps the exact results that its stored
    documents, renders and displays were made with; choose the one a user already computes. */
namespace FrequencyScale
{
    inline constexpr double lowestHz = 20.60172230705437;
    /** lowestHz rounded to float, for float arithmetic. */
    inline constexpr float lowestHzFloat = static_cast<float> (lowestHz);
    /** 10 ln 2: e^(x * tenLn2) equals 2^(10x). */
    inline constexpr double tenLn2 = 6.931471805599453;
    inline constexpr float tenLn2Float = static_cast<float> (tenLn2);

    static_assert (lowestHzFloat == 20.60172230705437f && tenLn2Float == 6.931471805599453f,
                   "the float constants must be the literals rounded once");

    /** lowestHz * 2^(10x) in double. */
    inline double toHz (double x) noexcept
    {
        return lowestHz * std::exp2 (10.0 * x);
    }

    /** lowestHz * e^(tenLn2 x) in double. */
    inline double toHzByExp (double x) noexcept
    {
        return lowestHz * std::exp (tenLn2 * x);
    }

    /** lowestHzFloat * e^(tenLn2Float x) in float throughout. */
    inline float toHzByExpFloat (float x) noexcept
    {
        return lowestHzFloat * std::exp (tenLn2Float * x);
    }

    /** lowestHz * pow(2, 10x) in double. */
    inline double toHzByPow (double x) noexcept
    {
        return lowestHz * std::pow (2.0, 10.0 * x);
    }

    /** The power 2^(10x) in float, scaled by lowestHz in double and rounded back to float. */
    inline float toHzFromFloatPower (float x) noexcept
    {
        const float power = std::exp2 (10.0f * x);
        return static_cast<float> (static_cast<double> (power) * lowestHz);
    }
} // namespace FrequencyScale
} // namespace wr
