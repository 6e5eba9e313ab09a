#pragma once

#include <cstdint>

namespace wr
{
/** The 32-bit word that travels with every change, notification and posted update.

    Byte 0 kind: 0 use the node's default kind, 1 plain (no environment), 2 audio side, 3 user side,
    4 audio side not acknowledged, 5 forced (notifies even an unchanged value, does not dirty).
    Byte 1 detail: 0 value change, 1 gesture begins, 2 gesture ends, 3 connected edit finished,
    4 host change in flight, 5 acknowledgement, 6 transfer-state hand-over.
    Byte 2 flags: 0x10000 linked, 0x20000 not dirtying, 0x40000 apply across documents.
    Byte 3 is carried along unchanged.

    Converts to and from the plain word, so `StateUpdateContext (0x0100)` is a gesture begin of the
    node's own kind.
*/
class StateUpdateContext
{
public:
    /** Who made a change; the numbers are the ones packed into byte 0 of the word. */
    enum class Kind : std::uint8_t
    {
        useDefault = 0,
        plain = 1,
        audio = 2,
        user = 3,
        audioUnacknowledged = 4,
        forced = 5
    };

    /** The kind as it is packed into byte 0. */
    static constexpr std::uint32_t packKind (Kind kind) noexcept { return static_cast<std::uint32_t> (kind); }

    enum Detail : std::uint32_t
    {
        valueChangeDetail = 0,
        gestureBeginDetail = 1,
        gestureEndDetail = 2,
        connectedEditEndDetail = 3,
        inFlightDetail = 4,
        acknowledgementDetail = 5,
        handOverDetail = 6
    };

    enum Flag : std::uint32_t
    {
        linkedFlag = 0x10000,
        notDirtyingFlag = 0x20000,
        applyAcrossDocumentsFlag = 0x40000
    };

    constexpr StateUpdateContext() noexcept = default;
    constexpr StateUpdateContext (std::uint32_t value) noexcept : m_value (value) {}

    constexpr operator std::uint32_t() const noexcept { return m_value; }
    constexpr std::uint32_t getValue() const noexcept { return m_value; }

    constexpr Kind getKind() const noexcept { return static_cast<Kind> (m_value & 0xffu); }
    constexpr std::uint32_t getDetail() const noexcept { return (m_value >> 8) & 0xffu; }
    constexpr std::uint32_t getFlags() const noexcept { return m_value & 0xff0000u; }
    constexpr bool hasFlag (std::uint32_t flag) const noexcept { return (m_value & flag) != 0; }

    constexpr StateUpdateContext withKind (Kind kind) const noexcept
    {
        return StateUpdateContext ((m_value & ~0xffu) | packKind (kind));
    }

    constexpr StateUpdateContext withDetail (std::uint32_t detail) const noexcept
    {
        return StateUpdateContext ((m_value & ~0xff00u) | ((detail & 0xffu) << 8));
    }

    constexpr StateUpdateContext withFlags (std::uint32_t flags) const noexcept
    {
        return StateUpdateContext (m_value | (flags & 0xff0000u));
    }

    /** Kind 0 becomes the given default kind; bytes 1 to 3 stay. */
    constexpr StateUpdateContext resolved (Kind defaultKind) const noexcept
    {
        return getKind() == Kind::useDefault ? withKind (defaultKind) : *this;
    }

    constexpr bool isForced() const noexcept { return getKind() == Kind::forced; }

    static constexpr StateUpdateContext make (Kind kind, std::uint32_t detail = 0,
                                              std::uint32_t flags = 0) noexcept
    {
        return StateUpdateContext (packKind (kind) | ((detail & 0xffu) << 8) | (flags & 0xff0000u));
    }

private:
    std::uint32_t m_value = 0;
};
} // namespace wr
