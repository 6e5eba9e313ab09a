#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>

namespace wr
{
/** The layout of a program file (".fxp"): the 160-byte big-endian header of an opaque bank chunk, then the
    state chunk. Only the two size fields and the start of the chunk decide whether a file is read; magic
    words, plug-in id and version are written but never checked. Pure byte work, no state. */
namespace ProgramFileLayout
{
    constexpr int headerSize = 160;
    /** Where the chunk size stands in the bank layout that this program writes, and in the single-program
        layout of the same file family that it also reads. */
    constexpr int bankChunkSizeOffset = 156;
    constexpr int programChunkSizeOffset = 56;
    /** Shorter files are refused. */
    constexpr int minimumFileSize = 170;
    /** Longer files are refused before they are read: far above any document (a decoded document may not
        exceed 32 MB), far below what could exhaust memory. */
    constexpr std::int64_t maximumFileSize = std::int64_t (48) << 20;

    /** The plug-in id "QVL3" and version 3.5.2 that this program writes. */
    constexpr std::int32_t pluginId = 0x51564c33;
    constexpr std::int32_t pluginVersion = 0x00030502;

    /** The 160-byte header for a chunk of `chunkSize` bytes. */
    juce::MemoryBlock makeHeader (std::int32_t pluginId, std::int32_t pluginVersion, std::int32_t chunkSize);

    /** Header and chunk in one block. */
    juce::MemoryBlock makeFile (std::int32_t pluginId, std::int32_t pluginVersion,
                                const juce::MemoryBlock& chunk);

    /** The byte size of a legacy binary program chunk of a format number, -1 for unknown numbers (the state
        layer's legacy reader knows the formats). */
    std::int32_t getLegacyChunkSize (std::int32_t formatNumber) noexcept;

    /** Where the chunk of a program file starts: the offset of its first byte. The chunk runs from there to
       the end of the file, bytes after the declared size included. None when the file is too short or too
       long, when no layout's size fields agree with each other and with the file's length, or when the chunk
       starts with no known container, is no XML text (`XmlProlog`) and is no legacy chunk of
       matching size. */
    std::optional<std::int64_t> findChunk (const void* data, std::int64_t size) noexcept;
} // namespace ProgramFileLayout
} // namespace wr
