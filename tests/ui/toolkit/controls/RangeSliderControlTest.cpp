/*
 * Drives a two-bound slider with synthetic mouse events and checks the handle positions, the two
 * float values, the gesture notices, the part controls and the tips. Range sets up the states, the
 * slider and a recording pointer. Its hover, press, dragRight and release go in that order, as
 * press notes the x from which the drag and the release are measured. With the defaults the low
 * centre is 5 + low / 0.9 * 176 and the high one 19 + (high - 0.1) / 0.9 * 176, which is where the
 * pixel figures in the tests come from.
 */
#include "ControlTestSupport.h"
#include "../tips/TipFixture.h"

#include "ui/toolkit/controls/RangeSliderControl.h"

namespace wr::test
{
namespace
{
    /** A range slider 200 px wide over two float states, handle 10, gap 4, minimum distance `md`, driven by
        synthetic events (it sits at the screen's origin) with a recording pointer. */
    struct Range
    {
        // The style goes in before the bounds, and the mouse enters at the slider's corner last,
        // so a test starts with the mouse already inside. The 0.25 and 0.75 given to the states
        // are the defaults that a double click brings back.
        Range (const UicCarrier& carrier, CountingStyles& styles, float low, float high, float md = 0.1f)
            : lowState (low, 0.25f), highState (high, 0.75f),
              slider (&carrier, std::make_unique<ValueAdapter> (lowState, nullptr),
                      std::make_unique<ValueAdapter> (highState, nullptr), nullptr)
        {
            AttributeList list;
            list.set (RangeSliderControlKeys::HANDLE_SIZE, 10);
            list.set (RangeSliderControlKeys::MINIMUM_MIDDLE_SIZE, 4);
            list.set (RangeSliderControlKeys::MINIMUM_DISTANCE, md);
            slider.setStyle (styles.give (list));
            slider.setBounds (0, 0, 200, 20);
            slider.setPointerAccess (pointer);
            slider.mouseEnter (mouseEventAt (slider, {}));
        }

        void set (float low, float high)
        {
            // The bounds are set one after the other with no check here, so a test can hand over a
            // crossed or too narrow pair.
            lowState.setValue (low);
            highState.setValue (high);
        }

        void hover (int x) { slider.mouseMove (mouseEventAt (slider, {(float)x, 10.0f})); }

        // Moves to x before pressing, as a real mouse would. The pointer's position is set to the
        // press point, so a different position after the release shows that the slider moved it.
        void press (int x, juce::ModifierKeys mods = {})
        {
            hover (x);
            pressX = x;
            pointer->position = {(float)x, 10.0f};
            const auto e = mouseEventAt (slider, {(float)x, 10.0f},
                                         mods.withFlags (juce::ModifierKeys::leftButtonModifier));
            // JUCE hands an event to the component and then to its mouse listeners. Both are
            // called by hand here, as no window delivers the events.
            slider.mouseDown (e);
            slider.getMouseListener().mouseDown (e);
        }

        /** Drags right by `pixels` (after the first pixel, which starts the drag). */
        void dragRight (int pixels)
        {
            // Both places are counted from pressX and not from the last drag, so calls do not add
            // up: a second call first goes back to one pixel right of the press.
            for (int x : {pressX + 1, pressX + 1 + pixels})
            {
                const auto e = mouseEventAt (slider, {(float)x, 10.0f},
                                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
                slider.mouseDrag (e);
                slider.getMouseListener().mouseDrag (e);
            }
        }

        // The button comes up at the press point, even after a drag, and with no modifier keys
        // held.
        void release()
        {
            const auto e = mouseEventAt (slider, {(float)pressX, 10.0f});
            slider.mouseUp (e);
            slider.getMouseListener().mouseUp (e);
        }

        // Both states are declared before the slider, so they are built before the adapters take
        // them and destroyed after it.
        FloatState lowState;
        FloatState highState;
        RangeSliderControl slider;
        std::shared_ptr<RecordingPointer> pointer = std::make_shared<RecordingPointer>();
        int pressX = 0;
    };

