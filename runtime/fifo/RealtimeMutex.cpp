/*
 * Wraps a recursive pthread mutex, created with priority inheritance where possible; each
 * successful lock or try_lock needs its own unlock.
 */
#include "runtime/fifo/RealtimeMutex.h"

#include <cstdlib>

namespace wr
{
namespace
{
    bool initialise (pthread_mutex_t& mutex, bool priorityInheritance) noexcept
    {
        pthread_mutexattr_t attributes;
        if (pthread_mutexattr_init (&attributes) != 0)
            return false;

        bool ok = pthread_mutexattr_settype (&attributes, PTHREAD_MUTEX_RECURSIVE) == 0;
        if (ok && priorityInheritance)
            ok = pthread_mutexattr_setprotocol (&attributes, PTHREAD_PRIO_INHERIT) == 0;
        if (ok)
            ok = pthread_mutex_init (&mutex, &attributes) == 0;

        // The attributes are only read by pthread_mutex_init, so they can go once the mutex
        // exists.
        pthread_mutexattr_destroy (&attributes);
        return ok;
    }
} // namespace

RealtimeMutex::RealtimeMutex() noexcept
{
    m_priorityInheritance = initialise (m_mutex, true);
    // Creating the mutex is the last step that can fail, so after a false result m_mutex is still
    // uninitialised and can be tried again.
    if (!m_priorityInheritance && !initialise (m_mutex, false))
        std::abort(); // no recursive mutex at all: nothing in the program could work safely
}

RealtimeMutex::~RealtimeMutex()
{
    pthread_mutex_destroy (&m_mutex);
}

void RealtimeMutex::lock() noexcept
{
    pthread_mutex_lock (&m_mutex);
}

void RealtimeMutex::unlock() noexcept
{
    pthread_mutex_unlock (&m_mutex);
}

// Also succeeds for the thread that already holds the mutex.
bool RealtimeMutex::try_lock() noexcept
{
    return pthread_mutex_trylock (&m_mutex) == 0;
}
} // namespace wr
