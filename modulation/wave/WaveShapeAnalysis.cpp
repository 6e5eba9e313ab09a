/*
 * Turns a wave's points and samples into what interpolation and playback need: cubic segments,
 * jump positions, the places where the wave leaves its bottom, and the value at the seam. The
 * segments depend on call order: fillCubicSegments writes them all as if the wave were smooth,
 * then applyJumpsToSegments overwrites those around the positions from findJumpPositions. The
 * point walks read the list as it stands and rely on it being sorted by x. Nothing is kept between
 * calls, and the two position lists are cleared before they are filled.
 */
#include "modulation/wave/WaveShapeAnalysis.h"

#include <algorithm>

namespace wr
{
namespace
{
    // Only points with exactly this factor count as corners here; other points merely shape the
    // curve between them.
    constexpr int cornerFactor = 3;
    constexpr int maxCornersForJumps = 500;

    bool isAtBottom (const WavePoint& p) noexcept
    {
        // The small tolerance lets a rounded value such as -0.99995 still count as the bottom.
        return p.y < -0.9999f;
    }

    // C++ keeps the sign of the dividend in a remainder, so negative results are lifted by one
    // length: with length 8, index -1 gives 7 and index 9 gives 1. The length must not be 0.
    int wrap (int index, int length) noexcept
    {
        const int r = index % length;
        return r < 0 ? r + length : r;
    }

    /** Calls the function with each corner point among the first `maxCornersForJumps` corners, in order. */
    template <class Function> void forEachCorner (const WavePointList& points, Function&& function)
    {
        int corners = 0;
        for (const auto& point : points)
        {
            if (point == nullptr || point->factor != cornerFactor)
                continue;
            // Tested only when a further corner turns up, so exactly 500 are passed on and the
            // 501st ends the walk.
            if (corners == maxCornersForJumps)
                break;
            ++corners;
            function (*point);
        }
    }
} // namespace

namespace WaveShapeAnalysis
{
    void fillCubicSegments (const float* s, Math::CubicSegment* segments, int length) noexcept
    {
        if (length <= 0)
            return;
        const auto around = [s, segments, length] (int k)
        {
            segments[k] = Math::CubicSegment::catmullRom (s[wrap (k - 1, length)], s[k],
                                                          s[wrap (k + 1, length)], s[wrap (k + 2, length)]);
        };
        // Only the first and the last two segments reach around the period; the others index directly, which
        // keeps the division of the wrap out of the loop and lets the compiler run it in vectors.
        const int inner = std::max (1, length - 2);
        // For length 8, inner is 6: segment 0 and segments 6 and 7 wrap, while 1 to 5 read at most
        // s[7]. With length 1 or 2 the direct loop does not run at all.
        around (0);
        for (int k = 1; k < inner; ++k)
            segments[k] = Math::CubicSegment::catmullRom (s[k - 1], s[k], s[k + 1], s[k + 2]);
        for (int k = inner; k < length; ++k)
            around (k);
    }

    void findJumpPositions (const WavePointList& points, std::vector<int>& positions)
    {
        // At most one entry per corner looked at: a list reserved for 500 never grows here.
        positions.clear();

        const WavePoint* first = nullptr;
        const WavePoint* previous = nullptr;
        int corners = 0;
        forEachCorner (points,
                       [&] (const WavePoint& point)
                       {
                           ++corners;
                           if (first == nullptr)
                               first = &point;
                           previous = &point;
                       });

        // A single corner has no neighbour to jump to, and past this test both pointers are set.
        if (corners < 2)
            return;

        // Corners at both ends meet at the seam, which counts as a jump at 0. This adds one entry
        // to the at most 499 pairs among 500 corners.
        if (first->x == 0 && previous->x >= WaveConstants::periodLength - 1)
            positions.push_back (0);

        const WavePoint* before = nullptr;
        forEachCorner (points,
                       [&] (const WavePoint& point)
                       {
                           if (before != nullptr)
                           {
                               // Widened before subtracting, so that two distant int positions
                               // cannot overflow. The entry is the x of the second corner: corners
                               // at 100 and 101 give 101.
                               const long long gap = static_cast<long long> (point.x) - before->x;
                               if (gap <= 1 && gap >= -1)
                                   positions.push_back (point.x);
                           }
                           before = &point;
                       });
    }

