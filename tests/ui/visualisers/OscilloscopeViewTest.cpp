#include "../toolkit/ToolkitTestSupport.h"

#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/visualisers/OscilloscopeView.h"

namespace wr::test
{
namespace
{
    const juce::Colour layerColour (0xff20c040u);

    class OscilloscopeViews : public ToolkitFixture
    {
    protected:
        OscilloscopeViews()
        {
            for (auto& trace : traces)
                initOscilloscopeTrace (trace);
        }

        /** A view over the first `layers` traces, each layer opaque in `layerColour`, after one tick. */
        std::unique_ptr<OscilloscopeView> makeView (int width, int height, int layers = 1)
        {
            auto view = std::make_unique<OscilloscopeView> (&carrier, StyleWrapper());
            for (int k = 0; k < layers; ++k)
                view->addLayer (traces[static_cast<std::size_t> (k)], {})
                    .setAttribute (OscilloscopeLayerKeys::COLOUR, layerColour);
            view->setBounds (0, 0, width, height);
            view->setVisible (true); // so that a repaint renews the view's cached image
            view->timerCallback();
            return view;
        }

        /** What the view shows after the editor's next tick. */
        juce::Image paintNow (OscilloscopeView& view)
        {
            view.timerCallback();
            return snapshot (view);
        }

        /** The writer's refill: what it does before its next write after the view resized. */
        void refill (OscilloscopeLayerData& trace, float low, float high, float rightLow = 0.0f,
                     float rightHigh = 0.0f)
        {
            trace.m_first.fill ({low, high});
            trace.m_second.fill ({rightLow, rightHigh});
            trace.m_resetPending.store (0);
        }

        static bool lit (const juce::Image& image, int x, int y)
        {
            return image.getPixelAt (x, y).getAlpha() > 0;
        }

