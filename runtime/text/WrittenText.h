#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

namespace wr
{
/** A text of exactly `size` bytes (well-formed UTF-8, no zero among them) that `write` writes in place,
   handed where they go: made in one piece. JUCE's text grows to exactly the size asked at each append and
   finds its end again, so a text grown a piece at a time costs the square of its length. */
template <class Write> juce::String writtenText (size_t size, Write&& write)
{
    if (size == 0)
        return {};
    juce::String text;
    text.preallocateBytes (size);
    auto* out = text.getCharPointer().getAddress();
    write (out);
    out[size] = 0;
    return text;
}
} // namespace wr
