/*
 * Paints the drive curve display into an image and checks both the pixels and the values it holds
 * from frame to frame. Peak records take the place of the audio side: a test publishes extremes
 * into them, and painting reads them and sets their count back. Because painting also changes the
 * held input range, the number and order of paint calls is part of what a test says. Expected
 * curve positions are computed from the same curve functions that the display's picture is
 * compared with.
 */
#include "../toolkit/ToolkitTestSupport.h"

#include "state/context/FollowerMeters.h"
#include "state/schema/modules/DriveWarpelState.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/visualisers/DriveTransferCurveDisplay.h"
#include "ui/visualisers/DriveTransferCurves.h"

namespace wr::test
{
namespace
{
    using CurveDisplay = DriveTransferCurveDisplay;
    using CurveKeys = DriveTransferCurveDisplayKeys;

    const juce::Colour driveBack (0xff101010), driveAxis (0xff404040), driveCurve (0xffffffff),
        driveLevel (0xffff0000);

    /** A 102 x 102 display over its own band settings and peak records, in four plain colours. */
    class DriveDisplay : public ToolkitFixture
    {
    protected:
        // The four colours are far enough apart for the pixel tests below to tell them from each
        // other. The size fixes the geometry the tests count on: 46 columns per input unit around
        // column 52.
        DriveDisplay()
        {
            display.setBounds (0, 0, 102, 102);
            display.setAttribute (CurveKeys::BACK, driveBack);
            display.setAttribute (CurveKeys::AXIS, driveAxis);
            display.setAttribute (CurveKeys::CURVE_BACKGROUND, driveCurve);
            display.setAttribute (CurveKeys::CURVE_CURRENT_LEVEL, driveLevel);
        }

        // One call is one frame. It consumes the published peaks and shrinks the held input, so an
        // extra call changes what later checks see.
        juce::Image paint()
        {
            return display.createComponentSnapshot (display.getLocalBounds(), false, 1.0f);
        }

        /** Mostly the curve's white, or the level's red (anti-aliased edges aside). */
        static bool isCurve (juce::Colour c) { return c.getRed() > 160 && c.getGreen() > 160; }
        // Red and white both have a high red channel, so green decides between them; the dark
        // background and axis colours fail on red already.
        static bool isLevel (juce::Colour c) { return c.getRed() > 160 && c.getGreen() < 100; }

        /** The columns of the image with a pixel of that kind in some row. */
        template <class Kind> static int columnsWith (const juce::Image& image, Kind kind)
        {
            int count = 0;
            for (int x = 0; x < image.getWidth(); ++x)
                for (int y = 0; y < image.getHeight(); ++y)
                    if (kind (image.getPixelAt (x, y)))
                    {
                        ++count;
                        // A column counts once however many of its pixels match, so the thickness
                        // of a line does not matter.
                        break;
                    }
            return count;
        }

        /** Whether the curve passes within a pixel of row `y` in column `x`. */
        static bool curveNear (const juce::Image& image, int x, float y)
        {
            // For y = 40.6 the rows 39, 40 and 41 are searched, which allows for the stroke's
            // width and its anti-aliasing.
            const int row = static_cast<int> (std::floor (y));
            for (int r = row - 1; r <= row + 1; ++r)
                if (isCurve (image.getPixelAt (x, r)))
                    return true;
            return false;
        }

        /** Where the curve of `style` at drive `d` lies in column `x`. */
        static float curveY (int style, int x, float d, const DriveTransferCurves::Settings& settings)
        {
            const juce::Rectangle<int> bounds (0, 0, 102, 102);
            const auto frame = DriveTransferCurves::frameOf (bounds);
            // Rows grow downwards, so a positive output is subtracted from the centre.
            return static_cast<float> (frame.centreY) -
                   frame.halfHeight *
                       DriveTransferCurves::value (style, frame.inputAt (x, bounds), d, settings) *
                       DriveTransferCurves::normalisation (style, d, settings);
        }

