#include "ui/wave/display/WaveGrid.h"

#include "support/TemporaryEnvironment.h"
#include "state/document/WaveSettingsState.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/styles/StyleListBuilder.h"
#include "ui/toolkit/ToolkitTestSupport.h"
#include "ui/wave/display/WaveGridUtil.h"

#include <gtest/gtest.h>

namespace wr::test
{
namespace
{
    /** How many columns of a row carry at least `minimumAlpha`. */
    int countColumns (const juce::Image& image, int row, int minimumAlpha)
    {
        int count = 0;
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, row).getAlpha() >= minimumAlpha ? 1 : 0;
        return count;
    }

    /** How many rows of a column carry any colour. */
    int countRows (const juce::Image& image, int column)
    {
        int count = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            count += image.getPixelAt (column, y).getAlpha() > 0 ? 1 : 0;
        return count;
    }

    class WaveGridTest : public ToolkitFixture
    {
    protected:
        WaveGridTest() { grid.setInsets ({0, 12, 0, 13}); }

        /** A grid whose inner width has a whole number of pixels per narrow cell. */
        juce::Image paintGrid (int innerWidth, int height = 101)
        {
            grid.setSize (innerWidth + 12 + 13, height);
            return snapshot (grid);
        }

        TemporaryConfigHome preferences;
        WaveSettingsState settings;
        WaveGridUtil util{settings, false};
        WaveGrid grid{&carrier, util};
    };
} // namespace

TEST_F (WaveGridTest, OneBarDrawsFiveWideSeventeenMediumAndSixtyFiveNarrowLines)
{
    util.setMusicalLength (true);
    util.update();
    // The default faint whites: narrow alpha 8, medium 13 over it (about 20), wide 20 over both (about 40).
    const auto image = paintGrid (256);
    const int row = 3; // between the horizontal sixteenths at 0 and 6
    EXPECT_EQ (countColumns (image, row, 1), 65);
    EXPECT_EQ (countColumns (image, row, 15), 17);
    EXPECT_EQ (countColumns (image, row, 30), 5);
    for (const int x : {12, 12 + 64, 12 + 128, 12 + 192, 12 + 256})
        EXPECT_GE (image.getPixelAt (x, row).getAlpha(), 30) << x;
}

TEST_F (WaveGridTest, TripletDivisionsShowInTheVerticalLines)
{
    struct Case
    {
        LfoLengthFraction length;
        int innerWidth, wide, medium, narrow;
    };
    settings.showTripletGrid.setValue (1);
    util.setMusicalLength (true);
    for (const auto& c :
         {Case{{3, 2}, 360, 7, 19, 37}, Case{{2, 1}, 480, 9, 25, 49}, Case{{1, 4}, 384, 4, 13, 49}})
    {
        util.setLength (c.length);
        util.update();
        const auto image = paintGrid (c.innerWidth);
        EXPECT_EQ (countColumns (image, 3, 1), c.narrow) << c.length.numerator << "/" << c.length.denominator;
        EXPECT_EQ (countColumns (image, 3, 15), c.medium);
        EXPECT_EQ (countColumns (image, 3, 30), c.wide);
    }
}

TEST_F (WaveGridTest, LinePositionsAreARunningSumOfTheStep)
{
    // A triplet grid of a plain (not musical) length: 3 wide, 12 medium and 48 narrow intervals over the
    // 1015 pixels between the insets of a 1040 pixel panel. The step 1015 / 12 added up twelve times falls a
    // hair short of 1015, so the last medium and narrow lines sit one pixel left of the right inset's edge.
    settings.showTripletGrid.setValue (1);
    util.update();
    ASSERT_EQ (util.getWideDivisions(), 3);
    grid.setStyle (styles().give (StyleListBuilder()
                                      .set (WaveGridKeys::NARROW, juce::Colour (0x00000000u))
                                      .set (WaveGridKeys::MEDIUM, juce::Colour (0xffff0000u))
                                      .set (WaveGridKeys::WIDE, juce::Colour (0xff0000ffu))
                                      .build()));
    grid.setSize (1040, 101);
    const auto image = snapshot (grid);
    const int row = 3;
    EXPECT_EQ (image.getPixelAt (1026, row), juce::Colour (0xffff0000u)); // the last medium line
    EXPECT_EQ (image.getPixelAt (1027, row),
               juce::Colour (0xff0000ffu)); // the last wide line (1015 / 3 is exact)
    EXPECT_EQ (image.getPixelAt (12 + 84, row), juce::Colour (0xffff0000u)); // 1015 / 12 = 84.58…
    // Thirteen medium columns, the wide ones on theirs but for the last, one column to the right of it.
    EXPECT_EQ (countColumns (image, row, 1), 14);
}

