/*
 * Holds one fault function for the whole program, set by constructing the guard object and cleared
 * by destroying it, and has the wrapped `flock` ask it before the real call. The objects share
 * these variables, so one fault is in place at a time.
 */
#include "FlockFaults.h"

#include <atomic>
#include <sys/file.h>
#include <cerrno>
#include <mutex>
#include <utility>

namespace wr::test
{
namespace
{
    std::mutex flockFaultLock;
    std::function<int (int)> currentFlockFault;
    std::atomic<int> flockFaultCalls{0};
} // namespace

FlockFault::FlockFault (std::function<int (int operation)> fault)
{
    const std::lock_guard<std::mutex> guard (flockFaultLock);
    currentFlockFault = std::move (fault);
    flockFaultCalls = 0;
}

FlockFault::~FlockFault()
{
    const std::lock_guard<std::mutex> guard (flockFaultLock);
    currentFlockFault = nullptr;
}

int FlockFault::calls() const noexcept
{
    return flockFaultCalls.load();
}

} // namespace wr::test

extern "C"
{
    int __real_flock (int fd, int operation);
    int __wrap_flock (int fd, int operation)
    {
        using namespace wr::test;
        std::function<int (int)> fault;
        {
            const std::lock_guard<std::mutex> guard (flockFaultLock);
            // The copy lets the fault run without the mutex held, so a `flock` made inside it does
            // not deadlock.
            fault = currentFlockFault;
        }
        if (fault)
        {
            ++flockFaultCalls;
            if (const int answer = fault (operation); answer < 0)
            {
                errno = -answer;
                return -1;
            }
        }
        return __real_flock (fd, operation);
    }
}
