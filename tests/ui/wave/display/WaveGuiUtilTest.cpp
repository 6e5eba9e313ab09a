/*
 * Checks the mapping between wave positions and the pixels of a component, in both directions. A
 * position runs from 0 to 8192 across and from 1 at the top to -1 at the bottom, laid over the
 * component's area less the wave insets. The size is taken from the component as it is at the
 * call, so a test may resize it in between.
 */
#include "ui/wave/display/WaveGuiUtil.h"

#include "state/plugin/wave/WaveStateModel.h"

#include <gtest/gtest.h>

namespace wr::test
{
namespace
{
    struct PanelGeometry : ::testing::Test
    {
        PanelGeometry()
        {
            control.setSize (1040, 395);
            // Top, left, bottom, right: 1040 - 12 - 13 = 1015 pixels across and 395 - 16 - 11 =
            // 368 down.
            util.setWaveInsets ({16, 12, 11, 13});
        }

        WaveStateModel wave;
        juce::Component control;
        WaveGuiUtil util{UicCarrier(), wave, control};
    };
} // namespace

TEST_F (PanelGeometry, WavePositionsLandOnTheirPixels)
{
    // In the last case x is 12 + 1015 × 2048 / 8192 = 265.75, rounded to 266, and y is 16 + 368 ×
    // (1 - 0.5) / 2 = 108.
    struct Case
    {
        WavePosition position;
        juce::Point<int> pixel;
    };
    // Inner area 1015 x 368 from (12, 16); 12 + 1015 / 2 = 519.5 rounds up.
    for (const auto& c : {Case{{0, 1.0f}, {12, 16}}, Case{{4096, 0.0f}, {520, 200}},
                          Case{{8192, -1.0f}, {1027, 384}}, Case{{2048, 0.5f}, {266, 108}}})
        EXPECT_EQ (util.toRoundedPixel (c.position), c.pixel) << c.position.x << ", " << c.position.y;
    EXPECT_FLOAT_EQ (util.toPixel ({4096, 0.0f}).x, 519.5f);
}

TEST_F (PanelGeometry, PixelsMapBackTruncatedAndClamped)
{
    struct Case
    {
        juce::Point<int> pixel;
        WavePosition position;
    };
    // The last pixel would overflow an int if it were multiplied by 8192 before being clamped.
    for (const auto& c :
         {Case{{12, 16}, {0, 1.0f}}, Case{{13, 200}, {8, 0.0f}},          // 8192 / 1015 = 8.07 truncates
          Case{{1027, 384}, {8192, -1.0f}}, Case{{-500, -40}, {0, 1.0f}}, // beyond the top left
          Case{{5000, 9000}, {8192, -1.0f}},                              // beyond the bottom right
          Case{{2000000000, 108}, {8192, 0.5f}}})
    {
        const auto position = util.toWavePosition (c.pixel);
        // Stops the test here if there is no position, as the next line dereferences the optional.
        ASSERT_TRUE (position.has_value());
        EXPECT_EQ (*position, c.position) << c.pixel.toString();
    }
}

TEST_F (PanelGeometry, ACollapsedDrawingAreaHasNoPositions)
{
    // 26 x 28 leaves a single inner pixel, the smallest area that still maps. At 25 across or 27
    // down one side is zero, and a pixel can't be scaled by it.
    struct Case
    {
        int width, height;
        bool mapped;
    };
    // The insets take 25 pixels across and 27 down.
    for (const auto& c : {Case{26, 28, true}, Case{25, 100, false}, Case{100, 27, false}, Case{10, 10, false},
                          Case{0, 0, false}})
    {
        control.setSize (c.width, c.height);
        EXPECT_EQ (util.toWavePosition ({20, 20}).has_value(), c.mapped) << c.width << " x " << c.height;
    }
}

TEST_F (PanelGeometry, TheMouseAreaExcludesItsInsets)
{
    // Top 2, left 3, bottom 4, right 5: x from 3 to 1034 and y from 2 to 390 are inside, both ends
    // included.
    util.setMouseInsets ({2, 3, 4, 5});
    EXPECT_TRUE (util.isInMouseArea ({3, 2}));
    EXPECT_TRUE (util.isInMouseArea ({1034, 390}));
    EXPECT_FALSE (util.isInMouseArea ({2, 2}));
    EXPECT_FALSE (util.isInMouseArea ({3, 1}));
    EXPECT_FALSE (util.isInMouseArea ({1035, 390}));
    EXPECT_FALSE (util.isInMouseArea ({1034, 391}));
}

TEST (WaveGuiUtil, StartsWithTheControlsDefaultsAndRefreshesTheHoverOnceBound)
{
    WaveStateModel wave;
    juce::Component control;
    WaveGuiUtil util (UicCarrier(), wave, control);
    EXPECT_EQ (util.getWaveInsets(), juce::BorderSize<int> (11, 0, 11, 0));
    EXPECT_EQ (util.getMouseInsets(), juce::BorderSize<int> (0));
    // The addresses match because the util refers to the caller's objects and copies neither, so
    // both have to outlive it.
    EXPECT_EQ (&util.getComponent(), &control);
    EXPECT_EQ (&util.getWave(), &wave);

    util.refreshHover(); // unbound: nothing
    int refreshes = 0;
    util.setRefreshHover ([&refreshes] { ++refreshes; });
    util.refreshHover();
    EXPECT_EQ (refreshes, 1);
}
} // namespace wr::test
