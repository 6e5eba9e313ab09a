#pragma once

#include "runtime/text/CappedList.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace wr
{
/** The decoder's lines: an element or a field that is not where the type expects it, each naming where it
    stands (`quotedPath`, the path of the element as `OutsideText::quotePath` quotes it; empty at the
    root). A damaged document can give one in every element; the decoder keeps them all (its callers read
    them), and a report names the first few of each kind and counts the rest (`kindOf`, `capped`). */
namespace DecodeMessages
{
    enum class Kind
    {
        missingElement,
        otherElement,
        missingField,
        unexpectedElement
    };
    constexpr int numKinds = 4;

    juce::String missingElement (const juce::String& type, const juce::String& quotedPath);
    /** `found` is the element's type as the document stored it, quoted. */
    juce::String otherElement (const juce::String& expected, const juce::String& found,
                               const juce::String& quotedPath);
    /** `quotedPath` is the owner's. */
    juce::String missingField (const juce::String& owner, const juce::String& field,
                               const juce::String& quotedPath);
    /** `found` is the element's type as the document stored it, quoted. */
    juce::String unexpectedElement (const juce::String& found, const juce::String& quotedPath);

    /** The kind of a line that one of the above made; none for any other line. */
    std::optional<Kind> kindOf (const juce::String& line);

    /** The list a report keeps the lines of a kind in. */
    CappedList capped (Kind kind);
} // namespace DecodeMessages
} // namespace wr
