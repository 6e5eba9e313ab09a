#include "ui/toolkit/elements/WaveGridPainters.h"

#include <algorithm>

namespace wr
{
namespace
{
    /** N + 1 one-pixel columns over the full height, dividing the span between the left and right insets. */
    void paintVerticalLines (const WaveGridDescription& grid, juce::Graphics& g, juce::Colour colour,
                             int divisions)
    {
        g.setColour (colour);
        const int n = std::max (1, divisions);
        const float left = (float)grid.insets.getLeft();
        const float span = (float)(grid.width - grid.insets.getLeft() - grid.insets.getRight());
        for (int k = 0; k <= n; ++k)
            g.fillRect ((int)(left + (float)k * span / (float)n), 0, 1, grid.height);
    }

    enum class RowPositions
    {
        multiplied, // top + j × span / M for each row
        summed      // the step added up row by row as a float, as the level-line grid places its rows
    };

    /** M + 1 one-pixel rows from the left inset to one pixel past the right inset, dividing the inset height;
        each position truncated. With `onlyRow` set, just that row is drawn. */
    void paintHorizontalLines (const WaveGridDescription& grid, juce::Graphics& g, juce::Colour colour,
                               int divisions, RowPositions positions = RowPositions::multiplied,
                               int onlyRow = -1)
    {
        const int left = grid.insets.getLeft();
        const int lineWidth = grid.width - grid.insets.getRight() + 1 - left;
        if (lineWidth <= 0)
            return;
        g.setColour (colour);
        const int m = std::max (1, divisions);
        const float top = (float)grid.insets.getTop();
        const float span = (float)(grid.height - grid.insets.getTop() - grid.insets.getBottom() - 1);
        const float step = span / (float)m;
        float summed = top;
        for (int j = 0; j <= m; ++j, summed += step)
        {
            const float y = positions == RowPositions::summed ? summed : top + (float)j * span / (float)m;
            if (onlyRow < 0 || j == onlyRow)
                g.fillRect (left, (int)y, lineWidth, 1);
        }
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

    if (normal && colours.center.getAlpha() != 0)
        paintHorizontalLines (grid, g, colours.center, 2, RowPositions::multiplied,
                              1); // the line at half the height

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
    paintHorizontalLines (grid, g, grid.colours.medium, 10, RowPositions::summed);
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
