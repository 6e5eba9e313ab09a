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
    enum Kind : std::uint32_t
    {
        useDefaultKind = 0,
        plainKind = 1,
        audioKind = 2,
        userKind = 3,
        audioUnacknowledgedKind = 4,
        forcedKind = 5
    };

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

    constexpr std::uint32_t getKind() const noexcept { return m_value & 0xffu; }
    constexpr std::uint32_t getDetail() const noexcept { return (m_value >> 8) & 0xffu; }
    constexpr std::uint32_t getFlags() const noexcept { return m_value & 0xff0000u; }
    constexpr bool hasFlag (std::uint32_t flag) const noexcept { return (m_value & flag) != 0; }

    constexpr StateUpdateContext withKind (std::uint32_t kind) const noexcept
    {
        return StateUpdateContext ((m_value & ~0xffu) | (kind & 0xffu));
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
    constexpr StateUpdateContext resolved (std::uint32_t defaultKind) const noexcept
    {
        return getKind() == 0 ? withKind (defaultKind) : *this;
    }

    constexpr bool isForced() const noexcept { return getKind() == forcedKind; }

    static constexpr StateUpdateContext make (std::uint32_t kind, std::uint32_t detail = 0,
                                              std::uint32_t flags = 0) noexcept
    {
        return StateUpdateContext ((kind & 0xffu) | ((detail & 0xffu) << 8) | (flags & 0xff0000u));
    }

private:
    std::uint32_t m_value = 0;
};
} // namespace wr
