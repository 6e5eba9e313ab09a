#pragma once

#include <cstdint>

namespace wr
{
/** The byte size of a chunk of the legacy format (7764 for formats 0 and 1, 70396 for 2 and 3, 71600 for 4,
    71660 for 10 to 12, 104536 for 13); -1 for every other number. Depends on nothing, so that programs that
    read program files outside the plug-in (the render tool) find a chunk exactly as the plug-in does. */
constexpr int legacyChunkSizeOf (std::int32_t format) noexcept
{
    switch (format)
    {
    case 0:
    case 1:
        return 7764;
    case 2:
    case 3:
        return 70396;
    case 4:
        return 71600;
    case 10:
    case 11:
    case 12:
        return 71660;
    case 13:
        return 104536;
    default:
        return -1;
    }
}
} // namespace wr