TEST_F (WaveGridTest, TheCentreLineStaysInNoteMode)
{
    using K = WaveGridKeys;
    const juce::Colour none (0x00000000u), green (0xff00ff00u);
    grid.setStyle (styles().give (StyleListBuilder()
                                      .set (K::NARROW, none)
                                      .set (K::MEDIUM, none)
                                      .set (K::WIDE, none)
                                      .set (K::NOTE_LINES, none)
                                      .set (K::CENTER, green)
                                      .build()));
    settings.showNoteGrid.setValue (1);
    // Inner height 100: the centre at 0 + 99 × 0.5, truncated to 49.
    const auto image = paintGrid (256, 100);
    EXPECT_EQ (image.getPixelAt (12 + 2, 49), green);
    EXPECT_EQ (countRows (image, 12 + 2), 1);
}

TEST_F (WaveGridTest, NoteModeReplacesTheHorizontalLines)
{
    const int column = 12 + 2; // between vertical lines
    auto image = paintGrid (256, 97);
    EXPECT_EQ (countRows (image, column), 17); // sixteenths; the quarters fall on them
    settings.showNoteGrid.setValue (1);
    image = paintGrid (256, 97);
    EXPECT_EQ (countRows (image, column), 25); // twenty-fourths; the eighths fall on them
    WaveGridUtil excluded (settings, true);
    WaveGrid plain (&carrier, excluded);
    plain.setSize (281, 97);
    EXPECT_EQ (countRows (snapshot (plain), 2), 17);
}

TEST_F (WaveGridTest, StyleColoursReplaceTheFallbacksAndACentreLineNeedsAlpha)
{
    using K = WaveGridKeys;
    const int column = 12 + 2;
    grid.setStyle (styles().give (StyleListBuilder().set (K::WIDE, juce::Colour (0xffff0000u)).build()));
    EXPECT_EQ (paintGrid (256, 101).getPixelAt (12, 3).getRed(), 255); // wide lines in red

    // The centre line lies on the middle quarter line: only the centre is left visible.
    const juce::Colour none (0x00000000u);
    auto lines = [none]
    { return StyleListBuilder().set (K::NARROW, none).set (K::MEDIUM, none).set (K::WIDE, none); };
    grid.setStyle (styles().give (lines().build()));
    EXPECT_EQ (paintGrid (256, 101).getPixelAt (column, 50).getAlpha(), 0); // no centre line
    grid.setStyle (styles().give (lines().set (K::CENTER, juce::Colour (0xff00ff00u)).build()));
    const auto image = paintGrid (256, 101);
    EXPECT_EQ (image.getPixelAt (column, 50), juce::Colour (0xff00ff00u));
    EXPECT_EQ (image.getPixelAt (column, 25).getAlpha(), 0);
}

TEST_F (WaveGridTest, LayersAreReplaceableAndAnEmptyOnePaintsNothing)
{
    grid.setLayer (WaveGridPainters::levelLines());
    auto image = paintGrid (256, 101);
    EXPECT_EQ (countRows (image, 12 + 2), 11);
    EXPECT_EQ (countColumns (image, 3, 1), 0);

    grid.setLayer ({});
    image = paintGrid (256, 101);
    EXPECT_EQ (countRows (image, 12 + 2), 0);

    grid.setLayer (
        [] (const WaveGridDescription& description, juce::Graphics& g)
        {
            g.setColour (juce::Colours::white);
            WaveGrid::drawHorizontalLines (description, g, 3, [] (int i) { return (float)i * 0.5f; });
        });
    image = paintGrid (256, 101);
    for (const int y : {0, 50, 100})
        EXPECT_EQ (image.getPixelAt (20, y).getAlpha(), 255) << y;
    EXPECT_EQ (countRows (image, 20), 3);
}

TEST_F (WaveGridTest, AGoneGridLeavesTheUtil)
{
    EXPECT_EQ (util.getGrid(), &grid);
    auto replaced = std::make_unique<WaveGrid> (&carrier, util);
    auto latest = std::make_unique<WaveGrid> (&carrier, util);
    replaced.reset(); // no longer registered: leaves the latest grid's registration alone
    EXPECT_EQ (util.getGrid(), latest.get());
    latest.reset();
    EXPECT_EQ (util.getGrid(), nullptr);
    util.setMusicalLength (true);
    util.setLength ({3, 2});
    util.update(); // reaches no grid
    EXPECT_EQ (util.getWideDivisions(), 3);
}
} // namespace wr::test
