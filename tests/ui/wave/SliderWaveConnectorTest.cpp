// The section slider's link to the section's wave: drags shift the wave as one undo step and give a shape
// pressed against a limit back when moved back.

#include "WaveControlTestSupport.h"

#include "ui/factory/WarpelControlFactory.h"
#include "ui/factory/WarpelControlLayouts.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/wave/SliderWaveConnector.h"

namespace wr::test
{
// Drives a slider and the fixture's wave together: mouse events go to the slider's own listener,
// and what arrives is read from the wave's points and its undo log.
class SliderWaveConnectorTest : public WaveControlFixture
{
protected:
    SliderWaveConnectorTest()
    {
        slider = std::make_unique<MoveControl> (&carrier, std::make_unique<ValueAdapter> (0.5f),
                                                WarpelControlLayouts::createVerticalSliderLayout (false));
        slider->setBounds (0, 0, 10000, 10000);
        slider->setPointerAccess (sliderPointer);
        connector = &SliderWaveConnector::attach (
            wave(), *slider, nullptr, [] (float v) { return "flat " + juce::String (v); }, nullptr);
    }

    juce::MouseListener& movable() { return slider->getMouseListener(); }

    juce::MouseEvent sliderEvent (juce::Point<int> at)
    {
        return mouseEventAt (*slider, at.toFloat(), juce::ModifierKeys::leftButtonModifier);
    }

    // A press alone leaves no step, so a one-pixel move follows to get the drag going. Later
    // distances count from the press point, not from the last position: dragTo (2) after dragTo
    // (40) goes back down.
    void beginDrag()
    {
        sliderPointer->position = {5000.0f, 5000.0f};
        movable().mouseDown (sliderEvent ({5000, 5000}));
        movable().mouseDrag (sliderEvent ({5000, 4999}));
    }

    /** Up by `pixels` from the press point (0.005 of the slider per pixel, as much of y). */
    void dragTo (int pixels) { movable().mouseDrag (sliderEvent ({5000, 5000 - pixels})); }
    void endDrag() { movable().mouseUp (sliderEvent ({5000, 5000})); }

