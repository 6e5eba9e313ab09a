/*
 * Checks the row of dots that marks a wave's zero breakpoints: where the dots are, when one lights
 * up and when the row is recomputed. The fixture lays a real wave geometry over a plain component
 * and gives the marker two callbacks, one that returns the hovered point and one that clears it.
 * Tests set `hovered` directly and then query the marker or take a snapshot.
 */
#include "ui/wave/display/ZeroBreakpointMarkerLine.h"

#include "modulation/wave/WaveShapeAnalysis.h"
#include "state/plugin/wave/WaveStateModel.h"
#include "ui/styles/StyleListBuilder.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/ToolkitTestSupport.h"
#include "ui/wave/display/WaveGuiUtil.h"

#include "WaveTestPoints.h"

#include <gtest/gtest.h>

namespace wr::test
{
namespace
{
    class ZeroBreakpointMarkerLineTest : public ToolkitFixture
    {
    protected:
        ZeroBreakpointMarkerLineTest()
        {
            // The points are set before the marker is shown, because it takes up the wave's
            // current points when it becomes visible.
            wave.setPoints ({makePoint (0, -1.0f), makePoint (1024, -1.0f), makePoint (4096, 1.0f)});
            findZeroBreakpoints (wave.getPoints(), expected);
            control.setBounds (0, 0, 420, 120);
            geometry.setWaveInsets ({10, 10, 10, 10}); // inner 400 x 100
            marker.setBounds (0, 109, 420, 11);        // along the bottom of the wave area
            marker.setVisible (true);
        }

        // The declaration order matters: `geometry` refers to `wave` and `control`, and `marker`
        // refers to `geometry`, so each must be built after what it uses.
        WaveStateModel wave;
        juce::Component control;
        WaveGuiUtil geometry{carrier, wave, control};
        WavePointRef hovered = nullptr;
        int clears = 0;
        std::vector<int> expected;
        ZeroBreakpointMarkerLine marker{
            &carrier,
            geometry,
            {[this] { return hovered; }, [this] { hovered = nullptr, ++clears; }},
            styles().give (
                StyleListBuilder()
                    .set (ZeroBreakpointMarkerLineKeys::MARKER, juce::Colour (0xffff0000u))
                    .set (ZeroBreakpointMarkerLineKeys::HOVERED_MARKER, juce::Colour (0xff00ff00u))
                    .set (ZeroBreakpointMarkerLineKeys::HOVERED_OUTLINE, juce::Colour (0xff0000ffu))
                    .build())};
    };
} // namespace

TEST_F (ZeroBreakpointMarkerLineTest, DotsSitUnderTheBreakpointsAndLightUpNearTheHoveredPoint)
{
    ASSERT_FALSE (expected.empty());
    EXPECT_EQ (marker.getZeroBreakpoints(), expected);
    const int x = expected.front();
    const int px = (int)marker.dotX (x);

    auto image = snapshot (marker);
    EXPECT_EQ (image.getPixelAt (px, 7), juce::Colour (0xffff0000u));

    // The point at (1024, -1) is drawn at (60, 110): 5 pixels above the dot row at 109 + 6.
    hovered = wave.getPoints()[1].get();
    EXPECT_TRUE (marker.isDotHovered (x));
    image = snapshot (marker);
    EXPECT_EQ (image.getPixelAt (px, 7), juce::Colour (0xff00ff00u));

    // A point further than 7 pixels away lights nothing.
    hovered = wave.getPoints()[2].get();
    // The point at (4096, 1) is drawn at (210, 10), about 100 pixels above the dots.
    EXPECT_FALSE (marker.isDotHovered (x));
}

TEST_F (ZeroBreakpointMarkerLineTest, AHoveredPointThatLeftTheWaveIsDropped)
{
    // Equal in position and value to a point of the wave, but another object: the marker goes by
    // identity, not by coordinates.
    const auto gone = makePoint (1024, -1.0f);
    hovered = gone.get();
    EXPECT_FALSE (marker.isDotHovered (expected.front()));
    EXPECT_EQ (clears, 1);
    EXPECT_EQ (hovered, nullptr);
}

TEST_F (ZeroBreakpointMarkerLineTest, FollowsTheWaveOnlyWhileVisible)
{
    marker.setVisible (false);
    wave.setPoints ({makePoint (0, 1.0f)});
    // Announces the change, so a marker that still listened while hidden would lose `expected`
    // here.
    wave.getWaveModifier().notify (wave.getDefaultContext());
    EXPECT_EQ (marker.getZeroBreakpoints(), expected); // not recomputed while hidden
    marker.setVisible (true);
    EXPECT_TRUE (marker.getZeroBreakpoints().empty());
    const auto image = snapshot (marker);
    for (int x = 0; x < 420; x += 3)
        EXPECT_EQ (image.getPixelAt (x, 7).getAlpha(), 0);
}
} // namespace wr::test
