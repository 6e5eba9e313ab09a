#pragma once

#include "../ToolkitTestSupport.h"
#include "support/MessageLoop.h"
#include "support/WindowManagerAtoms.h"

#include "state/model/FloatState.h"
#include "ui/toolkit/controls/MouseMovable.h"

namespace wr::test
{
/** A synthetic mouse event of the main mouse source on `component` at `position` (component coordinates). */
inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position,
                                      juce::ModifierKeys mods = {},
                                      juce::Time time = juce::Time::getCurrentTime(), int clicks = 1)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent (source, position, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
                             time, position, time, clicks, false);
}

/** The window manager's property names, created before anything of JUCE opens the display. */
inline const bool windowManagerNames = createWindowManagerAtoms();

/** A window on the desktop (a peer) holding the controls under test, with mouse events delivered through its
    peer: controls read "mouse over" from JUCE's mouse source. Needs a display (the tests run under xvfb-run).
 */
class PointerWindow
{
public:
    PointerWindow()
    {
        window.setBounds (100, 100, 300, 200);
        window.setOpaque (true);
        window.addToDesktop (0);
        window.setVisible (true);
        runMessageLoop (20);
    }

    /** Puts the system pointer back where it was: later tests find it as they would without this one. */
    ~PointerWindow()
    {
        window.deleteAllChildren();
        juce::Desktop::getInstance().getMainMouseSource().setScreenPosition (pointerAtStart);
    }

    static bool hasDisplay() { return juce::Desktop::getInstance().getDisplays().displays.size() > 0; }

    /** Adds `component` (owned by the window) at `bounds`. */
    template <class C> C* add (C* component, juce::Rectangle<int> bounds)
    {
        component->setBounds (bounds);
        window.addAndMakeVisible (component);
        return component;
    }

    /** Moves the pointer, no button held, to `position` in `component`'s coordinates. Presses and releases
       are the test's own synthetic events: with a button held here, the system's next report of the pointer
       (no button) would read as a release. */
    void movePointer (juce::Component& component, juce::Point<int> position)
    {
        // The system pointer goes there (JUCE reads its position live), and the move also comes through the
        // window's peer as the system delivers it, so that JUCE's mouse source knows at once what is under it
        // and sends the enter and exit events.
        const auto local = window.getLocalPoint (&component, position).toFloat();
        juce::Desktop::getInstance().getMainMouseSource().setScreenPosition (
            window.localPointToGlobal (local));
        runMessageLoop (10);
        if (auto* peer = window.getPeer())
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, local, {},
                                    juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation,
                                    juce::Time::currentTimeMillis());
        runMessageLoop (5);
    }

    /** Gives `component` the keyboard focus and waits until the window has it (an open menu closes itself
        while no window of the process has the focus). */
    bool focus (juce::Component& component)
    {
        window.toFront (true);
        component.grabKeyboardFocus();
        return runMessageLoopUntil ([] { return juce::Process::isForegroundProcess(); }, 2000);
    }

    const juce::Point<float> pointerAtStart =
        juce::Desktop::getInstance().getMainMouseSource().getScreenPosition();
    juce::Component window;
};

/** The fixture of a test that makes a `PointerWindow` (the test program's own X server has no other test's
    window under the pointer it moves). */
class PointerFixture : public ToolkitFixture
{
};

/** Control, option and command held together: the host-parameter gesture. */
inline const juce::ModifierKeys parameterGestureKeys (juce::ModifierKeys::ctrlModifier |
                                                      juce::ModifierKeys::altModifier |
                                                      juce::ModifierKeys::commandModifier);

/** What a continuous state's listeners hear: 'b' gesture begins, 'e' gesture ends, 'v' a value. */
struct GestureNotices
{
    explicit GestureNotices (FloatState& state)
        : listener (state.createListener (false,
                                          [this] (StateUpdateContext context, float)
                                          {
                                              const auto detail = context.getDetail();
                                              log += detail == 1 ? 'b' : detail == 2 ? 'e' : 'v';
                                          }))
    {
    }

    /** The log with runs of values folded into one. */
    std::string folded() const
    {
        std::string result;
        for (char c : log)
            if (result.empty() || c != 'v' || result.back() != 'v')
                result += c;
        return result;
    }

    std::string log;
    std::unique_ptr<StateValueListener> listener;
};

/** A pointer that only records what the drag engine does with it. */
class RecordingPointer : public PointerAccess
{
public:
    juce::Point<float> getScreenPosition() const override { return position; }
    void setScreenPosition (juce::Point<float> p) override
    {
        position = p;
        ++warps;
    }
    void hideCursor (juce::Component&) override { hidden = true; }
    void showCursor (juce::Component&, const juce::MouseCursor&) override { hidden = false; }
    bool isDragButtonDown() const override { return buttonDown; }
    bool isShiftDown() const override { return shift; }
    juce::Rectangle<int> getDisplayArea (juce::Point<float>) const override { return display; }
    juce::int64 getCurrentTimeMillis() const override { return now; }

    juce::Point<float> position;
    juce::Rectangle<int> display{0, 0, 10000, 10000};
    bool buttonDown = true;
    bool shift = false;
    bool hidden = false;
    int warps = 0;
    juce::int64 now = 0;
};
} // namespace wr::test
