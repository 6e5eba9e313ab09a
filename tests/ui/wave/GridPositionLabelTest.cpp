/*
 * Checks the text formatGridPositionLabel gives for a place on the time grid, from the wave
 * length, the number of divisions, the decimals and the place as a fraction of the length. One
 * test walks along whole axes without decimals; the other takes single places with rounding and
 * with division counts of zero or less.
 */
#include "ui/wave/GridPositionLabel.h"

#include <gtest/gtest.h>

namespace wr::test
{
namespace
{
    juce::StringArray axisLabels (LfoLengthFraction length, int divisions)
    {
        juce::StringArray labels;
        // Starts at 1, so the line at 0 gets no label, and ends where the fraction is exactly 1
        // and the label names the full length.
        for (int i = 1; i <= divisions; ++i)
            labels.add (formatGridPositionLabel (length, divisions, 0, static_cast<double> (i) / divisions));
        return labels;
    }
} // namespace

TEST (GridPositionLabel, AxisLabelsOfTheCommonLengths)
{
    struct Case
    {
        LfoLengthFraction length;
        int divisions;
        juce::StringArray labels;
    };
    // The last label may leave the row's unit: 3/2 in six steps counts in quarters up to 5/4, then
    // ends as 3/2, not 6/4.
    for (const auto& c :
         {Case{{1, 1}, 4, {"1/4", "2/4", "3/4", "4/4"}},
          Case{{2, 1}, 8, {"1/4", "2/4", "3/4", "4/4", "5/4", "6/4", "7/4", "8/4"}},
          Case{{4, 1}, 4, {"1 Bar", "2 Bars", "3 Bars", "4 Bars"}},
          Case{{1, 4}, 4, {"1/16", "2/16", "3/16", "1/4"}}, Case{{3, 8}, 3, {"1/8", "2/8", "3/8"}},
          Case{{3, 2}, 6, {"1/4", "2/4", "3/4", "4/4", "5/4", "3/2"}},
          Case{{32, 1}, 4, {"8 Bars", "16 Bars", "24 Bars", "32 Bars"}}})
        EXPECT_EQ (axisLabels (c.length, c.divisions), c.labels)
            << c.length.numerator << "/" << c.length.denominator;
}

TEST (GridPositionLabel, DecimalsRoundingAndDegenerateCounts)
{
    // Tips use two decimals; halves round away from zero.
    EXPECT_EQ (formatGridPositionLabel ({1, 1}, 4, 2, 0.3), "1.20/4");
    EXPECT_EQ (formatGridPositionLabel ({4, 1}, 4, 2, 0.25), "1.00 Bars"); // "1 Bar" only without decimals
    EXPECT_EQ (formatGridPositionLabel ({1, 1}, 4, 1, 0.0625), "0.3/4");   // 0.25 rounds up
    EXPECT_EQ (formatGridPositionLabel ({1, 1}, 4, 0, 0.125), "1/4");      // 0.5 rounds up
    EXPECT_EQ (formatGridPositionLabel ({1, 1}, 4, 3, 0.1), "0.400/4");
    EXPECT_EQ (formatGridPositionLabel ({1, 1}, 4, 4, 0.1), "0.4000/4"); // four places at the hundredths
    EXPECT_EQ (formatGridPositionLabel ({1, 1}, 4, 0, 0.0), "0/4");
    // Without a positive count there is no unit to number: the text is empty.
    EXPECT_EQ (formatGridPositionLabel ({1, 1}, 0, 0, 0.5), "");
    EXPECT_EQ (formatGridPositionLabel ({1, 1}, -3, 0, 0.5), "");
}
} // namespace wr::test
