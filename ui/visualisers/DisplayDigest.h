#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace wr
{
/** A running hash of everything a display's next paint draws from. A display fed by the audio side compares
    it at each tick with the one it last repainted for and repaints only on a change: under the window's
   OpenGL context any repaint renders a whole frame, and a display fed silence would otherwise render frames
   of an unchanged picture for as long as the editor is open. */
class DisplayDigest
{
public:
    DisplayDigest& add (std::uint64_t value) noexcept
    {
        // FNV-1a over the value's eight bytes.
        for (int i = 0; i < 8; ++i)
        {
            m_hash ^= (value >> (8 * i)) & 0xffu;
            m_hash *= 0x100000001b3ull;
        }
        return *this;
    }

    /** A float by its bits: two values that draw alike may count as a change, never the reverse. */
    DisplayDigest& add (float value) noexcept
    {
        std::uint32_t bits = 0;
        std::memcpy (&bits, &value, sizeof bits);
        return add (static_cast<std::uint64_t> (bits));
    }

    DisplayDigest& add (int value) noexcept
    {
        return add (static_cast<std::uint64_t> (static_cast<std::uint32_t> (value)));
    }
    DisplayDigest& add (bool value) noexcept { return add (static_cast<std::uint64_t> (value ? 1 : 0)); }
    DisplayDigest& add (juce::Colour colour) noexcept
    {
        return add (static_cast<std::uint64_t> (colour.getARGB()));
    }
    DisplayDigest& add (const void* pointer) noexcept
    {
        return add (static_cast<std::uint64_t> (reinterpret_cast<std::uintptr_t> (pointer)));
    }

    std::uint64_t get() const noexcept { return m_hash; }

    /** Whether the hash differs from `last`, which then takes it. */
    bool changedFrom (std::uint64_t& last) const noexcept
    {
        const bool changed = m_hash != last;
        last = m_hash;
        return changed;
    }

private:
    std::uint64_t m_hash = 0xcbf29ce484222325ull;
};
} // namespace wr
