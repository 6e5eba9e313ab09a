#pragma once

#include "state/codec/FlatTree.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace wr
{
/** Reads a tree written by juce::ValueTree::writeToStream, checking every count and length against the bytes
    that remain before it allocates or reads, and bounding the nesting depth and the number of items. Unlike
    the stream reader of the library it refuses (answers an invalid tree for) truncated or inconsistent data
    instead of returning what it managed to read, and it never allocates on a size it has not verified. */
class BinaryTreeReader
{
public:
    BinaryTreeReader (const void* data, size_t size, int maxDepth, int maxItems);

    /** The tree at the start of the data (bytes after it are ignored), or an invalid tree. */
    juce::ValueTree read();
    /** The same tree into a flat tree (emptied first); false, leaving it empty, where read() is invalid. */
    bool read (FlatTree& tree);

    /** True when the bytes are well-formed UTF-8. The library's text handling walks a malformed sequence by
        its lead byte and can step past the end of the text, so no outside text reaches it unchecked. */
    static bool isValidUtf8 (const void* data, size_t size);

private:
    bool readByte (uint8_t& value);
    bool readCompressedInt (int& value);
    bool readCount (int& value, size_t minimumBytesEach, bool isRoot);
    /** Reads a name: a non-empty text, as the index of its name in the tree (each distinct name is checked
        and added once per read). */
    bool readName (FlatTree& tree, uint32_t& name);
    static bool textFromBytes (const uint8_t* bytes, size_t length, juce::String& text);
    bool readVar (juce::var& value, int depth);
    /** Reads one element and its subtree into the tree; index is the element's. */
    bool readTree (FlatTree& tree, uint32_t& index, int depth);
    bool countItem();

    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    size_t m_position = 0;
    int m_maxDepth = 0;
    int m_itemsLeft = 0;
    // Names and text values seen so far, keyed by their bytes in the data (which outlive the read): a
    // document repeats a few dozen names and short texts many thousand times.
    std::unordered_map<std::string_view, uint32_t> m_names;
    std::unordered_map<std::string_view, juce::var> m_texts;
    /** The last name and text seen of each hash slot, looked at before the maps: almost every lookup ends
        there, after a cheap hash and one comparison. */
    template <class Value> struct Recent
    {
        std::string_view bytes;
        Value value{};
    };
    static constexpr size_t recentSlots = 256;
    std::array<Recent<uint32_t>, recentSlots> m_recentNames;
    std::array<Recent<juce::var>, recentSlots> m_recentTexts;
};
} // namespace wr
