/*
 * Checks how a list of wave points becomes a table of spline entries, how that table is drawn into
 * samples, and what is derived from points and samples afterwards. The table tests build from
 * points, then compare the samples of render with valueAt, which evaluates a single x, so that
 * each path checks the other. Buffers are filled beforehand with a value the wave cannot produce
 * wherever a test must tell written samples from untouched ones. The analysis tests feed points or
 * samples straight to the functions that find jumps, zero breakpoints and end values and that fill
 * the interpolation segments between samples.
 */
#include "modulation/wave/NextWaveYProvider.h"
#include "modulation/wave/WaveBreakpointTable.h"
#include "modulation/wave/WaveShapeAnalysis.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace wr
{
namespace
{
    // Keeps the order given and does not sort, so callers list their points by ascending x.
    WavePointList makePoints (std::initializer_list<WavePoint> values)
    {
        WavePointList points;
        for (const auto& v : values)
            points.push_back (std::make_shared<const WavePoint> (v));
        return points;
    }

    // Passing this to build in place of nullptr gives the wave a fixed level to run into, instead
    // of its own start.
    struct FixedNextY : NextWaveYProvider
    {
        explicit FixedNextY (float v) : value (v) {}
        float getNextWaveY() override { return value; }
        float value;
    };

    // The fill value stays wherever render writes nothing, which lets a caller see gaps and the
    // end of the drawn range.
    std::vector<float> renderTable (const WaveBreakpointTable& table,
                                    int length = WaveConstants::periodLength, float fill = 0.0f)
    {
        std::vector<float> samples (static_cast<size_t> (length), fill);
        table.render (samples.data(), length);
        return samples;
    }
} // namespace

TEST (WaveBreakpointTable, CornersArePassedExactlyAndJoinedByStraightLines)
{
    // Between two corners (factor 3) every control point lies on one line, so the curve is that line.
    const auto points = makePoints ({{0, -1.0f, 3}, {4096, 1.0f, 3}, {8192, -1.0f, 3}});
    auto table = std::make_unique<WaveBreakpointTable>();
    table->build (points, 1, nullptr);
    // Three corners of factor 3 give 9 entries, and 6 more are copies wrapped in from the
    // neighbouring periods: 9 + 6 = 15.
    ASSERT_EQ (table->getCount(), 15);
    EXPECT_EQ (table->getX (0), 0);     // 8192 - 8192, wrapped to the front
    EXPECT_EQ (table->getX (14), 8192); // 0 + 8192, wrapped to the end

    const auto samples = renderTable (*table);
    struct Case
    {
        int x;
        float expected;
    };
    // The expected values follow the line between corners: at x 1024 it is -1 + 2 * 1024 / 4096 =
    // -0.5. The last sample, 8191, is one step of 2 / 4096 short of the corner at 8192.
    for (const Case c : {Case{0, -1.0f}, Case{1024, -0.5f}, Case{2048, 0.0f}, Case{4096, 1.0f},
                         Case{6144, 0.0f}, Case{7168, -0.5f}, Case{8191, -1.0f + 2.0f / 4096.0f}})
    {
        EXPECT_NEAR (samples[static_cast<size_t> (c.x)], c.expected, 1e-4f) << "x " << c.x;
        EXPECT_NEAR (table->valueAt (c.x), c.expected, 1e-4f) << "x " << c.x;
    }
}

TEST (WaveBreakpointTable, ValueAtAgreesWithRenderedSamplesOfASmoothWave)
{
    const auto points =
        makePoints ({{0, 0.0f, 1}, {1500, 0.9f, 2}, {3000, -0.2f, 1}, {5000, -0.8f, 3}, {7000, 0.4f, 1}});
    auto table = std::make_unique<WaveBreakpointTable>();
    table->build (points, 1, nullptr);
    const auto samples = renderTable (*table);

    // A step of 37 shares no factor with 8192, so the probes fall at changing offsets instead of
    // repeating one pattern.
    for (int x = 0; x < WaveConstants::periodLength; x += 37)
        EXPECT_NEAR (table->valueAt (x), samples[static_cast<size_t> (x)], 2e-4f) << "x " << x;

    // The corner of factor 3 is met exactly.
    EXPECT_NEAR (samples[5000], -0.8f, 1e-5f);
    for (float s : samples)
        ASSERT_TRUE (std::isfinite (s));
}

TEST (WaveBreakpointTable, EvenlySpacedSoftPointsRenderEverySampleAsTheClosedFormDoes)
{
    // Evenly spaced soft points make straight segments, rendered in batches; the batches must neither lose
    // nor shift a sample (spacing 100 gives segments longer than one batch).
    for (const int spacing : {16, 100, 2731})
    {
        WavePointList points;
        for (int x = 0; x < WaveConstants::periodLength; x += spacing)
            points.push_back (std::make_shared<const WavePoint> (
                WavePoint{x, std::sin (0.1f * static_cast<float> (x / spacing)), 1}));
        auto table = std::make_unique<WaveBreakpointTable>();
        table->build (points, 1, nullptr);
        // NaN equals nothing, itself included, so a sample the batches skipped fails the
        // comparison below. That comparison is exact, without the tolerance used for curved waves.
        const auto samples =
            renderTable (*table, WaveConstants::periodLength, std::numeric_limits<float>::quiet_NaN());
        for (int x = 0; x < WaveConstants::periodLength; ++x)
            ASSERT_EQ (samples[static_cast<size_t> (x)], table->valueAt (x))
                << "spacing " << spacing << " x " << x;
    }
}

TEST (WaveBreakpointTable, TwoSoftPointsGiveAnEightEntryPeriodicTable)
{
    const auto points = makePoints ({{1000, 0.5f, 1}, {5000, -0.5f, 1}});
    auto table = std::make_unique<WaveBreakpointTable>();
    table->build (points, 1, nullptr);
    ASSERT_EQ (table->getCount(), 8);
    // Each soft point has one entry, with three wrapped entries on either side. As there are only
    // two points in a period, the outermost entries come from two periods away: 5000 - 16384 and
    // 1000 + 16384.
    const int expectedX[] = {5000 - 16384, 1000 - 8192, 5000 - 8192, 1000,
                             5000,         1000 + 8192, 5000 + 8192, 1000 + 16384};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (table->getX (i), expectedX[i]);

    const auto samples = renderTable (*table);
    // Periodic: the step from the last sample to the first is as small as any other step.
    float largestStep = 0.0f;
    // The loop leaves out the step across the seam, which is then measured against the steps
    // inside the period. The factor 1.01 leaves room for rounding.
    for (size_t k = 1; k < samples.size(); ++k)
        largestStep = std::max (largestStep, std::abs (samples[k] - samples[k - 1]));
    EXPECT_LE (std::abs (samples.front() - samples.back()), largestStep * 1.01f);
    EXPECT_LT (std::abs (samples.front() - samples.back()), 1e-3f);
}

TEST (WaveBreakpointTable, EmptyAndUncoveredPlacesGiveZeroOrKeepTheBuffer)
{
    auto table = std::make_unique<WaveBreakpointTable>();
    table->build ({}, 1, nullptr);
    EXPECT_EQ (table->getCount(), 0);
    EXPECT_EQ (table->valueAt (100), 0.0f);

    // With a provider the table is not wrapped: it ends at one period, past which nothing is drawn.
    FixedNextY next (0.25f);
    // The corner takes 3 entries and the soft point 1; three more close the period, the last of
    // them at x 8192.
    table->build (makePoints ({{0, -0.5f, 3}, {4096, 0.5f, 1}}), 1, &next);
    ASSERT_EQ (table->getCount(), 7);
    EXPECT_EQ (table->getX (6), 8192);
    EXPECT_EQ (table->valueAt (20000), 0.0f);

    // Asks for 808 samples more than the period holds. The fill of 7 lies far outside the wave's
    // -0.5 to 0.5, so the samples from 8192 on show that render left them alone, whereas valueAt
    // gives 0 out there.
    const auto samples = renderTable (*table, 9000, 7.0f);
    EXPECT_NEAR (samples[0], -0.5f, 1e-5f);
    EXPECT_NE (samples[8191], 7.0f);
    for (size_t k = 8192; k < samples.size(); ++k)
        ASSERT_EQ (samples[k], 7.0f) << k;
}

// The wave store renders into a buffer of one period: a render of n samples writes the first n and not one
// past them, whether n ends inside a curved segment or a straight one (rendered in batches), or at the
// period.
TEST (WaveBreakpointTable, ARenderWritesNoSamplePastItsCount)
{
    WavePointList evenlySpaced;
    for (int x = 0; x < WaveConstants::periodLength; x += 100)
        evenlySpaced.push_back (
            std::make_shared<const WavePoint> (WavePoint{x, std::sin (0.1f * static_cast<float> (x)), 1}));
    const struct
    {
        const char* name;
        WavePointList points;
    } waves[] = {
        {"curved",
         makePoints ({{0, 0.0f, 1}, {1500, 0.9f, 2}, {3000, -0.2f, 1}, {5000, -0.8f, 3}, {7000, 0.4f, 1}})},
        {"straight", evenlySpaced},
    };
    // 1234.5 is exactly representable as a float and far from any level of these waves, so an
    // exact comparison shows whether a guard was overwritten.
    constexpr float guard = 1234.5f;
    constexpr int guards = 4;
    // One table serves both waves, so build also has to replace what an earlier build left behind.
    auto table = std::make_unique<WaveBreakpointTable>();
    for (const auto& wave : waves)
    {
        table->build (wave.points, 1, nullptr);
        // In the curved wave 1000 lies between the points at 0 and 1500, so the render stops
        // inside a segment. The last count fills the period exactly, with the guards right behind
        // it.
        for (const int count : {1, 1000, 4097, WaveConstants::periodLength})
        {
            std::vector<float> samples (static_cast<size_t> (count + guards), guard);
            table->render (samples.data(), count);
            for (int x = 0; x < count; ++x)
                ASSERT_NEAR (samples[static_cast<size_t> (x)], table->valueAt (x), 2e-4f)
                    << wave.name << " x " << x << " of " << count;
            for (int k = count; k < count + guards; ++k)
                ASSERT_EQ (samples[static_cast<size_t> (k)], guard)
                    << wave.name << " x " << k << " of " << count;
        }
    }
}

TEST (WaveBreakpointTable, OversizedWavesNeverOverflowTheTable)
{
    struct Case
    {
        int points;
        int factor;
        int expectedCount;
    };
    // The count is the sum of the factors plus 6 wrapped entries: 500 * 3 + 6 = 1506. A factor of
    // 1000 counts as 3, so 10 points give 36. Long waves are cut at the point that takes the sum
    // past 1500: 2000 corners stop after 501 (1503 + 6 = 1509), and 800 points of factor 2 after
    // 751 (1502 + 6 = 1508).
    for (const Case c : {Case{500, 3, 1506}, Case{501, 3, 1509}, Case{2000, 3, 1509}, Case{10, 1000, 36},
                         Case{700, 2, 1406}, Case{800, 2, 1508}})
    {
        WavePointList points;
        for (int i = 0; i < c.points; ++i)
            points.push_back (std::make_shared<const WavePoint> (
                WavePoint{i * 8192 / c.points, (i % 2) ? 0.5f : -0.5f, c.factor}));
        auto table = std::make_unique<WaveBreakpointTable>();
        table->build (points, 1, nullptr);
        EXPECT_LE (table->getCount(), WaveBreakpointTable::capacity);
        EXPECT_EQ (table->getCount(), c.expectedCount) << c.points << " points of factor " << c.factor;
        const auto samples = renderTable (*table);
        for (float s : samples)
            ASSERT_TRUE (std::isfinite (s));
    }
}

TEST (WaveShapeAnalysis, EverySegmentTakesItsNeighboursAroundThePeriod)
{
    // Short tables wrap on both sides of one segment; long ones only at the first and the last two.
    for (const int length : {1, 2, 3, 4, 5, 9, 64})
    {
        std::vector<float> samples;
        // The added ramp keeps the two ends of the samples apart, so taking a neighbour from the
        // wrong side of the seam changes the result.
        for (int k = 0; k < length; ++k)
            samples.push_back (std::sin (0.7f * static_cast<float> (k)) + 0.25f * static_cast<float> (k));
        std::vector<Math::CubicSegment> segments (static_cast<size_t> (length));
        WaveShapeAnalysis::fillCubicSegments (samples.data(), segments.data(), length);

        // In C++ the remainder of a negative number is negative, hence the second step: for k = -1
        // and length 5, -1 becomes 4, the last sample. With length 1 every neighbour is sample 0.
        const auto at = [&] (int k)
        { return samples[static_cast<size_t> (((k % length) + length) % length)]; };
        for (int k = 0; k < length; ++k)
        {
            const auto expected = Math::CubicSegment::catmullRom (at (k - 1), at (k), at (k + 1), at (k + 2));
            const auto& got = segments[static_cast<size_t> (k)];
            // The coefficients are compared exactly, so fillCubicSegments must give the same
            // floats as catmullRom does for each segment, not merely close ones.
            EXPECT_TRUE (got.c3 == expected.c3 && got.c2 == expected.c2 && got.c1 == expected.c1 &&
                         got.c0 == expected.c0)
                << "segment " << k << " of " << length;
        }
    }
}

TEST (WaveShapeAnalysis, SquareWaveListsItsJumpsAndItsZeroBreakpoint)
{
    const auto square = makePoints ({{0, 1.0f, 3}, {4095, 1.0f, 3}, {4096, -1.0f, 3}, {8191, -1.0f, 3}});
    std::vector<int> jumps;
    jumps.reserve (500);
    WaveShapeAnalysis::findJumpPositions (square, jumps);
    // A jump is listed at the x of its second corner: 4095 to 4096 gives 4096, and the step over
    // the seam from 8191 gives 0.
    EXPECT_EQ (jumps, (std::vector<int>{0, 4096}));

    std::vector<int> zeros;
    findZeroBreakpoints (square, zeros);
    // The wave sits at -1 from 4096 to 8191 and rises at the seam, so the last bottom corner is
    // the one listed.
    EXPECT_EQ (zeros, (std::vector<int>{8191}));

    // Without a corner at x 0 the seam is no jump.
    const auto shifted = makePoints ({{10, 1.0f, 3}, {4095, 1.0f, 3}, {4096, -1.0f, 3}, {8191, -1.0f, 3}});
    WaveShapeAnalysis::findJumpPositions (shifted, jumps);
    EXPECT_EQ (jumps, (std::vector<int>{4096}));
}

TEST (WaveShapeAnalysis, ZeroBreakpointsMarkWhereTheWaveLeavesTheBottom)
{
    struct Case
    {
        const char* name;
        WavePointList points;
        std::vector<int> expected;
    };
    // A corner at -1 counts when the point after it is higher. In the run of corners 1000 is left
    // out because 2000 is still at the bottom, while 2000 and 5000 are each followed by a rise.
    const Case cases[] = {
        {"one corner at the bottom", makePoints ({{0, 0.0f, 1}, {4000, -1.0f, 3}, {8000, 0.5f, 1}}), {4000}},
        {"flat at the bottom", makePoints ({{0, -1.0f, 3}, {8000, -1.0f, 3}}), {}},
        {"soft point at the bottom", makePoints ({{0, 0.0f, 1}, {4000, -1.0f, 1}, {8000, 0.5f, 1}}), {}},
        {"run of corners",
         makePoints ({{0, 0.5f, 1},
                      {1000, -1.0f, 3},
                      {2000, -1.0f, 3},
                      {3000, 0.5f, 1},
                      {5000, -1.0f, 3},
                      {6000, 0.0f, 1}}),
         {2000, 5000}},
        {"no points", {}, {}},
        // The run at the end continues at the corner at x 0, which was listed already: the walk ends
        // there instead of going round again (forever).
        {"run wrapping into the next period",
         makePoints ({{0, -1.0f, 3}, {4000, 0.5f, 1}, {8000, -1.0f, 3}}),
         {0}},
    };
    for (const auto& c : cases)
    {
        // The leftover 42 must be gone afterwards, also when a wave has no breakpoints: the
        // function replaces the list rather than adding to it.
        std::vector<int> zeros{42};
        findZeroBreakpoints (c.points, zeros);
        EXPECT_EQ (zeros, c.expected) << c.name;
    }
}

TEST (WaveShapeAnalysis, EndValuePrefersACornerAtTheEndOfThePeriod)
{
    struct Case
    {
        const char* name;
        WavePointList points;
        float expected;
    };
    // Corners are tried from x 8191 on, then at x 0, and the fallback of -9 is used if neither
    // seam has one. A soft point at 8191 is passed over, as in the first case. An empty list gives
    // 0, not the fallback. The levels within a case differ, so the result tells which point was
    // chosen.
    const Case cases[] = {
        {"corner at both ends",
         makePoints ({{0, 0.2f, 3}, {4000, 0.0f, 1}, {8191, 0.7f, 1}, {8192, 0.6f, 3}}), 0.6f},
        {"nearest the start among the end corners",
         makePoints ({{0, 0.2f, 1}, {8191, 0.3f, 3}, {8192, 0.6f, 3}}), 0.3f},
        {"corner at the start only", makePoints ({{0, 0.2f, 3}, {4000, 0.0f, 1}, {8192, 0.6f, 1}}), 0.2f},
        {"no corner at a seam", makePoints ({{0, 0.2f, 1}, {4000, 0.0f, 3}}), -9.0f},
        {"no points", {}, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ (WaveShapeAnalysis::findEndValue (c.points, -9.0f), c.expected) << c.name;
}

TEST (WaveShapeAnalysis, JumpsKeepTheInterpolationFromReachingAcross)
{
    std::vector<float> samples (8192, 1.0f);
    for (size_t k = 4096; k < samples.size(); ++k)
        samples[k] = -1.0f;
    std::vector<Math::CubicSegment> segments (8192);
    WaveShapeAnalysis::fillCubicSegments (samples.data(), segments.data(), 8192);
    // Plain Catmull-Rom overshoots next to the step.
    EXPECT_GT (segments[4094].valueAt (0.5f), 1.0f);

    WaveShapeAnalysis::applyJumpsToSegments ({0, 4096}, samples.data(), segments.data(), 8192);
    // These are the segments around both jumps, the one at 4096 and the one at the seam. The
    // position stops short of 1, which belongs to the next segment.
    for (int k : {4094, 4095, 4096, 8190, 8191, 0})
        for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 0.999f})
        {
            const float v = segments[static_cast<size_t> (k)].valueAt (t);
            EXPECT_LE (std::abs (v), 1.0f + 1e-6f) << k << " " << t;
        }
    // Segment 4095 leads from 1 to -1. It holds its starting level instead of sliding across, and
    // the new level begins with segment 4096.
    EXPECT_FLOAT_EQ (segments[4095].valueAt (0.9f), 1.0f);
    EXPECT_FLOAT_EQ (segments[4096].valueAt (0.5f), -1.0f);
}

TEST (WaveBreakpointTable, RandomWavesStayFiniteAndWithinTheirLevels)
{
    // A spline stays inside the hull of its control points, so every sample of a wave drawn within -1 .. 1
    // lies within -1 .. 1 when each sample's parameter was found correctly.
    juce::Random random (1234);
    // The fixed seed repeats the same 200 waves in each run. They have 2 to 500 points, x from 0
    // to 8192 inclusive, and factors 1 to 3, so at most 1500 entries before wrapping and none are
    // cut.
    for (int round = 0; round < 200; ++round)
    {
        const int count = 2 + random.nextInt (499);
        std::vector<WavePoint> values;
        for (int i = 0; i < count; ++i)
            values.push_back (
                {random.nextInt (8193), random.nextFloat() * 2.0f - 1.0f, 1 + random.nextInt (3)});
        // Points may share an x. The stable sort keeps those in the order they were drawn, so a
        // vertical step has a defined direction.
        std::stable_sort (values.begin(), values.end(),
                          [] (const WavePoint& a, const WavePoint& b) { return a.x < b.x; });
        WavePointList points;
        for (const auto& v : values)
            points.push_back (std::make_shared<const WavePoint> (v));

        auto table = std::make_unique<WaveBreakpointTable>();
        table->build (points, 1, nullptr);
        // A periodic table covers the whole period: every sample is written, whatever the buffer held.
        const auto samples =
            renderTable (*table, WaveConstants::periodLength, std::numeric_limits<float>::quiet_NaN());
        for (size_t k = 0; k < samples.size(); ++k)
        {
            ASSERT_TRUE (std::isfinite (samples[k])) << "round " << round << " sample " << k;
            ASSERT_LE (std::abs (samples[k]), 1.0f + 1e-3f) << "round " << round << " sample " << k;
        }
        // The tolerance is ten times that of the smooth wave, since random points can lie very
        // close together and make the wave steep.
        for (int x = 0; x < WaveConstants::periodLength; x += 7)
            ASSERT_NEAR (table->valueAt (x), samples[static_cast<size_t> (x)], 2e-3f)
                << "round " << round << " x " << x;
    }
}
} // namespace wr
