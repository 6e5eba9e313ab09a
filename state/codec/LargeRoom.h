#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <new>

namespace wr
{
/** Asks the system to back the whole 2 MiB stretches of a large buffer that was just allocated (and not yet
    written) with huge pages. The first document written or read into fresh room then costs a few page
    faults instead of one per 4 KiB, which in a fresh process cost more than the writing itself. Only advice:
    where the system takes none, nothing changes. Buffers under 4 MiB are left alone. Not for the audio
    thread (a system call). */
void adviseLargeRoom (void* data, size_t bytes) noexcept;

struct FreeRoom
{
    void operator() (char* bytes) const noexcept { std::free (bytes); }
};
using RoomBytes = std::unique_ptr<char[], FreeRoom>;

/** The bytes allocateRoom() sets aside for the given number: from 1 MiB on, whole 2 MiB pages. */
size_t roomSize (size_t bytes) noexcept;

/** Room for the given number of bytes, not initialised, released with std::free. From 1 MiB on it is
    roomSize() bytes starting at a 2 MiB boundary and advised as above, so that all of it can be huge pages:
    the first time it is filled takes one fault per 2 MiB instead of one per 4 KiB. Throws std::bad_alloc
    when there is none. */
RoomBytes allocateRoom (size_t bytes);

/** Gives the arrays of kept room (a std::vector's) what allocateRoom() gives. */
template <class T> struct RoomAllocator
{
    static_assert (alignof (T) <= alignof (std::max_align_t));
    using value_type = T;

    RoomAllocator() = default;
    template <class U> RoomAllocator (const RoomAllocator<U>&) noexcept {}

    T* allocate (size_t count)
    {
        if (count > SIZE_MAX / sizeof (T))
            throw std::bad_array_new_length();
        return reinterpret_cast<T*> (allocateRoom (count * sizeof (T)).release());
    }
    void deallocate (T* items, size_t) noexcept { std::free (items); }

    template <class U> bool operator== (const RoomAllocator<U>&) const noexcept { return true; }
    template <class U> bool operator!= (const RoomAllocator<U>&) const noexcept { return false; }
};
} // namespace wr
