#pragma once

#include <algorithm>
#include <cmath>

namespace wr::DisplayValues
{
/** What the displays draw of a value from the audio side or a file: a value that is not finite draws as 0. */
inline float finiteOrZero (float value) noexcept
{
    return std::isfinite (value) ? value : 0.0f;
}

/** A coordinate kept within a few pixels of the span 0 ... `extent`, so that a wild value draws as a line at
   the edge instead of a path far outside the view. */
inline float keepNear (float coordinate, float extent) noexcept
{
    constexpr float margin = 4.0f;
    if (std::isnan (coordinate))
        return 0.0f;
    return std::clamp (coordinate, -margin, std::max (0.0f, extent) + margin);
}

/** A fast 2^p: the bit pattern of the result is built from p (close to 2^p within about 1e-4 relative). */
float approxPow2 (float p) noexcept;
/** A fast base-2 logarithm of a positive value. */
float approxLog2 (float value) noexcept;

/** A level on the displays' logarithmic scale: 60 dB at 6 dB per octave, 1.0 at 1 and 0 at 2^-10. */
float dynamicsLevel (float level) noexcept;
} // namespace wr::DisplayValues
