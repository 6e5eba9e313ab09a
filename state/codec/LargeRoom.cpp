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
}

void adviseLargeRoom (void* data, size_t bytes) noexcept
{
#ifdef MADV_HUGEPAGE
    if (data == nullptr || bytes < 2 * hugePage)
        return;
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

RoomBytes allocateRoom (size_t bytes)
{
    void* room = nullptr;
    if (bytes >= 2 * hugePage)
    {
        const size_t rounded = (bytes + hugePage - 1) & ~(hugePage - 1);
        room = std::aligned_alloc (hugePage, rounded);
        adviseLargeRoom (room, rounded);
    }
    else
        room = std::malloc (std::max<size_t> (bytes, 1));
    if (room == nullptr)
        throw std::bad_alloc();
    return RoomBytes (static_cast<char*> (room));
}
} // namespace wr
