#pragma once

#include "state/plugin/wave/WavePoint.h"

#include <memory>

namespace wr::test
{
/** A point of the display tests' waves (hard by default, so that the wave passes through it). */
inline WavePointPtr makePoint (int x, float y, int factor = 3)
{
    return std::make_shared<const WavePoint> (WavePoint{x, y, factor});
}

/** A wave that stays at `y`. */
inline WavePointList flatWave (float y)
{
    return {makePoint (0, y), makePoint (4096, y)};
}
} // namespace wr::test
