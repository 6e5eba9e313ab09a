#pragma once

namespace wr
{
namespace Math
{
    /** One interpolation step of a rendered table: value at fraction t is ((c3 t + c2) t + c1) t + c0.

        Trivial, so that a table about to be written whole need not be filled first; value-initialise it
        (`CubicSegment{}`) for zeros. */
    struct CubicSegment
    {
        float c3;
        float c2;
        float c1;
        float c0;

        float valueAt (float t) const noexcept { return ((c3 * t + c2) * t + c1) * t + c0; }

        /** The Catmull-Rom step from p1 to p2 with the neighbours p0 and p3. */
        static CubicSegment catmullRom (float p0, float p1, float p2, float p3) noexcept
        {
            CubicSegment s{};
            s.c3 = 0.5f * (p3 - p0) + 1.5f * (p1 - p2);
            s.c2 = p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3;
            s.c1 = 0.5f * (p2 - p0);
            s.c0 = p1;
            return s;
        }
    };
} // namespace Math
} // namespace wr
