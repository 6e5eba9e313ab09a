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
    /** A stored value as a warning names it. A text is quoted as every text from outside is
        (`OutsideText::quote`); a number is written as a number, a truth value as "true" or "false"; anything
        else (no value, a list, binary data) gives an empty text. */
    juce::String describe (const juce::var& stored);

    /** What a warning names as the value held at `path` below the document's root (member ids, and element
        indices inside lists, joined by "/", as the warnings name settings): the stored value, when the
        element found there is a "float" or an "int" whose value reads as `found` (the number as the warning
        would show it); else `found`. A binary document's double that its reader keeps as a text is named as
        the number it is, unquoted. */
    juce::String nameAt (const juce::ValueTree& root, const juce::String& path, const juce::String& found);
    juce::String nameAt (const FlatTree::Node& root, const juce::String& path, const juce::String& found);

    /** Whether the element at `path` is an "int" whose stored value its reader saturated at an end of the
        int range: a number beyond it, or an infinity. */
    bool holdsAnIntBeyondItsRange (const juce::ValueTree& root, const juce::String& path);
    bool holdsAnIntBeyondItsRange (const FlatTree::Node& root, const juce::String& path);
} // namespace StoredValueText
} // namespace wr
