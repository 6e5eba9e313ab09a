#pragma once

#include "support/WindowManagerAtoms.h"

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace wr::test
{
/** Test processes that run side by side on one X server disturb each other's windows: menu windows close as
   soon as the process loses the keyboard focus, which the others take, and the system pointer one moves
   enters and leaves the windows another has at the same place. A process that opens menu windows or moves
   the pointer therefore gets an X server of its own (a virtual frame buffer, stopped at exit); without one it
   stays on the display it was given. JUCE opens the display anew for every test (its window system goes with
   the GUI initialiser), so switching before the first window of a test is enough. */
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
    display named at that moment. Opened on the shared display, the windows of tests running side by side
   disturb each other. */
struct OwnDisplay
{
    OwnDisplay() { useOwnDisplay(); }
};

} // namespace wr::test
