#pragma once

#include <juce_core/juce_core.h>

namespace wr
{
/** `text` with every markup character ("[", "]", "|", "^") made plain: shown as it stands, never a link.

    Reports and dialog texts are read as markup, and some of what they quote comes from outside (a stored
    value, a file's path, a preset's author): whoever puts such text into one escapes it here, in the lowest
    layer, so that the state and library layers can do so without knowing the editor. */
juce::String escapeTextMarkup (const juce::String& text);
} // namespace wr
