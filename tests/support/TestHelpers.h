#pragma once

#include <atomic>
#include <cstdint>

namespace wr::test
{
/** Counts heap allocations made by the current thread while an instance is alive.

    Used to prove that audio-thread paths allocate nothing:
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

    /** Called by the global operator new of the test executables. */
    static void noteAllocation() noexcept;

private:
    std::int64_t m_start = 0;
    AllocationCounter* m_previous = nullptr;
};
} // namespace wr::test
