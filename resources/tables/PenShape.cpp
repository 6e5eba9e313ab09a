#include "resources/tables/PenShape.h"

namespace wr
{
PenShape::PenShape (bool allowZeroWidth) noexcept : m_allowZeroWidth (allowZeroWidth) {}

void PenShape::addPoint (int factor, float position, float value)
{
    m_points.push_back ({position, value, factor});

    const auto samplePosition = static_cast<int> (position * static_cast<float> (numSamples));

    for (int i = 0; i < factor; ++i)
    {
        m_controlPointPositions[static_cast<std::size_t> (m_controlPointCount)] = samplePosition;
        m_controlPointValues[static_cast<std::size_t> (m_controlPointCount)] = value;
        ++m_controlPointCount;
    }
}

std::vector<PenShape> PenShape::createBuiltInShapes()
{
    std::vector<PenShape> shapes;

    {
        // A straight ramp from 0 to 1.
        PenShape line (true);
        line.addPoint (3, 0.0f, 0.0f);
        line.addPoint (3, 1.0f, 1.0f);
        shapes.push_back (line);
    }

    {
        // Rises to 1, holds around the middle and falls back to 0.
        PenShape triangle (false);
        triangle.addPoint (3, 0.0f, 0.0f);
        triangle.addPoint (1, 0.375f, 1.0f);
        triangle.addPoint (1, 0.625f, 1.0f);
        triangle.addPoint (3, 1.0f, 0.0f);
        shapes.push_back (triangle);
    }

    {
        // Stays near 0 and rises in an S to 1.
        PenShape ducking (false);
        ducking.addPoint (3, 0.0f, 0.0f);
        ducking.addPoint (1, 0.375f, 0.0f);
        ducking.addPoint (1, 0.625f, 1.0f);
        ducking.addPoint (3, 1.0f, 1.0f);
        shapes.push_back (ducking);
    }

    return shapes;
}
} // namespace wr
