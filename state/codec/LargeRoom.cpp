#include "state/codec/LargeRoom.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include <sys/mman.h>

namespace wr
{
namespace
{
    constexpr size_t hugePage = 2u * 1024u * 1024u;
    /** Room from this size on is set aside in whole huge pages: filling it in 4 KiB pages would take some
        256 faults or more, a huge page one (its clearing costs less than a few dozen small faults). */
    constexpr size_t hugeRoom = 1024u * 1024u;

    /** Advises the whole 2 MiB stretches inside the bytes. */
    void adviseStretches (void* data, size_t bytes) noexcept
    {
#ifdef MADV_HUGEPAGE
        const auto begin = reinterpret_cast<std::uintptr_t> (data);
        const auto first = (begin + hugePage - 1) & ~(hugePage - 1);
        const auto last = (begin + bytes) & ~(hugePage - 1);
        if (last > first)
            ::madvise (reinterpret_cast<void*> (first), last - first, MADV_HUGEPAGE);
#else
        (void)data;
        (void)bytes;
#endif
    }
} // namespace

void adviseLargeRoom (void* data, size_t bytes) noexcept
{
    if (data != nullptr && bytes >= 2 * hugePage)
        adviseStretches (data, bytes);
}

size_t roomSize (size_t bytes) noexcept
{
    if (bytes < hugeRoom || bytes > SIZE_MAX - hugePage)
        return bytes;
    return (bytes + hugePage - 1) & ~(hugePage - 1);
}

RoomBytes allocateRoom (size_t bytes)
{
    void* room = nullptr;
    if (bytes >= hugeRoom)
    {
        // No object can be larger than half the address space; past it, or where the size cannot be rounded
        // to whole huge pages, aligned_alloc would be asked for what it must not be asked (its size has to be
        // a multiple of the alignment).
        const auto rounded = roomSize (bytes);
        if (rounded % hugePage != 0 || rounded > static_cast<size_t> (PTRDIFF_MAX))
            throw std::bad_alloc();
        room = std::aligned_alloc (hugePage, rounded);
        if (room != nullptr)
            adviseStretches (room, rounded);
    }
    else
        room = std::malloc (std::max<size_t> (bytes, 1));
    if (room == nullptr)
        throw std::bad_alloc();
    return RoomBytes (static_cast<char*> (room));
}
} // namespace wr
