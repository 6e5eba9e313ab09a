/*
 * Checks how a `MoveControl` links its drag engine to a `FloatState`, and where the pointer goes
 * after a drag. A drag travels from the mouse listener to the control's value and through the
 * adapter to the state, while changes made on the state come back by `setValue`. `Slider` runs
 * this with a recording pointer, and `GestureNotices` logs what the state's listeners hear. Work
 * left on the message loop after a release must cope with the control being deleted first.
 */
#include "ControlTestSupport.h"

#include "ui/toolkit/controls/MoveControl.h"

namespace wr::test
{
namespace
{
    /** A slider bound to `state` (or to nothing), with a handle part, driven by synthetic events through its
        drag engine with a recording pointer. The control sits at the screen's origin. */
    struct Slider
    {
        // The adapter refers to `state`, so a test has to declare the state before the slider.
        Slider (const UicCarrier& carrier, FloatState* state)
            : control (&carrier,
                       state != nullptr ? std::make_unique<ValueAdapter> (*state, nullptr) : nullptr, nullptr)
        {
            control.setBounds (0, 0, 100, 300);
            control.setPointerAccess (pointer);
            // The control takes ownership just below; `handle` stays as a plain pointer for moving
            // the part later.
            handle = new ControlElement (&carrier);
            control.addElement ("HANDLE", std::unique_ptr<ControlElement> (handle));
            handle->setBounds (10, 100, 20, 20);
        }

        juce::MouseListener& listener() { return control.getMouseListener(); }

        void press (juce::Point<int> at)
        {
            pointer->position = at.toFloat();
            listener().mouseDown (mouseEventAt (control, at.toFloat()));
        }

        void dragUp (juce::Point<int> from, int pixels)
        {
            // One pixel to start the drag, which does not count; `pixels` are measured from there.
            listener().mouseDrag (mouseEventAt (control, from.translated (0, -1).toFloat()));
            listener().mouseDrag (mouseEventAt (control, from.translated (0, -1 - pixels).toFloat()));
        }

        void release (juce::Point<int> at) { listener().mouseUp (mouseEventAt (control, at.toFloat())); }

        /** Counts the drag values it is given from outside. */
        struct Control : MoveControl
        {
            using MoveControl::MoveControl;
            // Counts calls and then does the normal work, so tests can tell a notice that set the
            // value again from one that was passed over.
            void setValue (float v) override
            {
                ++sets;
                MoveControl::setValue (v);
            }
            int sets = 0;
        };

