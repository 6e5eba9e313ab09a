#pragma once

#include <atomic>
#include <cstdint>

namespace wr::test
{
/** Counts heap allocations (and releases) made by the current thread while an instance is alive.

    Every heap entry point is seen: malloc, calloc, realloc, the aligned allocators and operator new in all
    its forms. Used to prove that audio-thread paths allocate nothing:
    @code
    AllocationCounter counter;
    processBlock();
    EXPECT_EQ (counter.count(), 0);
    @endcode
*/
class AllocationCounter
{
public:
    AllocationCounter() noexcept;
    ~AllocationCounter() noexcept;

    AllocationCounter (const AllocationCounter&) = delete;
    AllocationCounter& operator= (const AllocationCounter&) = delete;

    /** Allocations made by this thread since construction. */
    std::int64_t count() const noexcept;

    /** Blocks handed back to the heap by this thread since construction. */
    std::int64_t releases() const noexcept;

    /** Called by the allocation hook of the test executables. */
    static void noteAllocation() noexcept;
    static void noteRelease() noexcept;

private:
    std::int64_t m_start = 0;
    std::int64_t m_releaseStart = 0;
    AllocationCounter* m_previous = nullptr;
};
} // namespace wr::test