    using Part = RangeSliderControl::MouseReactivePart;
} // namespace

using RangeSliderControlTest = ToolkitFixture;

TEST_F (RangeSliderControlTest, HandleCentresFollowTheBoundsWithinTheTrack)
{
    struct Case
    {
        float low, high;
        int lowCentre, highCentre;
    };
    Range r (carrier, styles(), 0.0f, 1.0f);
    // Low 0.45 gives 5 + 0.5 * 176 = 93, and high 0.55 gives 19 + 0.5 * 176 = 107. At the minimum
    // distance the centres are 14 px apart, one handle and one gap. In the last pair low is held
    // at 0.9, so 181, and high is pushed up to 1.0, so 195.
    for (const auto& c : {Case{0.0f, 1.0f, 5, 195}, Case{0.45f, 0.55f, 93, 107}, Case{0.95f, 0.2f, 181, 195}})
    {
        r.set (c.low, c.high);
        EXPECT_EQ (r.slider.getLowHandlePosition(), c.lowCentre) << c.low;
        EXPECT_EQ (r.slider.getHighHandlePosition(), c.highCentre) << c.high;
    }
    r.set (0.45f, 0.55f);
    // A handle covers 10 px from 5 left of its centre: low 88 to 97, the gap 98 to 101, high from
    // 102. Pixel 200 is one past the last of a 200 px slider.
    EXPECT_EQ (r.slider.getPartAt (97), Part::Low);
    EXPECT_EQ (r.slider.getPartAt (98), Part::Center);
    EXPECT_EQ (r.slider.getPartAt (102), Part::High);
    EXPECT_EQ (r.slider.getPartAt (200), Part::None);
}

TEST_F (RangeSliderControlTest, AMinimumDistanceOfOneOrMoreIsHeldBelowOne)
{
    // A distance of 1 would leave the handles no travel to divide by, and NaN would spread into
    // both values.
    for (float md : {1.0f, 5.0f, std::numeric_limits<float>::quiet_NaN(), -1.0f})
    {
        Range r (carrier, styles(), 0.3f, 0.6f, md);
        const float held = r.slider.getRangeGeometryInput().minimumDistance;
        // A comparison with NaN is false, so these two lines also fail if NaN is held.
        EXPECT_GE (held, 0.0f) << md;
        EXPECT_LE (held, 0.99f) << md;
        r.press (100);
        r.dragRight (50);
        r.release();
        EXPECT_FALSE (std::isnan (r.lowState.getValue())) << md;
        EXPECT_FALSE (std::isnan (r.highState.getValue())) << md;
        EXPECT_GE (r.slider.getLowHandlePosition(), 0) << md;
        EXPECT_LE (r.slider.getHighHandlePosition(), 200) << md;
    }
}

TEST_F (RangeSliderControlTest, DraggingTheSpanRightEndsAtTheTopWithTheMinimumDistance)
{
    Range r (carrier, styles(), 0.2f, 0.4f);
    GestureNotices low (r.lowState), high (r.highState);
    // The centres are 44 and 78, so the press at 61 lands between the handles, which end at 48 and
    // start at 73.
    const int centre = (r.slider.getLowHandlePosition() + r.slider.getHighHandlePosition()) / 2;
    r.press (centre);
    EXPECT_EQ (r.slider.getActiveReactivePart(), Part::Center);
    r.dragRight (60);
    EXPECT_NEAR (r.highState.getValue() - r.lowState.getValue(), 0.2f, 0.01f)
        << "the span keeps its size inside";
    // Far past the end the span no longer keeps its 0.2: high stops at 1.0 and low goes on until
    // it is 0.1 below.
    r.dragRight (2000);
    r.release();
    EXPECT_FLOAT_EQ (r.highState.getValue(), 1.0f);
    EXPECT_NEAR (r.lowState.getValue(), 0.9f, 1e-6f);
    EXPECT_EQ (low.folded(), "bve");
    EXPECT_EQ (high.folded(), "bve");
}

TEST_F (RangeSliderControlTest, TheLowHandleStopsBeforeTheHighAndThePointerReturnsOntoIt)
{
    Range r (carrier, styles(), 0.2f, 0.5f);
    GestureNotices high (r.highState);
    const int lowCentre = r.slider.getLowHandlePosition();
    r.press (lowCentre);
    EXPECT_EQ (r.slider.getActiveReactivePart(), Part::Low);
    // Low starts at 0.2 and may come no nearer to high than 0.1, so it ends at 0.5 - 0.1 = 0.4.
    r.dragRight (1000);
    r.release();
    EXPECT_NEAR (r.lowState.getValue(), 0.4f, 1e-6f);
    EXPECT_EQ (high.log, "") << "only the dragged bound hears of the gesture";
    // The drag went 1001 px right, but the pointer must end on the handle, not where the mouse
    // went. Slider and screen coordinates agree, as the slider sits at the origin.
    EXPECT_EQ (r.pointer->position, juce::Point<float> ((float)r.slider.getLowHandlePosition(), 10.0f));
}

TEST_F (RangeSliderControlTest, AControlPressCentresWhatItHoldsAndADoubleClickResetsItsBounds)
{
    const juce::ModifierKeys control (juce::ModifierKeys::ctrlModifier);
    {
        Range r (carrier, styles(), 0.2f, 0.5f);
        r.press (r.slider.getLowHandlePosition(), control);
        r.release();
        EXPECT_NEAR (r.lowState.getValue(), 0.4f, 1e-6f) << "the low handle goes to 0.5 within its limit";
    }
    {
        Range r (carrier, styles(), 0.2f, 0.5f);
        r.press ((r.slider.getLowHandlePosition() + r.slider.getHighHandlePosition()) / 2, control);
        r.release();
        // A span of 0.3 centred on 0.5 runs from 0.35 to 0.65. One pixel is worth 0.9 / 176, about
        // 0.005, hence the tolerance of 0.006.
        EXPECT_NEAR (r.lowState.getValue(), 0.35f, 0.006f) << "the span is centred, to the pixel";
        EXPECT_NEAR (r.highState.getValue() - r.lowState.getValue(), 0.3f, 0.006f);

        GestureNotices low (r.lowState), high (r.highState);
        r.slider.getMouseListener().mouseDoubleClick (mouseEventAt (r.slider, {(float)r.pressX, 10.0f}));
        EXPECT_FLOAT_EQ (r.lowState.getValue(), 0.25f);
        EXPECT_FLOAT_EQ (r.highState.getValue(), 0.75f);
        EXPECT_EQ (low.log, "bve");
        EXPECT_EQ (high.log, "bve");
    }
}

TEST_F (RangeSliderControlTest, TheWheelDoesNothing)
{
    Range r (carrier, styles(), 0.2f, 0.5f);
    // High 0.5 has its centre at 97, so x 100 is on that handle and the wheel turns over a part
    // that can be dragged.
    r.hover (100);
    juce::MouseWheelDetails wheel{};
    wheel.deltaY = 1.0f;
    r.slider.getMouseListener().mouseWheelMove (mouseEventAt (r.slider, {100.0f, 10.0f}), wheel);
    EXPECT_EQ (r.lowState.getValue(), 0.2f);
    EXPECT_EQ (r.highState.getValue(), 0.5f);
}

TEST_F (RangeSliderControlTest, PartControlsLightUpWithTheirHandleAndOnASpanPress)
{
    Range r (carrier, styles(), 0.2f, 0.5f);
    auto* lowPart = r.slider.createPartControl ("LOW", Part::Low, false, true, nullptr);
    auto* highPart = r.slider.createPartControl ("HIGH", Part::High, false, true, nullptr);
    // The addresses are compared: the part works on the slider's own low adapter, not on a second
    // one.
    EXPECT_EQ (lowPart->getValueAdapter(), &r.slider.getLowAdapter());

    r.hover (r.slider.getLowHandlePosition());
    EXPECT_EQ (lowPart->getStateIndex(), OVER);
    EXPECT_EQ (highPart->getStateIndex(), NORMAL);

    const int centre = (r.slider.getLowHandlePosition() + r.slider.getHighHandlePosition()) / 2;
    r.hover (centre);
    EXPECT_EQ (lowPart->getStateIndex(), NORMAL) << "hovering the span does not light the handles";
    r.press (centre);
    EXPECT_EQ (lowPart->getStateIndex(), DOWN);
    EXPECT_EQ (highPart->getStateIndex(), DOWN);
    r.release();
}

TEST_F (RangeSliderControlTest, TheHostParameterGesturePressDragsNothing)
{
    Range r (carrier, styles(), 0.2f, 0.5f);
    GestureNotices high (r.highState);
    // The same press without these keys would take hold of the high handle, so an unchanged value
    // and an empty log show that no gesture began.
    r.press (r.slider.getHighHandlePosition(), parameterGestureKeys);
    r.dragRight (40);
    r.release();
    EXPECT_EQ (r.highState.getValue(), 0.5f);
    EXPECT_EQ (high.log, "");
    EXPECT_EQ (r.slider.getParameterIndex(), -1) << "no host parameter behind a bare state";
}

using RangeSliderTips = TipFixture;

TEST_F (RangeSliderTips, AHandleUnderTheMouseShowsItsOwnTipElseTheControlsTip)
{
    Range r (carrier, styles(), 0.2f, 0.5f);
    r.slider.setTip ("range");
    r.slider.setLowPartTip ("low");
    // Empties the record, so that the lists below hold just what the next move brings.
    drain();
    r.hover (r.slider.getLowHandlePosition());
    EXPECT_EQ (drain(), std::vector<juce::String>{"low"});
    r.hover ((r.slider.getLowHandlePosition() + r.slider.getHighHandlePosition()) / 2);
    // The handle's tip is taken down first, then the control's own comes up, so the order of the
    // two entries matters.
    EXPECT_EQ (drain(), (std::vector<juce::String>{"", "range"}));
    r.hover (r.slider.getHighHandlePosition());
    EXPECT_EQ (drain(), std::vector<juce::String>()) << "no tip of its own: the control's tip stays";
    r.slider.mouseExit (mouseEvent (r.slider));
    EXPECT_EQ (drain(), std::vector<juce::String>{""});
}
} // namespace wr::test
