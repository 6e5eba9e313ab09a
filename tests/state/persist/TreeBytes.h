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
} // namespace wr::test
