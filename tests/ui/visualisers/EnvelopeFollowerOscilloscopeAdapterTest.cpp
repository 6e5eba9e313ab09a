/*
 * Checks how hovering over the follower's controls switches the oscilloscope view and how its
 * colours fade. Mouse handlers are called directly with made-up events, and the timer is advanced
 * by hand, so no real pointer or waiting is involved. The adapter changes the view's mode and
 * active layers on enter and exit, while each timer pass moves the fade on and hands the amounts
 * to a fader function. A test passes in that function, either empty, recording or taken from the
 * product styles.
 */
#include "ui/styles/ProductStyles.h"
#include "ui/styles/ProductUiContextData.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/editor/TimerSlave.h"
#include "ui/visualisers/EnvelopeFollowerOscilloscopeAdapter.h"
#include "ui/visualisers/OscilloscopeView.h"
#include "ui/visualisers/TraceView.h"

#include <gtest/gtest.h>

namespace wr::test
{
namespace
{
    class OscilloscopeAdapters : public ::testing::Test
    {
    protected:
        OscilloscopeAdapters()
        {
            for (auto& trace : traces)
            {
                initOscilloscopeTrace (trace);
                view.addLayer (trace, {});
            }
            controls.addAndMakeVisible (slider);
            controls.addAndMakeVisible (input);
        }

        static juce::MouseEvent event (juce::Component& component)
        {
            const auto now = juce::Time::getCurrentTime();
            return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f,
                                     0.0f, 0.0f, 0.0f, &component, &component, now, {}, now, 0, false);
        }

        std::unique_ptr<EnvelopeFollowerOscilloscopeAdapter>
        makeAdapter (EnvelopeFollowerOscilloscopeAdapter::Fader fader)
        {
            // The adapter works on the fixture's view, trace and components, so it must be
            // destroyed before them; the tests keep it in a local pointer for that.
            return std::make_unique<EnvelopeFollowerOscilloscopeAdapter> (carrier, view, &trace, controls,
                                                                          &slider, &input, std::move (fader));
        }

        // The default of -1 keeps an unset mode apart from the modes checked here.
        int mode() const { return view.getAttribute (OscilloscopeViewKeys::VIEW_MODE, -1); }

        juce::ScopedJuceInitialiser_GUI gui;
        UiContext context{
            std::make_unique<ProductUiContextData> (nullptr, [] { return juce::String ("default"); })};
        UicCarrier carrier{nullptr, &context};
        std::array<OscilloscopeLayerData, 4> traces;
        OscilloscopeView view{&carrier, StyleWrapper()};
        CircularFifoStream<TraceViewCommand> stream{TraceViewProcessor::numSlots};
        SimpleStateModel<float> threshold{0.5f};
        TraceViewWithThreshold trace{&carrier, &stream, true, &threshold, StyleWrapper()};
        juce::Component controls, slider, input;
    };
} // namespace

TEST_F (OscilloscopeAdapters, TheControlsShowLevelsWhileTheMouseIsInAndTheSavedModeAfterwards)
{
    view.setAttribute (OscilloscopeViewKeys::VIEW_MODE, 1);
    auto adapter = makeAdapter ({});
    // The count must stay at 0: falling to -1 would make the next real enter look like no entry at
    // all.
    adapter->mouseExit (event (controls)); // an exit without its enter
    EXPECT_EQ (adapter->getEnterCount(), 0);
    EXPECT_EQ (mode(), 1);

    adapter->mouseEnter (event (controls));
    EXPECT_EQ (mode(), 2);
    // The count drops to 0 between the two events, yet the level mode has to be back once the
    // slider is entered.
    adapter->mouseExit (event (controls)); // from the controls into the slider: exit, then enter
    adapter->mouseEnter (event (slider));
    EXPECT_EQ (mode(), 2);
    adapter->setHighlighted (true);
    EXPECT_TRUE (view.getLayer (3).isActive());
    EXPECT_FALSE (view.getLayer (0).isActive());
    // Leaving also ends the highlight, although nobody called setHighlighted (false): layer 0 is
    // active again and layer 3 is not.
    adapter->mouseExit (event (slider));
    EXPECT_EQ (mode(), 1);
    EXPECT_TRUE (view.getLayer (0).isActive());
    EXPECT_FALSE (view.getLayer (3).isActive());
}

TEST_F (OscilloscopeAdapters, AFadeShowsNothingForThreeTicksAndIsWholeAtTheNinth)
{
    // Declared before the adapter, whose fader holds a reference to it.
    std::vector<float> enters;
    auto adapter = makeAdapter ([&enters] (OscilloscopeLayerColours*, ThresholdLineColour*, float enter,
                                           float) { enters.push_back (enter); });
    adapter->mouseEnter (event (controls));
    // Each pass is one tick. Twelve are run, three more than the fade needs, so that a fader still
    // called at rest would show in the count.
    for (int tick = 0; tick < 12; ++tick)
        context.getData().getTimerSlaves().runPass();
    ASSERT_EQ (enters.size(), 9u); // once both amounts rest, the fader is not called again
    for (int tick = 0; tick < 3; ++tick)
        EXPECT_EQ (enters[static_cast<std::size_t> (tick)], 0.0f) << tick;
    // Index 3 is the fourth tick, the first with a visible amount; index 8 is the ninth, where it
    // is complete.
    EXPECT_GT (enters[3], 0.0f);
    EXPECT_EQ (enters[8], 1.0f);
}

TEST_F (OscilloscopeAdapters, TheProductFaderClearsTheBandLayersAndShowsTheThresholdOnTheSecondLook)
{
    const auto& styles = dynamic_cast<const ProductStyles&> (*context.getStyles());
    auto adapter = makeAdapter (styles.createOscFader (WarpelId::Volume, Defs::Band::Mid));
    adapter->applyFade (0.3f, 1.0f);
    // The red default is opaque, so a layer whose colour was never set would fail the check for
    // zero alpha.
    for (int layer : {1, 2})
        EXPECT_EQ (
            view.getLayer (layer).getAttribute (OscilloscopeLayerKeys::COLOUR, juce::Colours::red).getAlpha(),
            0)
            << layer;
    // White at 0x99 of 0xff, which is 60 percent.
    EXPECT_EQ (trace.getThresholdColour(), juce::Colour (0x99ffffffu));
}
} // namespace wr::test
