/*
 * Checks when a click control turns mouse input into a click and what the click then runs.
 * `CountingClick` feeds events straight into the mouse handlers and sees the result twice: the
 * `clicked` hook stores the modifiers, the function given to `setOnClick` counts. Whether the
 * pointer is over the control does not come from those events but from JUCE's mouse source, so the
 * test of leaving and re-entering needs a real window. The others run without one, by clicking at
 * the press or through `performClick`.
 */
#include "ControlTestSupport.h"

#include "ui/toolkit/controls/ClickControl.h"

namespace wr::test
{
namespace
{
    /** Counts its clicks and remembers the modifiers of the last one. */
    struct CountingClick : ClickControl
    {
        explicit CountingClick (const UicCarrier& carrier) : ClickControl (&carrier, nullptr, nullptr)
        {
            // Goes through the public setter, so a test that sets its own function stops this
            // count.
            setOnClick ([this] { ++clicks; });
        }

        void clicked (juce::ModifierKeys mods) override { lastMods = mods; }

        // The event says (5, 5) inside the control wherever the pointer really is; only
        // `PointerWindow::movePointer` changes what counts as over.
        void press (juce::ModifierKeys mods = {}) { mouseDown (mouseEventAt (*this, {5.0f, 5.0f}, mods)); }
        void drag() { mouseDrag (mouseEventAt (*this, {5.0f, 5.0f})); }
        void release (juce::ModifierKeys mods = {}) { mouseUp (mouseEventAt (*this, {5.0f, 5.0f}, mods)); }

        int clicks = 0;
        juce::ModifierKeys lastMods;
    };

    // Where command is control (Linux, Windows), control alone already holds two of the three keys.
    const juce::ModifierKeys controlCommand (juce::ModifierKeys::ctrlModifier |
                                             juce::ModifierKeys::commandModifier);
} // namespace

using ClickControlTest = ToolkitFixture;
using ClickControlPointerTest = PointerFixture;

TEST_F (ClickControlPointerTest, ReleaseClicksOnlyOverTheControlAndOnceAfterReentering)
{
    if (!PointerWindow::hasDisplay())
        GTEST_SKIP() << "needs a display";
    PointerWindow window;
    auto* control = window.add (new CountingClick (carrier), {10, 10, 40, 20});

    // Covers x 200 to 239 and y 150 to 179, well clear of the control, and is deleted with the
    // window's other children.
    auto* outside = window.add (new juce::Component(), {200, 150, 40, 20});

    window.movePointer (*control, {5, 5});
    EXPECT_EQ (control->getMouseState(), mouseStateOver);
    control->press();
    window.movePointer (*outside, {5, 5});
    // The event's own position is still inside the control, so a count of 0 shows that the
    // pointer's real place decides.
    control->release();
    EXPECT_EQ (control->clicks, 0) << "released outside";

    window.movePointer (*control, {5, 5});
    control->press();
    window.movePointer (*outside, {5, 5});
    EXPECT_EQ (control->getMouseState(), mouseStateNone) << "a press that left the control";
    window.movePointer (*control, {6, 6});
    EXPECT_EQ (control->getMouseState(), mouseStateDown) << "back in, still pressed";
    control->release();
    EXPECT_EQ (control->clicks, 1);

    control->press (controlCommand);
    control->release (controlCommand);
    EXPECT_EQ (control->clicks, 2);
    EXPECT_EQ (control->lastMods, controlCommand) << "two of the three keys click and pass the modifiers on";

    // The third key turns the same press and release into the host's gesture, so the count stays
    // at the 2 reached above.
    control->press (parameterGestureKeys);
    control->release (parameterGestureKeys);
    EXPECT_EQ (control->clicks, 2) << "the host-parameter gesture clicks nothing";
}

TEST_F (ClickControlTest, ClickOnPressClicksAtThePressOnly)
{
    struct Case
    {
        juce::ModifierKeys mods;
        int clicks;
    };
    // With `controlCommand` the press makes the count 1 and the release must leave it there; a
    // click at both would give 2.
    for (const auto& c : {Case{{}, 1}, Case{controlCommand, 1}, Case{parameterGestureKeys, 0}})
    {
        CountingClick control (carrier);
        control.setBounds (0, 0, 20, 20);
        control.setClickOnPress (true);
        control.press (c.mods);
        control.release (c.mods);
        EXPECT_EQ (control.clicks, c.clicks) << c.mods.getRawFlags();
        if (c.clicks > 0)
        {
            EXPECT_EQ (control.lastMods, c.mods);
        }
    }
}

TEST_F (ClickControlTest, AControlInADisabledPanelNeverClicks)
{
    juce::Component panel;
    auto* control = new CountingClick (carrier);
    // Makes the press alone a click attempt, so no release is needed below.
    control->setClickOnPress (true);
    panel.addAndMakeVisible (control);
    panel.setEnabled (false);

    control->press();
    control->performClick ({});
    EXPECT_EQ (control->clicks, 0);
    EXPECT_EQ (control->getStateIndex(), DISABLED);

    panel.setEnabled (true);
    control->performClick ({});
    EXPECT_EQ (control->clicks, 1);
    // A JUCE component does not delete its children when it is destroyed, and this control was
    // made with `new`.
    panel.deleteAllChildren();
}

TEST_F (ClickControlTest, AClickHookDeletingItsControlEndsTheClick)
{
    struct SelfDeleting : ClickControl
    {
        using ClickControl::ClickControl;
        void clicked (juce::ModifierKeys) override { delete this; }
    };
    int calls = 0;
    juce::Component panel;
    // Must be on the heap, as its hook deletes it; the panel then has no child left to free.
    auto* control = new SelfDeleting (&carrier, nullptr, nullptr);
    panel.addAndMakeVisible (control);
    control->setOnClick ([&calls] { ++calls; });
    juce::Component::SafePointer<juce::Component> watch (control);

    control->performClick ({});
    EXPECT_EQ (watch, nullptr);
    // The hook runs before the click function, so after the deletion the function must not be
    // reached.
    EXPECT_EQ (calls, 0);
}

TEST_F (ClickControlTest, ALaterClickFunctionReplacesTheEarlier)
{
    // Its constructor has already set a counting function, which is the earlier one here.
    CountingClick control (carrier);
    int second = 0;
    control.setOnClick ([&second] { ++second; });
    control.performClick ({});
    EXPECT_EQ (control.clicks, 0);
    EXPECT_EQ (second, 1);
}
} // namespace wr::test
