#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace wr
{
/** A ready-made shape that the wave editor's pen stamps into a wave, scaled to the rectangle the
    user drags.

    It keeps its points, the same points expanded into the control polygon that the wave sampler
    renders (a point counts as many times as its factor, at its position in units of a 256-sample
    table), and a table of 256 samples that the editor fills lazily to draw the shape's preview.
    A plain copyable record: a copy owns its own samples. */
class PenShape
{
public:
    struct Point
    {
        float position; // 0 to 1 across the shape
        float value;    // 0 to 1 across the stroke's height
        int factor;     // 1 to 3, the sharpness of the wave's bend at the point (3: a corner)
    };

    static constexpr int maxControlPoints = 1509;
    static constexpr int numSamples = 256;

    explicit PenShape (bool allowZeroWidth) noexcept;

    /** Appends the point, and its control point `factor` times: (position * 256 truncated toward
        zero, value). The bound of `maxControlPoints` is the caller's to keep. */
    void addPoint (int factor, float position, float value);

    /** The three built-in shapes, in the order of the pen tools (1 line, 2 triangle, 3 ducking). */
    static std::vector<PenShape> createBuiltInShapes();

    /** Whether a stroke of no width keeps zero width with this shape. */
    bool m_allowZeroWidth;
    std::vector<Point> m_points;

    /** The control-point block read by the wave sampler: a count, then positions (in sample
        units) and values. */
    int m_controlPointCount = 0;
    std::array<int, maxControlPoints> m_controlPointPositions{};
    std::array<float, maxControlPoints> m_controlPointValues{};

    /** The preview, `numSamples` values once filled by the wave editor; empty until then. */
    std::vector<float> m_samples;
    bool m_samplesStale = true;
};
} // namespace wr
