#include "runtime/text/MarkupEscape.h"

#include "runtime/text/WrittenText.h"

#include <cstring>

namespace wr
{
namespace
{
    constexpr bool isMarkup (char c) noexcept
    {
        return c == '[' || c == ']' || c == '|' || c == '^';
    }
} // namespace

juce::String escapeTextMarkup (const juce::String& text)
{
    // Counted first and written in one piece, byte by byte (every markup character is ASCII, and no byte of
    // a character beyond ASCII is one): a report can quote a whole document's worth of values, and a text
    // grown one piece at a time is copied and measured again at each.
    const auto* bytes = text.toRawUTF8();
    const auto size = std::strlen (bytes);
    size_t escapes = 0;
    for (size_t i = 0; i < size; ++i)
        escapes += isMarkup (bytes[i]) ? 1 : 0;
    if (escapes == 0)
        return text;

    return writtenText (size + escapes,
                        [&] (char* out)
                        {
                            for (size_t i = 0; i < size; ++i)
                            {
                                if (isMarkup (bytes[i]))
                                    *out++ = '^';
                                *out++ = bytes[i];
                            }
                        });
}
} // namespace wr
