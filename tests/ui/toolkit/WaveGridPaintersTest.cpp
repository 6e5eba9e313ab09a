#include "ToolkitTestSupport.h"

#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/elements/WaveGridPainters.h"

#include <set>

namespace wr::test
{
namespace
{
    const juce::Colour narrow (0xffff0000u), medium (0xff00ff00u), wide (0xff0000ffu), notes (0xffff00ffu),
        centre (0xffffff00u);

    /** 71 × 33 with left inset 4 and right 3 (a 64-pixel span), divisions 2 × 2 × 2: narrow columns every 8
        pixels from x 4, medium every 16, wide every 32; rows over 32 pixels, lines from x 4 to 68. */
    WaveGridDescription grid (bool noteMode)
    {
        WaveGridDescription d;
        d.width = 71;
        d.height = 33;
        d.insets = juce::BorderSize<int> (0, 4, 0, 3);
        d.coarse = d.coarseMultiplier = d.fineMultiplier = 2;
        d.noteMode = noteMode;
        d.colours = {narrow, medium, wide, notes, centre};
        return d;
    }

    juce::Image paint (const WaveGridPainter& painter, const WaveGridDescription& d)
    {
        juce::Image image (juce::Image::ARGB, std::max (1, d.width + 2), std::max (1, d.height + 2), true);
        juce::Graphics g (image);
        painter (d, g);
        return image;
    }

    struct Pixel
    {
        int x, y;
        juce::Colour expected;
    };
} // namespace

TEST (WaveGridPainters, StandardGridDrawsEachLineSetWhereItsDivisionFalls)
{
    const auto none = juce::Colour();
    const auto normal = paint (WaveGridPainters::standard(), grid (false));
    for (auto p : {Pixel{12, 5, narrow}, Pixel{20, 5, medium}, Pixel{36, 5, wide}, Pixel{68, 5, wide},
                   Pixel{30, 2, narrow}, Pixel{30, 8, wide}, Pixel{30, 16, wide}, Pixel{30, 32, wide},
                   Pixel{30, 3, none}, Pixel{69, 8, none}, Pixel{3, 8, none}})
        EXPECT_EQ (normal.getPixelAt (p.x, p.y), p.expected) << p.x << ", " << p.y;

    // Note mode keeps the columns and replaces every row by the note lines (twenty-fourths and eighths).
    const auto noteMode = paint (WaveGridPainters::standard(), grid (true));
    for (auto p : {Pixel{12, 3, narrow}, Pixel{20, 3, medium}, Pixel{36, 3, wide}})
        EXPECT_EQ (noteMode.getPixelAt (p.x, p.y), p.expected) << p.x << ", " << p.y;
    // Each row is the last plus a step of 32 × (1 / 24), added up in single precision and truncated: rows 11
    // and 15 come out where the exact multiples (12 and 16) would not put them.
    std::set<int> noteRows;
    float y = 0.0f;
    for (int j = 0; j <= 24; ++j, y += 32.0f * (1.0f / 24.0f))
        noteRows.insert ((int)y);
    for (int j = 0; j <= 8; ++j)
        noteRows.insert (4 * j);
    EXPECT_EQ (noteRows.count (11), 1u);
    for (int y = 0; y < 33; ++y)
        EXPECT_EQ (noteMode.getPixelAt (30, y), noteRows.count (y) != 0 ? notes : none) << y;
}

TEST (WaveGridPainters, CentreLineOnlyWithAVisibleColour)
{
    struct Case
    {
        juce::Colour centre, wide;
        juce::Colour expectedAtHalfHeight;
    };
    for (auto c : {Case{centre, juce::Colour(), centre}, // shows where the wide row does not cover it
                   Case{juce::Colour (0x00ffffffu), juce::Colour(), medium}})
    {
        auto d = grid (false);
        d.colours.center = c.centre;
        d.colours.wide = c.wide;
        EXPECT_EQ (paint (WaveGridPainters::standard(), d).getPixelAt (30, 16), c.expectedAtHalfHeight);
    }
}

TEST (WaveGridPainters, UnstyledGridDrawsFaintFallbackLinesAndNoCentre)
{
    auto d = grid (false);
    d.colours = {WaveGridKeys::narrowFallback(), WaveGridKeys::mediumFallback(), WaveGridKeys::wideFallback(),
                 WaveGridKeys::noteLinesFallback(), WaveGridKeys::centerFallback()};
    const auto image = paint (WaveGridPainters::standard(), d);
    EXPECT_EQ (image.getPixelAt (12, 5).getAlpha(), 8);
    EXPECT_GT (image.getPixelAt (30, 8).getAlpha(), 20);             // wide over medium
    EXPECT_EQ (image.getPixelAt (30, 16), image.getPixelAt (30, 8)); // no centre line over the quarter rows
}

TEST (WaveGridPainters, LevelLinesAtTenthsOfTheInsetHeight)
{
    WaveGridDescription d;
    d.width = 71;
    d.height = 47;
    d.insets = juce::BorderSize<int> (5, 4, 6, 3); // 35 pixels between the first and the last line
    d.colours.medium = medium;
    d.colours.narrow = d.colours.wide = narrow;
    const auto image = paint (WaveGridPainters::levelLines(), d);
    const std::set<int> rows{5, 8, 12, 15, 19, 22, 26, 29, 33, 36, 40};
    for (int y = 0; y < 49; ++y)
        EXPECT_EQ (image.getPixelAt (30, y), rows.count (y) != 0 ? medium : juce::Colour()) << y;
    EXPECT_EQ (image.getPixelAt (4, 5), medium);
    EXPECT_EQ (image.getPixelAt (68, 5), medium);
    EXPECT_EQ (image.getPixelAt (69, 5), juce::Colour());
    EXPECT_EQ (image.getPixelAt (12, 6), juce::Colour()); // no columns

    // No wider than left + right − 1: nothing at all.
    d.width = 6;
    const auto narrowGrid = paint (WaveGridPainters::levelLines(), d);
    for (int y = 0; y < 49; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ (narrowGrid.getPixelAt (x, y), juce::Colour()) << x << ", " << y;
}
} // namespace wr::test
