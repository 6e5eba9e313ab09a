/*
 * Feeds magnitudes into a shared spectrum array, by hand or through the analyser, and checks how
 * the view groups the bins, turns them into levels and draws them. The view holds a pointer to
 * that array, so values set later show up at the next paint. Column levels are read after a
 * snapshot, because the paint is what fills them. A changed sample rate, by contrast, is taken
 * over at a timer tick.
 */
#include "../toolkit/ToolkitTestSupport.h"

#include "dsp/core/AudioMathNodeContext.h"
#include "modulation/spectrum/SpectrumProcessor.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/visualisers/DisplayValues.h"
#include "ui/visualisers/SpectrumView.h"

#include <cmath>

namespace wr::test
{
namespace
{
    // The spectrum is a member of the fixture, so it outlives the views that the test bodies
    // create over it.
    class SpectrumViews : public ToolkitFixture
    {
    protected:
        /** A view of `width` x 86 at 48 kHz, filled and stroked opaquely. */
        std::unique_ptr<SpectrumView> makeView (int width)
        {
            // Set before the view is built, so that the bin mapping is already right for 48 kHz
            // without a tick.
            spectrum.setSampleRate (48000.0f);
            AttributeList list;
            list.set (SpectrumViewKeys::COLOUR, fill);
            list.set (SpectrumViewKeys::STROKE, stroke);
            auto view = std::make_unique<SpectrumView> (&carrier, &spectrum, styles().give (list));
            view->setBounds (0, 0, width, 86);
            return view;
        }

        /** The group holding `bin`. */
        static const SpectrumView::BinGroup& groupOf (const SpectrumView& view, int bin)
        {
            // Groups are half-open: a group with firstBin 40 and endBin 43 holds bins 40 to 42,
            // and bin 43 belongs to the next one.
            for (const auto& group : view.getBinGroups())
                if (group.firstBin <= bin && bin < group.endBin)
                    return group;
            throw std::runtime_error ("no group");
        }

        // Needs at least one level, so the view must have painted before its levels are passed in.
        static float highest (const std::vector<float>& levels)
        {
            return *std::max_element (levels.begin(), levels.end());
        }

