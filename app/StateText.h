#pragma once

// JUCE's text form of a block of bytes ("<bytes>.<base64>", from juce::MemoryBlock::toBase64Encoding), in
// which JUCE's LV2 wrapper hands a host its state and the Standalone keeps the plug-in's state in its
// settings file. Read without trusting the length field: it comes with the text, from a host's saved state or
// a file on disk, and juce::MemoryBlock::fromBase64Encoding sizes its block by it (a negative field throws
// out of the call, a large one allocates gigabytes of zeros). Included by the corrected copies of those JUCE
// files.

#include <juce_core/juce_core.h>

#include <limits>

namespace wr
{
/** The bytes the text holds, never more than its length field says (a field that is no count of bytes says
    nothing); empty without the '.' that ends the field. */
inline void readStateText (const juce::String& text, juce::MemoryBlock& block)
{
    block.reset();
    const auto dot = text.indexOfChar ('.');
    if (dot < 0)
        return;
    const auto digits = text.substring (0, dot);
    const auto encoded = text.substring (dot + 1);
    // What the decoder reads as a character of the encoding: '+' to 'z', six bits each.
    juce::int64 characters = 0;
    for (auto c = encoded.getCharPointer(); !c.isEmpty(); ++c)
        if (*c >= '+' && *c <= 'z')
            ++characters;
    auto bytes = std::min (characters * 6 / 8, static_cast<juce::int64> (std::numeric_limits<int>::max()));
    if (digits.isNotEmpty() && digits.containsOnly ("0123456789") && digits.length() <= 18)
        bytes = std::min (bytes, digits.getLargeIntValue());
    block.fromBase64Encoding (juce::String (bytes) + "." + encoded);
}
} // namespace wr
