/*
 * Builds the header that stands before a state chunk and, in the other direction, works out where
 * the chunk begins in bytes read from a file. Writing fills a zeroed block at fixed offsets;
 * reading tries two positions of the chunk-size field and accepts the first whose sizes agree and
 * whose content is recognised. Header fields are big-endian, while the numbers inside a legacy
 * chunk are little-endian, hence the two integer readers.
 */
#include "plugin/services/ProgramFileLayout.h"

#include "state/legacy/LegacyChunkSizes.h"
#include "runtime/text/XmlProlog.h"

#include <cstring>
#include <string_view>

namespace wr
{
namespace
{
    void putBigEndian (juce::uint8* destination, std::uint32_t value) noexcept
    {
        destination[0] = static_cast<juce::uint8> (value >> 24);
        destination[1] = static_cast<juce::uint8> (value >> 16);
        destination[2] = static_cast<juce::uint8> (value >> 8);
        destination[3] = static_cast<juce::uint8> (value);
    }

    std::int32_t readBigEndian (const juce::uint8* source) noexcept
    {
        return static_cast<std::int32_t> ((std::uint32_t (source[0]) << 24) |
                                          (std::uint32_t (source[1]) << 16) |
                                          (std::uint32_t (source[2]) << 8) | std::uint32_t (source[3]));
    }

    std::int32_t readLittleEndian (const juce::uint8* source) noexcept
    {
        return static_cast<std::int32_t> ((std::uint32_t (source[3]) << 24) |
                                          (std::uint32_t (source[2]) << 16) |
                                          (std::uint32_t (source[1]) << 8) | std::uint32_t (source[0]));
    }

    // The first character goes into the top byte, so `putBigEndian` stores the text in reading
    // order. `text` needs at least four characters.
    std::uint32_t fourCharacters (const char* text) noexcept
    {
        return (std::uint32_t (juce::uint8 (text[0])) << 24) | (std::uint32_t (juce::uint8 (text[1])) << 16) |
               (std::uint32_t (juce::uint8 (text[2])) << 8) | std::uint32_t (juce::uint8 (text[3]));
    }

    bool startsWith (const juce::uint8* chunk, std::int64_t chunkSize, const char* prefix) noexcept
    {
        const auto length = static_cast<std::int64_t> (std::strlen (prefix));
        return chunkSize >= length && std::memcmp (chunk, prefix, static_cast<size_t> (length)) == 0;
    }

    /** Whether the layout whose chunk size stands at `fieldOffset` fits the file. */
    bool acceptsLayout (const juce::uint8* bytes, std::int64_t fileSize, std::int64_t totalSize,
                        int fieldOffset) noexcept
    {
        // Widened to 64 bits so that the sums below cannot overflow, whatever the field holds. For
        // a bank file with a 1000-byte chunk, `totalSize` is 1156, and 1156 - 156 gives the 1000
        // read here.
        const std::int64_t chunkSize = readBigEndian (bytes + fieldOffset);
        const std::int64_t chunkStart = fieldOffset + 4;
        // The declared sizes must agree with each other and lie within the file.
        if (totalSize - fieldOffset != chunkSize || chunkSize < 0 || chunkStart + chunkSize > fileSize)
            return false;

        const auto* chunk = bytes + chunkStart;
        for (const char* prefix : {"#zip#", "#zipFile#"})
            if (startsWith (chunk, chunkSize, prefix))
                return true;
        // XML text is told by its content, as a host's state is (a byte-order mark, a comment first).
        const std::string_view text (reinterpret_cast<const char*> (chunk), static_cast<size_t> (chunkSize));
        if (XmlProlog::scan (text).found != XmlProlog::Found::notXml)
            return true;

        // Leaves room for the format number and its possible repetition, so both four-byte reads
        // below stay inside the chunk.
        if (chunkSize < 8)
            return false;

        const auto format = readLittleEndian (chunk);
        const std::int64_t legacySize = ProgramFileLayout::getLegacyChunkSize (format);
        // The chunk has exactly the size of its format, or four bytes more when the number stands
        // twice: for a size of 500, a chunk of 504 bytes passes only if its second number equals
        // the first.
        return legacySize >= 0 && (chunkSize == legacySize ||
                                   (chunkSize == legacySize + 4 && readLittleEndian (chunk + 4) == format));
    }
} // namespace

juce::MemoryBlock ProgramFileLayout::makeHeader (std::int32_t id, std::int32_t version,
                                                 std::int32_t chunkSize)
{
    // Zero-filled, because bytes 28 to 155 are not written below.
    juce::MemoryBlock header (headerSize, true);
    auto* bytes = static_cast<juce::uint8*> (header.getData());
    putBigEndian (bytes, fourCharacters ("CcnK"));
    // Counts the bytes after this field: 160 - 8 = 152 of header plus the chunk, so a 1000-byte
    // chunk gives 1152.
    putBigEndian (bytes + 4, static_cast<std::uint32_t> (chunkSize) + 152u);
    putBigEndian (bytes + 8, fourCharacters ("FBCh"));
    putBigEndian (bytes + 12, 1);
    putBigEndian (bytes + 16, static_cast<std::uint32_t> (id));
    putBigEndian (bytes + 20, static_cast<std::uint32_t> (version));
    putBigEndian (bytes + 24, 1);
    putBigEndian (bytes + bankChunkSizeOffset, static_cast<std::uint32_t> (chunkSize));
    return header;
}

juce::MemoryBlock ProgramFileLayout::makeFile (std::int32_t id, std::int32_t version,
                                               const juce::MemoryBlock& chunk)
{
    auto file = makeHeader (id, version, static_cast<std::int32_t> (chunk.getSize()));
    file.append (chunk.getData(), chunk.getSize());
    return file;
}

std::int32_t ProgramFileLayout::getLegacyChunkSize (std::int32_t formatNumber) noexcept
{
    return legacyChunkSizeOf (formatNumber);
}

std::optional<std::int64_t> ProgramFileLayout::findChunk (const void* data, std::int64_t size) noexcept
{
    // The minimum size also covers the header reads further down, the last of which ends at byte
    // 160.
    if (data == nullptr || size < minimumFileSize || size > maximumFileSize)
        return std::nullopt;

    const auto* bytes = static_cast<const juce::uint8*> (data);
    // Gives the declared file length less four, the form `acceptsLayout` compares with: 1152
    // becomes 1156 for a file of 1160 bytes.
    const std::int64_t totalSize = std::int64_t (readBigEndian (bytes + 4)) + 4;
    for (int fieldOffset : {bankChunkSizeOffset, programChunkSizeOffset})
        if (acceptsLayout (bytes, size, totalSize, fieldOffset))
            return fieldOffset + 4;
    return std::nullopt;
}
} // namespace wr