    // Held by pointer so that a test can delete the slider in the middle of a drag.
    std::unique_ptr<MoveControl> slider;
    std::shared_ptr<RecordingPointer> sliderPointer = std::make_shared<RecordingPointer>();
    SliderWaveConnector* connector = nullptr;
};

TEST_F (SliderWaveConnectorTest, AWaveWithoutPointsGetsOneAtTheTarget)
{
    beginDrag();
    dragTo (60);
    endDrag();
    ASSERT_EQ (wave().getNumPoints(), 1);
    EXPECT_EQ (points()[0].x, 0);
    EXPECT_EQ (points()[0].factor, 3);
    // The slider's 0 to 1 maps onto y from -1 to 1: 0.5 gives 0, 0.75 gives 0.5.
    EXPECT_NEAR (points()[0].y, (slider->getValue() - 0.5f) * 2.0f, 1e-6f);
    EXPECT_EQ (log()->getNumSteps(), 1);
}

TEST_F (SliderWaveConnectorTest, AShapePressedAgainstTheTopComesBackWithinTheDrag)
{
    const std::vector<WavePoint> shape{{0, -0.5f, 3}, {2048, 0.9f, 1}, {4096, 0.0f, 3}};
    setPoints (shape);
    log()->clear();
    // (-0.5 + 0.9 + 0) / 3 is 0.133 in y, which is 0.567 on the slider.
    EXPECT_NEAR (slider->getValue(), 0.4f / 3.0f * 0.5f + 0.5f, 1e-6f) << "the mean of the points";
    EXPECT_TRUE (connector->isShapedLook());

    beginDrag();
    dragTo (40); // about +0.2 in y: the second point is held at 1
    EXPECT_EQ (points()[1].y, 1.0f);
    EXPECT_GT (points()[0].y, -0.35f);
    dragTo (2); // one pixel from where the drag began moving
    endDrag();
    // The first point, at about -0.3 on the way up, never met the limit, so its shift is the
    // measure for the others. Had the way back started from the held 1, the second point would end
    // near 0.81 instead of 0.91.
    const float offset = points()[0].y - shape[0].y;
    EXPECT_LT (std::abs (offset), 0.02f);
    for (size_t i = 0; i < shape.size(); ++i)
        EXPECT_NEAR (points()[i].y, shape[i].y + offset, 1e-5f) << i << ": the shape is back";
    EXPECT_EQ (log()->getNumSteps(), 1);
    EXPECT_TRUE (log()->isRecording());

    log()->undo();
    for (size_t i = 0; i < shape.size(); ++i)
        EXPECT_EQ (points()[i].y, shape[i].y) << i;
}

TEST_F (SliderWaveConnectorTest, APressWithoutAMoveLeavesNoStep)
{
    setPoints ({{0, -0.5f, 3}, {4096, 0.5f, 3}});
    log()->clear();
    sliderPointer->position = {5000.0f, 5000.0f};
    movable().mouseDown (sliderEvent ({5000, 5000}));
    // Recording is already off at the press, so the release has to switch it on again even when
    // nothing moved.
    EXPECT_FALSE (log()->isRecording());
    endDrag();
    EXPECT_EQ (log()->getNumSteps(), 0);
    EXPECT_TRUE (log()->isRecording());
}

TEST_F (SliderWaveConnectorTest, AChangeFromElsewhereDuringADragClosesItWithoutAStep)
{
    setPoints ({{0, 0.0f, 3}, {4096, 0.5f, 3}});
    log()->clear();
    beginDrag();
    dragTo (20);
    WaveStateModel host;
    host.getDirectWaveModifier().addPoint (100, -0.5f, 3, 0);
    // Replaces the points under the drag, so the gesture must close here and not wait for the
    // release.
    wave().getDirectWaveModifier().assign (host, StateUpdateContext::make (StateUpdateContext::Kind::audio));
    EXPECT_TRUE (log()->isRecording());
    dragTo (40);
    endDrag();
    EXPECT_EQ (log()->getNumSteps(), 0);
    EXPECT_TRUE (log()->isRecording());
}

TEST_F (SliderWaveConnectorTest, ASliderDeletedMidDragEndsTheDrag)
{
    setPoints ({{0, 0.0f, 3}, {4096, 0.5f, 3}});
    log()->clear();
    beginDrag();
    dragTo (20);
    ASSERT_FALSE (log()->isRecording());
    // No mouse-up will come from a slider that is gone, so its end must close the gesture. What
    // was dragged so far stays as a step, unlike after a change from elsewhere.
    slider.reset();
    EXPECT_TRUE (log()->isRecording());
    EXPECT_EQ (log()->getNumSteps(), 1);
}

TEST_F (SliderWaveConnectorTest, AConnectedDragEndsAPointDragOfTheWaveControl)
{
    setPoints ({{4096, 0.0f, 3}});
    log()->clear();
    move ({520, 200});
    press ({520, 200});
    drag ({520, 150});
    // Both drags write to one log, so the slider's start has to end the point's drag; the wave
    // control's next drag and release then add nothing.
    beginDrag();
    drag ({520, 100});
    release ({520, 100});
    dragTo (20);
    endDrag();
    EXPECT_EQ (log()->getNumSteps(), 1) << "the slider's drag alone";
    EXPECT_TRUE (log()->isRecording());
}
TEST_F (SliderWaveConnectorTest, AResetBringsTheMeanToTheMiddleThoughPointsAreHeldAtALimit)
{
    // One shift by the mean's distance presses the last point against -1 and leaves the mean at 0.067; the
    // reset keeps shifting until the mean is there.
    setPoints ({{0, 1.0f, 3}, {2048, 1.0f, 3}, {4096, -0.8f, 3}});
    log()->clear();
    movable().mouseDoubleClick (sliderEvent ({5000, 5000}));
    const auto shifted = points();
    ASSERT_EQ (shifted.size(), 3u);
    // The first shift of -0.4 gives 0.6, 0.6 and -1 (held, not -1.2). The rest has to come from
    // the two free points, which end near 0.5 each.
    EXPECT_NEAR ((shifted[0].y + shifted[1].y + shifted[2].y) / 3.0f, 0.0f, 1e-4f);
    EXPECT_EQ (shifted[2].y, -1.0f);
    EXPECT_NEAR (shifted[0].y, shifted[1].y, 1e-6f);
    EXPECT_NEAR (slider->getValue(), 0.5f, 1e-4f);
    EXPECT_EQ (log()->getNumSteps(), 1);
}

} // namespace wr::test
