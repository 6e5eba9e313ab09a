#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace wr::test
{
/** The bytes of a block, for comparing blocks in a test: juce::MemoryBlock's own comparison hands memcmp the
    null pointer of an empty block, which the C library does not allow even for no bytes. */
inline std::string bytesOf (const juce::MemoryBlock& block)
{
    return block.isEmpty() ? std::string()
                           : std::string (static_cast<const char*> (block.getData()), block.getSize());
}
} // namespace wr::test
