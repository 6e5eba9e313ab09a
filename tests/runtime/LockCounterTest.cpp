/*
 * Tests the lock-counting helper itself by running a table of lambdas that each use one kind of
 * lock while a LockCounter is alive, then comparing the counts with the numbers in the table. A
 * second test takes its locks on another thread and expects the counter on the test's own thread
 * to stay at zero. In both tests the counter has to exist before the locking starts and be read
 * while it is still in scope.
 */
#include "runtime/fifo/RealtimeMutex.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <thread>

namespace wr
{
// The lock tests are only as good as the wrappers: every kind of lock the code may take must be counted, and
// RealtimeMutex's told apart, or a test passes while the audio thread waits on something else.
TEST (LockCounter, SeesEveryKindOfLockAndTellsRealtimeMutexApart)
{
    struct Case
    {
        const char* name;
        std::function<void()> use;
        int locks;
        int realtime;
    };
    std::mutex plain;
    std::recursive_mutex recursive;
    std::timed_mutex timed;
    std::shared_mutex shared;
    juce::CriticalSection critical;
    RealtimeMutex realtime;
    // The table expects zero locks without inheritance for every case, which can only hold for
    // this mutex if it has priority inheritance, so the test stops here otherwise.
    ASSERT_TRUE (realtime.hasPriorityInheritance());

    const Case cases[] = {
        {"std::mutex", [&] { std::lock_guard<std::mutex> lock (plain); }, 1, 0},
        {"std::recursive_mutex nested",
         [&]
         {
             std::lock_guard<std::recursive_mutex> outer (recursive);
             // The thread already owns the mutex here, yet the second acquisition counts too,
             // which gives the expected 2.
             std::lock_guard<std::recursive_mutex> inner (recursive);
         },
         2, 0},
        {"try_lock taken",
         [&]
         {
             if (plain.try_lock())
                 plain.unlock();
         },
         1, 0},
        {"try_lock refused",
         [&]
         {
             // Held by another thread, so the try fails: no lock is counted.
             std::atomic<bool> held{false}, done{false};
             // The standard leaves try_lock undefined for a thread that already owns a std::mutex,
             // so a second thread has to hold it. That thread's own lock is not counted, because
             // the counter belongs to the thread running the case.
             std::thread holder (
                 [&]
                 {
                     std::lock_guard<std::mutex> lock (plain);
                     held = true;
                     while (!done)
                         std::this_thread::yield();
                 });
             // Without this wait the try could come before the holder has the mutex, and succeed.
             while (!held)
                 std::this_thread::yield();
             EXPECT_FALSE (plain.try_lock());
             // The holder spins until it sees this flag, so it must be set before the join.
             done = true;
             holder.join();
         },
         0, 0},
        {"timed_mutex",
         [&]
         {
             if (timed.try_lock_for (std::chrono::milliseconds (10)))
                 timed.unlock();
         },
         1, 0},
        {"shared_mutex shared", [&] { std::shared_lock<std::shared_mutex> lock (shared); }, 1, 0},
        {"shared_mutex exclusive", [&] { std::unique_lock<std::shared_mutex> lock (shared); }, 1, 0},
        {"juce::CriticalSection", [&] { const juce::ScopedLock lock (critical); }, 1, 0},
        {"RealtimeMutex", [&] { std::lock_guard<RealtimeMutex> lock (realtime); }, 1, 1},
        {"RealtimeMutex try",
         [&]
         {
             if (realtime.try_lock())
                 realtime.unlock();
         },
         1, 1},
    };
    for (const auto& c : cases)
    {
        // A new counter for each case keeps earlier locks out of the sums.
        wr::test::LockCounter counter;
        c.use();
        EXPECT_EQ (counter.locks(), c.locks) << c.name;
        EXPECT_EQ (counter.realtimeLocks(), c.realtime) << c.name;
        EXPECT_EQ (counter.realtimeLocksWithoutInheritance(), 0) << c.name;
    }
}

TEST (LockCounter, CountsOnlyTheCurrentThread)
{
    RealtimeMutex realtime;
    std::mutex plain;
    wr::test::LockCounter counter;
    std::thread other (
        [&]
        {
            std::lock_guard<RealtimeMutex> a (realtime);
            std::lock_guard<std::mutex> b (plain);
        });
    other.join();
    EXPECT_EQ (counter.locks(), 0);
    EXPECT_EQ (counter.realtimeLocks(), 0);
}
} // namespace wr