        DriveWarpelBandState band;
        // A record holds a value and a count of what was published since the last read. The low
        // records hold the negated minimum: 0.5 in `inputLow` means that the input went down to
        // -0.5.
        AtomicPeakValue driveLow{0.0f, 1}, driveHigh{0.0f, 1}, inputLow{0.0f, 1}, inputHigh{0.0f, 1};
        // Refers to the band and the records above, so it has to be declared after them and is
        // destroyed before them.
        CurveDisplay display{&carrier, band, {&driveLow, &driveHigh, &inputLow, &inputHigh}};
    };
} // namespace

TEST_F (DriveDisplay, ADamagedStyleDrawsOnlyTheBackgroundAndTheAxesAndLeavesThePeaks)
{
    // 12 comes right after Extreme Fold's 11 and has no curve.
    band.style.setValue (12);
    inputHigh.set (0.5f, 1);
    const auto image = paint();
    EXPECT_EQ (image.getPixelAt (20, 20), driveBack);
    EXPECT_EQ (image.getPixelAt (20, 51), driveAxis);
    EXPECT_EQ (image.getPixelAt (51, 20), driveAxis);
    EXPECT_EQ (columnsWith (image, isCurve), 0);
    // A count still at 1 shows that the frame left the record alone; a read would have brought it
    // to 0.
    EXPECT_EQ (inputHigh.getCount(), 1) << "unread";
}

TEST_F (DriveDisplay, PublishedDriveExtremesAreHeldWithinTheDriveRange)
{
    driveLow.set (0.3f, 1); // a low of -0.3
    driveHigh.set (1.7f, 1);
    paint();
    // The published -0.3 is raised to 0 and the 1.7 lowered to 1.
    EXPECT_EQ (display.getDriveLow(), 0.0f);
    EXPECT_EQ (display.getDriveHigh(), 1.0f);
    EXPECT_EQ (driveHigh.getCount(), 0) << "read";
}

TEST_F (DriveDisplay, TheHeldInputShrinksByAStepEveryFrame)
{
    inputHigh.set (0.12f, 1);
    inputLow.set (0.5f, 1);
    paint();
    // The new peak widens the range and the same frame already takes a step of 0.05 off: 0.12
    // becomes 0.07, and -0.5 becomes -0.45.
    EXPECT_NEAR (display.getHeldInputHigh(), 0.07f, 1e-6f);
    EXPECT_NEAR (display.getHeldInputLow(), -0.45f, 1e-6f);
    // Nothing new published: the records keep their last values, which no longer widen the held ones.
    inputHigh.set (0.0f, 0);
    inputLow.set (0.0f, 0);
    paint();
    EXPECT_NEAR (display.getHeldInputHigh(), 0.02f, 1e-6f);
    paint();
    // 0.02 less a step would be negative, so the held value stops at exactly 0 and does not cross
    // to the other side.
    EXPECT_EQ (display.getHeldInputHigh(), 0.0f);
}

TEST_F (DriveDisplay, NonNumbersFromTheAudioSideReadAsNothing)
{
    driveHigh.set (std::numeric_limits<float>::quiet_NaN(), 1);
    inputHigh.set (std::numeric_limits<float>::infinity(), 1);
    paint();
    EXPECT_EQ (display.getDriveHigh(), 0.0f);
    // Infinity is dropped like NaN and not held to the top of the range, where it would show as a
    // full input.
    EXPECT_EQ (display.getHeldInputHigh(), 0.0f);
}

TEST_F (DriveDisplay, TheCurrentLevelCoversTheInputTimesTheInputGain)
{
    struct Case
    {
        float inputGain, peak;
        int columns;
    };
    // e = 46 pixels per input unit; a silent input draws no level piece.
    for (auto c : {Case{0.5f, 0.5f, 46}, Case{0.5f, 0.0f, 0}, Case{0.25f, 1.0f, 46}})
    {
        band.inputGain.setValue (c.inputGain);
        inputLow.set (c.peak, 1);
        inputHigh.set (c.peak, 1);
        const auto image = paint();
        // Both sounding cases reach from -0.5 to 0.5 after the gain, one input unit and so 46
        // columns: the factor is 1 at a gain of 0.5 and one half at 0.25. The tolerance covers the
        // ends of the stroke.
        EXPECT_NEAR (columnsWith (image, isLevel), c.columns, 3) << c.inputGain << " " << c.peak;
        // Let the held extremes fall back before the next case.
        inputLow.set (0.0f, 1);
        inputHigh.set (0.0f, 1);
        // 25 frames of 0.05 take off 1.25, more than the largest peak of 1.0, so nothing held from
        // this case widens the next one.
        for (int frame = 0; frame < 25; ++frame)
            paint();
    }
    EXPECT_FLOAT_EQ (CurveDisplay::inputGainFactor (0.0f), 0.25f);
    EXPECT_FLOAT_EQ (CurveDisplay::inputGainFactor (1.0f), 64.0f);
}

TEST_F (DriveDisplay, InactiveItDrawsTheStraightLineAndActiveTheStylesCurve)
{
    // Hard Clip at full drive is flat from a small input on; the neutral line is the diagonal.
    band.style.setValue (static_cast<int> (Defs::DriveStyle::HardClip));
    const DriveTransferCurves::Settings settings{0.0f, 0.0f, band.accent.getValue()};
    // Style -1 is the neutral line and 2 is Hard Clip. Column 75 is input (75 - 52) / 46 = 0.5,
    // where the two are well apart.
    const float diagonal = curveY (-1, 75, 0.0f, settings), clipped = curveY (2, 75, 1.0f, settings);
    // Guards the checks below: closer curves could both fall into the three rows that curveNear
    // searches.
    ASSERT_GT (std::abs (diagonal - clipped), 5.0f);

    auto frame = [&] (bool active)
    {
        // A stored -1 is a low of +1, so both ends of the range lie at full drive and one curve is
        // drawn. The peaks are published again for each frame because painting consumes them.
        driveLow.set (-1.0f, 1);
        driveHigh.set (1.0f, 1);
        display.setActive (active);
        return paint();
    };
    auto image = frame (false);
    EXPECT_TRUE (curveNear (image, 75, diagonal));
    EXPECT_FALSE (curveNear (image, 75, clipped));
    image = frame (true);
    EXPECT_FALSE (curveNear (image, 75, diagonal));
    EXPECT_TRUE (curveNear (image, 75, clipped));
}

TEST_F (DriveDisplay, AWideDriveRangeFillsBetweenItsCurvesAtFortyPercent)
{
    band.style.setValue (static_cast<int> (Defs::DriveStyle::SoftClip));
    driveLow.set (-0.0f, 1);
    driveHigh.set (1.0f, 1);
    const auto image = paint();
    const DriveTransferCurves::Settings settings{0.0f, 0.0f, band.accent.getValue()};
    const float low = curveY (0, 75, 0.0f, settings), high = curveY (0, 75, 1.0f, settings);
    // Makes sure that the pixel halfway between the curves shows the fill and not one of the
    // outlines.
    ASSERT_GT (std::abs (high - low), 4.0f);
    const auto fill = image.getPixelAt (75, juce::roundToInt ((low + high) * 0.5f));
    // An alpha of 102 of 255 is 40 percent; white over the background's 16 gives about 112 per
    // channel.
    const auto expected = driveBack.overlaidWith (driveCurve.withAlpha (static_cast<juce::uint8> (102)));
    EXPECT_NEAR (fill.getRed(), expected.getRed(), 2);
    EXPECT_NEAR (fill.getGreen(), expected.getGreen(), 2);
}

TEST_F (DriveDisplay, ExtremeFoldDrawsAndIsNormalisedIntoTheDisplay)
{
    constexpr int extremeFold = 11;
    const DriveTransferCurves::Settings plain{0.0f, 0.5f, 0.5f};
    // The step of 0.125 is exact in binary, so the loop really reaches x = 1.0.
    for (float d : {0.0f, 0.5f, 1.0f})
        for (float x = -1.0f; x <= 1.0f; x += 0.125f)
        {
            const float y = DriveTransferCurves::value (extremeFold, x, d, plain) *
                            DriveTransferCurves::normalisation (extremeFold, d, plain);
            EXPECT_TRUE (std::isfinite (y));
            EXPECT_LE (std::abs (y), 1.3f) << d << " " << x;
        }
    band.style.setValue (static_cast<int> (Defs::DriveStyle::ExtremeFold));
    // The curve spans about 92 columns, twice 46, so more than 80 lit ones show a line without
    // large gaps.
    EXPECT_GT (columnsWith (paint(), isCurve), 80);
}
} // namespace wr::test
