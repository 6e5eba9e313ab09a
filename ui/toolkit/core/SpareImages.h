#pragma once

#include <juce_graphics/juce_graphics.h>

namespace wr::SpareImages
{
/** An image of `format` and size, clear when `clear` asks for it: one that a kept picture gave back, when one
    of that format and size waits, else a new one. A band switch deletes the wave panel's stack and
    oscilloscope and builds their like at once: megabytes of pictures freed and taken again, which the
    allocator returns to the system in between and the first paint then faults in page by page, at several
    times the cost of the paint itself. Message thread only. */
juce::Image take (juce::Image::PixelFormat format, int width, int height, bool clear);

/** Keeps `image` for the next `take` of its format and size, when nothing else refers to it. A few are kept
    at most, the newest; they are freed when JUCE shuts down. Message thread only. */
void giveBack (juce::Image image);
} // namespace wr::SpareImages
