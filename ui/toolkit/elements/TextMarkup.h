#pragma once

#include "runtime/text/MarkupEscape.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace wr
{
/** One piece of a marked-up text, in text order. Positions count code points of the visible text (a byte
    that is no UTF-8 counts as one, and the segment's text shows it as U+FFFD). */
struct TextSegment
{
    int start = 0;
    int end = 0;
    juce::String text;
    /** Empty for plain text. */
    juce::String tag;
    /** The further fields of the bracket (a link's target). */
    juce::StringArray arguments;
};

/** Splits a text with markup into its segments: "[visible|tag|argument…]" makes a tagged segment, "^" makes
   the next character plain, a "|" or "]" outside a bracket ends the shown text, "[" inside a bracket starts
   it again, and a bracket without visible text or still open at the end adds nothing. The text may hold any
   bytes: it is read up to its end, and every segment's texts are well-formed UTF-8. */
std::vector<TextSegment> parseTextMarkup (const juce::String& text);

/** A marked-up text cut to what it may show. */
struct TextMarkupCut
{
    /** The text itself when it shows no more than the limit; else its longest start that shows at most the
        limit and ends between two shown characters (never inside a bracket or after a "^"). Either with each
        byte that is no UTF-8 replaced by U+FFFD. */
    juce::String shown;
    /** How many characters the whole text shows. */
    int total = 0;
    bool isCut = false;
};

/** Cuts `text` to at most `limit` shown characters, by the rules of `parseTextMarkup`, in one pass that
    copies nothing but the start it keeps. */
TextMarkupCut cutTextMarkup (const juce::String& text, int limit);
} // namespace wr
