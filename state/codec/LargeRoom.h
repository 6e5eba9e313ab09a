#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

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

/** Room for the given number of bytes, not initialised; from 4 MiB on it starts at a 2 MiB boundary and is
    advised as above, so that all of it can be huge pages. Throws std::bad_alloc when there is none. */
RoomBytes allocateRoom (size_t bytes);
} // namespace wr
