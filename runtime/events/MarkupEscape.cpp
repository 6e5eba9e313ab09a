#include "runtime/events/MarkupEscape.h"

namespace wr
{
namespace
{
    bool isMarkup (juce::juce_wchar c) noexcept
    {
        return c == '[' || c == ']' || c == '|' || c == '^';
    }
} // namespace

juce::String escapeTextMarkup (const juce::String& text)
{
    // Counted first and made in one piece: a report can quote a whole document's worth of values, and a
    // string grown one escape at a time is copied again at each.
    size_t escapes = 0;
    for (auto p = text.getCharPointer(); !p.isEmpty();)
        escapes += isMarkup (p.getAndAdvance()) ? 1 : 0;
    if (escapes == 0)
        return text;

    juce::String escaped;
    escaped.preallocateBytes (text.getNumBytesAsUTF8() + escapes);
    auto plainFrom = text.getCharPointer();
    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        const auto here = p;
        if (!isMarkup (p.getAndAdvance()))
            continue;
        escaped.appendCharPointer (plainFrom, here);
        escaped << '^';
        plainFrom = here;
    }
    escaped.appendCharPointer (plainFrom, text.getCharPointer().findTerminatingNull());
    return escaped;
}
} // namespace wr
