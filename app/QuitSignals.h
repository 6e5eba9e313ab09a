#pragma once

namespace wr
{
/** The Standalone application's answer to SIGTERM and SIGINT: a quit request, which saves the plug-in's state
    as closing the window does. Session managers and desktop logouts end programs with SIGTERM, a terminal
    with SIGINT; by default either ended the program at once and the state of the session was lost.

    The handler only writes a byte into a pipe; the message thread reads it and asks the application to quit.
    Installed once, on the message thread, after JUCE's own initialisation (which sets a SIGINT handler of its
    own that quits without saving). */
void installQuitSignals();
} // namespace wr
