/*
 * Checks the curve functions by themselves, without a display: first the numbers for value, gain
 * and normalisation, then what stroke and fill leave in a transparent image. The numeric tests
 * name styles by index and pass settings whose first field is the grip and whose last is the
 * accent. The drawing tests use a 102 by 102 area, where one input unit is 46 columns.
 */
#include "ui/visualisers/DriveTransferCurves.h"

#include <gtest/gtest.h>

namespace wr::test
{
namespace Curves = DriveTransferCurves;

TEST (DriveTransferCurves, AtDriveZeroTheStylesFollowTheirShapes)
{
    const Curves::Settings plain;
    struct Case
    {
        int style;
        float x, expected;
    };
    for (auto c : {Case{0, 1.0f, 0.6f}, Case{0, -1.0f, -0.8333333f}, Case{1, 0.85f, 0.85f},
                   Case{1, 1.0f, 0.925f}, Case{2, -1.0f, -1.0f}, Case{2, 0.3f, 0.3f}, Case{3, 0.5f, 0.5f},
                   Case{3, -0.3f, -0.3f}, Case{4, 1.0f, 28.0f / 36.0f}, Case{6, -1.0f, -1.0f},
                   Case{6, 0.4f, 0.4f}, Case{8, 0.5f, 0.5f}, Case{8, -0.25f, -0.25f}, Case{9, 1.0f, 1.0f},
                   Case{9, -0.5f, -0.5f}, Case{10, 0.9f, 0.9f}, Case{10, 1.0f, 0.0f}})
    {
        EXPECT_NEAR (Curves::value (c.style, c.x, 0.0f, plain), c.expected, 1e-4f)
            << c.style << " at " << c.x;
        // Style 10 is left out because its normalisation may differ from 1 even without drive, as
        // the last check of this test shows.
        if (c.style != 10)
        {
            EXPECT_FLOAT_EQ (Curves::normalisation (c.style, 0.0f, plain), 1.0f) << c.style;
        }
    }
    EXPECT_LT (Curves::normalisation (10, 0.0f, {0.0f, 0.5f, 0.0f}), 1.0f); // "Saw Fold" pushed
}

TEST (DriveTransferCurves, TheDriveGainAndTheNormalisationFollowTheAccent)
{
    const Curves::Settings accent{0.0f, 0.0f, 0.5f};
    // The number is 1.5 to the eighth power; the 16 for style 1 is 2 to the fourth, so the same
    // drive and accent give each style its own gain.
    EXPECT_FLOAT_EQ (Curves::gain (2, 0.5f, accent), 25.62890625f);
    EXPECT_NEAR (Curves::normalisation (2, 0.5f, accent), 0.2141f, 5e-5f);
    EXPECT_FLOAT_EQ (Curves::gain (1, 0.5f, accent), 16.0f);
    EXPECT_NEAR (Curves::normalisation (1, 0.5f, accent), 0.2283f, 5e-5f);
    EXPECT_FLOAT_EQ (Curves::gain (10, 1.0f, accent), 22.627417f);

    // Grip 1 at drive 1 flattens small inputs to 2 x^4 (then x 1.25) and leaves large ones.
    const Curves::Settings grip{1.0f, 0.0f, 0.0f};
    // At input 0.5, 2 x^4 is 0.125, times 1.25 is 0.15625, and the seventh root of that is about
    // 0.767.
    EXPECT_NEAR (Curves::value (3, 0.5f, 1.0f, grip), std::pow (1.25f * 2.0f * 0.0625f, 1.0f / 7.0f), 1e-4f);
    EXPECT_NEAR (Curves::value (2, 0.9f, 0.0f, {}), 0.9f, 1e-6f);
}

TEST (DriveTransferCurves, TheColumnsSpanTheDisplayLessItsMarginAndNarrowRangesDrawNothing)
{
    const juce::Rectangle<int> bounds (0, 0, 102, 102);
    const auto frame = Curves::frameOf (bounds);
    EXPECT_EQ (frame.e, 46);
    EXPECT_EQ (frame.centreX, 52);

    juce::Image image (juce::Image::ARGB, 102, 102, true);
    {
        // The graphics object lives in its own block so that drawing is finished before pixels are
        // read.
        juce::Graphics g (image);
        Curves::stroke (g, 2, bounds, juce::Colours::white, -1.0f, 1.0f, 2.0f, 0.0f, {});
    }
    const auto lit = [&image] (int x, int y) { return image.getPixelAt (x, y).getAlpha() > 0; };
    // The diagonal: column 6 is input -1.0 less a column, at 46 pixels below the centre 52.
    EXPECT_TRUE (lit (52, 52));
    EXPECT_TRUE (lit (6, 96));
    // The curve covers columns 52 - 46 = 6 to 52 + 46 = 98, so columns 4 and 99 belong to the
    // margin.
    EXPECT_FALSE (lit (4, 97));
    EXPECT_FALSE (lit (99, 6));

    juce::Image narrow (juce::Image::ARGB, 102, 102, true);
    {
        juce::Graphics g (narrow);
        // An input range of 0.01 is less than half a column wide.
        Curves::fill (g, 0, bounds, juce::Colours::white, 0.0f, 0.01f, 0.0f, 1.0f, {});
        // A range whose start lies above its end must draw nothing either.
        Curves::fill (g, 0, bounds, juce::Colours::white, 0.5f, -0.5f, 0.0f, 1.0f, {});
    }
    for (int y = 0; y < 102; ++y)
        for (int x = 0; x < 102; ++x)
            ASSERT_EQ (narrow.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;
}

TEST (DriveTransferCurves, AFillCoversTheRegionBetweenTheLowestAndHighestDrive)
{
    const juce::Rectangle<int> bounds (0, 0, 102, 102);
    juce::Image image (juce::Image::ARGB, 102, 102, true);
    {
        juce::Graphics g (image);
        Curves::fill (g, 2, bounds, juce::Colours::white, -1.0f, 1.0f, 0.0f, 1.0f, {});
    }
    // At input 0.5 the diagonal lies 23 above the centre, the driven curve at its plateau above that.
    EXPECT_TRUE (image.getPixelAt (75, 40).getAlpha() > 0);
    // A positive input gives a positive output at either drive, so the rows below the centre stay
    // empty.
    EXPECT_FALSE (image.getPixelAt (75, 60).getAlpha() > 0);
}
} // namespace wr::test
