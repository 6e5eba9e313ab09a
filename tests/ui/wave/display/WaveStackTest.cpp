/*
 * Checks a component that paints several wave curves, each known by an id, into one image. addWave
 * only registers a wave; its curve exists from createOrGetWaveCurve until releaseWaveCurve, and a
 * length ratio may be set before that. A pass over the curves may spread over several paints when
 * its time budget runs out, and isRendering tells whether one is still unfinished. The fixture's
 * two flat waves lie at different heights, so one pixel in each half shows which curve was drawn.
 */
#include "ui/wave/display/WaveStack.h"

#include "state/plugin/wave/WaveStateModel.h"
#include "ui/styles/StyleListBuilder.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/ToolkitTestSupport.h"
#include "ui/wave/display/WaveCurve.h"

#include "WaveTestPoints.h"

#include <gtest/gtest.h>

namespace wr::test
{
namespace
{
    class WaveStackTest : public ToolkitFixture
    {
    protected:
        WaveStackTest()
        {
            // In a height of 100 the value 0.5 lies at y 25 and -0.5 at y 75, the rows the tests
            // look at.
            for (auto* wave : {&top, &bottom})
                wave->setPoints (flatWave (wave == &top ? 0.5f : -0.5f));
            stack.setSize (400, 100);
            stack.addWave (1, top);
            stack.addWave (2, bottom);
        }

        // Both keys get the same colour, so the result does not depend on which of them the curve
        // paints with.
        void colour (WaveCurve& curve, juce::Colour c)
        {
            curve.setStyle (styles().give (StyleListBuilder()
                                               .set (WaveCurveKeys::WAVE_NO_PHASE, c)
                                               .set (WaveCurveKeys::WAVE_NO_PHASE_STRECHED, c)
                                               .build()));
        }

        // Declared before the stack, so the waves are destroyed after it.
        WaveStateModel top, bottom;
        WaveStack stack{carrier};
    };
} // namespace

TEST_F (WaveStackTest, PaintsItsCurvesIntoOneImage)
{
    // Both waves are registered by now, but registration alone makes no curve and paints nothing.
    EXPECT_EQ (stack.getNumCurves(), 0);
    EXPECT_EQ (snapshot (stack).getPixelAt (200, 25).getAlpha(), 0);

    auto* upper = stack.createOrGetWaveCurve (1);
    ASSERT_NE (upper, nullptr);
    EXPECT_EQ (stack.createOrGetWaveCurve (1), upper); // made once
    colour (*upper, juce::Colours::red);
    // Left unset, the ratio would give the shortest period, 0.02, instead of one that fills the
    // width.
    stack.setLengthRatio (1, 1.0f);
    colour (*stack.createOrGetWaveCurve (2), juce::Colours::blue);
    stack.setLengthRatio (2, 1.0f);

    auto image = snapshot (stack);
    EXPECT_FALSE (stack.isRendering());
    EXPECT_EQ (image.getPixelAt (200, 25), juce::Colour (juce::Colours::red));
    EXPECT_EQ (image.getPixelAt (200, 75), juce::Colour (juce::Colours::blue));

    stack.releaseWaveCurve (1);
    // findCurve only looks up, whereas createOrGetWaveCurve would make the curve anew.
    EXPECT_EQ (stack.findCurve (1), nullptr);
    image = snapshot (stack);
    EXPECT_EQ (image.getPixelAt (200, 25).getAlpha(), 0);
    stack.releaseWaveCurve (2);
    image = snapshot (stack); // nothing drawn, though an earlier image exists
    EXPECT_EQ (image.getPixelAt (200, 75).getAlpha(), 0);
}

TEST_F (WaveStackTest, RatiosAreClampedIntoThePeriodWidth)
{
    // The period width is kept within 0.02 to 50: 100 is cut to 50, 0.001 is raised to 0.02 and
    // 0.5 passes unchanged.
    stack.setLengthRatio (1, 100.0f); // before the curve exists: kept for it
    EXPECT_FLOAT_EQ (stack.createOrGetWaveCurve (1)->getPeriodWidth(), 50.0f);
    stack.setLengthRatio (1, 0.001f);
    EXPECT_FLOAT_EQ (stack.findCurve (1)->getPeriodWidth(), 0.02f);
    stack.setLengthRatio (1, 0.5f);
    EXPECT_FLOAT_EQ (stack.findCurve (1)->getPeriodWidth(), 0.5f);
    // A ratio never set is the shortest period.
    EXPECT_FLOAT_EQ (stack.createOrGetWaveCurve (2)->getPeriodWidth(), 0.02f);
}

TEST_F (WaveStackTest, KeepsTheFirstRegistrationAndIgnoresUnknownIds)
{
    WaveStateModel other;
    // The id 1 is already taken by `top`, so this call changes nothing.
    stack.addWave (1, other);
    stack.createOrGetWaveCurve (1);
    stack.setSize (400, 100);
    EXPECT_NEAR (stack.findCurve (1)->getCurvePath().getBounds().getCentreY(), 25.0f, 0.5f); // still `top`
    // An id without a wave yields no curve, and releasing it or setting its ratio has no effect on
    // the count below.
    EXPECT_EQ (stack.createOrGetWaveCurve (99), nullptr);
    stack.releaseWaveCurve (99);
    stack.setLengthRatio (99, 2.0f);
    EXPECT_EQ (stack.getNumCurves(), 1);
}

TEST_F (WaveStackTest, ALongPassSpreadsOverPaintsWithinItsBudget)
{
    std::uint32_t now = 0;
    // A simulated clock makes the budget run out at the same point on a fast and on a slow
    // machine.
    stack.setClock ([&now] { return now += 60; }); // every reading 60 ms later
    colour (*stack.createOrGetWaveCurve (1), juce::Colours::red);
    colour (*stack.createOrGetWaveCurve (2), juce::Colours::blue);
    stack.setLengthRatio (1, 1.0f);
    stack.setLengthRatio (2, 1.0f);

    snapshot (stack); // one curve, then the budget is spent
    EXPECT_TRUE (stack.isRendering());
    // The second paint goes on with the remaining curve and keeps the first, so both colours are
    // in the image.
    auto image = snapshot (stack);
    EXPECT_FALSE (stack.isRendering());
    EXPECT_EQ (image.getPixelAt (200, 25), juce::Colour (juce::Colours::red));
    EXPECT_EQ (image.getPixelAt (200, 75), juce::Colour (juce::Colours::blue));
}

TEST_F (WaveStackTest, ResizingResizesTheCurves)
{
    // The same pointer is read after the resize: the curve is resized in place and not made again.
    auto* curve = stack.createOrGetWaveCurve (1);
    stack.setSize (200, 60);
    EXPECT_EQ (curve->getWidth(), 200);
    EXPECT_EQ (curve->getHeight(), 60);
}
} // namespace wr::test
