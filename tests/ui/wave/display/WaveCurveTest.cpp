/*
 * Checks the wave's line from its calculations up to its painted pixels. The plain tests call the
 * static helpers for the running light, the column samples and the period copies with numbers
 * alone. The fixture tests drive a live curve over a wave model: they change points, margins,
 * period or play values, call timerCallback by hand where a tick is needed, and then read the path
 * or a snapshot. The last test paints narrow strips and compares them with a painting of the whole
 * line.
 */
#include "ui/wave/display/WaveCurve.h"

#include "state/plugin/wave/WaveStateModel.h"
#include "ui/styles/StyleListBuilder.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/ToolkitTestSupport.h"

#include "WaveTestPoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace wr::test
{
namespace
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float infinity = std::numeric_limits<float>::infinity();

    /** 500 soft, medium and hard points, some at one x, and a jump across the whole height: the walk meets
        repeated and empty segments, and the stroke every kind of join. */
    WavePointList busyWave()
    {
        // The x positions step by about 16 and end at 8178, inside the 8192 range; the added 0 or
        // 3 makes the steps uneven without changing their order. The two points at 4000 are
        // appended last, so the list itself is not sorted by x.
        WavePointList points;
        for (int i = 0; i < 500; ++i)
            points.push_back (makePoint (i * 8192 / 500 + (i % 7 == 0 ? 0 : 3),
                                         std::sin ((float)i * 0.37f) * 0.9f, 1 + i % 3));
        points.push_back (makePoint (4000, -1.0f));
        points.push_back (makePoint (4000, 1.0f));
        return points;
    }

    // Each style key has its own colour, so one pixel tells which part of the painting produced
    // it: blue for the line under a running light, green without a light, red for a stretched
    // period and yellow in the margins. The flat wave at 0 runs through y = 50 of the 100 pixel
    // height, which is why the tests sample that row.
    class WaveCurveTest : public ToolkitFixture
    {
    protected:
        WaveCurveTest()
        {
            wave.setPoints (flatWave (0.0f));
            using K = WaveCurveKeys;
            curve.setStyle (styles().give (StyleListBuilder()
                                               .set (K::WAVE, juce::Colour (0xff0000ffu))
                                               .set (K::WAVE_RUNNING_LIGHT_PEAK, juce::Colour (0xffffffffu))
                                               .set (K::WAVE_NO_PHASE, juce::Colour (0xff00ff00u))
                                               .set (K::WAVE_NO_PHASE_STRECHED, juce::Colour (0xffff0000u))
                                               .set (K::WAVE_IN_BORDER, juce::Colour (0xffffff00u))
                                               .build()));
            curve.setSize (400, 100);
        }

        // Declared before the curve, which is constructed with it and must be destroyed first.
        WaveStateModel wave;
        WaveCurve curve{&carrier, 7, wave};
        std::atomic<float> position{0.0f}, rate{1.0f};
    };
} // namespace

TEST (WaveCurveLight, FollowsThePositionWithATailOfTheLastSecondsFraction)
{
    struct Case
    {
        float position, rate;
        float start, end;
    };
    // The first two cases fit a tail of rate / 2.9: 1.45 gives 0.5, so the start is 0.1 - 0.5,
    // wrapped round to 0.6, and 0.29 gives 0.1. A start greater than the end therefore means that
    // the light crosses the period's edge. At the two higher rates the span is 0.2 to 0.999
    // whatever the position.
    for (const auto& c : {Case{0.1f, 1.45f, 0.6f, 0.1f}, Case{0.9f, 0.29f, 0.8f, 0.9f},
                          Case{0.5f, 2.8f, 0.2f, 0.999f}, Case{0.0f, 100.0f, 0.2f, 0.999f}})
    {
        const auto light = WaveCurve::placeLight (c.position, c.rate);
        ASSERT_TRUE (light.has_value());
        EXPECT_NEAR (light->first, c.start, 1e-5f) << c.position << " at " << c.rate;
        EXPECT_FLOAT_EQ (light->second, c.end);
    }
    for (const auto& [p, r] :
         {std::pair{nan, 1.0f}, std::pair{0.5f, nan}, std::pair{infinity, 1.0f}, std::pair{0.5f, -infinity}})
        EXPECT_FALSE (WaveCurve::placeLight (p, r).has_value()) << p << " at " << r;
}