        const juce::Colour fill{0xff232323u}, stroke{0xffaaaaaau};
        SpectrumArray spectrum;
    };
} // namespace

TEST_F (SpectrumViews, BinsMapToTenOctavesFrom20HzAndTheGroupsCoverTheColumnsInOrder)
{
    auto view = makeView (340);
    // 23.4375 Hz is 48000 / 2048, the spacing of the bins, and 23976.5625 / 23.4375 is 1023. The
    // factor is therefore 2048 / 48000, about 0.0427, which puts bin 43 at 1007.8 Hz.
    EXPECT_NEAR (view->getBinsPerHz(), 1023.0f / (24000.0f - 23.4375f), 1e-7f);
    const auto& groups = view->getBinGroups();
    ASSERT_FALSE (groups.empty());
    EXPECT_EQ (groups.front().firstBin, 0);
    int columns = 0;
    for (std::size_t g = 0; g < groups.size(); ++g)
    {
        EXPECT_LT (groups[g].firstBin, groups[g].endBin) << g;
        if (g > 0)
        {
            // Each group starts where the last one ended, so no bin is skipped or counted twice.
            EXPECT_EQ (groups[g].firstBin, groups[g - 1].endBin) << g;
        }
        columns += groups[g].pixels;
    }
    // The groups may cover fewer columns than the view is wide; the painted levels must match the
    // groups' sum, not the width.
    EXPECT_LE (columns, 340);
    (void)snapshot (*view);
    EXPECT_EQ (static_cast<int> (view->getColumnLevels().size()), columns);
}

TEST_F (SpectrumViews, BesideSilenceTheOutlineStaysBetweenTheGroupsLevelsInsteadOfOvershooting)
{
    // A full-scale sine at the centre of bin 43 under the Hann window: 0.125, 0.25, 0.125 in bins 42 ... 44.
    auto view = makeView (340);
    spectrum.set (42, 0.125f);
    spectrum.set (43, 0.25f);
    spectrum.set (44, 0.125f);
    (void)snapshot (*view);
    // A level is 6 dB per octave of twice the magnitude: 2 * 0.25 = 0.5 is one octave below full
    // scale, so -6.
    EXPECT_NEAR (groupOf (*view, 43).level, -6.0f, 0.05f);
    const auto& levels = view->getColumnLevels();
    ASSERT_GT (levels.size(), 192u);
    // Ten octaves over 340 columns make 34 columns each. Bin 43 lies log2 (1007.8 / 20) = 5.66
    // octaves up, which is column 192.
    EXPECT_LE (levels[192], -6.0f + 0.05f);
    EXPECT_LE (highest (levels), -6.0f + 0.05f);
}

TEST_F (SpectrumViews, AFullScaleSineThroughTheAnalyserReadsMinusSixDbAtItsBin)
{
    AudioMathNodeContext context (48000.0);
    AudioNode node (&context);
    SpectrumProcessor analyser (&node, spectrum);
    StereoBlock block;
    block.perSample = true;
    const double frequency = 1007.8125; // the centre of bin 43 at 48 kHz
    // 40 blocks of 512 are 20480 samples, ten times the 2048 that the bin spacing stands for, so
    // the reading has settled on the steady sine.
    for (int b = 0; b < 40; ++b)
    {
        for (int i = 0; i < 512; ++i)
        {
            // The index runs on across blocks (block 1 starts at 512), which keeps the phase
            // continuous; a jump would spread energy into other bins.
            const auto n = static_cast<double> (b * 512 + i);
            block.left[i] = block.right[i] = static_cast<float> (
                std::sin (2.0 * juce::MathConstants<double>::pi * frequency * n / 48000.0));
        }
        analyser.process (block, 512);
    }
    EXPECT_NEAR (spectrum.get (43), 0.25f, 0.0025f);

    auto view = makeView (340);
    view->timerCallback();
    (void)snapshot (*view);
    EXPECT_NEAR (groupOf (*view, 43).level, -6.0f, 0.1f);
    EXPECT_LE (highest (view->getColumnLevels()), -6.0f + 0.1f);
}

TEST_F (SpectrumViews, ANewRateRemapsTheBinsAtTheNextTick)
{
    auto view = makeView (340);
    const auto at48 = view->getBinsPerHz();
    spectrum.setSampleRate (96000.0f); // published by the analyser on the audio thread
    // Setting the rate does not reach the view by itself; the old mapping holds until the tick.
    EXPECT_EQ (view->getBinsPerHz(), at48);
    view->timerCallback();
    EXPECT_NEAR (view->getBinsPerHz(), at48 / 2.0f, at48 * 0.01f);
    spectrum.setSampleRate (std::numeric_limits<float>::quiet_NaN()); // no usable rate: the default
    view->timerCallback();
    // The default is 44100 Hz: a spacing of about 21.53 Hz, again with 1023 steps up to the top
    // bin.
    EXPECT_NEAR (view->getBinsPerHz(), 1023.0f / (22050.0f - 44100.0f / 2048.0f), 1e-7f);
}

// The expected outline is built from the view's own column levels, so this checks only the
// drawing, not how the levels came about.
TEST_F (SpectrumViews, ThePaintFillsAndStrokesTheOutlineThroughTheColumnLevels)
{
    // At 100 % and 150 %, for spectra that run above the top edge, below the bottom, through silence and
    // level, every pixel must be what filling and stroking the outline through the levels of the columns
    // gives: in from 2 px left of the view, out 2 px right of it, closed 2 px below it.
    struct Case
    {
        const char* name;
        float (*magnitude) (int bin);
    };
    // In dB, 4.0 is 6 * log2 (8) = +18, above the top edge, while the plateaus lie at about -28,
    // -42 and -56, inside the 72 dB that the height spans.
    const Case cases[] = {
        {"falling", [] (int b) { return 0.3f / (1.0f + 0.05f * static_cast<float> (b)); }},
        {"above the top", [] (int b) { return b < 300 ? 4.0f : 0.001f; }},
        {"gaps of silence",
         [] (int b) { return (b / 7) % 3 == 0 ? 0.0f : 0.02f + 0.01f * static_cast<float> (b % 5); }},
        {"silence", [] (int) { return 0.0f; }},
        {"level plateaus inside the view",
         [] (int b) { return b < 200   ? 0.02f
                             : b < 600 ? 0.004f
                                       : 0.0008f; }},
    };
    // Width 123 at 1.5 comes to 184.5 pixels, a size that has to be rounded, so the effective
    // scale differs slightly from 1.5.
    for (const int width : {340, 123})
        for (const float scale : {1.0f, 1.5f})
            for (const auto& c : cases)
            {
                SCOPED_TRACE (testing::Message() << c.name << ", width " << width << ", scale " << scale);
                // Every bin is overwritten, so nothing of the previous case remains.
                for (int b = 0; b < SpectrumArray::size; ++b)
                    spectrum.set (b, c.magnitude (b));
                auto view = makeView (width);
                const auto painted = view->createComponentSnapshot (view->getLocalBounds(), false, scale);

                // The outline through the levels the paint drew, filled and stroked whole.
                const auto& levels = view->getColumnLevels();
                ASSERT_FALSE (levels.empty());
                const float w = static_cast<float> (width), h = 86.0f;
                juce::Path outline;
                outline.startNewSubPath (-2.0f, h + 2.0f);
                // Declared outside the loop because the last column's height is carried on to the
                // right end of the outline.
                float y = 0.0f;
                for (size_t x = 0; x < levels.size(); ++x)
                {
                    y = DisplayValues::keepNear (SpectrumView::yOf (levels[x], h), h);
                    // The first height is repeated at -2, which keeps the outline's vertical side,
                    // and its stroke, out of sight.
                    if (x == 0)
                        outline.lineTo (-2.0f, y);
                    outline.lineTo (static_cast<float> (x), y);
                }
                outline.lineTo (w + 2.0f, y);
                outline.lineTo (w + 2.0f, h + 2.0f);
                outline.lineTo (-2.0f, h + 2.0f);
                outline.closeSubPath();
                juce::Image expected (juce::Image::ARGB, painted.getWidth(), painted.getHeight(), true);
                {
                    juce::Graphics g (expected);
                    // As the snapshot scales: to its whole-pixel size.
                    g.addTransform (
                        juce::AffineTransform::scale (static_cast<float> (painted.getWidth()) / w,
                                                      static_cast<float> (painted.getHeight()) / h));
                    // Fill first, stroke second: both are opaque, so the other order would cover
                    // the lower half of the line.
                    g.setColour (fill);
                    g.fillPath (outline);
                    g.setColour (stroke);
                    g.strokePath (outline, juce::PathStrokeType (1.0f, juce::PathStrokeType::beveled,
                                                                 juce::PathStrokeType::butt));
                }
                // Exact equality, without a tolerance for antialiasing. The first differing pixel
                // ends the whole test instead of reporting thousands.
                for (int py = 0; py < painted.getHeight(); ++py)
                    for (int px = 0; px < painted.getWidth(); ++px)
                        ASSERT_EQ (painted.getPixelAt (px, py).getARGB(),
                                   expected.getPixelAt (px, py).getARGB())
                            << "pixel " << px << ", " << py;
            }
}

TEST_F (SpectrumViews, TheAreaUnderTheLevelIsFilledAndSilenceShowsNothing)
{
    auto view = makeView (340);
    auto image = snapshot (*view);
    EXPECT_EQ (image.getPixelAt (170, 84).getAlpha(), 0); // silence lies below the bottom edge

    // -36 dB in every bin: half the height.
    const float magnitude = std::exp2 (-36.0f / 6.0f) / 2.0f;
    for (int b = 0; b < SpectrumArray::size; ++b)
        spectrum.set (b, magnitude);
    // Bin 100, at about 2344 Hz, lies near column 234. The checks below stay at column 20, so they
    // show that one bad bin leaves the rest of the outline intact.
    spectrum.set (100, std::numeric_limits<float>::quiet_NaN()); // counts as silence
    image = snapshot (*view);
    EXPECT_EQ (image.getPixelAt (20, 60), fill);
    EXPECT_EQ (image.getPixelAt (20, 20).getAlpha(), 0);
    // The level falls on y = 43, half of 86. Only the brightness is compared, since antialiasing
    // may blend the stroke there.
    EXPECT_GT (image.getPixelAt (20, 43).getBrightness(), fill.getBrightness()); // the line along the level
}
} // namespace wr::test
