/*
 * Checks how the room allocator sizes, aligns and refuses memory. A request below one MiB gets
 * exactly its size, while a larger one is rounded up to whole 2 MiB pages starting on a page
 * boundary. A vector on the same allocator must keep its items when its growth crosses that limit.
 */
#include "state/codec/LargeRoom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace wr
{
namespace
{
    constexpr size_t roomMiB = 1024 * 1024;

    bool startsAtHugePage (const void* data)
    {
        return reinterpret_cast<std::uintptr_t> (data) % (2 * roomMiB) == 0;
    }
} // namespace

TEST (LargeRoom, LargeRoomIsWholeHugePagesFromTheirStartAndSmallRoomExactlyWhatIsAsked)
{
    const struct
    {
        size_t asked, size;
        bool aligned;
    } rooms[] = {
        {1, 1, false},
        {roomMiB - 1, roomMiB - 1, false},
        {roomMiB, 2 * roomMiB, true},
        {2 * roomMiB, 2 * roomMiB, true},
        {2 * roomMiB + 1, 4 * roomMiB, true},
        {5 * roomMiB + 3, 6 * roomMiB, true},
    };
    for (const auto& room : rooms)
    {
        EXPECT_EQ (roomSize (room.asked), room.size) << room.asked;
        const auto bytes = allocateRoom (room.asked);
        ASSERT_NE (bytes, nullptr) << room.asked;
        if (room.aligned)
        {
            EXPECT_TRUE (startsAtHugePage (bytes.get())) << room.asked;
        }
        // All of the room set aside can be written.
        std::memset (bytes.get(), 0x5a, room.size);
        EXPECT_EQ (bytes[room.size - 1], 0x5a) << room.asked;
    }
    // Rounding this size up to whole pages would pass the top of size_t, so it must throw, not
    // wrap to a small block.
    EXPECT_THROW (allocateRoom (SIZE_MAX - 1), std::bad_alloc);
}

TEST (LargeRoom, AnArrayInRoomKeepsItsItemsAsItGrowsIntoHugePages)
{
    std::vector<uint64_t, RoomAllocator<uint64_t>> numbers;
    for (uint64_t i = 0; i < 3 * roomMiB / sizeof (uint64_t); ++i)
        numbers.push_back (i * 7);
    EXPECT_TRUE (startsAtHugePage (numbers.data()));
    for (uint64_t i = 0; i < numbers.size(); ++i)
        ASSERT_EQ (numbers[i], i * 7) << i;
    // The vector itself accepts a reserve of max_size(), so the exception has to come from the
    // allocator.
    EXPECT_THROW (numbers.reserve (numbers.max_size()), std::bad_alloc);
}
} // namespace wr
