#pragma once

#include "../ToolkitTestSupport.h"
#include "support/MessageLoop.h"

#include "ui/toolkit/controls/MouseMovable.h"

#include <dlfcn.h>

namespace wr::test
{
/** A synthetic mouse event of the main mouse source on `component` at `position` (component coordinates). */
inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position,
                                      juce::ModifierKeys mods = {}, juce::Time time = juce::Time::getCurrentTime(),
                                      int clicks = 1)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent (source, position, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, time,
                             position, time, clicks, false);
}

/** Without a window manager the server knows none of the window manager's property names, which JUCE looks up
    without creating them when it opens the display, and later uses (atom 0: an X error that ends the process).
    Before anything of JUCE runs, a connection of our own creates the names and stays open, so that the server
    keeps them. */
struct WindowManagerNames
{
    WindowManagerNames()
    {
        auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        if (x11 == nullptr)
            return;
        using Open = void* (*) (const char*);
        using Intern = unsigned long (*) (void*, const char*, int);
        auto open = reinterpret_cast<Open> (dlsym (x11, "XOpenDisplay"));
        auto intern = reinterpret_cast<Intern> (dlsym (x11, "XInternAtom"));
        if (open == nullptr || intern == nullptr || (connection = open (nullptr)) == nullptr)
            return;
        for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE",
                            "_NET_WM_PING", "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_HIDDEN",
                            "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_COMBO",
                            "_NET_WM_ALLOWED_ACTIONS", "_NET_FRAME_EXTENTS", "_NET_WORKAREA", "_MOTIF_WM_HINTS",
                            "_WIN_HINTS", "KWM_WIN_DECORATION", "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE" })
            intern (connection, name, 0);
    }

    void* connection = nullptr;
};

inline const WindowManagerNames windowManagerNames;

/** A window on the desktop (a peer) holding the controls under test, with mouse events delivered through its
    peer: controls read "mouse over" from JUCE's mouse source. Needs a display (the tests run under xvfb-run). */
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

    ~PointerWindow() { window.deleteAllChildren(); }

    static bool hasDisplay()
    {
        return juce::Desktop::getInstance().getDisplays().displays.size() > 0;
    }

    /** Adds `component` (owned by the window) at `bounds`. */
    template <class C> C* add (C* component, juce::Rectangle<int> bounds)
    {
        component->setBounds (bounds);
        window.addAndMakeVisible (component);
        return component;
    }

    /** Moves the pointer to `position` in `component`'s coordinates, with the buttons and keys of `mods`. */
    void movePointer (juce::Component& component, juce::Point<int> position, juce::ModifierKeys mods = {})
    {
        // The system pointer goes there (JUCE reads its position), and the event comes through the window's peer
        // as the system delivers it: JUCE's mouse source follows it and sends the enter, exit, move, drag, press
        // and release events.
        const auto local = window.getLocalPoint (&component, position).toFloat();
        juce::Desktop::getInstance().getMainMouseSource().setScreenPosition (window.localPointToGlobal (local));
        if (auto* peer = window.getPeer())
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, local, mods,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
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

    juce::Component window;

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
    juce::Rectangle<int> display{ 0, 0, 10000, 10000 };
    bool buttonDown = true;
    bool shift = false;
    bool hidden = false;
    int warps = 0;
    juce::int64 now = 0;
};
} // namespace wr::test
