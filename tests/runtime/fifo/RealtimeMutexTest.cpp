#include "runtime/fifo/RealtimeMutex.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace wr
{
TEST (RealtimeMutexTest, IsRecursivePriorityInheritingAndExcludesOtherThreads)
{
    RealtimeMutex mutex;
#if defined(__linux__)
    EXPECT_TRUE (mutex.hasPriorityInheritance());
#endif
    std::lock_guard<RealtimeMutex> outer (mutex);
    {
        std::lock_guard<RealtimeMutex> inner (mutex); // the owner may lock again
        bool otherGotIt = true;
        std::thread other (
            [&]
            {
                otherGotIt = mutex.try_lock();
                if (otherGotIt)
                    mutex.unlock();
            });
        other.join();
        EXPECT_FALSE (otherGotIt);
    }
    EXPECT_TRUE (mutex.try_lock()); // still held once by this thread; recursive try succeeds
    mutex.unlock();
}
} // namespace wr
