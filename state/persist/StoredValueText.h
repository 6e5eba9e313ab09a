#pragma once

#include "state/codec/FlatTree.h"

#include <juce_data_structures/juce_data_structures.h>

namespace wr
{
/** The value a document stored, as a load's warnings name it: what the document holds, not the number the
    reader made of it (which says "NaN" for any text that is no number and cannot hold a number beyond its
    type's range). */
namespace StoredValueText
{
    /** The most characters of a stored text a warning quotes: enough to tell one text from another, and few
        enough that the quote, which has no space to break it at, fits a line of the report dialog. */
    constexpr int longestQuote = 32;

    /** A stored value as a warning names it. A text is quoted, its quote marks, backslashes and control
        characters escaped ("\"", "\\", "\n", "\x01"); one longer than `longestQuote` characters is cut there,
        the cut marked by "..." after the closing quote and the whole length ("1234"... (5000 characters)). A
        number is written as a number, a truth value as "true" or "false"; anything else (no value, a list,
        binary data) gives an empty text. */
    juce::String describe (const juce::var& stored);

    /** A whole text quoted as `describe` quotes a short one, never cut: for a text the reader must find in
        full, such as a file's path. */
    juce::String quoted (const juce::String& text);

    /** Stored bytes (UTF-8, or meant to be) quoted as `describe` quotes a text: each zero byte, which no text
        holds, shown as "\x00", and each byte that is no UTF-8 as "\xc3", each counted as one character. */
    juce::String describeBytes (const char* bytes, size_t size);

    /** Any text from outside (what a document, a host, a library file or SQLite gave) as a report quotes it:
        by the rule a stored text is quoted by (its bytes, as `describeBytes` quotes them). A report is read
        as lines, and a text so quoted makes none of its own, whatever it holds: no line break, no control
        character, no byte that is no UTF-8, and at most `longestQuote` of its characters. */
    juce::String quote (const juce::String& text);

    /** The most characters of a path that `quotePath` shows whole: more than any setting's path has. */
    constexpr int longestPath = 4 * longestQuote;

    /** A path of ids and list indices a document stored (joined by "/") as a warning names a setting: whole,
        in quote marks, where it is made of letters, digits and "_" between the "/" and is no longer than
        `longestPath` (as every setting's is); any other quoted as `quote` quotes a text. `length` is the
        path's characters, of which `start` may hold only the first (at least `longestPath` + 1 of them). */
    juce::String quotePath (const juce::String& start, int length);

    /** What a warning names as the value held at `path` below the document's root (member ids, and element
        indices inside lists, joined by "/", as the warnings name settings): the stored value, when the
        element found there is a "float" or an "int" whose value reads as `found` (the number as the warning
        would show it); else `found`. */
    juce::String nameAt (const juce::ValueTree& root, const juce::String& path, const juce::String& found);
    juce::String nameAt (const FlatTree::Node& root, const juce::String& path, const juce::String& found);
} // namespace StoredValueText
} // namespace wr
