#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace wr
{
/** One point of a drawn wave.

    `x` is the position within one period of 8192 units, `y` the level (-1 bottom to 1 top) and `factor` the
    corner hardness: the point is repeated `factor` times in the spline's control sequence, so 3 gives a
    corner the curve passes through exactly, and 0 or less a point that is kept but not drawn.
*/
struct WavePoint
{
    std::int32_t x = 0;
    float y = 0.0f;
    std::int32_t factor = 1;

    /** Exact equality of all three fields (used to tell an unchanged edit). */
    bool operator== (const WavePoint& other) const noexcept
    {
        return x == other.x && y == other.y && factor == other.factor;
    }
    bool operator!= (const WavePoint& other) const noexcept { return !operator== (other); }
};

/** Point objects are immutable and shared between wave data objects; a point is named by its address. */
using WavePointPtr = std::shared_ptr<const WavePoint>;
using WavePointRef = const WavePoint*;
using WavePointList = std::vector<WavePointPtr>;

namespace WaveConstants
{
    /** x units in one period; also the length of the rendered tables. */
    constexpr int periodLength = 8192;

    /** Points a wave may hold: the editor refuses more, and every reader keeps at most this many, so that
        the breakpoint table (three entries per point plus six) can never overflow. */
    constexpr int maxPoints = 500;
} // namespace WaveConstants
} // namespace wr
