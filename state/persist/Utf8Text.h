#pragma once

#include <cstdint>
#include <string>

namespace wr::Utf8Text
{
/** Appends a code point as UTF-8 (1 to 4 bytes), for the readers that decode character references: the caller
    has checked that it is a character a text may hold. */
inline void append (std::string& destination, std::uint32_t c)
{
    if (c < 0x80)
        destination += static_cast<char> (c);
    else if (c < 0x800)
    {
        destination += static_cast<char> (0xc0 | (c >> 6));
        destination += static_cast<char> (0x80 | (c & 0x3f));
    }
    else if (c < 0x10000)
    {
        destination += static_cast<char> (0xe0 | (c >> 12));
        destination += static_cast<char> (0x80 | ((c >> 6) & 0x3f));
        destination += static_cast<char> (0x80 | (c & 0x3f));
    }
    else
    {
        destination += static_cast<char> (0xf0 | (c >> 18));
        destination += static_cast<char> (0x80 | ((c >> 12) & 0x3f));
        destination += static_cast<char> (0x80 | ((c >> 6) & 0x3f));
        destination += static_cast<char> (0x80 | (c & 0x3f));
    }
}
} // namespace wr::Utf8Text
