#pragma once

#include <atomic>
#include <cstdint>

namespace wr::test
{
/** The longest a test waits for what another thread, a timer or the message loop is to do. A wait ends as
    soon as that is done, so the limit is never reached while the code works; it is this long because a loaded
    machine, or a build under ThreadSanitizer, can run many times slower than a developer's. */
constexpr int waitLimitMilliseconds = 60000;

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

/** Counts the locks the current thread takes while an instance is alive, and how many of them were the
    project's real-time mutexes (RealtimeMutex, the queues' and pools' short priority-inheriting locks).

    The test executables are linked with the lock entry points wrapped (pthread's mutex, read-write and spin
    locks, and RealtimeMutex's own), so every lock taken in code linked into a test is seen: ours, JUCE's,
    and the standard library's inline mutexes. Locks taken inside shared system libraries are not. Used to
    prove that an audio-thread path waits on nothing but RealtimeMutex:
    @code
    LockCounter counter;
    processBlock();
    EXPECT_EQ (counter.locks(), counter.realtimeLocks());
    @endcode
*/
class LockCounter
{
public:
    LockCounter() noexcept;

    LockCounter (const LockCounter&) = delete;
    LockCounter& operator= (const LockCounter&) = delete;

    /** Locks of any kind this thread took since construction (a failed try-lock takes none). */
    std::int64_t locks() const noexcept;

    /** Of those, the locks of a RealtimeMutex (each of which also counts once in locks()). */
    std::int64_t realtimeLocks() const noexcept;

    /** Of those, the locks of a RealtimeMutex that runs without priority inheritance. */
    std::int64_t realtimeLocksWithoutInheritance() const noexcept;

    /** Called by the lock wrappers of the test executables. */
    static void noteLock() noexcept;
    static void noteRealtimeLock (bool priorityInheritance) noexcept;

private:
    std::int64_t m_start = 0;
    std::int64_t m_realtimeStart = 0;
    std::int64_t m_plainRealtimeStart = 0;
};
} // namespace wr::test
