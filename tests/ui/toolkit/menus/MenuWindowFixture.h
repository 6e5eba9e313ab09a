#pragma once

#include "MenuTestSupport.h"
#include "support/MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <dlfcn.h>

namespace wr::test
{
/** JUCE looks up the window-manager atoms it sets on new windows only when they exist; on a bare X server (a
    virtual frame buffer without a window manager) they do not, and JUCE then sets a property under atom 0,
    which the server rejects. Creating the atoms before JUCE first opens the display gives every window the
    properties it has under a window manager. The connection stays open: a bare server that loses its last
    client resets and forgets its atoms. */
inline const bool windowManagerAtomsCreated = [] {
    auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY);

    if (x11 == nullptr)
        return false;

    using OpenDisplay = void* (*) (const char*);
    using InternAtom = unsigned long (*) (void*, const char*, int);
    auto open = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
    auto intern = reinterpret_cast<InternAtom> (dlsym (x11, "XInternAtom"));
    void* display = open != nullptr ? open (nullptr) : nullptr;

    if (display == nullptr || intern == nullptr)
        return false;

    for (const char* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                              "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN",
                              "_NET_WM_WINDOW_TYPE_COMBO", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_ALLOWED_ACTIONS",
                              "_NET_FRAME_EXTENTS", "_NET_WORKAREA", "_MOTIF_WM_HINTS", "_NET_WM_STATE_SKIP_TASKBAR",
                              "_NET_WM_STATE_ABOVE", "_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_RESIZE",
                              "_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_FULLSCREEN",
                              "_NET_WM_STATE_FULLSCREEN" })
        intern (display, name, 0);

    return true;
}();

/** A screen on the desktop (it needs a peer: run under xvfb-run) with a target component to open menus
    from, and helpers to find and drive the menu windows that JUCE opens. */
class MenuWindowFixture : public ToolkitFixture
{
protected:
    MenuWindowFixture()
    {
        screen.setBounds (100, 100, 400, 300);
        screen.addToDesktop (0);
        screen.setVisible (true);
        // Without a window manager nothing gives the screen the focus, and JUCE closes menus of a process
        // whose windows have none.
        screen.setWantsKeyboardFocus (true);
        screen.grabKeyboardFocus();
        runMessageLoop (20);
        target = std::make_unique<juce::Component>();
        target->setBounds (10, 10, 80, 20);
        screen.addAndMakeVisible (*target);
    }

    ~MenuWindowFixture() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        runMessageLoop (50);
    }

    /** The newest visible desktop window other than the screen: the innermost open menu. */
    static juce::Component* topMenuWindow()
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* c = desktop.getComponent (i); c != nullptr && c->isVisible() && dynamic_cast<ScreenComponent*> (c) == nullptr)
                return c;

        return nullptr;
    }

    /** Waits until a menu window is open (JUCE may open it on the next message). */
    static juce::Component* waitForMenu()
    {
        juce::Component* window = nullptr;
        runMessageLoopUntil ([&] { return (window = topMenuWindow()) != nullptr; });
        return window;
    }

    /** Presses the keys on the innermost open menu, one after the other. */
    static void pressKeys (std::initializer_list<int> keyCodes)
    {
        for (const int key : keyCodes)
        {
            auto* window = waitForMenu();
            ASSERT_NE (window, nullptr);
            window->keyPressed (juce::KeyPress (key));
            runMessageLoop (20);
        }
    }

    struct ScreenComponent : juce::Component
    {
    };

    ScreenComponent screen;
    std::unique_ptr<juce::Component> target;
};
} // namespace wr::test
