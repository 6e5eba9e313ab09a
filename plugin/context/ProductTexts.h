#pragma once

#include <juce_core/juce_core.h>

namespace wr
{
/** The catalogue text of a key, for the places that are handed a key (the state transmitter's reports);
    everything else reads the catalogue's members directly. The catalogue is loaded first if it is not yet.
    An unknown key reads as itself. Any thread once the catalogue is loaded. */
namespace ProductTexts
{
    juce::String get (const juce::String& key);
} // namespace ProductTexts
} // namespace wr
