#pragma once

#include <dlfcn.h>
#include <initializer_list>

namespace wr::test
{
/** A display without a window manager (a bare Xvfb) lacks the window-manager atoms, which JUCE looks up
   without creating them and then uses, failing the X request and ending the process. Creates them on the
   default display, before JUCE opens it; the connection stays open, since a server whose last client leaves
   resets and forgets them. Also gives the process an X error handler (below). Reaches Xlib through dlopen, so
   that a test links nothing for it. False without a display. */
inline bool createWindowManagerAtoms()
{
    auto* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (x11 == nullptr)
        return false;
    using Open = void* (*)(const char*);
    using Intern = unsigned long (*) (void*, const char*, int);
    using ErrorHandler = int (*) (void*, void*);
    using SetErrorHandler = ErrorHandler (*) (ErrorHandler);

    // JUCE installs an X error handler only in an application; in a plug-in the host has one, and in a test
    // process there is none, so Xlib's default ends the process on the first failed request. Requests on a
    // window that the server has just destroyed fail in the normal course of things (a menu window closing
    // while its tree is queried): ignore them, as JUCE's own handler does.
    if (auto setErrorHandler = reinterpret_cast<SetErrorHandler> (dlsym (x11, "XSetErrorHandler")))
        setErrorHandler ([] (void*, void*) { return 0; });

    auto open = reinterpret_cast<Open> (dlsym (x11, "XOpenDisplay"));
    auto intern = reinterpret_cast<Intern> (dlsym (x11, "XInternAtom"));
    void* display = open != nullptr ? open (nullptr) : nullptr;
    if (display != nullptr && intern != nullptr)
        for (const char* name : {"WM_PROTOCOLS",
                                 "WM_TAKE_FOCUS",
                                 "WM_DELETE_WINDOW",
                                 "_NET_WM_PING",
                                 "WM_CHANGE_STATE",
                                 "WM_STATE",
                                 "_NET_WM_WINDOW_TYPE",
                                 "_NET_WM_STATE",
                                 "_NET_WM_STATE_HIDDEN",
                                 "_NET_WM_WINDOW_TYPE_NORMAL",
                                 "_NET_WM_WINDOW_TYPE_COMBO",
                                 "_NET_WM_ALLOWED_ACTIONS",
                                 "_NET_WM_STATE_SKIP_TASKBAR",
                                 "_NET_WM_WINDOW_TYPE_DIALOG",
                                 "_NET_WM_ICON",
                                 "_NET_WM_PID",
                                 "_NET_WM_NAME",
                                 "UTF8_STRING",
                                 "_MOTIF_WM_HINTS",
                                 "_XEMBED",
                                 "_XEMBED_INFO",
                                 "_NET_FRAME_EXTENTS",
                                 "_NET_WM_STATE_ABOVE",
                                 "_NET_WORKAREA",
                                 "_NET_WM_STATE_FULLSCREEN",
                                 "_NET_WM_ACTION_MOVE",
                                 "_NET_WM_ACTION_RESIZE",
                                 "_NET_WM_ACTION_CLOSE",
                                 "_NET_WM_ACTION_MINIMIZE",
                                 "_NET_WM_ACTION_FULLSCREEN",
                                 "_WIN_HINTS",
                                 "KWM_WIN_DECORATION",
                                 "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE"})
            intern (display, name, 0);
    return display != nullptr;
}
} // namespace wr::test
