#pragma once

// One run of the built Standalone application as a user makes it, on the test's display with a home of its
// own: started, its window awaited and then whatever the test waits for, quit by the system's signal, and its
// standard error read once it ended.

#include "StandaloneProcess.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// After the test framework: X11's macros (None, Bool) would rename its names.
#include "StandaloneDisplay.h"

namespace wr::standalone
{
/** Starts the Standalone in `home` with `environment` added, waits for its window and until `ready` holds
   (given the display, its process and its standard error so far), and quits it; `errorOutput` is its standard
   error. Answers whether `ready` held; the run fails the test when the program is missing, never shows its
   window or does not end cleanly. */
inline bool startAndQuit (const juce::File& home, const std::vector<std::string>& environment,
                          const std::function<bool (const XConnection&, pid_t, const juce::String&)>& ready,
                          juce::String& errorOutput)
{
    bool held = false;
    const juce::File program (environmentText ("WR_STANDALONE"));
    EXPECT_TRUE (program.existsAsFile()) << program.getFullPathName();
    const auto display = environmentText ("DISPLAY");
    EXPECT_TRUE (display.isNotEmpty()) << "no display: run under xvfb-run";
    const XConnection x (display);
    if (!program.existsAsFile() || x.get() == nullptr)
        return false;
    const auto errors = home.getChildFile ("stderr.txt");
    int status = -1;
    bool ended = false;
    {
        Standalone standalone (program, home, display, errors, environment);
        EXPECT_TRUE (standalone.isStarted());
        const bool shown =
            standalone.isStarted() && waitUntilBuilt (home) &&
            waitUntil ([&] { return x.findWindowOf (standalone.getPid(), "WarpelRack 3") != 0; });
        EXPECT_TRUE (shown) << "the Standalone never built its plug-in or showed its window";
        if (shown)
            held = waitUntil ([&] { return ready (x, standalone.getPid(), errors.loadFileAsString()); });
        standalone.signal (SIGTERM);
        ended = standalone.waitForEnd (status);
        EXPECT_TRUE (ended) << "still running after the signal";
    }
    errorOutput = errors.loadFileAsString();
    EXPECT_TRUE (ended && WIFEXITED (status)) << "ended by a signal, status " << status;
    EXPECT_EQ (WEXITSTATUS (status), 0);
    return held;
}
} // namespace wr::standalone
