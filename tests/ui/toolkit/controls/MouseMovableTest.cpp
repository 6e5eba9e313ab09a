/*
 * Checks how the drag engine turns presses, drags, wheel moves and double clicks into a value from
 * 0 to 1. `Drag` sends synthetic events to the engine's mouse listener, while a `RecordingPointer`
 * stands in for the system pointer and notes hiding and warping. A plain drag changes the value by
 * 0.005 a pixel, measured from where the drag started. Some pointer moves are queued on the
 * message loop, so tests that depend on them run the loop before they look.
 */
#include "ControlTestSupport.h"

#include "ui/toolkit/controls/MouseMovable.h"

namespace wr::test
{
namespace
{
    /** A movable over a bare component, driven by synthetic events in screen pixels (the target sits at the
        screen's origin) with a recording pointer on a 10,000-pixel display. */
    struct Drag
    {
        explicit Drag (const UicCarrier& carrier, float start = 0.0f, float defaultValue = 0.5f)
            : movable (std::make_unique<Movable> (carrier, target, defaultValue))
        {
            // At the origin and as large as the recording pointer's display, so component and
            // screen coordinates are the same numbers.
            target.setBounds (0, 0, 10000, 10000);
            // Has to come before the first press, or the drag would act on the real pointer.
            movable->setPointerAccess (pointer);
            movable->setValue (start);
        }

        struct Movable : MouseMovable
        {
            Movable (const UicCarrier& carrier, juce::Component& target, float defaultValue)
                : MouseMovable (&carrier, &target, defaultValue)
            {
            }
            void dragStarted() override { ++starts; }
            // Asks during the notice itself and keeps the answer: one change by the user sets the
            // flag for good.
            void valueChanged (float) override { fromUser = fromUser || isFromUser(); }
            int starts = 0;
            bool fromUser = false;
        };

        juce::MouseListener& listener() { return movable->getMouseListener(); }

        void press (juce::Point<int> at, juce::ModifierKeys mods = {})
        {
            pressPoint = at;
            pointer->position = at.toFloat();
            listener().mouseDown (
                mouseEventAt (target, at.toFloat(), mods.withFlags (juce::ModifierKeys::leftButtonModifier)));
        }

        void moveTo (juce::Point<int> at, juce::ModifierKeys mods = {})
        {
            // The event gives its own position as the mouse-down position too, so the engine must
            // remember the press itself. The recording pointer is not moved here either; if its
            // position changes after the press, the engine did it.
            auto e =
                mouseEventAt (target, at.toFloat(), mods.withFlags (juce::ModifierKeys::leftButtonModifier));
            listener().mouseDrag (e.withNewPosition (at.toFloat()));
        }

        /** Moves up by `pixels` from the press point (after a first pixel that starts the drag). */
        void dragUp (int pixels, juce::ModifierKeys mods = {})
        {
            // The first pixel only starts the drag and does not count: from 5000, `dragUp (100)`
            // goes to 4999 and then 4899, which is 100 pixels or 0.5.
            moveTo (pressPoint.translated (0, -1), mods);
            moveTo (pressPoint.translated (0, -1 - pixels), mods);
        }

        // Carries no modifiers, even after a press that had some.
        void release() { listener().mouseUp (mouseEventAt (target, pressPoint.toFloat())); }

        void wheel (float deltaY, juce::ModifierKeys mods = {}, bool reversed = false)
        {
            juce::MouseWheelDetails details{};
            details.deltaY = deltaY;
            details.isReversed = reversed;
            listener().mouseWheelMove (mouseEventAt (target, {5.0f, 5.0f}, mods), details);
        }

        float value() const { return movable->getValue(); }

        // Declared before `movable`, which refers to it, so that it is destroyed after it.
        juce::Component target;
        // Shared with the movable, so a test can still read it once the movable is gone.
        std::shared_ptr<RecordingPointer> pointer = std::make_shared<RecordingPointer>();
        std::unique_ptr<Movable> movable;
        juce::Point<int> pressPoint;
    };

