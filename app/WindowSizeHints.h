#pragma once

namespace wr
{
/** Holds the X11 window (a JUCE peer's native handle) at this size: tells the window manager through the
    minimum and maximum size hints (the hints set before kept), and gives the window this size again where
    someone else resized it while JUCE did not see it. JUCE sets such hints for a window that cannot be
   resized, but its next move or resize replaces all hints with the position and size only. Sizes are in the
   display's pixels. Message thread. */
void holdWindowSize (void* nativeWindow, int width, int height);
} // namespace wr
