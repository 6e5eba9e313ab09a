#include "ui/toolkit/elements/WaveGridPainters.h"

#include <algorithm>

namespace wr
{
namespace
{
    /** The height of the wave area between the top and bottom insets. */
    int innerHeight (const WaveGridDescription& grid)
    {
        return grid.height - grid.insets.getTop() - grid.insets.getBottom();
    }

    /** N + 1 one-pixel columns from the top inset down, dividing the span between the left and right insets.
        Each position is the previous one plus the step, added up in floating point and truncated, so a line
        lands where the running sum puts it rather than at the exact multiple. */
    void paintVerticalLines (const WaveGridDescription& grid, juce::Graphics& g, juce::Colour colour,
                             int divisions)
    {
        const int top = grid.insets.getTop();
        const int lineHeight = innerHeight (grid) - top;
        if (divisions < 0 || lineHeight <= 0)
            return;
        g.setColour (colour);
        const float span = (float)(grid.width - grid.insets.getLeft() - grid.insets.getRight());
        const float step = span / (float)divisions;
        float x = (float)grid.insets.getLeft();
        for (int k = 0; k <= divisions; ++k, x += step)
            g.fillRect ((int)x, top, 1, lineHeight);
    }

    /** One-pixel rows from the left inset to one pixel past the right inset at the top inset and then every
        `fraction` of the inset height less one, the step added up in floating point and each position
        truncated: 1 / fraction + 1 rows. */
    void paintHorizontalLines (const WaveGridDescription& grid, juce::Graphics& g, juce::Colour colour,
                               int divisions)
    {
        const int left = grid.insets.getLeft();
        const int lineWidth = grid.width - grid.insets.getRight() + 1 - left;
        if (lineWidth <= 0 || divisions < 1)
            return;
        g.setColour (colour);
        const float fraction = 1.0f / (float)divisions;
        const float step = (float)(innerHeight (grid) - 1) * fraction;
        float y = (float)grid.insets.getTop();
        for (int j = 0; j <= divisions; ++j, y += step)
            g.fillRect (left, (int)y, lineWidth, 1);
    }

    /** The single row at half the inset height. */
    void paintCentreLine (const WaveGridDescription& grid, juce::Graphics& g, juce::Colour colour)
    {
        const int left = grid.insets.getLeft();
        const int lineWidth = grid.width - grid.insets.getRight() + 1 - left;
        if (lineWidth <= 0)
            return;
        g.setColour (colour);
        const float y = (float)grid.insets.getTop() + (float)(innerHeight (grid) - 1) * 0.5f;
        g.fillRect (left, (int)y, lineWidth, 1);
    }
} // namespace

void WaveGridPainters::paintStandard (const WaveGridDescription& grid, juce::Graphics& g)
{
    const auto& colours = grid.colours;
    const int e = std::max (1, grid.coarse);
    const int c = std::max (1, grid.coarseMultiplier);
    const int f = std::max (1, grid.fineMultiplier);
    const bool normal = !grid.noteMode;

    paintVerticalLines (grid, g, colours.narrow, e * c * f);
    if (normal)
        paintHorizontalLines (grid, g, colours.narrow, 16);

    paintVerticalLines (grid, g, colours.medium, e * c);
    if (normal)
        paintHorizontalLines (grid, g, colours.medium, 4);

    // The centre line belongs to the value axis, which the note lines leave in place.
    if (colours.center.getAlpha() != 0)
        paintCentreLine (grid, g, colours.center);

    paintVerticalLines (grid, g, colours.wide, e);
    if (normal)
    {
        paintHorizontalLines (grid, g, colours.wide, 4);
        return;
    }

    paintHorizontalLines (grid, g, colours.noteLines, 24);
    paintHorizontalLines (grid, g, colours.noteLines, 8);
}

void WaveGridPainters::paintLevelLines (const WaveGridDescription& grid, juce::Graphics& g)
{
    paintHorizontalLines (grid, g, grid.colours.medium, 10);
}

const WaveGridPainter& WaveGridPainters::standard()
{
    static const WaveGridPainter painter = &WaveGridPainters::paintStandard;
    return painter;
}

const WaveGridPainter& WaveGridPainters::levelLines()
{
    static const WaveGridPainter painter = &WaveGridPainters::paintLevelLines;
    return painter;
}
} // namespace wr
