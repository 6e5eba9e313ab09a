#pragma once

#include <juce_core/juce_core.h>

/** Look-up of the user-visible texts the product context and its services show. The text catalogue installs
    its look-up once at start; until it has, a key reads as itself, so a missing catalogue shows which text is
    missing instead of an empty message. Any thread. */
namespace ProductTexts
{
using Lookup = juce::String (*) (const juce::String& key);

void setLookup (Lookup lookup);
juce::String get (const juce::String& key);
} // namespace ProductTexts
