#pragma once

#include <pthread.h>

namespace wr
{
/** A recursive mutex that lends its owner the priority of a real-time thread waiting for it.

    The audio thread may have to wait on a lock that a host or message thread holds for a moment (a pool's
    free list, a queue's input side). Priority inheritance keeps that wait short even when the holder runs at
    a low priority. Where the platform refuses the priority-inheritance protocol, the mutex falls back to a
    plain recursive one.

    Meets the standard Lockable requirements, so std::lock_guard and std::unique_lock work with it.
*/
class RealtimeMutex
{
public:
    RealtimeMutex() noexcept;
    ~RealtimeMutex();

    RealtimeMutex (const RealtimeMutex&) = delete;
    RealtimeMutex& operator= (const RealtimeMutex&) = delete;

    void lock() noexcept;
    void unlock() noexcept;
    bool try_lock() noexcept;

    /** True when the mutex was created with the priority-inheritance protocol. */
    bool hasPriorityInheritance() const noexcept { return m_priorityInheritance; }

private:
    pthread_mutex_t m_mutex;
    bool m_priorityInheritance = false;
};
} // namespace wr
