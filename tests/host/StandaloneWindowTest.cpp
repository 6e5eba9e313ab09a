// The built Standalone application's window as a window manager or a tiling desktop treats it: resized from
// outside. The editor's size is its scale's alone, so the window goes back to it, and it tells the window
// manager so through fixed size hints.

#include "StandaloneProcess.h"

#include <gtest/gtest.h>

// After the test framework: X11's macros (None, Bool) would rename its names.
#include "StandaloneDisplay.h"

namespace wr
{
namespace
{
    using standalone::environmentText;
    using standalone::Standalone;
    using standalone::waitUntil;
    using standalone::WindowSize;
    using standalone::XConnection;

    TEST (StandaloneWindow, ResizedFromOutsideItTakesTheEditorsSizeBackAndAsksForExactlyThatSize)
    {
        const juce::File program (environmentText ("WR_STANDALONE"));
        ASSERT_TRUE (program.existsAsFile()) << program.getFullPathName();
        const auto display = environmentText ("DISPLAY");
        ASSERT_TRUE (display.isNotEmpty()) << "no display: run under xvfb-run";
        const XConnection x (display);
        ASSERT_NE (x.get(), nullptr);
        const auto home = juce::File::createTempFile ("wr-standalone-home");
        ASSERT_TRUE (home.createDirectory());

        {
            Standalone standalone (program, home, display);
            ASSERT_TRUE (standalone.isStarted());
            ::Window window = 0;
            ASSERT_TRUE (waitUntil ([&] { return (window = x.findWindowOf (standalone.getPid())) != 0; }))
                << "the Standalone shows no window";

            // Once the editor has taken its scale, the window asks for exactly its size.
            WindowSize editorSize;
            ASSERT_TRUE (waitUntil (
                [&]
                {
                    editorSize = x.sizeOf (window);
                    const auto hints = x.sizeHintsOf (window);
                    return hints.first == editorSize && hints.second == editorSize;
                }))
                << "the window never asked for a fixed size; it is " << editorSize.width << " x "
                << editorSize.height;
            ASSERT_GT (editorSize.width, 200);

            const WindowSize outsideSizes[] = {{editorSize.width + 240, editorSize.height + 160},
                                               {editorSize.width - 300, editorSize.height - 200}};
            for (const auto outside : outsideSizes)
            {
                x.resize (window, outside);
                WindowSize size;
                EXPECT_TRUE (waitUntil (
                    [&]
                    {
                        size = x.sizeOf (window);
                        return size == editorSize;
                    }))
                    << "resized to " << outside.width << " x " << outside.height
                    << " from outside, the window stays " << size.width << " x " << size.height
                    << " instead of the editor's " << editorSize.width << " x " << editorSize.height;
                EXPECT_TRUE (waitUntil (
                    [&]
                    {
                        const auto hints = x.sizeHintsOf (window);
                        return hints.first == editorSize && hints.second == editorSize;
                    }))
                    << "after the resize from outside, the window no longer asks for its size";
            }
        }
        home.deleteRecursively();
    }
} // namespace
} // namespace wr
