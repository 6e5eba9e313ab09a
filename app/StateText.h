#pragma once

// JUCE's text form of a block of bytes ("<bytes>.<base64>", from juce::MemoryBlock::toBase64Encoding), in
// which JUCE's LV2 wrapper hands a host its state and the Standalone keeps the plug-in's state in its
// settings file. Included by the corrected copies of those JUCE files.
//
// The text comes from a host's saved state or a file on disk, so nothing of it is trusted:
// - the length field: juce::MemoryBlock::fromBase64Encoding sizes its block by it (a negative field threw
//   out of the call, a large one allocated gigabytes of zeros);
// - the characters: JUCE's text classes step through UTF-8 by its lead bytes, so a lead byte before the
//   text's end made them read past it, and an overlong sequence made a copy of the text write past its
//   block. The encoding is ASCII, so the text is read byte by byte here, and one holding any other byte is
//   no state.

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace wr
{
/** The bytes a state text holds, read from its bytes: those up to the first zero byte, or all `size` of
    them. Never more bytes than the text's characters hold (six bits each), nor more than its length field
    says (a field that is no count of bytes says nothing); empty without the '.' that ends the field, and
    empty when any byte is not ASCII. What the characters decode to is what JUCE's decoder makes of them:
    the characters '+' to 'z' carry six bits each, least significant bit first, and other ASCII characters
    are passed over. */
inline void readStateText (const void* data, std::size_t size, juce::MemoryBlock& block)
{
    block.reset();
    const auto* text = static_cast<const unsigned char*> (data);
    if (text == nullptr)
        return;
    if (const auto* zero = std::memchr (text, 0, size))
        size = static_cast<std::size_t> (static_cast<const unsigned char*> (zero) - text);

    const auto* dot = static_cast<const unsigned char*> (std::memchr (text, '.', size));
    if (dot == nullptr)
        return;
    const auto fieldLength = static_cast<std::size_t> (dot - text);
    std::uint64_t characters = 0;
    for (std::size_t i = 0; i < size; ++i)
    {
        if (text[i] >= 0x80)
            return;
        if (i > fieldLength && text[i] >= '+' && text[i] <= 'z')
            ++characters;
    }

    std::uint64_t bytes =
        std::min (characters * 6 / 8, static_cast<std::uint64_t> (std::numeric_limits<int>::max()));
    if (fieldLength > 0 && fieldLength <= 18)
    {
        std::uint64_t field = 0;
        bool isCount = true;
        for (std::size_t i = 0; i < fieldLength && isCount; ++i)
        {
            isCount = text[i] >= '0' && text[i] <= '9';
            field = field * 10 + static_cast<std::uint64_t> (text[i] - '0');
        }
        if (isCount)
            bytes = std::min (bytes, field);
    }
    if (bytes == 0)
        return;

    // JUCE's table for the characters '+' to 'z' (its encoder writes ".", "A" to "Z", "a" to "z", "0" to "9"
    // and "+" for 0 to 63; the other characters of the range read as 0).
    static constexpr std::uint8_t values[] = {63, 0,  0,  0,  0,  53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 0,
                                              0,  0,  0,  0,  0,  0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                              11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                                              0,  0,  0,  0,  0,  0,  27, 28, 29, 30, 31, 32, 33, 34, 35, 36,
                                              37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52};
    static_assert (sizeof (values) == 'z' - '+' + 1);

    block.setSize (static_cast<std::size_t> (bytes));
    auto* out = static_cast<std::uint8_t*> (block.getData());
    std::size_t written = 0;
    std::uint32_t bits = 0;
    int held = 0;
    for (std::size_t i = fieldLength + 1; i < size && written < bytes; ++i)
    {
        if (text[i] < '+' || text[i] > 'z')
            continue;
        bits |= static_cast<std::uint32_t> (values[text[i] - '+']) << held;
        held += 6;
        if (held >= 8)
        {
            out[written++] = static_cast<std::uint8_t> (bits & 0xff);
            bits >>= 8;
            held -= 8;
        }
    }
}

/** The same for a text held as a juce::String, read from the bytes it holds (up to its terminating zero),
    whatever they are. */
inline void readStateText (const juce::String& text, juce::MemoryBlock& block)
{
    const char* bytes = text.toRawUTF8();
    readStateText (bytes, std::strlen (bytes), block);
}
} // namespace wr
