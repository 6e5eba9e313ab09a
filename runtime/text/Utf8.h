#pragma once

// UTF-8 as the readers of outside bytes take it: well-formed sequences only (no overlong form, no surrogate,
// nothing past U+10FFFF). The library's text handling walks a malformed sequence by its lead byte and can
// step past the end of the text, so no outside text reaches it unchecked. Depends on nothing but the standard
// library; each function looks at each byte a bounded number of times.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace wr::Utf8
{
/** The byte-order mark, U+FEFF, as UTF-8: some editors begin a text with it. */
constexpr std::string_view byteOrderMark = "\xef\xbb\xbf";

/** Whether the byte continues a character (10xxxxxx) rather than starting one. */
constexpr bool isContinuation (char byte) noexcept
{
    return (static_cast<unsigned char> (byte) & 0xc0) == 0x80;
}

/** The byte length of the well-formed UTF-8 character at the start of the bytes (overlong forms, surrogates
    and values past U+10FFFF are not); 0 when there is none. */
inline size_t sequenceLength (const uint8_t* s, size_t size) noexcept
{
    if (size == 0)
        return 0;
    const auto c = s[0];
    if (c < 0x80)
        return 1;
    size_t extra = 0;
    uint8_t low = 0x80, high = 0xbf;
    if (c >= 0xc2 && c <= 0xdf)
        extra = 1;
    else if (c >= 0xe0 && c <= 0xef)
    {
        extra = 2;
        if (c == 0xe0)
            low = 0xa0;
        else if (c == 0xed)
            high = 0x9f;
    }
    else if (c >= 0xf0 && c <= 0xf4)
    {
        extra = 3;
        if (c == 0xf0)
            low = 0x90;
        else if (c == 0xf4)
            high = 0x8f;
    }
    else
        return 0;
    if (size <= extra || s[1] < low || s[1] > high)
        return 0;
    for (size_t k = 2; k <= extra; ++k)
        if ((s[k] & 0xc0) != 0x80)
            return 0;
    return extra + 1;
}

inline size_t sequenceLength (const char* s, size_t size) noexcept
{
    return sequenceLength (reinterpret_cast<const uint8_t*> (s), size);
}

/** True when the bytes are well-formed UTF-8 (zero bytes among them are characters too). */
inline bool isValid (const void* data, size_t size) noexcept
{
    const auto* s = static_cast<const uint8_t*> (data);
    size_t i = 0;
    while (i < size)
    {
        // Outside texts are nearly all ASCII: eight bytes at a time while none of them has its high bit set.
        if (size - i >= 8)
        {
            uint64_t word = 0;
            std::memcpy (&word, s + i, sizeof (word));
            if ((word & 0x8080808080808080ull) == 0)
            {
                i += 8;
                continue;
            }
        }
        const auto length = sequenceLength (s + i, size - i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

/** The code point of a well-formed sequence of `length` bytes, as `sequenceLength` measured it. */
inline uint32_t decode (const uint8_t* s, size_t length) noexcept
{
    if (length <= 1)
        return s[0];
    auto c = static_cast<uint32_t> (s[0] & (0x7f >> length));
    for (size_t k = 1; k < length; ++k)
        c = (c << 6) | (s[k] & 0x3fu);
    return c;
}

/** The characters of well-formed UTF-8: its bytes that continue none. */
inline size_t characters (std::string_view text) noexcept
{
    size_t count = 0;
    for (const auto byte : text)
        count += isContinuation (byte) ? 0 : 1;
    return count;
}

/** The most of the first `most` bytes that end before a character starts (all of them where the bytes end
    there): where to cut a text without cutting a character in two. Steps back over continuing bytes only. */
inline size_t cutBefore (const char* bytes, size_t size, size_t most) noexcept
{
    if (most >= size)
        return size;
    while (most > 0 && isContinuation (bytes[most]))
        --most;
    return most;
}

/** Appends a code point as UTF-8 (1 to 4 bytes): the caller has checked that it is a character a text may
    hold. */
inline void append (std::string& destination, uint32_t c)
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
} // namespace wr::Utf8
