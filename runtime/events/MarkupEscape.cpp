#include "runtime/events/MarkupEscape.h"

namespace wr
{
juce::String escapeTextMarkup (const juce::String& text)
{
    juce::String escaped;
    escaped.preallocateBytes (text.getNumBytesAsUTF8() + 8);
    for (auto c : text)
    {
        if (c == '[' || c == ']' || c == '|' || c == '^')
            escaped << '^';
        escaped << juce::String::charToString (c);
    }
    return escaped;
}
} // namespace wr
