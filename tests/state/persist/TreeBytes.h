#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace wr::test
{
/** `tree` in JUCE's binary form, as a document's chunk holds it before compression. */
inline juce::MemoryBlock bytesOf (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    return out.getMemoryBlock();
}

/** `tree` as a stored document holds it: JUCE's binary form, or its XML text. */
inline juce::MemoryBlock storedBytesOf (const juce::ValueTree& tree, bool asXml)
{
    if (!asXml)
        return bytesOf (tree);
    juce::MemoryOutputStream bytes;
    bytes << tree.toXmlString();
    return bytes.getMemoryBlock();
}
} // namespace wr::test