        Control control;
        ControlElement* handle = nullptr;
        std::shared_ptr<RecordingPointer> pointer = std::make_shared<RecordingPointer>();
    };
} // namespace

using MoveControlTest = ToolkitFixture;
using MoveControlPointerTest = PointerFixture;

TEST_F (MoveControlTest, OneDragIsOneGestureOnTheState)
{
    FloatState state (0.0f, 0.25f);
    GestureNotices notices (state);
    Slider slider (carrier, &state);
    EXPECT_EQ (slider.control.getDefaultValue(), 0.25f);

    slider.press ({50, 150});
    slider.dragUp ({50, 150}, 40);
    slider.dragUp ({50, 150}, 80);
    slider.release ({50, 150});
    // Two `dragUp` calls without a release between them share a single begin and a single end.
    EXPECT_EQ (notices.log, "bvve");
    // The last move is 80 pixels from the drag's start: 80 * 0.005 = 0.4.
    EXPECT_FLOAT_EQ (state.getValue(), 0.4f);
}

TEST_F (MoveControlTest, TheDragValueFollowsOutsideChangesButNotGestureNotices)
{
    FloatState state (0.1f, 0.5f);
    Slider slider (carrier, &state);
    EXPECT_FLOAT_EQ (slider.control.getValue(), 0.1f);
    state.setValue (0.6f);
    EXPECT_FLOAT_EQ (slider.control.getValue(), 0.6f);
    // Taken as a baseline, since the outside change above may already have been counted.
    const int sets = slider.control.sets;
    // Gesture begins and ends reach the same listeners as values do, so the control has to tell
    // them apart and leave its value alone.
    state.beginGesture();
    state.endGesture();
    EXPECT_EQ (slider.control.sets, sets);
}

TEST_F (MoveControlTest, AControlWithoutAnAdapterDragsWithoutWriting)
{
    Slider slider (carrier, nullptr);
    slider.press ({50, 150});
    slider.dragUp ({50, 150}, 100);
    slider.release ({50, 150});
    // 100 pixels at 0.005 each; the value lives in the control alone.
    EXPECT_FLOAT_EQ (slider.control.getValue(), 0.5f);
}

TEST_F (MoveControlTest, ThePointerReturnsOntoAMovedHandleOnlyForPressesInsideItsBorder)
{
    struct Case
    {
        juce::Point<int> press;
        juce::Point<int> release;
    };
    // The handle is (10, 100, 20, 20), its border 2 on each side: x 12..27, y 102..117 count as on it.
    for (const auto& c : {Case{{15, 105}, {15, 75}}, Case{{11, 105}, {11, 105}}, Case{{50, 150}, {50, 150}}})
    {
        Slider slider (carrier, nullptr);
        int starts = 0;
        MousePositioning::viaHandle (&slider.control, "HANDLE", juce::BorderSize<int> (2),
                                     [&starts] (juce::Point<int>, float) { ++starts; });
        slider.press (c.press);
        // Without a state nothing moves the handle during the drag, so the test does it between
        // press and release.
        slider.handle->setTopLeftPosition (10, 70);
        slider.release (c.press);
        EXPECT_EQ (slider.pointer->position, c.release.toFloat()) << c.press.toString();
        // The start callback runs once for a press off the handle as well.
        EXPECT_EQ (starts, 1);
    }
}

TEST_F (MoveControlTest, ViaHandleWithoutTheHandleReturnsToThePress)
{
    Slider slider (carrier, nullptr);
    // No element has this name, and the start callback is null; a press must work with both.
    MousePositioning::viaHandle (&slider.control, "MISSING", {}, nullptr);
    slider.press ({15, 105});
    slider.release ({15, 105});
    EXPECT_EQ (slider.pointer->position, juce::Point<float> (15.0f, 105.0f));
}

TEST_F (MoveControlTest, TheStateAdapterGoesWithItsMovableAndEndsTheGesture)
{
    FloatState state (0.2f, 0.5f);
    GestureNotices notices (state);
    juce::Component target;
    auto movable = std::make_unique<MouseMovable> (&carrier, &target, 0.5f);
    // The test keeps no adapter to delete: it lives as long as the movable. Attaching takes over
    // the state's 0.2 without a notice to the state's listeners.
    MouseMovableStateAdapter::attach (&carrier, state, *movable);
    EXPECT_FLOAT_EQ (movable->getValue(), 0.2f);

    movable->setValueFromUser (0.9f);
    EXPECT_FLOAT_EQ (state.getValue(), 0.9f);
    state.setValue (0.4f);
    EXPECT_FLOAT_EQ (movable->getValue(), 0.4f);

    // The two values in the log are 0.9 and 0.4; the end comes from this deletion, so a host is
    // not left with an open gesture.
    movable.reset();
    EXPECT_EQ (notices.log, "vve");
}

TEST_F (MoveControlPointerTest, AfterADragTheControlRereadsThatThePointerIsOverIt)
{
    if (!PointerWindow::hasDisplay())
        GTEST_SKIP() << "needs a display";
    PointerWindow window;
    auto* control = window.add (new MoveControl (&carrier, nullptr, nullptr), {10, 10, 60, 60});
    // Keeps the drag from moving the real pointer, which must stay over the control for the check
    // after the release.
    control->setPointerAccess (std::make_shared<RecordingPointer>());
    window.movePointer (*control, {30, 30});
    // The hidden pointer missed the control's enter and exit events while it was warped about.
    control->mouseExit (mouseEventAt (*control, {}));
    // The hand-made exit leaves the control believing the pointer is gone while it is still at
    // (30, 30), so only a fresh look can bring back `OVER`.
    ASSERT_EQ (control->getStateIndex(), NORMAL);

    control->getMouseListener().mouseDown (mouseEventAt (*control, {30.0f, 30.0f}));
    control->getMouseListener().mouseUp (mouseEventAt (*control, {30.0f, 30.0f}));
    // The check comes through the message loop after the release, so the test waits for it, at
    // most 2 seconds.
    EXPECT_TRUE (runMessageLoopUntil ([control] { return control->getStateIndex() == OVER; }, 2000));
}

TEST_F (MoveControlTest, TheMouseOverCheckAfterADragSkipsADeletedControl)
{
    auto slider = std::make_unique<Slider> (carrier, nullptr);
    slider->press ({50, 150});
    slider->release ({50, 150});
    // Deleted between the release, which queues the check, and the loop run that delivers it;
    // getting through that run is the whole test.
    slider.reset();
    runMessageLoop (20);
    SUCCEED();
}
} // namespace wr::test
