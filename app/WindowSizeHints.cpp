#include "WindowSizeHints.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace wr
{
namespace
{
    /** A connection of our own to the display JUCE uses (the hints are the window's properties: any client
       may set them). Opened at first use and kept for the program's life. */
    Display* openDisplay()
    {
        static Display* const display = XOpenDisplay (nullptr);
        return display;
    }
} // namespace

void holdWindowSize (void* nativeWindow, int width, int height)
{
    auto* display = openDisplay();
    if (display == nullptr || nativeWindow == nullptr || width <= 0 || height <= 0)
        return;

    const auto window = static_cast<::Window> (reinterpret_cast<unsigned long> (nativeWindow));

    // A resize from outside that comes while JUCE is still showing the window can pass unseen: JUCE then
    // keeps the old size, and the window shows it with a margin.
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned int shownWidth = 0, shownHeight = 0, border = 0, depth = 0;
    if (XGetGeometry (display, window, &root, &x, &y, &shownWidth, &shownHeight, &border, &depth) != 0 &&
        (static_cast<int> (shownWidth) != width || static_cast<int> (shownHeight) != height))
        XResizeWindow (display, window, static_cast<unsigned int> (width),
                       static_cast<unsigned int> (height));

    XSizeHints* hints = XAllocSizeHints();
    if (hints == nullptr)
        return;
    long supplied = 0;
    if (XGetWMNormalHints (display, window, hints, &supplied) == 0)
        hints->flags = 0;
    const bool held = (hints->flags & (PMinSize | PMaxSize)) == (PMinSize | PMaxSize) &&
                      hints->min_width == width && hints->max_width == width && hints->min_height == height &&
                      hints->max_height == height;
    if (!held)
    {
        hints->min_width = hints->max_width = width;
        hints->min_height = hints->max_height = height;
        hints->flags |= PMinSize | PMaxSize;
        XSetWMNormalHints (display, window, hints);
    }
    XFree (hints);
    XFlush (display);
}
} // namespace wr
