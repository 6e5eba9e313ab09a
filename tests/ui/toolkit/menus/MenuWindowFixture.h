#pragma once

#include "MenuTestSupport.h"
#include "support/MessageLoop.h"
#include "support/WindowManagerAtoms.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <dlfcn.h>

namespace wr::test
{
/** Menu windows close as soon as the process loses the keyboard focus, and test processes that run side by
   side on one X server take it from each other. A process that opens menu windows therefore gets an X server
   of its own (a virtual frame buffer, stopped at exit); without one it stays on the display it was given.
   JUCE opens the display anew for every test (its window system goes with the GUI initialiser), so switching
   before the first window of a test is enough. */
inline void useOwnDisplay()
{
    struct Server
    {
        Server()
        {
            if (!process.start (juce::StringArray{"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen",
                                                  "0", "1280x1024x24"},
                                juce::ChildProcess::wantStdOut))
                return;

            juce::String number;
            char c = 0;

            while (process.readProcessOutput (&c, 1) == 1 && c != '\n')
                number << juce::String::charToString ((juce::juce_wchar) (unsigned char)c);

            if (number.trim().containsOnly ("0123456789") && number.trim().isNotEmpty())
                setenv ("DISPLAY", (":" + number.trim()).toRawUTF8(), 1);
        }

        ~Server() { process.kill(); }

        juce::ChildProcess process;
    };

    static Server server;
    static const bool atoms = createWindowManagerAtoms();
    juce::ignoreUnused (atoms);
}

/** Switches to the process's own display on construction. A base of its own, listed before the UI context's
    fixture: building a UI context sets JUCE's default look and feel, which opens the desktop and with it the
    display named at that moment. Opened on the shared display, menus of tests running side by side close each
    other. */
struct OwnDisplay
{
    OwnDisplay() { useOwnDisplay(); }
};

/** A screen on the desktop (it needs a peer: run under xvfb-run) with a target component to open menus
    from, and helpers to find and drive the menu windows that JUCE opens. */
class MenuWindowFixture : private OwnDisplay, public ToolkitFixture
{
protected:
    MenuWindowFixture()
    {
        // The pointer rests away from every menu: JUCE's menus follow the real pointer.
        juce::Desktop::setMousePosition ({1200, 1000});
        screen.setBounds (100, 100, 400, 300);
        screen.addToDesktop (0);
        screen.setVisible (true);
        // Without a window manager nothing gives the screen the focus, and JUCE closes menus of a process
        // whose windows have none. The server reports the focus when it gets round to it: on a loaded
        // machine that is later than any fixed wait, and a menu opened before it closes at once.
        screen.setWantsKeyboardFocus (true);
        screen.grabKeyboardFocus();
        runMessageLoopUntil ([] { return juce::Process::isForegroundProcess(); }, 5000);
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
            if (auto* c = desktop.getComponent (i);
                c != nullptr && c->isVisible() && dynamic_cast<ScreenComponent*> (c) == nullptr)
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
