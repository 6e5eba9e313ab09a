#pragma once

#include "runtime/text/Utf8.h"
#include "runtime/text/WrittenText.h"

#include <juce_core/juce_core.h>

#include <cstring>
#include <string>
#include <string_view>

/** A text walked by its bytes. JUCE's `String` keeps whatever bytes it was given, and its own walk (`++` on
    its character pointer, `substring`, `getNumBytesAsUTF8`, the copy from a character range) steps over a
    malformed sequence by its lead byte: it can pass the text's end, and a copy can write past the room it
    counted. Whoever walks a text that may hold such bytes walks them here, where a byte that is no UTF-8 is
    one character, and hands on only well-formed text. */
namespace wr::TextBytes
{
/** The bytes of the text, up to the zero that ends it. */
inline std::string_view of (const juce::String& text) noexcept
{
    const char* bytes = text.toRawUTF8();
    return {bytes, std::strlen (bytes)};
}

/** The byte length of the character at `at` (less than the size): a well-formed sequence's, or 1 for a byte
    that is none. */
inline size_t stepAt (std::string_view bytes, size_t at) noexcept
{
    const auto length = Utf8::sequenceLength (bytes.data() + at, bytes.size() - at);
    return length == 0 ? 1 : length;
}

/** U+FFFD, which stands in for each byte that is no UTF-8. */
constexpr std::string_view replacement = "\xef\xbf\xbd";

/** Appends the bytes, each one that is no UTF-8 replaced by U+FFFD. */
inline void appendWellFormed (std::string& destination, std::string_view bytes)
{
    for (size_t i = 0; i < bytes.size();)
    {
        const auto length = Utf8::sequenceLength (bytes.data() + i, bytes.size() - i);
        if (length == 0)
        {
            destination.append (replacement);
            ++i;
        }
        else
        {
            destination.append (bytes.data() + i, length);
            i += length;
        }
    }
}

/** The bytes as a text, each one that is no UTF-8 replaced by U+FFFD: copied whole, never through
    JUCE's walk. */
inline juce::String wellFormedText (std::string_view bytes)
{
    if (Utf8::isValid (bytes.data(), bytes.size()))
        return writtenText (bytes.size(),
                            [bytes] (char* out) { std::memcpy (out, bytes.data(), bytes.size()); });
    std::string repaired;
    repaired.reserve (bytes.size() + bytes.size() / 2);
    appendWellFormed (repaired, bytes);
    return writtenText (repaired.size(),
                        [&repaired] (char* out) { std::memcpy (out, repaired.data(), repaired.size()); });
}

/** The text itself when it is well-formed (no copy), else its bytes as `wellFormedText` repairs them. */
inline juce::String wellFormed (const juce::String& text)
{
    const auto bytes = of (text);
    return Utf8::isValid (bytes.data(), bytes.size()) ? text : wellFormedText (bytes);
}
} // namespace wr::TextBytes