        std::array<OscilloscopeLayerData, 4> traces;
    };
} // namespace

TEST_F (OscilloscopeViews, AWidthOfWGivesWPlusOneColumnsAndTheSplitGeometryFollowsTheHeight)
{
    struct Case
    {
        int width, height, columns;
    };
    for (auto c : {Case{340, 200, 341}, Case{1018, 395, 1019}, Case{1500, 120, 1019}, Case{0, 40, 1}})
    {
        auto view = makeView (c.width, c.height, 4);
        for (auto& trace : traces)
        {
            EXPECT_EQ (trace.getResolution(), c.columns) << c.width;
            EXPECT_EQ (trace.m_resetPending.load(), c.columns == OscilloscopeLayerData::capacity ? 0 : 1)
                << c.width; // only a change asks the writer for a refill
        }
        EXPECT_FLOAT_EQ (view->getSplitCentreLeft(), c.height / 4.0f);
        EXPECT_FLOAT_EQ (view->getSplitCentreRight(), 3.0f * c.height / 4.0f);
        EXPECT_FLOAT_EQ (view->getSplitHalfHeight(), c.height / 4.0f - 4.0f);
        for (auto& trace : traces)
            initOscilloscopeTrace (trace);
    }
}

TEST_F (OscilloscopeViews, TheSplitViewDrawsEachChannelInItsHalfAndSilenceNotAtAll)
{
    auto view = makeView (200, 100);
    refill (traces[0], -0.5f, 0.5f); // the right channel is silent
    const auto image = paintNow (*view);
    ASSERT_EQ (view->getLeftSnapshot().size(), 201u);
    // Left: centre 25, half height 21: ±0.5 spans 14 ... 36 with the half-pixel pad.
    for (int x : {0, 100, 199})
    {
        EXPECT_TRUE (lit (image, x, 25)) << x;
        EXPECT_TRUE (lit (image, x, 15)) << x;
        EXPECT_TRUE (lit (image, x, 35)) << x;
        EXPECT_FALSE (lit (image, x, 12)) << x;
        EXPECT_FALSE (lit (image, x, 38)) << x;
        EXPECT_FALSE (lit (image, x, 75)) << x; // silence collapses to nothing
    }
    EXPECT_EQ (image.getPixelAt (100, 25), layerColour);
}

TEST_F (OscilloscopeViews, AViewWiderThanTheTracesDrawsOnlyTheColumnsTheyHold)
{
    auto view = makeView (1500, 100);
    view->setAttribute (OscilloscopeViewKeys::VIEW_MODE, 3); // one channel
    refill (traces[0], -0.5f, 0.5f);
    const auto image = paintNow (*view);
    EXPECT_EQ (view->getLeftSnapshot().size(), static_cast<std::size_t> (OscilloscopeLayerData::capacity));
    EXPECT_TRUE (lit (image, 1017, 50));
    EXPECT_FALSE (lit (image, 1030, 50));
    EXPECT_FALSE (lit (image, 1499, 50));
}

TEST_F (OscilloscopeViews, WildValuesFromTheAudioSideDrawAsZeroOrAtTheEdge)
{
    auto view = makeView (100, 100);
    refill (traces[0], 0.0f, 0.0f);
    traces[0].m_first[10] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    traces[0].m_first[20] = {-1e30f, 1e30f};
    view->setAttribute (OscilloscopeViewKeys::VIEW_MODE, 3);
    view->setGain (1e20f);
    const auto image = paintNow (*view);
    // Centre 50, half height 49: the huge column fills the channel's area and nothing else reaches it.
    EXPECT_TRUE (lit (image, 20, 2));
    EXPECT_TRUE (lit (image, 20, 97));
    EXPECT_FALSE (lit (image, 10, 20));
    EXPECT_FALSE (lit (image, 60, 20));

    // The levels view: a peak beyond 1 fills up to the top, a level that is not finite stays at the bottom.
    view->setAttribute (OscilloscopeViewKeys::VIEW_MODE, 2);
    view->setGain (1.0f);
    traces[0].m_first[30] = {0.0f, std::numeric_limits<float>::quiet_NaN()};
    const auto levels = paintNow (*view);
    EXPECT_TRUE (lit (levels, 20, 50));
    EXPECT_FALSE (lit (levels, 30, 50));
    EXPECT_FALSE (lit (levels, 50, 50));
}

TEST_F (OscilloscopeViews, AOneColumnPeakKeepsItsHeightAcrossItsWholeColumn)
{
    // Each edge takes the outer of a column and the one before it, so a peak one column wide stays a full
    // pixel column wide instead of narrowing to a spike that thin lines would lose.
    auto view = makeView (200, 100);
    view->setAttribute (OscilloscopeViewKeys::VIEW_MODE, 3); // one channel: centre 50, half height 49
    refill (traces[0], 0.0f, 0.0f);
    traces[0].m_first[100] = {-0.8f, 0.8f}; // top 10.3, bottom 89.7 with the half-pixel pad
    const auto image = paintNow (*view);
    for (int y : {12, 30, 50, 70, 88})
        EXPECT_EQ (image.getPixelAt (100, y), layerColour) << y;
    EXPECT_FALSE (lit (image, 100, 8));
    EXPECT_FALSE (lit (image, 100, 92));
    EXPECT_FALSE (lit (image, 97, 50));
    EXPECT_FALSE (lit (image, 103, 50));
}

TEST_F (OscilloscopeViews, WhateverTheTracesHoldTheSplitViewLightsOnlyItsTwoLanes)
{
    // Clicks far beyond full scale, at a huge gain, with clipping marks: each channel stays in its lane
    // (centre H/4 or 3H/4, half height H/4 - 4) and its marks on the lane's edge rows; the rows between and
    // around the lanes stay dark, at any size.
    for (const auto size : {juce::Point<int> (200, 100), juce::Point<int> (333, 241)})
    {
        SCOPED_TRACE (testing::Message() << size.x << " x " << size.y);
        auto view = makeView (size.x, size.y);
        view->getLayer (0).setAttribute (OscilloscopeLayerKeys::DRAW_CLIPPING, true);
        view->getLayer (0).setAttribute (OscilloscopeLayerKeys::CLIPPING_COLOUR, layerColour);
        refill (traces[0], -1.5f, 1.5f, -1e30f, 1e30f);
        traces[0].m_first[7] = {std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::infinity()};
        view->setGain (1e20f);
        const auto image = paintNow (*view);
        const float h = view->getSplitHalfHeight();
        for (int y = 0; y < size.y; ++y)
        {
            bool inLane = false;
            for (const float c : {view->getSplitCentreLeft(), view->getSplitCentreRight()})
                inLane = inLane || (y >= static_cast<int> (std::floor (c - h)) - 1 &&
                                    y <= static_cast<int> (std::ceil (c + h)) + 1);
            if (inLane)
                continue;
            for (int x = 0; x < size.x; ++x)
                ASSERT_FALSE (lit (image, x, y)) << "pixel " << x << ", " << y;
        }
        EXPECT_TRUE (lit (image, size.x / 2, static_cast<int> (view->getSplitCentreRight())));
    }
}

TEST_F (OscilloscopeViews, TheLevelsViewFillsUpToThePeakOnALinearOrLogarithmicScale)
{
    auto view = makeView (100, 99);
    view->setAttribute (OscilloscopeViewKeys::VIEW_MODE, 2);
    refill (traces[0], -0.5f, 0.25f, 0.0f, 0.0f); // peak 0.5: y = 0.5 * (H + 1) = 50
    auto image = paintNow (*view);
    EXPECT_TRUE (lit (image, 50, 52));
    EXPECT_FALSE (lit (image, 50, 47));

    // 60 dB at 6 per octave: 2^-5 lies halfway.
    view->setAttribute (OscilloscopeViewKeys::DYNAMICS_MODE, true);
    view->setAttribute (OscilloscopeViewKeys::VIEW_MODE, 0);
    refill (traces[0], 0.0f, 1.0f / 32.0f);
    image = paintNow (*view);
    EXPECT_TRUE (lit (image, 50, 52));
    EXPECT_FALSE (lit (image, 50, 47));
}

TEST_F (OscilloscopeViews, ATraceWithoutASecondChannelDrawsNoRightChannel)
{
    auto view = makeView (100, 100);
    traces[0].m_hasSecond = false;
    refill (traces[0], -0.25f, 0.25f, -0.25f, 0.25f);
    for (int mode : {0, 1, 2})
    {
        view->setAttribute (OscilloscopeViewKeys::VIEW_MODE, mode);
        view->setAttribute (OscilloscopeViewKeys::DRAW_LEFTCHANNEL, mode != 2);
        const auto image = paintNow (*view);
        EXPECT_FALSE (lit (image, 50, 75)) << mode; // the right half (split) and the right-only levels
        EXPECT_EQ (lit (image, 50, 50), mode == 1) << mode;
    }
}

TEST_F (OscilloscopeViews, ATraceBeingRefilledDrawsOnlyItsClearLine)
{
    auto view = makeView (100, 100);
    view->setAttribute (OscilloscopeViewKeys::VIEW_MODE, 3);
    traces[0].m_first.fill ({-0.5f, 0.5f});
    traces[0].m_resetPending.store (1);
    EXPECT_FALSE (lit (paintNow (*view), 50, 50));
    view->getLayer (0).setAttribute (OscilloscopeLayerKeys::DRAW_LINE_WHEN_CLEAR, true);
    view->timerCallback();
    const auto image = paintNow (*view);
    EXPECT_TRUE (lit (image, 50, 50));
    EXPECT_FALSE (lit (image, 50, 40));
}

TEST_F (OscilloscopeViews, WhenEveryLayerGoesOffTheViewClearsItselfAndTheTimerLeavesWithIt)
{
    {
        auto view = makeView (100, 100, 2);
        EXPECT_EQ (context->getData().getTimerSlaves().size(), 1);
        refill (traces[0], -0.5f, 0.5f);
        view->setAttribute (OscilloscopeViewKeys::VIEW_MODE, 3);
        EXPECT_TRUE (lit (paintNow (*view), 50, 50));
        view->getLayer (0).setActive (false);
        view->getLayer (1).setActive (false);
        context->getData().getTimerSlaves().runPass();
        EXPECT_FALSE (lit (paintNow (*view), 50, 50));
    }
    EXPECT_EQ (context->getData().getTimerSlaves().size(), 0);
}

TEST_F (OscilloscopeViews, TheStyleSheetColoursTheLayersItHas)
{
    auto view = makeView (10, 10, 2);
    OscilloscopeLayerColours& colours = *view;
    EXPECT_EQ (colours.getNumLayers(), 2);
    colours.setLayerColour (1, juce::Colours::red);
    colours.setLayerColour (5, juce::Colours::blue); // no such layer: ignored
    colours.setLayerAttribute (0, OscilloscopeLayerKeys::FROZEN_COLOUR, juce::Colours::yellow);
    EXPECT_EQ (view->getLayer (1).getAttribute (OscilloscopeLayerKeys::COLOUR, {}), juce::Colours::red);

    refill (traces[0], -0.5f, 0.5f);
    view->setAttribute (OscilloscopeViewKeys::VIEW_MODE, 3);
    view->setFrozen (true);
    view->getLayer (1).setActive (false);
    EXPECT_EQ (paintNow (*view).getPixelAt (5, 5), juce::Colours::yellow);
}
} // namespace wr::test