    const juce::ModifierKeys shift (juce::ModifierKeys::shiftModifier);
    const juce::ModifierKeys control (juce::ModifierKeys::ctrlModifier);
    const juce::ModifierKeys option (juce::ModifierKeys::altModifier);
} // namespace

using MouseMovableTest = ToolkitFixture;

TEST_F (MouseMovableTest, TwoHundredPixelsSpanTheRangeAndShiftTwentyTimesMore)
{
    Drag drag (carrier);
    drag.press ({5000, 5000});
    EXPECT_TRUE (drag.pointer->hidden);
    drag.dragUp (100);
    EXPECT_FLOAT_EQ (drag.value(), 0.5f);
    // Counted from the same start, not added to the first 100 pixels: 200 * 0.005 = 1.
    drag.dragUp (200);
    EXPECT_FLOAT_EQ (drag.value(), 1.0f);
    drag.release();
    EXPECT_FALSE (drag.pointer->hidden);
    EXPECT_EQ (drag.pointer->position, juce::Point<float> (5000.0f, 5000.0f))
        << "the pointer comes back to the press";

    Drag fine (carrier);
    // Both the pointer and the events report shift, so the two sources agree.
    fine.pointer->shift = true;
    fine.press ({5000, 5000});
    fine.moveTo ({5000, 4999}, shift); // starts the drag and switches to fine mode
    // The re-anchoring is queued, and the distances below count from the point it sets. From 4999,
    // 2000 pixels at a twentieth of the normal rate (0.00025 each) give 0.5.
    runMessageLoop (10);
    ASSERT_EQ (fine.pointer->position, juce::Point<float> (5000.0f, 4999.0f)) << "re-anchored";
    fine.moveTo ({5000, 4999 - 2000}, shift);
    EXPECT_FLOAT_EQ (fine.value(), 0.5f);
    fine.moveTo ({5000, 4999 - 4000}, shift);
    EXPECT_FLOAT_EQ (fine.value(), 1.0f);
}

TEST_F (MouseMovableTest, AThresholdIgnoresSmallMovements)
{
    Drag drag (carrier);
    drag.movable->setDragThreshold (4);
    drag.press ({5000, 5000});
    drag.moveTo ({5000, 4996});
    drag.moveTo ({5000, 4990});
    EXPECT_FLOAT_EQ (drag.value(), 0.0f)
        << "4 px are not a drag; the drag starts where the threshold is passed";
    // The move to 4990 passed the threshold and became the start with the value still 0, so only
    // the 5 pixels from there count.
    drag.moveTo ({5000, 4985});
    EXPECT_NEAR (drag.value(), 5 * 0.005f, 1e-6f);
}

TEST_F (MouseMovableTest, SnapValuesTakeTheNearestTiesToTheUpper)
{
    struct Case
    {
        int pixels;
        float snapped;
    };
    // Unsnapped these are 0.2, 0.25 and 0.8. The middle one lies exactly between 0 and 0.5 and
    // takes the upper.
    for (const auto& c : {Case{40, 0.0f}, Case{50, 0.5f}, Case{160, 1.0f}})
    {
        for (bool byOption : {false, true})
        {
            Drag drag (carrier);
            // Given out of order on purpose of the check: the nearest value must be found whatever
            // the order.
            drag.movable->setSnapValues ({1.0f, 0.0f, 0.5f});
            // Either the mode is on or the option key is held, never both; the two ways must snap
            // alike.
            drag.movable->setSnapMode (!byOption);
            drag.press ({5000, 5000});
            drag.dragUp (c.pixels, byOption ? option : juce::ModifierKeys());
            EXPECT_FLOAT_EQ (drag.value(), c.snapped) << c.pixels << (byOption ? " with option" : "");
        }
    }
}

TEST_F (MouseMovableTest, WheelStepsFollowTheModifiers)
{
    struct Case
    {
        juce::ModifierKeys mods;
        bool reversed;
        float change;
    };
    // A delta of 0.1 changes the value by 0.0025; control makes that five times larger, shift
    // twenty times smaller, and with both held control wins.
    for (const auto& c : {Case{{}, false, 0.0025f}, Case{control, false, 0.0125f},
                          Case{shift, false, 0.000125f}, Case{{}, true, -0.0025f},
                          Case{control.withFlags (juce::ModifierKeys::shiftModifier), false, 0.0125f}})
    {
        Drag drag (carrier, 0.5f);
        drag.wheel (0.1f, c.mods, c.reversed);
        EXPECT_NEAR (drag.value() - 0.5f, c.change, 1e-7f) << c.mods.getRawFlags();
    }

    Drag snapping (carrier, 0.5f);
    snapping.movable->setSnapValues ({0.0f, 0.5f, 1.0f});
    snapping.movable->setSnapMode (true);
    // When snapping, a wheel move goes to the next snap value however small its delta, and stays
    // put at either end.
    snapping.wheel (0.1f);
    EXPECT_EQ (snapping.value(), 1.0f);
    snapping.wheel (0.1f);
    EXPECT_EQ (snapping.value(), 1.0f);
    snapping.movable->setValue (0.0f);
    snapping.wheel (-0.1f);
    EXPECT_EQ (snapping.value(), 0.0f);

    Drag disabled (carrier, 0.5f);
    disabled.movable->setWheelEnabled (false);
    disabled.wheel (0.1f);
    EXPECT_EQ (disabled.value(), 0.5f);
}

TEST_F (MouseMovableTest, DoubleClickAndControlPressResetAsTheUser)
{
    struct Recorder : MouseMovable::Listener
    {
        void valueChanged (float v) override { values.push_back (v); }
        std::vector<float> values;
    } recorder;

    Drag drag (carrier, 0.2f, 0.7f);
    drag.movable->addListener (&recorder);
    drag.listener().mouseDoubleClick (mouseEventAt (drag.target, {5.0f, 5.0f}));
    EXPECT_EQ (drag.value(), 0.7f);
    EXPECT_TRUE (drag.movable->fromUser);
    // Compares the whole list, so a second notice of the same reset would fail too.
    EXPECT_EQ (recorder.values, std::vector<float>{0.7f});

    Drag reset (carrier, 0.2f, 0.7f);
    reset.press ({5000, 5000}, control);
    EXPECT_EQ (reset.value(), 0.7f);
    // 20 pixels add 0.1 to the default of 0.7, not to the 0.2 before the press.
    reset.dragUp (20);
    EXPECT_NEAR (reset.value(), 0.8f, 1e-6f) << "the drag goes on from the default";
    drag.movable->removeListener (&recorder);
}

TEST_F (MouseMovableTest, TheHostParameterGesturePressIsIgnoredUntilTheRelease)
{
    Drag drag (carrier, 0.3f);
    drag.press ({5000, 5000}, parameterGestureKeys);
    drag.dragUp (50, parameterGestureKeys);
    // This release has no keys in its event, so the engine must know from the press that the
    // gesture was ignored; otherwise it could put the pointer back and count a warp.
    drag.release();
    EXPECT_EQ (drag.value(), 0.3f);
    EXPECT_EQ (drag.movable->starts, 0);
    EXPECT_FALSE (drag.pointer->hidden);
    EXPECT_EQ (drag.pointer->warps, 0);
}

TEST_F (MouseMovableTest, AQueuedReanchoringOfADeletedMovableDoesNothing)
{
    Drag drag (carrier);
    drag.press ({5000, 5000});
    drag.dragUp (300); // at 1: a re-anchoring is queued
    // Deletes the movable while its callback still waits in the queue; the loop below then
    // delivers it.
    drag.movable.reset();
    runMessageLoop (20);
    EXPECT_EQ (drag.pointer->warps, 0);
}
} // namespace wr::test
