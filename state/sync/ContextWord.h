/*
 * Packs an update's kind, detail and flags into one 32-bit word by masks and shifts. The functions
 * keep no state and return new words, so a caller must use the result; the context passed in stays
 * as it was.
 */
#pragma once

#include "state/model/StateUpdateContext.h"

#include <cstdint>

/** Reading and building the update context word: kind (byte 0), detail (byte 1), flags (byte 2). */
namespace ContextWord
{
    enum Kind : std::uint32_t
    {
        useDefault = 0,
        plain = 1,
        audioSide = 2,
        userSide = 3,
        audioUnacknowledged = 4,
        forced = 5
    };

    enum Detail : std::uint32_t
    {
        change = 0,
        gestureBegin = 1,
        gestureEnd = 2,
        connectedEditEnd = 3,
        hostChangeInFlight = 4,
        acknowledgement = 5,
        transferHandOver = 6
    };

    // Already in place at bits 16 to 18, unlike kinds and details, which are plain byte values
    // that make shifts; combine them with |.
    enum Flags : std::uint32_t
    {
        linkedFlag = 0x10000,
        notDirtyingFlag = 0x20000,
        applyAcrossDocumentsFlag = 0x40000
    };

    inline std::uint32_t bits (StateUpdateContext c) { return static_cast<std::uint32_t> (c); }
    inline std::uint32_t kind (StateUpdateContext c) { return bits (c) & 0xffu; }
    inline std::uint32_t detail (StateUpdateContext c) { return (bits (c) >> 8) & 0xffu; }
    inline std::uint32_t low16 (StateUpdateContext c) { return bits (c) & 0xffffu; }
    inline bool hasFlag (StateUpdateContext c, std::uint32_t flag) { return (bits (c) & flag) != 0; }

    inline StateUpdateContext make (std::uint32_t value) { return StateUpdateContext (value); }

    inline StateUpdateContext make (std::uint32_t kindByte, std::uint32_t detailByte, std::uint32_t flagBits = 0)
    {
        // Each part is masked so that an oversized one can't spill into its neighbour: make (5, 1,
        // 0x20000) gives 0x20105.
        return make ((kindByte & 0xffu) | ((detailByte & 0xffu) << 8) | (flagBits & 0xff0000u));
    }

    inline StateUpdateContext withKind (StateUpdateContext c, std::uint32_t kindByte)
    {
        return make ((bits (c) & ~0xffu) | (kindByte & 0xffu));
    }

    inline StateUpdateContext withDetail (StateUpdateContext c, std::uint32_t detailByte)
    {
        return make ((bits (c) & ~0xff00u) | ((detailByte & 0xffu) << 8));
    }

    /** Kind 0 becomes the node's default kind; the other bytes stay. */
    inline StateUpdateContext resolve (StateUpdateContext c, std::uint32_t defaultKind)
    {
        // With default kind 3, 0x20100 becomes 0x20103, while 0x20105 already has a kind and
        // passes unchanged.
        return kind (c) == 0 ? withKind (c, defaultKind) : c;
    }
} // namespace ContextWord
