#pragma once

#include <cstddef>
#include <cstdint>

/** The code points a quote shows by their number, as Unicode's data gives them (generated at build time by
    tools/unicodegen): every code point of the general categories Cc, Cf, Zl, Zp, Co, Cs and Cn, every
    Default_Ignorable_Code_Point and every noncharacter. A quote looks up each character beyond ASCII, so the
    table answers in two loads rather than a search: the code space is cut into blocks of 256 code points
    (the plane and the block within it), and each block's bits are one of the few distinct ones Unicode's
    data makes, kept once. */
namespace wr::ShownByNumberTable
{
/** The code points of a block: 256, as 4 words of 64 bits, code point k of the block at bit k % 64 of word
    k / 64. */
constexpr uint32_t blockBits = 8;
constexpr uint32_t blockWords = (1u << blockBits) / 64;

/** The blocks of the code space, U+0000 to U+10FFFF. */
constexpr uint32_t blockCount = 0x110000 >> blockBits;

/** The bits of a block: set for each code point shown by number. */
struct Block
{
    uint64_t words[blockWords];
};

/** For each block of the code space (the code point shifted right by `blockBits`), the index of its bits in
    `blocks`. */
extern const uint8_t blockOf[blockCount];

/** The distinct blocks' bits. */
extern const Block blocks[];

/** The space separators other than U+0020 (general category Zs), in order: each looks like a space and is
    none, which a quote of a name shows by number (a name holds no space that looks like another). */
extern const uint32_t spaceLookalikes[];
extern const size_t spaceLookalikeCount;

/** Whether the code point is one of `spaceLookalikes`. */
inline bool looksLikeASpace (uint32_t c) noexcept
{
    for (size_t i = 0; i < spaceLookalikeCount && spaceLookalikes[i] <= c; ++i)
        if (spaceLookalikes[i] == c)
            return true;
    return false;
}

/** Whether the code point (at most U+10FFFF) is shown by number. */
inline bool holds (uint32_t c) noexcept
{
    const auto& block = blocks[blockOf[c >> blockBits]];
    const auto within = c & ((1u << blockBits) - 1);
    return (block.words[within / 64] >> (within % 64)) & 1u;
}
} // namespace wr::ShownByNumberTable
