#pragma once

#include "state/plugin/wave/WavePoint.h"

#include <cstdint>

namespace wr
{
class NextWaveYProvider;

/** The control points of a wave's uniform cubic B-spline, in a fixed-size table.

    Each point is repeated `factor` times (at most three), so a point of factor 3 is passed exactly. The
    table never allocates: it holds enough entries for the point limit at factor 3 plus the six wrap-around
    entries, and `build` stops taking points once that room is used up.
*/
class WaveBreakpointTable
{
public:
    static constexpr int capacity = 1509;

    /** Repetitions of one point are capped here; larger factors draw the same corner. */
    static constexpr int maxRepetitions = 3;

    /** Fills the table from the points (x scaled by the multiplier; one period is multiplier * 8192).
        With a provider the table runs from the first point into the provider's value; without one it is
        made periodic. */
    void build (const WavePointList& points, int multiplier, NextWaveYProvider* provider);

    /** Writes the spline at x = 0 .. sampleCount - 1. Samples no segment covers keep their contents. */
    void render (float* buffer, int sampleCount) const;

    /** The spline at one x; 0 for an empty table and past the last segment. */
    float valueAt (int x) const;

    int getCount() const noexcept { return m_count; }
    std::int32_t getX (int index) const noexcept { return m_x[index]; }
    float getY (int index) const noexcept { return m_y[index]; }

private:
    void append (std::int32_t x, float y) noexcept;

    // Only the first m_count entries are ever read, and `build` writes them first: the arrays are left
    // uninitialised, so that the renderers a loaded document makes for all its waves (most of which never
    // render) do not each fill 12 kB.
    std::int32_t m_count = 0;
    std::int32_t m_x[capacity];
    float m_y[capacity];
};
} // namespace wr
