/*
 * Checks how pen shapes turn their points into control points, and that a copied shape does not
 * share its samples. A point carries a repeat factor, a position from 0 to 1 and a value. Adding
 * it writes as many control points as the factor says, with the position scaled to 256 steps.
 */
#include <gtest/gtest.h>

#include "resources/tables/PenShape.h"

#include <utility>
#include <vector>

namespace wr
{
namespace
{
    using ControlPoints = std::vector<std::pair<int, float>>;

    // Reads as many entries as the shape's count says, not the whole containers, and pairs
    // positions with values so that one comparison covers both.
    ControlPoints controlPointsOf (const PenShape& shape)
    {
        ControlPoints points;

        for (int i = 0; i < shape.m_controlPointCount; ++i)
            points.emplace_back (shape.m_controlPointPositions[static_cast<size_t> (i)],
                                 shape.m_controlPointValues[static_cast<size_t> (i)]);

        return points;
    }

    struct ShapeCase
    {
        bool allowZeroWidth;
        size_t numPoints;
        ControlPoints controlPoints;
    };
} // namespace

TEST (PenShape, BuiltInShapesHaveTheirControlPoints)
{
    // The control points outnumber the points because of the factors: 3 + 1 + 1 + 3 gives eight
    // entries for four points, and 3 + 3 gives six for two.
    const ShapeCase expected[] = {
        {true, 2, {{0, 0.0f}, {0, 0.0f}, {0, 0.0f}, {256, 1.0f}, {256, 1.0f}, {256, 1.0f}}},
        {false,
         4,
         {{0, 0.0f}, {0, 0.0f}, {0, 0.0f}, {96, 1.0f}, {160, 1.0f}, {256, 0.0f}, {256, 0.0f}, {256, 0.0f}}},
        {false,
         4,
         {{0, 0.0f}, {0, 0.0f}, {0, 0.0f}, {96, 0.0f}, {160, 1.0f}, {256, 1.0f}, {256, 1.0f}, {256, 1.0f}}},
    };

    const auto shapes = PenShape::createBuiltInShapes();
    ASSERT_EQ (shapes.size(), 3u);

    for (size_t i = 0; i < shapes.size(); ++i)
    {
        SCOPED_TRACE (i + 1);
        EXPECT_EQ (shapes[i].m_allowZeroWidth, expected[i].allowZeroWidth);
        EXPECT_EQ (shapes[i].m_points.size(), expected[i].numPoints);
        EXPECT_EQ (controlPointsOf (shapes[i]), expected[i].controlPoints);
        // A new shape has no samples yet and says so through its flag; the two belong together.
        EXPECT_TRUE (shapes[i].m_samplesStale);
        EXPECT_TRUE (shapes[i].m_samples.empty());
    }

    const auto& triangle = shapes[1].m_points;
    // This is the point behind control position 96, since 0.375 times 256 is 96.
    EXPECT_EQ (triangle[1].position, 0.375f);
    EXPECT_EQ (triangle[1].factor, 1);
    EXPECT_EQ (triangle[3].factor, 3);
}

TEST (PenShape, AddPointRepeatsTheControlPointFactorTimesAtATruncatedPosition)
{
    PenShape shape (false);
    shape.addPoint (3, 1.0f, 1.0f);
    // 0.9999 times 256 is about 255.97, which is cut to 255; rounding would give 256. The points
    // also stay in the order of the calls, although their positions fall.
    shape.addPoint (1, 0.9999f, 0.5f);
    shape.addPoint (2, 0.5f, 0.25f);

    EXPECT_EQ (shape.m_points.size(), 3u);
    EXPECT_EQ (
        controlPointsOf (shape),
        (ControlPoints{{256, 1.0f}, {256, 1.0f}, {256, 1.0f}, {255, 0.5f}, {128, 0.25f}, {128, 0.25f}}));
}

TEST (PenShape, CopyHasItsOwnSamples)
{
    auto shapes = PenShape::createBuiltInShapes();
    const auto& original = shapes[2];
    PenShape copy = original;

    EXPECT_EQ (controlPointsOf (copy), controlPointsOf (original));
    EXPECT_EQ (copy.m_points.size(), original.m_points.size());

    // Changes the copy's samples and flag together, then looks at the original, which must still
    // be empty and stale.
    copy.m_samples.assign (PenShape::numSamples, 0.5f);
    copy.m_samplesStale = false;

    EXPECT_TRUE (original.m_samples.empty());
    EXPECT_TRUE (original.m_samplesStale);
}
} // namespace wr
