#pragma once

#include "runtime/text/CappedList.h"

#include <juce_core/juce_core.h>

namespace wr
{
/** The decoder's lines: an element or a field that is not where the type expects it, each naming where it
    stands (`quotedPath`, the path of the element as `OutsideText::quotePath` quotes it; empty at the
    root). A damaged document can give one in every element: each is handed on with its kind, and of each
    kind the first few are named and the rest counted (`capped`; see ValueTreeTranscoderSettings), so that a
    line past them is never made. */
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

    /** The list a report keeps the lines of a kind in. */
    CappedList capped (Kind kind);
} // namespace DecodeMessages
} // namespace wr
