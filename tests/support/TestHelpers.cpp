/*
 * Keeps per-thread running totals of heap calls and locks, which the static note functions raise
 * and nothing resets. A counter copies the totals at construction and reports the difference:
 * started at 5 and read at 8, it gives 3, so counters can nest. Read one only on the thread that
 * made it, as another thread's totals are unrelated.
 */
#include "support/TestHelpers.h"

namespace wr::test
{
namespace
{
    thread_local std::int64_t t_allocations = 0;
    thread_local std::int64_t t_releases = 0;
    thread_local AllocationCounter* t_active = nullptr;
    thread_local std::int64_t t_locks = 0;
    thread_local std::int64_t t_realtimeLocks = 0;
    thread_local std::int64_t t_plainRealtimeLocks = 0;
} // namespace

AllocationCounter::AllocationCounter() noexcept
    : m_start (t_allocations), m_releaseStart (t_releases), m_previous (t_active)
{
    t_active = this;
}

AllocationCounter::~AllocationCounter() noexcept
{
    // Nested counters must end in reverse order of construction for this to restore the right one.
    t_active = m_previous;
}

std::int64_t AllocationCounter::count() const noexcept
{
    return t_allocations - m_start;
}

std::int64_t AllocationCounter::releases() const noexcept
{
    // Can exceed count(), since blocks allocated before construction count when freed here.
    return t_releases - m_releaseStart;
}

void AllocationCounter::noteAllocation() noexcept
{
    ++t_allocations;
}

void AllocationCounter::noteRelease() noexcept
{
    ++t_releases;
}

LockCounter::LockCounter() noexcept
    : m_start (t_locks), m_realtimeStart (t_realtimeLocks), m_plainRealtimeStart (t_plainRealtimeLocks)
{
}

std::int64_t LockCounter::locks() const noexcept
{
    return t_locks - m_start;
}

std::int64_t LockCounter::realtimeLocks() const noexcept
{
    return t_realtimeLocks - m_realtimeStart;
}

std::int64_t LockCounter::realtimeLocksWithoutInheritance() const noexcept
{
    return t_plainRealtimeLocks - m_plainRealtimeStart;
}

void LockCounter::noteLock() noexcept
{
    ++t_locks;
}

void LockCounter::noteRealtimeLock (bool priorityInheritance) noexcept
{
    // Leaves t_locks alone: a lock reaches locks() only through noteLock().
    ++t_realtimeLocks;
    if (!priorityInheritance)
        ++t_plainRealtimeLocks;
}
} // namespace wr::test