TEST (WaveCurveColumns, FollowTheTablesOwnValues)
{
    const auto points = busyWave();
    WaveStateModel wave;
    wave.setPoints (points);
    WaveBreakpointTable table;
    table.build (wave.getPoints(), 1, nullptr);
    // The widths run from a single column to more columns than the table has positions; at 9000
    // some neighbouring columns must read the same x.
    for (const int width : {1, 7, 400, 1000, 8192, 9000})
    {
        std::vector<float> columns;
        WaveCurve::sampleColumns (table, width, columns);
        ASSERT_EQ ((int)columns.size(), width);
        for (int i = 0; i < width; ++i)
        {
            // Column i reads the table at the truncated start of its share: at width 400, column 1
            // covers 20.48 and reads 20. The cap keeps the index at or below the last position,
            // 8191.
            const int x = std::min (8191, (int)((float)i * 8192.0f / (float)width));
            ASSERT_NEAR (columns[(size_t)i], table.valueAt (x), 1e-5f) << "column " << i << " of " << width;
        }
    }
}

TEST (WaveCurveCopies, RepeatAShortPeriodUpToTheInnerEnd)
{
    // The step is the period's fraction of the last argument: 0.25 * 400 = 100, and a copy exactly
    // at 400 is still listed. In the next case the step is 50, and the 10 does not shift the
    // offsets.
    EXPECT_EQ (WaveCurve::periodCopyOffsets (0.25f, 0, 400), (std::vector<float>{100, 200, 300, 400}));
    EXPECT_EQ (WaveCurve::periodCopyOffsets (0.5f, 10, 100), (std::vector<float>{50, 100}));
    // A period of no width would never reach the end.
    for (const float width : {0.0f, -0.5f, nan, infinity})
        EXPECT_TRUE (WaveCurve::periodCopyOffsets (width, 0, 400).empty()) << width;
    EXPECT_TRUE (WaveCurve::periodCopyOffsets (0.25f, 0, 0).empty());
}

TEST_F (WaveCurveTest, AShortPeriodIsDrawnAcrossTheWidthAndAZeroPeriodOnce)
{
    curve.setPeriodWidth (0.25f);
    auto image = snapshot (curve);
    // A period of 0.25 covers 100 of the 400 pixels, so each x is the middle of one of the four
    // repeats.
    for (const int x : {50, 150, 250, 350})
        EXPECT_EQ (image.getPixelAt (x, 50).getRed(), 255) << x; // the stretched colour
    curve.setPeriodWidth (0.0f);                                 // paints and returns
    image = snapshot (curve);
    EXPECT_EQ (image.getPixelAt (350, 50).getAlpha(), 0);
}

TEST_F (WaveCurveTest, MarginsCarryTheLineOnUnlessSwitchedOff)
{
    // With 20 pixels on either side, x = 5 and x = 390 lie in the margins and x = 200 in the inner
    // area.
    curve.setMargins ({0, 20, 0, 20});
    auto image = snapshot (curve);
    EXPECT_EQ (image.getPixelAt (200, 50).getGreen(), 255); // the line in its own colour
    EXPECT_EQ (image.getPixelAt (5, 50), juce::Colour (0xffffff00u));
    EXPECT_EQ (image.getPixelAt (390, 50), juce::Colour (0xffffff00u));
    curve.setDrawMarginParts (false);
    image = snapshot (curve);
    EXPECT_EQ (image.getPixelAt (5, 50).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (390, 50).getAlpha(), 0);
}

TEST_F (WaveCurveTest, TheLineFollowsTheWaveAtTheNextTick)
{
    int rebuilds = 0;
    // Installed after the fixture has sized the curve, so the count starts at zero with a path
    // already built.
    curve.setOnPathChanged ([&rebuilds] { ++rebuilds; });
    const auto before = curve.getCurvePath().getBounds();
    EXPECT_NEAR (before.getCentreY(), 50.0f, 0.5f);

    wave.setPoints (flatWave (0.5f));
    // The notification only marks the change; the path is rebuilt in timerCallback. Value 0.5 then
    // lies at (1 - 0.5) / 2 * 100 = 25.
    wave.getWaveModifier().notify (wave.getDefaultContext());
    EXPECT_EQ (rebuilds, 0); // not yet
    curve.timerCallback();
    EXPECT_EQ (rebuilds, 1);
    EXPECT_NEAR (curve.getCurvePath().getBounds().getCentreY(), 25.0f, 0.5f);
    curve.timerCallback();
    EXPECT_EQ (rebuilds, 1); // nothing changed since

    // A resize rebuilds the path at once, without waiting for a tick.
    curve.setSize (0, 100); // no inner area: an empty outline, still reported
    EXPECT_TRUE (curve.getCurvePath().isEmpty());
    EXPECT_EQ (rebuilds, 2);
}

