#include "ui/toolkit/elements/ElementGeometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace wr
{
namespace
{
    using Rect = juce::Rectangle<int>;

    struct MeterCase
    {
        const char* name;
        MeterGeometry::Function geometry;
        float t, v;
        Rect area, main, above;
    };
} // namespace

TEST (MeterGeometry, WorkedLevelsGiveTheirParts)
{
    const Rect tall (0, 0, 10, 100), odd (3, 7, 10, 101);
    const MeterCase cases[] = {
        {"vertical -30", MeterGeometry::vertical (-60, 0), 0, -30, tall, {0, 50, 10, 50}, {}},
        {"vertical -60", MeterGeometry::vertical (-60, 0), 0, -60, tall, {0, 100, 10, 0}, {}},
        {"vertical +6 overshoots", MeterGeometry::vertical (-60, 0), 0, 6, tall, {0, -10, 10, 110}, {}},
        {"from top -15", MeterGeometry::verticalFromTop (-60, 0), 0, -15, tall, {0, 0, 10, 25}, {}},
        {"bipolar 0", MeterGeometry::verticalBipolar (-1, 1), 0, 0, odd, {3, 57, 10, 1}, {}},
        {"bipolar 1", MeterGeometry::verticalBipolar (-1, 1), 0, 1, odd, {3, 7, 10, 50}, {}},
        {"above t .5 v .8",
         MeterGeometry::verticalWithAbove (0, 1),
         0.5f,
         0.8f,
         tall,
         {0, 50, 10, 50},
         {0, 20, 10, 30}},
        {"above t .5 v .3", MeterGeometry::verticalWithAbove (0, 1), 0.5f, 0.3f, tall, {0, 70, 10, 30}, {}},
        {"above t 0",
         MeterGeometry::verticalWithAbove (0, 1),
         0.0f,
         0.6f,
         tall,
         {0, 100, 10, 0},
         {0, 40, 10, 60}},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE (c.geometry) << c.name;
        const auto [main, above] = c.geometry (c.t, c.v, c.area);
        EXPECT_EQ (main, c.main) << c.name;
        EXPECT_EQ (above, c.above) << c.name;
    }
}

TEST (MeterGeometry, AnEmptyRangeGivesNoFunctionAndWildLevelsStayBounded)
{
    constexpr auto inf = std::numeric_limits<float>::infinity();
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE (MeterGeometry::vertical (0, 0));
    EXPECT_FALSE (MeterGeometry::verticalFromTop (1, 1));
    EXPECT_FALSE (MeterGeometry::verticalBipolar (-inf, 1));
    EXPECT_FALSE (MeterGeometry::verticalWithAbove (nan, 1));

    const Rect area (0, 0, 10, 100);
    for (auto level : {inf, -inf, nan, 3.0e38f, -3.0e38f})
    {
        for (const auto& geometry :
             {MeterGeometry::vertical (-60, 0), MeterGeometry::verticalFromTop (-60, 0),
              MeterGeometry::verticalBipolar (-1, 1), MeterGeometry::verticalWithAbove (0, 1)})
        {
            const auto [main, above] = geometry (level, level, area);
            // Bounded by the pixel limit plus the area's own extent: far from overflowing.
            constexpr int bound = (1 << 24) + 200;
            EXPECT_LE (std::abs (main.getHeight()), bound) << level;
            EXPECT_LE (std::abs (above.getHeight()), bound) << level;
            EXPECT_LE (std::abs (main.getY()), bound) << level;
        }
    }
    EXPECT_EQ (truncatePixels (nan), 0);
    EXPECT_EQ (truncatePixels (-2.9f), -2);
}

TEST (RangeSliderGeometry, HandlesAndRangeOfTheWorkedControl)
{
    RangeSliderGeometry::Input in;
    in.width = 200;
    in.handleSize = 10;
    in.minimumMiddle = 4;
    in.minimumDistance = 0.1f;

    auto g = RangeSliderGeometry::compute (in);
    EXPECT_EQ (g.usableWidth, 176);
    EXPECT_EQ (g.lowCentre, 5);
    EXPECT_EQ (g.lowRight, 10);
    EXPECT_EQ (g.highLeft, 190);
    EXPECT_EQ (g.highLeft + g.handleWidth, 200);

    in.low = 0.5f;
    in.high = 0.55f;
    g = RangeSliderGeometry::compute (in);
    EXPECT_FLOAT_EQ (g.highClamped, 0.6f);
    EXPECT_EQ (g.highLeft - g.lowRight, 4);

    in.handleSize = 11;
    EXPECT_EQ (RangeSliderGeometry::compute (in).handleWidth, 10);
}

TEST (RangeSliderGeometry, MinimumDistanceIsLimitedSoPositionsStayFinite)
{
    RangeSliderGeometry::Input in;
    in.width = 200;
    in.handleSize = 10;
    for (auto d : {1.0f, 2.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        in.minimumDistance = d;
        in.low = 0.3f;
        const auto g = RangeSliderGeometry::compute (in);
        EXPECT_GE (g.minimumDistance, 0.0f) << d;
        EXPECT_LE (g.minimumDistance, 0.99f) << d;
        EXPECT_GE (g.lowRight, 0) << d;
        EXPECT_LE (g.highLeft, in.width) << d;
        EXPECT_LE (g.lowRight, g.highLeft) << d;
    }
}

TEST (SmoothingCurve, WorkedCurveAtHalfValue)
{
    const auto path = makeSmoothingCurve (0.5f, 40, 30, 1);
    std::vector<float> points;
    for (juce::Path::Iterator it (path); it.next();)
    {
        points.insert (points.end(), {it.x1, it.y1});
        if (it.elementType == juce::Path::Iterator::cubicTo)
            points.insert (points.end(), {it.x2, it.y2, it.x3, it.y3});
    }
    const std::vector<float> expected{1, 1, 1, 15, 2.9f, 25.5f, 5.75f, 27.6f, 20, 29, 39, 29};
    ASSERT_EQ (points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR (points[i], expected[i], 1.0e-4f) << i;
}

TEST (WaveOutline, PreviewOfAWaveButton)
{
    const auto g = WaveOutlineGeometry::compute (51, 23, 2.0f, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ (g.usableWidth, 47.0f);
    EXPECT_FLOAT_EQ (g.halfHeight, 9.5f);
    EXPECT_FLOAT_EQ (g.centreY, 11.5f);

    const float samples[] = {1.0f, -1.0f, 0.0f, 1.0f};
    const auto bounds = g.makePath (samples, 4).getBounds();
    EXPECT_FLOAT_EQ (bounds.getY(), 2.0f);
    EXPECT_FLOAT_EQ (bounds.getBottom(), 21.0f);
    EXPECT_FLOAT_EQ (bounds.getX(), 2.0f);
    EXPECT_TRUE (g.makePath (nullptr, 0).isEmpty());

    // An element smaller than its margins has no room, never a negative one.
    EXPECT_LE (WaveOutlineGeometry::compute (3, 3, 2.0f, 0, 0, 0, 0).usableWidth, 0.0f);
    EXPECT_FLOAT_EQ (WaveOutlineGeometry::compute (3, 3, 2.0f, 0, 0, 0, 0).usableWidth, 0.0f);
}

TEST (PictureAlignment, PicturesSitAtTheirJustifiedPlace)
{
    const struct
    {
        int flags;
        juce::Point<int> at;
    } cases[] = {{36, {4, 1}}, {2 | 16, {8, 3}}, {0, {0, 0}}, {4 | 16, {4, 3}}};
    for (const auto& c : cases)
        EXPECT_EQ (alignPicture (20, 15, 0, 0, 0, 0, juce::Justification (c.flags), 12, 12), c.at) << c.flags;

    // Halves round to even: top 2.5 gives 2, a 17.5-high inner area 18 (centred: 2 + (18 - 12) / 2).
    EXPECT_EQ (alignPicture (20, 20, 2.5f, 0, 0, 0, juce::Justification (32), 12, 12).y, 5);
    // A picture larger than the area overhangs it evenly.
    EXPECT_EQ (alignPicture (10, 10, 0, 0, 0, 0, juce::Justification (36), 14, 14),
               juce::Point<int> (-2, -2));
}
} // namespace wr
