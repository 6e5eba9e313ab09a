#pragma once

// The display the built Standalone application runs on, as a test looks at it: its top-level window found by
// the process that shows it, its size, and the sizes it asks a window manager for.

#include <juce_core/juce_core.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/types.h>
#include <utility>

namespace wr::standalone
{
struct WindowSize
{
    int width = 0;
    int height = 0;
    bool operator== (const WindowSize& other) const { return width == other.width && height == other.height; }
};

/** A connection of the test's own to the display the Standalone runs on. */
class XConnection
{
public:
    explicit XConnection (const juce::String& name) : m_display (XOpenDisplay (name.toRawUTF8())) {}
    ~XConnection()
    {
        if (m_display != nullptr)
            XCloseDisplay (m_display);
    }
    XConnection (const XConnection&) = delete;
    XConnection& operator= (const XConnection&) = delete;

    Display* get() const noexcept { return m_display; }

    /** The top-level window that the process shows; 0 while it shows none. */
    ::Window findWindowOf (pid_t pid) const { return findWindowOf (pid, {}); }

    /** The top-level window of that title that the process shows (any, for an empty title); 0 while it shows
        none. */
    ::Window findWindowOf (pid_t pid, const juce::String& title) const
    {
        const auto pidAtom = XInternAtom (m_display, "_NET_WM_PID", True);
        if (pidAtom == None)
            return 0;
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree (m_display, DefaultRootWindow (m_display), &root, &parent, &children, &count) == 0)
            return 0;
        ::Window found = 0;
        for (unsigned int i = 0; i < count && found == 0; ++i)
        {
            Atom type = None;
            int format = 0;
            unsigned long items = 0, left = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty (m_display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                    &items, &left, &data) == Success &&
                data != nullptr)
            {
                XWindowAttributes attributes;
                if (items == 1 && static_cast<pid_t> (*reinterpret_cast<unsigned long*> (data)) == pid &&
                    XGetWindowAttributes (m_display, children[i], &attributes) != 0 &&
                    attributes.map_state == IsViewable && (title.isEmpty() || titleOf (children[i]) == title))
                    found = children[i];
                XFree (data);
            }
        }
        if (children != nullptr)
            XFree (children);
        return found;
    }

    /** The window's name (JUCE sets it as UTF-8 text). */
    juce::String titleOf (::Window window) const
    {
        XTextProperty name{};
        if (XGetWMName (m_display, window, &name) == 0 || name.value == nullptr)
            return {};
        const auto title = juce::String::fromUTF8 (reinterpret_cast<const char*> (name.value),
                                                   static_cast<int> (name.nitems));
        XFree (name.value);
        return title;
    }

    WindowSize sizeOf (::Window window) const
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes (m_display, window, &attributes) == 0)
            return {};
        return {attributes.width, attributes.height};
    }

    /** The least and the largest size the window asks the window manager for; empty when it asks none. */
    std::pair<WindowSize, WindowSize> sizeHintsOf (::Window window) const
    {
        XSizeHints hints = {};
        long supplied = 0;
        if (XGetWMNormalHints (m_display, window, &hints, &supplied) == 0 ||
            (hints.flags & (PMinSize | PMaxSize)) != (PMinSize | PMaxSize))
            return {};
        return {{hints.min_width, hints.min_height}, {hints.max_width, hints.max_height}};
    }

    void resize (::Window window, WindowSize size) const
    {
        XResizeWindow (m_display, window, static_cast<unsigned int> (size.width),
                       static_cast<unsigned int> (size.height));
        XSync (m_display, False);
    }

private:
    Display* m_display;
};
} // namespace wr::standalone
