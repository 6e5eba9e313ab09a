// JUCE's X11 classes are reached through its own headers, which declare them only on request and before
// Xlib's macros (None, Bool, Status) are seen.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "HostDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace juce
{
// The window that JUCE's message loop reads events for and drops.
extern ::Window juce_messageWindowHandle;
// The platform message loop's single step (JUCE's own; modal loops are switched off in this build).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace wr::host
{
// A null name makes Xlib take the display from the DISPLAY environment variable. If the connection
// fails, m_display stays null and areaOnScreen returns an empty area, so showsColour answers false
// and capture a null image.
ScreenProbe::ScreenProbe() : m_display (XOpenDisplay (nullptr)) {}

ScreenProbe::~ScreenProbe()
{
    if (m_display != nullptr)
        XCloseDisplay (m_display);
}

// Empty also for a component without a peer, that is, one not on the desktop.
juce::Rectangle<int> ScreenProbe::areaOnScreen (juce::Component& window) const
{
    auto* peer = window.getPeer();
    if (m_display == nullptr || peer == nullptr)
        return {};
    const auto handle = reinterpret_cast<Window> (peer->getNativeHandle());
    const auto root = DefaultRootWindow (m_display);
    int x = 0, y = 0;
    Window child = 0;
    // Translating the window's own origin into the root's coordinates gives its place on the
    // screen, whatever windows it is nested in.
    if (!XTranslateCoordinates (m_display, handle, root, 0, 0, &x, &y, &child))
        return {};
    // Cuts off what hangs over the right or bottom edge: a 1040 wide window at x = 1000 on a 1280
    // wide screen leaves 280.
    const int width = std::min (window.getWidth(), DisplayWidth (m_display, DefaultScreen (m_display)) - x);
    const int height =
        std::min (window.getHeight(), DisplayHeight (m_display, DefaultScreen (m_display)) - y);
    // XGetImage on the root fails with an X error when the rectangle leaves the screen, so a
    // window starting left of or above it counts as not shown.
    if (x < 0 || y < 0 || width <= 0 || height <= 0)
        return {};
    return {x, y, width, height};
}

bool ScreenProbe::showsColour (juce::Component& window) const
{
    const auto area = areaOnScreen (window);
    if (area.isEmpty())
        return false;
    const auto root = DefaultRootWindow (m_display);
    const int x = area.getX(), y = area.getY(), width = area.getWidth(), height = area.getHeight();
    constexpr int rows = 24;
    for (int r = 0; r < rows; ++r)
    {
        // Takes the middle of each of 24 equal bands: for a height of 635 the first row is 13 and
        // the last 621, so the row stays inside the area. Reading the root rather than the window
        // gets what is really visible there.
        XImage* image = XGetImage (m_display, root, x, y + height * (2 * r + 1) / (2 * rows),
                                   static_cast<unsigned> (width), 1, AllPlanes, ZPixmap);
        if (image == nullptr)
            return false;
        bool coloured = false;
        for (int i = 0; i < width && !coloured; ++i)
        {
            const auto pixel = XGetPixel (image, i, 0);
            const int red = static_cast<int> ((pixel >> 16) & 0xff);
            const int green = static_cast<int> ((pixel >> 8) & 0xff);
            const int blue = static_cast<int> (pixel & 0xff);
            // Greys have equal channels and so a spread near 0: (40, 40, 60) gives 20 and does not
            // count, (30, 90, 200) gives 170 and does.
            coloured = std::max ({red, green, blue}) - std::min ({red, green, blue}) > 24;
        }
        // Freed before the early return, as each row allocates its own image.
        XDestroyImage (image);
        if (coloured)
            return true;
    }
    return false;
}

juce::Image ScreenProbe::capture (juce::Component& window) const
{
    const auto area = areaOnScreen (window);
    if (area.isEmpty())
        return {};
    XImage* image = XGetImage (m_display, DefaultRootWindow (m_display), area.getX(), area.getY(),
                               static_cast<unsigned> (area.getWidth()),
                               static_cast<unsigned> (area.getHeight()), AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};
    // Not cleared first, since the loops below write every pixel.
    juce::Image shown (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    {
        // The inner block ends the pixel access before the image is handed out.
        const juce::Image::BitmapData pixels (shown, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                const auto pixel = XGetPixel (image, x, y);
                pixels.setPixelColour (x, y,
                                       juce::Colour (static_cast<juce::uint8> ((pixel >> 16) & 0xff),
                                                     static_cast<juce::uint8> ((pixel >> 8) & 0xff),
                                                     static_cast<juce::uint8> (pixel & 0xff)));
            }
    }
    XDestroyImage (image);
    return shown;
}

bool deliverQueuedWindowEvents()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    if (system == nullptr || juce::juce_messageWindowHandle == 0)
        return false;
    auto* display = system->getDisplay();
    if (display == nullptr)
        return false;
    // JUCE's connection is shared, so the lock covers the look at the queue as well as the send.
    juce::XWindowSystemUtilities::ScopedXLock lock;
    // Only what was already read: asking the socket would read it here, out of JUCE's sight again.
    if (XEventsQueued (display, QueuedAlready) == 0)
        return false;
    XEvent wake{};
    wake.xclient.type = ClientMessage;
    wake.xclient.window = juce::juce_messageWindowHandle;
    wake.xclient.format = 32;
    // With an empty event mask the server sends the event to the client that created the window,
    // here JUCE itself.
    XSendEvent (display, juce::juce_messageWindowHandle, False, NoEventMask, &wake);
    // Xlib buffers requests; without the flush the message could stay in this process and wake
    // nothing.
    XFlush (display);
    return true;
}

// The condition is tested before the time, so one that already holds succeeds even with a limit of
// 0.
bool runWindowLoopUntil (const std::function<bool()>& done, int limitMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (limitMilliseconds);
    while (!done())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        // The order matters: pending messages first, then the waiting events, and a sleep only
        // when both had nothing, so the loop neither spins nor delays work.
        if (!juce::dispatchNextMessageOnSystemQueue (true) && !deliverQueuedWindowEvents())
            juce::Thread::sleep (1);
    }
    return true;
}

void runWindowLoopFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
    // The extra second keeps the limit from ending the wait first: for 400 ms the condition holds
    // at 400, the limit at 1400.
    runWindowLoopUntil ([end] { return juce::Time::getMillisecondCounter() >= end; }, milliseconds + 1000);
}
} // namespace wr::host
