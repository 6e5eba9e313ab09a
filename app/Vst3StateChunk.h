#pragma once

// The parts of a state chunk as the VST3 bundle saves it for a host: the plug-in's own state, then JUCE's
// private data in a trailer (eight zero bytes, the private data, its size as a little-endian 64-bit number
// and the text "JUCEPrivateData"). The bundle's wrapper finds the plug-in's part with this, and so does
// wr-render-verdict, which must hand the plug-in the very bytes the bundle does.
//
// The size field comes from the host's project like every other byte: a trailer whose private data does not
// fit in the chunk before it is no trailer, and the whole chunk is the plug-in's. Nothing outside the given
// bytes is ever named.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace wr::vst3
{
struct StateChunkParts
{
    /** The plug-in's state: the chunk's first `pluginBytes` bytes. */
    std::size_t pluginBytes = 0;
    /** JUCE's private data, `privateBytes` bytes from `privateOffset` (none without a trailer). */
    std::size_t privateOffset = 0;
    std::size_t privateBytes = 0;
};

inline constexpr char privateDataMagic[] = "JUCEPrivateData";

/** The plug-in opens no document larger than its readers' limit (StateContainer::maxExpandedBytes, which the
    bundle's wrapper checks this against), and the trailer after it holds one small tree: a host's stream that
    holds more than `maxChunkBytes` holds no state of this plug-in's, and the wrapper reads no further. */
inline constexpr std::size_t maxDocumentBytes = std::size_t{32} << 20;
inline constexpr std::size_t maxChunkBytes = maxDocumentBytes + (std::size_t{64} << 10);

inline StateChunkParts splitStateChunk (const void* data, std::size_t size) noexcept
{
    constexpr std::size_t magicBytes = sizeof (privateDataMagic) - 1;
    constexpr std::size_t sizeField = sizeof (std::uint64_t);
    // The eight zero bytes, the size field and the magic around the private data.
    constexpr std::size_t framing = sizeField + sizeField + magicBytes;

    StateChunkParts parts;
    parts.pluginBytes = size;
    const auto* bytes = static_cast<const unsigned char*> (data);
    if (bytes == nullptr || size < framing ||
        std::memcmp (bytes + size - magicBytes, privateDataMagic, magicBytes) != 0)
        return parts;

    std::uint64_t privateBytes = 0;
    for (std::size_t i = 0; i < sizeField; ++i)
        privateBytes |= static_cast<std::uint64_t> (bytes[size - magicBytes - sizeField + i]) << (8 * i);
    if (privateBytes > size - framing)
        return parts;

    parts.privateBytes = static_cast<std::size_t> (privateBytes);
    parts.privateOffset = size - magicBytes - sizeField - parts.privateBytes;
    parts.pluginBytes = parts.privateOffset - sizeField;
    return parts;
}
} // namespace wr::vst3