    void applyJumpsToSegments (const std::vector<int>& positions, const float* s,
                               Math::CubicSegment* segments, int length) noexcept
    {
        if (length <= 0)
            return;
        for (const int position : positions)
        {
            // The jump lies between samples g - 1 and g. The segments before it repeat s[g - 1] in
            // place of anything later, and segment g repeats s[g] in place of anything earlier.
            // Position 0 with length 8 rewrites segments 6, 7 and 0. All values come from the
            // samples, not from earlier segments, so a repeated position does no harm.
            const int g = wrap (position, length);
            const auto at = [&] (int offset) { return s[wrap (g + offset, length)]; };

            segments[wrap (g - 2, length)] =
                Math::CubicSegment::catmullRom (at (-3), at (-2), at (-1), at (-1));
            segments[wrap (g - 1, length)] =
                Math::CubicSegment::catmullRom (at (-2), at (-1), at (-1), at (-1));
            segments[g] = Math::CubicSegment::catmullRom (at (0), at (0), at (1), at (2));
        }
    }

    void findZeroBreakpoints (const WavePointList& points, std::vector<int>& positions, std::size_t maxCount)
    {
        positions.clear();

        const int n = static_cast<int> (points.size());
        if (n == 0)
            return;
        for (const auto& p : points)
            if (p == nullptr)
                return;

        const float firstY = points[0]->y;
        // A constant wave never leaves the bottom, even when it lies there, so it gets no
        // breakpoint.
        if (std::all_of (points.begin(), points.end(),
                         [firstY] (const WavePointPtr& p) { return p->y == firstY; }))
            return;

        enum class Outcome
        {
            appendAndContinue,
            continueAtLaterCorner,
            endWalk,
            appendAndEndWalk
        };

        // Corners at the bottom at x = 0 and 100, followed by a point at y = 1, show the walk: the
        // first corner hands over to the second, which finds the high point next and is appended,
        // giving {100}.
        int i = 0;
        while (i < n)
        {
            const WavePoint& p = *points[static_cast<std::size_t> (i)];
            // Asking for a larger x than the last entry keeps the list strictly increasing. It
            // also makes the loop end, since the look-ahead can wrap and send i back to the start
            // of the list, where corners already dealt with must not be taken again.
            const bool candidate =
                p.factor == cornerFactor && isAtBottom (p) && (positions.empty() || p.x > positions.back());
            if (!candidate)
            {
                ++i;
                continue;
            }

            // Look ahead (cyclically) for the end of this run of points at the bottom.
            auto outcome = Outcome::appendAndEndWalk;
            int next = i;
            for (int k = 1; k < n; ++k)
            {
                const int j = (i + k) % n;
                const WavePoint& q = *points[static_cast<std::size_t> (j)];
                if (!isAtBottom (q))
                {
                    outcome = Outcome::appendAndContinue;
                    next = j;
                    break;
                }
                if (q.factor == cornerFactor)
                {
                    // A later corner of the same run takes over, unless the run wraps into the next period.
                    outcome = i + k >= n ? Outcome::endWalk : Outcome::continueAtLaterCorner;
                    next = j;
                    break;
                }
            }

            switch (outcome)
            {
            case Outcome::appendAndContinue:
                if (positions.size() >= maxCount)
                    return;
                positions.push_back (p.x);
                i = next;
                break;
            case Outcome::continueAtLaterCorner:
                i = next;
                break;
            case Outcome::endWalk:
                // The run goes on into the start of the period, where its later corner lies, so
                // this corner is not the last of its run and adds nothing.
                return;
            // Reached when the look-ahead met neither a point off the bottom nor another corner:
            // this is the only corner of a wave lying wholly at the bottom.
            case Outcome::appendAndEndWalk:
                if (positions.size() < maxCount)
                    positions.push_back (p.x);
                return;
            }
        }
    }

    float findEndValue (const WavePointList& points, float fallback) noexcept
    {
        if (points.empty())
            return 0.0f;

        // Walking backwards and overwriting leaves the earliest corner of those at the period's
        // end, so of several stacked there the first in list order gives the value.
        const WavePoint* atEnd = nullptr;
        for (auto it = points.rbegin(); it != points.rend(); ++it)
        {
            if (*it == nullptr || (*it)->x < WaveConstants::periodLength - 1)
                break;
            if ((*it)->factor == cornerFactor)
                atEnd = it->get();
        }
        if (atEnd != nullptr)
            return atEnd->y;

        for (const auto& point : points)
        {
            if (point == nullptr || point->x > 0)
                break;
            if (point->factor == cornerFactor)
                return point->y;
        }
        return fallback;
    }
} // namespace WaveShapeAnalysis
} // namespace wr
