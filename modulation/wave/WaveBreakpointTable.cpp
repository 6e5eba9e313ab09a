#include "modulation/wave/WaveBreakpointTable.h"

#include "modulation/wave/NextWaveYProvider.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wr
{
namespace
{
    constexpr double pi = 3.14159265358979323846;

    /** Room kept for the entries that close the table (three on each side). */
    constexpr int closingEntries = 6;

    /** Corrupt documents may carry any x; keep scaled positions far from the int32 limits so that the
        wrap-around shifts and the segment sums can never overflow. */
    constexpr std::int64_t positionLimit = std::numeric_limits<std::int32_t>::max() / 8;

    std::int32_t clampPosition (std::int64_t x) noexcept
    {
        return static_cast<std::int32_t> (std::clamp (x, -positionLimit, positionLimit));
    }

    /** The index of the last sample strictly before the segment's end (b + 4c + e) / 6. */
    std::int64_t lastSampleBefore (std::int64_t b, std::int64_t c, std::int64_t e) noexcept
    {
        return (b + 4 * c + e + 5999) / 6 - 1000;
    }

    bool inUnitInterval (double t) noexcept
    {
        return t >= 0.0 && t < 1.0;
    }

    /** One segment of four control entries, with 6 * X(t) - 6s = L t^3 + A t^2 + B t + W0. */
    struct Segment
    {
        Segment() = default;

        Segment (const std::int32_t* x, const float* y) noexcept
            : a (x[0]), b (x[1]), c (x[2]), e (x[3]), y0 (y[0]), y1 (y[1]), y2 (y[2]), y3 (y[3])
        {
            L = -a + 3.0 * b - 3.0 * c + e;
            A = 3.0 * a - 6.0 * b + 3.0 * c;
            B = 3.0 * c - 3.0 * a;
            if (L != 0.0)
            {
                p = A / L;
                q = B / L;
            }
        }

        double w0For (double s) const noexcept { return a + 4.0 * b + c - 6.0 * s; }

        double valueAt (double t) const noexcept
        {
            const double u = 1.0 - t;
            const double t2 = t * t;
            const double t3 = t2 * t;
            return (u * u * u * y0 + (3.0 * t3 - 6.0 * t2 + 4.0) * y1 +
                    (-3.0 * t3 + 3.0 * t2 + 3.0 * t + 1.0) * y2 + t3 * y3) /
                   6.0;
        }

        /** Quadratic case (L is 0); the threshold on A differs between the first and the following samples.
         */
        double solveQuadratic (double w0, bool first) const noexcept
        {
            const bool useQuadratic = first ? A != 0.0 : std::abs (A) >= 1e-8;
            if (useQuadratic)
            {
                const double h = -B / (2.0 * A);
                const double root = std::sqrt (h * h - w0 / A);
                const double t = h + root;
                return inUnitInterval (t) ? t : h - root;
            }
            return -w0 / B;
        }

        /** Every sample of the segment is solved linearly: no quadratic term for the first sample nor for the
            following ones. */
        bool isLinear() const noexcept { return L == 0.0 && A == 0.0; }

        /** The samples of a linear segment from the one at w0 on. No sample depends on another's parameter,
           so they are computed in batches the compiler runs in vectors, each as `solveQuadratic` and
           `valueAt` compute it. */
        void renderLinear (double w0, float* out, std::int64_t count) const noexcept
        {
            constexpr int batch = 64;
            double w[batch];
            while (count > 0)
            {
                const int n = static_cast<int> (std::min<std::int64_t> (count, batch));
                for (int k = 0; k < n; ++k)
                {
                    w[k] = w0;
                    w0 -= 6.0;
                }
                for (int k = 0; k < n; ++k)
                    out[k] = static_cast<float> (valueAt (-w[k] / B));
                out += n;
                count -= n;
            }
        }

        /** Closed form, used for the first sample of a segment and for single evaluations. */
        double solveClosedForm (double w0) const noexcept
        {
            if (L == 0.0)
                return solveQuadratic (w0, true);

            const double w = w0 / L;
            if (w == 0.0)
                return 0.0;

            const double Q = (3.0 * q - p * p) / 9.0;
            const double R = p * (4.5 * q - p * p) / 27.0 - w / 2.0;
            const double D = Q * Q * Q + R * R;
            const double shift = p / 3.0;

            if (D > 0.0)
            {
                const double s = std::sqrt (D);
                return std::cbrt (R + s) + std::cbrt (R - s) - shift;
            }

            if (D < 0.0)
            {
                // Rounding may put the ratio a hair outside [-1, 1] where it is mathematically inside.
                const double theta = std::acos (std::clamp (R / std::sqrt (-Q * Q * Q), -1.0, 1.0));
                const double m = 2.0 * std::sqrt (-Q);
                double t = m * std::cos (theta / 3.0) - shift;
                if (inUnitInterval (t))
                    return t;
                t = m * std::cos (theta / 3.0 + 2.0 * pi / 3.0) - shift;
                if (inUnitInterval (t))
                    return t;
                return m * std::cos (theta / 3.0 + 4.0 * pi / 3.0) - shift;
            }

            const double r = std::cbrt (R);
            const double t = 2.0 * r - shift;
            return inUnitInterval (t) ? t : -r - shift;
        }

        /** Newton's method from a start value, for the samples after the first. */
        double solveFrom (double w0, double start) const noexcept
        {
            if (L == 0.0)
                return solveQuadratic (w0, false);

            const double w = w0 / L;
            if (w == 0.0)
                return 0.0;

            double t = start;
            for (int iteration = 0; iteration < 32; ++iteration)
            {
                const double slope = (3.0 * t + 2.0 * p) * t + q;
                if (std::abs (slope) < 1e-5)
                {
                    t += 0.001;
                    continue;
                }
                const double f = ((t + p) * t + q) * t + w;
                const double next = t - f / slope;
                if (std::abs (next - t) < 1e-4)
                    return next;
                t = next;
            }
            return t;
        }

        double a = 0.0, b = 0.0, c = 0.0, e = 0.0;
        double y0 = 0.0, y1 = 0.0, y2 = 0.0, y3 = 0.0;
        double L = 0.0, A = 0.0, B = 0.0;

        /** A / L and B / L of the normalised cubic, computed once per segment (only where L is not 0). */
        double p = 0.0, q = 0.0;
    };

    /** Segments rendered side by side (three measured no faster than two). */
    constexpr int renderLanes = 2;

    /** Walks the table's segments in order and hands out the samples each one renders: from the sample after
        the previous rendered segment up to the last sample before the segment's end. */
    class SegmentScan
    {
    public:
        SegmentScan (const std::int32_t* x, int count, int sampleCount) noexcept
            : m_x (x), m_count (count), m_sampleCount (sampleCount)
        {
        }

        /** The next segment with samples to render; false once none is left. */
        bool next (int& index, std::int64_t& first, std::int64_t& last) noexcept
        {
            for (; m_index + 3 < m_count; ++m_index)
            {
                const std::int64_t a = m_x[m_index], b = m_x[m_index + 1], c = m_x[m_index + 2],
                                   e = m_x[m_index + 3];
                if (a == e)
                    continue;

                last = std::min<std::int64_t> (lastSampleBefore (b, c, e), m_sampleCount - 1);
                if (last < m_next)
                    continue;

                index = m_index++;
                first = m_next;
                m_next = last + 1;
                return true;
            }
            return false;
        }

    private:
        const std::int32_t* m_x;
        int m_count;
        int m_sampleCount;
        int m_index = 0;
        std::int64_t m_next = 0;
    };

    /** The samples of one segment, one at a time: the first by the closed form, each further one by Newton's
        method from the previous one. */
    class SegmentLane
    {
    public:
        /** Takes the scan's next segment and renders its first sample; false when the scan is exhausted. */
        bool begin (SegmentScan& scan, const std::int32_t* x, const float* y, float* buffer) noexcept
        {
            int index = 0;
            std::int64_t first = 0;
            if (!scan.next (index, first, m_last))
                return false;

            m_segment = Segment (x + index, y + index);
            m_w0 = m_segment.w0For (static_cast<double> (first));
            if (m_segment.isLinear())
            {
                m_segment.renderLinear (m_w0, buffer + first, m_last - first + 1);
                m_sample = m_last + 1;
                return true;
            }
            m_previous = m_segment.solveClosedForm (m_w0);
            buffer[first] = static_cast<float> (m_segment.valueAt (m_previous));
            m_step = 0.01;
            m_sample = first + 1;
            return true;
        }

        bool finished() const noexcept { return m_sample > m_last; }

        void advance (float* buffer) noexcept
        {
            m_w0 -= 6.0;
            const double t = m_segment.solveFrom (m_w0, m_previous + m_step);
            buffer[m_sample] = static_cast<float> (m_segment.valueAt (t));
            m_step = t - m_previous;
            m_previous = t;
            ++m_sample;
        }

    private:
        Segment m_segment;
        std::int64_t m_sample = 0, m_last = -1;
        double m_w0 = 0.0, m_previous = 0.0, m_step = 0.0;
    };
} // namespace

void WaveBreakpointTable::append (std::int32_t x, float y) noexcept
{
    m_x[m_count] = x;
    m_y[m_count] = y;
    ++m_count;
}

void WaveBreakpointTable::build (const WavePointList& points, int multiplier, NextWaveYProvider* provider)
{
    m_count = 0;
    const std::int64_t period = static_cast<std::int64_t> (multiplier) * WaveConstants::periodLength;
    const int room = capacity - closingEntries;

    for (const auto& point : points)
    {
        if (point == nullptr)
            continue;
        const int repetitions = std::min (point->factor, maxRepetitions);
        if (repetitions <= 0)
            continue;
        if (m_count + repetitions > room)
            break;
        const auto x = clampPosition (static_cast<std::int64_t> (multiplier) * point->x);
        for (int r = 0; r < repetitions; ++r)
            append (x, point->y);
    }

    if (provider != nullptr)
    {
        const float next = provider->getNextWaveY();
        const auto end = clampPosition (period);
        for (int r = 0; r < 3; ++r)
            append (end, next);
        return;
    }

    const int c = m_count;
    if (c == 0)
        return;

    const auto p = static_cast<std::int32_t> (clampPosition (period));

    if (points.size() == 1 || c == 1)
    {
        // A single drawn point is a flat line through the whole period.
        const float y = m_y[0];
        m_count = 0;
        for (int r = 0; r < 3; ++r)
            append (0, y);
        for (int r = 0; r < 3; ++r)
            append (p, y);
        return;
    }

    if (c == 2)
    {
        const std::int32_t x0 = m_x[0], x1 = m_x[1];
        const float y0 = m_y[0], y1 = m_y[1];
        m_count = 0;
        append (x1 - 2 * p, y1);
        append (x0 - p, y0);
        append (x1 - p, y1);
        append (x0, y0);
        append (x1, y1);
        append (x0 + p, y0);
        append (x1 + p, y1);
        append (x0 + 2 * p, y0);
        return;
    }

    // Wrap around: the last three entries one period earlier in front, the first three one period later
    // at the end.
    for (int i = c - 1; i >= 0; --i)
    {
        m_x[i + 3] = m_x[i];
        m_y[i + 3] = m_y[i];
    }
    for (int k = 0; k < 3; ++k)
    {
        m_x[k] = m_x[c + k] - p;
        m_y[k] = m_y[c + k];
        m_x[c + 3 + k] = m_x[3 + k] + p;
        m_y[c + 3 + k] = m_y[3 + k];
    }
    m_count = c + 6;
}

void WaveBreakpointTable::render (float* buffer, int sampleCount) const
{
    if (m_count < 4 || sampleCount <= 0)
        return;

    // Each segment's samples form one chain (every solve starts from the previous one), but the chains of
    // different segments are independent: a few lanes each take the next segment as soon as theirs is done,
    // so the processor overlaps their divisions. Every sample is computed exactly as in a single pass.
    SegmentScan scan (m_x, m_count, sampleCount);
    SegmentLane lanes[renderLanes];
    bool busy[renderLanes];
    for (int k = 0; k < renderLanes; ++k)
        busy[k] = lanes[k].begin (scan, m_x, m_y, buffer);

    for (bool any = true; any;)
    {
        any = false;
        for (int k = 0; k < renderLanes; ++k)
        {
            if (!busy[k])
                continue;
            any = true;
            if (lanes[k].finished())
                busy[k] = lanes[k].begin (scan, m_x, m_y, buffer);
            else
                lanes[k].advance (buffer);
        }
    }
}

float WaveBreakpointTable::valueAt (int x) const
{
    if (m_count == 0)
        return 0.0f;

    const auto found = std::lower_bound (m_x, m_x + m_count, x);
    int start = std::max (static_cast<int> (found - m_x), 3);
    start = std::min (start, m_count - 1);
    while (start >= 4 && (m_x[start] == m_x[start - 1] || m_x[start] >= x))
        --start;

    for (int i = start; i < m_count; ++i)
    {
        if (i < 3)
            continue;
        const std::int64_t a = m_x[i - 3], b = m_x[i - 2], c = m_x[i - 1], e = m_x[i];
        if (a == e || lastSampleBefore (b, c, e) < x)
            continue;

        const Segment segment (m_x + i - 3, m_y + i - 3);
        const double t = segment.solveClosedForm (segment.w0For (static_cast<double> (x)));
        return static_cast<float> (segment.valueAt (t));
    }
    return 0.0f;
}
} // namespace wr
