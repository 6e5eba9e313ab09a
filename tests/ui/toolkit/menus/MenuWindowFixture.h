#pragma once

#include "MenuTestSupport.h"
#include "support/MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace wr::test
{
/** A screen on the desktop (it needs a peer: run under xvfb-run) with a target component to open menus
    from, and helpers to find and drive the menu windows that JUCE opens. */
class MenuWindowFixture : public ToolkitFixture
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
