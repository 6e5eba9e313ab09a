#pragma once

#include "state/plugin/wave/CubicSegment.h"
#include "state/plugin/wave/WavePoint.h"

#include <cstddef>
#include <vector>

namespace wr
{
/** The facts about a rendered wave that the oscillators need beside its tables.

    Every function works on caller-owned storage and never grows a list beyond its reserved capacity when
    asked to stay within it, so the renderer can call them on the audio thread.
*/
namespace WaveShapeAnalysis
{
    /** One Catmull-Rom segment per sample step, indices taken around the period. */
    void fillCubicSegments (const float* samples, Math::CubicSegment* segments, int length) noexcept;

    /** Positions where the wave jumps: consecutive corner points (factor 3) at most one unit apart, and 0
        when the wave has corners at both ends of the period. At most the first 500 corners are looked at. */
    void findJumpPositions (const WavePointList& points, std::vector<int>& positions);

    /** Rebuilds the three segments around each jump so that no interpolation reaches across it. */
    void applyJumpsToSegments (const std::vector<int>& positions, const float* samples,
                               Math::CubicSegment* segments, int length) noexcept;

    /** Where the wave leaves its bottom (-1): for each run of points at the bottom, the x of its last corner
        point. The list is strictly increasing. Appends no more than `maxCount` positions. */
    void findZeroBreakpoints (const WavePointList& points, std::vector<int>& positions,
                              std::size_t maxCount = static_cast<std::size_t> (-1));

    /** The value at the wave's seam: a corner at the end of the period, else a corner at its start, else
        `fallback` (the last sample of a rendered wave, the constant of a flat one); 0 for no points. */
    float findEndValue (const WavePointList& points, float fallback) noexcept;
} // namespace WaveShapeAnalysis

/** The zero breakpoints of a wave (the wave editor's marker line uses the same rule as the renderer). */
inline void findZeroBreakpoints (const WavePointList& points, std::vector<int>& positions)
{
    WaveShapeAnalysis::findZeroBreakpoints (points, positions);
}
} // namespace wr
