#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

namespace wr
{
/** The value of a simple change: what a simple update carries between the two document copies.

    A tagged union of five alternatives, with the tag -1 for "holds nothing":
    0 empty, 1 a 32-bit signed integer, 2 a 32-bit float, 3 one 64-bit word copied bit for bit,
    4 a shared pointer. Only the shared pointer needs releasing, which is why it is kept apart from the
    plain words: copying or moving a value never allocates.
*/
class SimpleValue
{
public:
    enum Alternative : int
    {
        nothing = -1,
        empty = 0,
        integer = 1,
        floatingPoint = 2,
        word = 3,
        shared = 4
    };

    SimpleValue() noexcept = default;
    SimpleValue (const SimpleValue&) = default;
    SimpleValue (SimpleValue&& other) noexcept
        : m_tag (other.m_tag), m_bits (other.m_bits), m_shared (std::move (other.m_shared))
    {
        other.m_tag = nothing;
        other.m_bits = 0;
    }
    SimpleValue& operator= (const SimpleValue&) = default;
    SimpleValue& operator= (SimpleValue&& other) noexcept
    {
        m_tag = other.m_tag;
        m_bits = other.m_bits;
        m_shared = std::move (other.m_shared);
        other.m_tag = nothing;
        other.m_bits = 0;
        return *this;
    }

    static SimpleValue makeEmpty() noexcept
    {
        SimpleValue v;
        v.m_tag = empty;
        return v;
    }

    static SimpleValue fromInt (std::int32_t value) noexcept
    {
        SimpleValue v;
        v.m_tag = integer;
        v.m_bits = static_cast<std::uint64_t> (static_cast<std::uint32_t> (value));
        return v;
    }

    static SimpleValue fromFloat (float value) noexcept
    {
        SimpleValue v;
        v.m_tag = floatingPoint;
        std::uint32_t raw = 0;
        std::memcpy (&raw, &value, sizeof (raw));
        v.m_bits = raw;
        return v;
    }

    static SimpleValue fromWord (std::uint64_t value) noexcept
    {
        SimpleValue v;
        v.m_tag = word;
        v.m_bits = value;
        return v;
    }

    /** A value of a plain alternative (0 to 3) from the tag and the bits it gives back (getTag, getWord),
        bit for bit. */
    static SimpleValue fromPlainBits (int tag, std::uint64_t bits) noexcept
    {
        SimpleValue v;
        v.m_tag = tag >= empty && tag <= word ? tag : nothing;
        v.m_bits = v.m_tag == nothing ? 0 : bits;
        return v;
    }

    /** Holds a further reference to the object (alternative 4). */
    template <class T> static SimpleValue fromObject (std::shared_ptr<T> object) noexcept
    {
        SimpleValue v;
        v.m_tag = shared;
        v.m_shared = std::const_pointer_cast<std::remove_const_t<T>> (std::move (object));
        return v;
    }

    int getTag() const noexcept { return m_tag; }
    bool holds (Alternative alternative) const noexcept { return m_tag == alternative; }

    std::int32_t getInt() const noexcept
    {
        return static_cast<std::int32_t> (static_cast<std::uint32_t> (m_bits));
    }

    float getFloat() const noexcept
    {
        const auto raw = static_cast<std::uint32_t> (m_bits);
        float value = 0.0f;
        std::memcpy (&value, &raw, sizeof (value));
        return value;
    }

    std::uint64_t getWord() const noexcept { return m_bits; }

    const std::shared_ptr<void>& getShared() const noexcept { return m_shared; }

    /** The shared object viewed as a T; empty unless the value holds alternative 4. */
    template <class T> std::shared_ptr<T> getObject() const noexcept
    {
        if (m_tag != shared)
            return {};
        return std::static_pointer_cast<T> (m_shared);
    }

    /** Moves the shared reference out (the value keeps its tag but no longer holds a reference). */
    std::shared_ptr<void> takeShared() noexcept { return std::move (m_shared); }

    /** Back to "holds nothing", dropping a shared reference if there is one. */
    void clear() noexcept
    {
        m_tag = nothing;
        m_bits = 0;
        m_shared.reset();
    }

private:
    int m_tag = nothing;
    std::uint64_t m_bits = 0;
    std::shared_ptr<void> m_shared;
};
} // namespace wr
