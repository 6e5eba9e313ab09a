#pragma once

#include <cstddef>
#include <cstdint>

namespace wr
{
/** The mask stream with which embedded resource bytes are stored.

    Starting from the key byte k, the mask of each content byte is k rotated left by one more bit
    than the mask of the byte before it, so the stream repeats every 8 bytes. Masking is its own
    inverse: the build step masks plain bytes with it and start-up unmasks them with the same
    stream. No JUCE here: the resource generator shares this header. */
namespace ResourceMask
{
    inline std::uint8_t rotateLeft (std::uint8_t k) noexcept
    {
        return static_cast<std::uint8_t> ((k << 1) | (k >> 7));
    }

    /** XORs the bytes in place with the mask stream of the key. A zero key leaves them as they are. */
    inline void apply (std::uint8_t key, std::uint8_t* bytes, std::size_t count) noexcept
    {
        if (key == 0)
            return;

        auto k = key;

        for (std::size_t i = 0; i < count; ++i)
        {
            k = rotateLeft (k);
            bytes[i] = static_cast<std::uint8_t> (bytes[i] ^ k);
        }
    }
} // namespace ResourceMask
} // namespace wr
