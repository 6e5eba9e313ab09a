#include "dsp/delay/RingBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <sys/resource.h>

namespace wr
{
namespace
{
    long pagesTouched()
    {
        rusage usage{};
        getrusage (RUSAGE_SELF, &usage);
        return usage.ru_minflt + usage.ru_majflt;
    }
} // namespace

// A ring is made zeroed without writing its memory: a 32 MiB ring nobody has written costs the process a
// handful of pages (the Time module's rings are made when the module enters the rack, most of them never
// written to their far end), and reads as silence.
TEST (RingBufferRoom, AFreshRingTouchesNoneOfItsPages)
{
    const long before = pagesTouched();
    RingBuffer ring (1 << 22);
    const long touched = pagesTouched() - before;
#if !defined(WR_SANITIZED_BUILD)
    // (A sanitizer's allocator keeps shadow memory of its own beside the ring.)
    EXPECT_LT (touched, 64) << "a zeroed ring of 8192 pages touched " << touched;
#else
    (void)touched;
#endif

    ASSERT_EQ (ring.size, 1 << 22);
    for (int i = 0; i < ring.size; i += 1021)
        ASSERT_TRUE (ring.left[i] == 0.0f && ring.right[i] == 0.0f) << i;
    EXPECT_EQ (reinterpret_cast<std::uintptr_t> (ring.left.data()) % 16, 0u);
    EXPECT_EQ (reinterpret_cast<std::uintptr_t> (ring.right.data()) % 16, 0u);
}
} // namespace wr
