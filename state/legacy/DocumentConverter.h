#pragma once

#include "state/legacy/LegacyBankState.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wr
{
/** The byte size of a chunk of the legacy format (7764 for formats 0 and 1, 70396 for 2 and 3, 71600 for 4,
    71660 for 10 to 12, 104536 for 13); -1 for every other number. */
int getLegacyChunkSize (int32_t format) noexcept;

/** Converts legacy program chunks (fixed little-endian layouts, formats 0 to 4 and 10 to 13) into the newest
    format, one format at a time. Every chunk is outside input: it is read only within its given size, which
    must hold its format's whole chunk; stored values go through saturating conversions. */
class DocumentConverter
{
public:
    /** What a conversion needs besides the chunk, and what it says about it. */
    struct Context
    {
        /** The built-in waves that old programs select by number; none leaves such waves empty. */
        const LegacyBuiltInWaves* waves = nullptr;
        /** One text per wave selection that could not be filled. */
        juce::StringArray warnings;
    };

    /** A chunk of its own format converted into the target format (the same or a later one); `destination`
        becomes exactly the target's chunk. False, with `destination` untouched, for an unknown format, a
       target before the source's format or a source shorter than its format's chunk. A chunk converted to its
       own format is copied (format 10 with its sixty unused words cleared). */
    static bool setProgramChunk (const uint8_t* source, size_t size, std::vector<uint8_t>& destination,
                                 int32_t target, Context& context);

    /** A legacy record (a format word, then a chunk of that format whose own first word repeats it, exactly
        4 + the chunk's size bytes) converted into a format-13 chunk. False, leaving both outputs untouched,
       for anything else. */
    static bool convertProgramChunk (const uint8_t* record, size_t size, int32_t& format,
                                     std::vector<uint8_t>& destination, Context& context);
};
} // namespace wr
