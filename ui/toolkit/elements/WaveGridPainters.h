#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace wr
{
/** The colours of a wave grid's line sets, already resolved from its style (absent keys replaced by the
   grid's own fall-backs). A centre colour with alpha 0 draws no centre line. */
struct WaveGridColours
{
    juce::Colour narrow, medium, wide, noteLines, center;
};

/** What a grid painter needs of a wave grid: its size, the insets of the wave area (top, left, bottom,
   right), the three division counts of the time signature and whether the note lines replace the horizontal
   ones. */
struct WaveGridDescription
{
    int width = 0;
    int height = 0;
    juce::BorderSize<int> insets;
    int coarse = 4;           // e: the coarsest vertical division
    int coarseMultiplier = 4; // c: medium lines per coarse division
    int fineMultiplier = 4;   // f: narrow lines per medium division
    bool noteMode = false;
    WaveGridColours colours;
};

/** Paints a wave grid; a grid holds a copy and calls it from its paint. */
using WaveGridPainter = std::function<void (const WaveGridDescription&, juce::Graphics&)>;

namespace WaveGridPainters
{
    /** The full grid: narrow, medium, centre and wide lines (horizontal ones only outside note mode), then in
        note mode the note lines at twenty-fourths and eighths of the height. */
    void paintStandard (const WaveGridDescription& grid, juce::Graphics& g);

    /** Eleven level lines at tenths of the inset height, in the medium colour; nothing when the grid is no
        wider than its insets. */
    void paintLevelLines (const WaveGridDescription& grid, juce::Graphics& g);

    const WaveGridPainter& standard();
    const WaveGridPainter& levelLines();
} // namespace WaveGridPainters
} // namespace wr
