#pragma once

// A host window on the tests' bare display (an Xvfb without a window manager or a pointer that moves): what
// the screen shows where the window is, and the X events that JUCE's message loop would otherwise leave
// unread. Shared by the host tests and the editor-open benchmark.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

struct _XDisplay;

namespace wr::host
{
/** What the screen shows in a window's area, read on a connection of its own. */
class ScreenProbe
{
public:
    ScreenProbe();
    ~ScreenProbe();
    ScreenProbe (const ScreenProbe&) = delete;
    ScreenProbe& operator= (const ScreenProbe&) = delete;

    /** Whether the screen shows a coloured pixel in the window's area: the product's UI (the host's and the
        plug-in's own frames paint black; a bare display's background is black and white). Reads a few rows
        across the area, a small request each. */
    bool showsColour (juce::Component& window) const;
    /** The pixels the screen shows in the window's area (the part of it on the screen), in one request; a
        null image when the window is not on the screen. */
    juce::Image capture (juce::Component& window) const;

private:
    /** The window's area on the screen (its part on the screen), empty when it shows nowhere. */
    juce::Rectangle<int> areaOnScreen (juce::Component& window) const;

    _XDisplay* m_display;
};

/** Hands JUCE the X events that wait in its connection's queue, unread by its message loop; true when there
    were any. JUCE reads its connection when the socket has data; events that a request read off the socket
    while it waited for its reply (a window's attributes asked outside the loop, the check for a finished
    shared-memory paint) wait until the next bytes arrive. On a desktop they come at once (the window
    manager's answers to a new window, the pointer's moves); on a bare display they may never come, and
    JUCE's hosting window for an LV2 editor then keeps the editor's parent at 1×1 pixel, its embedded window
    never told of the sizes. The message sent to JUCE's own message window makes the socket readable: JUCE
    reads the waiting events, dispatches them and drops the message. Call from the message thread when the
    loop has nothing else to run. */
bool deliverQueuedWindowEvents();

/** Runs the message loop on this thread (the message thread) until `done` holds, handing JUCE the window
    events left unread (deliverQueuedWindowEvents) whenever the loop has nothing else to run; false when it
    did not hold within `limitMilliseconds`. */
bool runWindowLoopUntil (const std::function<bool()>& done, int limitMilliseconds = 60000);

/** Runs the message loop so for a while. */
void runWindowLoopFor (int milliseconds);
} // namespace wr::host