TEST_F (WaveCurveTest, TheRunningLightReadsTheLiveValuesAndHidesOnNonFiniteOnes)
{
    EXPECT_FALSE (curve.isLightShown());
    position = 0.1f;
    rate = 1.45f;
    // The curve is given the addresses, so later stores to the two atomics reach it at the next
    // timerCallback. Connecting the source shows the light without a tick.
    curve.setPlaySource (&position, &rate);
    ASSERT_TRUE (curve.isLightShown());
    EXPECT_NEAR (curve.getLightStart(), 0.6f, 1e-5f);
    EXPECT_FLOAT_EQ (curve.getLightEnd(), 0.1f);

    // The head is blended toward the peak; past the head the line is the base colour. Blue has a strength
    // of sqrt (0.068): the stops at the period's ends carry that times 0.4 / 0.5 of the peak.
    const auto image = snapshot (curve);
    // The light's head is at 0.1 * 400 = 40. Pixel 200 lies at 0.5, between the head and the
    // tail's start at 0.6, so the light does not touch it.
    const auto head = image.getPixelAt (40, 50), after = image.getPixelAt (200, 50),
               end = image.getPixelAt (0, 50);
    EXPECT_GT (head.getRed(), 50);
    EXPECT_EQ (after, juce::Colour (0xff0000ffu));
    // About 0.261 * 0.8 * 255 = 53: the tail is 0.5 long and has covered 0.4 of it when it reaches
    // the period's end.
    EXPECT_NEAR (end.getRed(), std::sqrt (0.068f) * 0.8f * 255.0f, 3.0f);

    position = nan;
    curve.timerCallback();
    EXPECT_FALSE (curve.isLightShown());
    EXPECT_EQ (snapshot (curve).getPixelAt (200, 50), juce::Colour (0xff00ff00u)); // no light: plain line
    // The position is finite again, so the rate alone hides the light here; once both are finite
    // it comes back.
    position = 0.5f;
    rate = infinity;
    curve.timerCallback();
    EXPECT_FALSE (curve.isLightShown());
    rate = 1.0f;
    curve.timerCallback();
    EXPECT_TRUE (curve.isLightShown());
}
TEST_F (WaveCurveTest, ANarrowRepaintDrawsTheLineAsTheWholeLineDrawsIt)
{
    const auto points = busyWave();
    wave.setPoints (points);
    curve.setMargins ({6, 12, 7, 9});
    // The size really changes here, so the path is rebuilt with the new points and no notification
    // or tick is needed.
    curve.setSize (1040, 300);

    // Each call paints into a fresh, cleared image of the curve's full size, so whole and narrow
    // pictures share coordinates. Without a clip the whole line is painted; a clip that leaves no
    // area skips the painting.
    auto paintWith = [&] (std::optional<juce::Rectangle<int>> clip)
    {
        juce::Image image (juce::Image::ARGB, curve.getWidth(), curve.getHeight(), true);
        juce::Graphics g (image);
        if (!clip || g.reduceClipRegion (*clip))
            curve.paint (g); // straight to the line, past the component's kept image
        return image;
    };
    const auto whole = paintWith (std::nullopt);
    // Strips as a point drag repaints them, each against the same strip of the whole line's picture.
    int strips = 0;
    // Strips are 20 wide and start 13 apart, so neighbours overlap by 7 pixels and a strip's edge
    // is also compared inside the next one.
    for (int x = 0; x + 20 <= curve.getWidth(); x += 13)
    {
        const juce::Rectangle<int> strip (x, 0, 20, curve.getHeight());
        const auto narrow = paintWith (strip);
        for (int y = 0; y < curve.getHeight(); ++y)
            for (int px = strip.getX(); px < strip.getRight(); ++px)
            {
                // Compared as blended (premultiplied): a pixel the line barely touches has no colour to speak
                // of.
                const auto a = whole.getPixelAt (px, y).getPixelARGB(),
                           b = narrow.getPixelAt (px, y).getPixelARGB();
                // Each channel may differ by 3 of 255, which leaves room for rounding in the edge
                // smoothing but not for a missing segment or join.
                const bool close =
                    std::abs (a.getAlpha() - b.getAlpha()) <= 3 && std::abs (a.getRed() - b.getRed()) <= 3 &&
                    std::abs (a.getGreen() - b.getGreen()) <= 3 && std::abs (a.getBlue() - b.getBlue()) <= 3;
                ASSERT_TRUE (close) << "at " << px << ", " << y << " in the strip from " << strip.getX()
                                    << ": whole " << juce::String::toHexString ((int)a.getNativeARGB())
                                    << ", narrow " << juce::String::toHexString ((int)b.getNativeARGB());
            }
        ++strips;
    }
    // At a width of 1040 the loop makes 79 strips; the bound catches a curve so narrow that hardly
    // anything was compared.
    EXPECT_GT (strips, 70);
}
} // namespace wr::test
