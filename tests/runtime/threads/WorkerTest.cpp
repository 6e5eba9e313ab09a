/*
 * Runs small jobs on real threads to check how a Worker ends: what becomes of an exception that
 * leaves its job, how stop() signals and waits, and what the handler does with its workers at
 * shutdown. A report made on a worker's thread goes through the factory and the queue, and gets to
 * the list of reports when the test drains the queue. Jobs that must outlast a stop are held by an
 * atomic flag, not by a timed sleep, so the flag has to be set before the test waits for their
 * end.
 */
#include "runtime/events/CollectingEventFactory.h"
#include "runtime/threads/Worker.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>

namespace wr
{
namespace
{
    // Takes the thread's body as a function, so each test can bring its own. The function is
    // handed the worker itself, through which it can ask for the exit flag or wait on the thread.
    class JobWorker : public Worker
    {
    public:
        JobWorker (const juce::String& name, WorkerHandler* handler, EventFactory* factory,
                   std::function<void (JobWorker&)> job)
            : Worker (name, handler, factory), m_job (std::move (job))
        {
        }
        ~JobWorker() override
        {
            // The thread uses m_job and runs, so it must have ended before these members go; the
            // base's destructor would run too late for that. The wait has no limit: a job that
            // ignores the stop must be released first, or this blocks for good.
            stop (0);
            getThread().waitForThreadToExit (-1);
        }

        void run() override
        {
            // Counted before the job, so waitUntilRunning() can return while the job is still
            // busy, and a count of 0 proves that it never began.
            ++runs;
            m_job (*this);
        }

        /** Waits until the job has begun (a stop before that would keep it from running at all). */
        void waitUntilRunning() const
        {
            while (runs.load() == 0)
                juce::Thread::yield();
        }

        bool exitRequested() const { return shouldExit(); }

        std::atomic<int> runs{0};

    private:
        std::function<void (JobWorker&)> m_job;
    };

    /** The base context's report path: a collecting factory on the "ui" queue, released as the editor does.
     */
    class WorkerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            factory = &queue.addFactory (std::make_unique<CollectingEventFactory> (dispatcher));
            factory->setEnabled (true);
            factory->releaseCollected();
            responder = EventResponder::callFunctionOn (
                dispatcher, {reportActionId}, [this] (const Event& e) { reports.add (e.getStringValue()); });
        }

        juce::StringArray drainReports()
        {
            // Runs the queued work on the calling thread, which is where the responder adds to the
            // list. The list grows over several calls until a test clears it.
            queue.executeAll();
            return reports;
        }

        // Members are destroyed in reverse order, so the handler goes before the queue, and the
        // responder before the dispatcher it was made with.
        EventDispatcher dispatcher;
        TaskQueue queue{16};
        CollectingEventFactory* factory = nullptr;
        std::unique_ptr<EventResponder> responder;
        juce::StringArray reports;
        WorkerHandler handler;
    };
} // namespace

TEST_F (WorkerTest, EscapingExceptionsBecomeOneReportEach)
{
    struct Case
    {
        std::function<void (JobWorker&)> job;
        juce::String expected;
    };
    const Case cases[] = {
        {[] (JobWorker&) { throw std::runtime_error ("no connection"); },
         "Worker UpdateCheck, exception: no connection"},
        {[] (JobWorker&) { throw 42; }, "Worker UpdateCheck, Unknown exception"},
        {[] (JobWorker&) { throw std::runtime_error ("caf\xe9"); },
         juce::String ("Worker UpdateCheck, exception: caf\\xe9")},
        // UTF-8 is kept as it is; what would break the report's line or is no UTF-8 is shown by number.
        {[] (JobWorker&) { throw std::runtime_error ("caf\xc3\xa9\nnext\xff"); },
         juce::String::fromUTF8 ("Worker UpdateCheck, exception: caf\xc3\xa9\\nnext\\xff")},
        {[] (JobWorker&) {}, {}},
    };
    for (const auto& c : cases)
    {
        // The fixture is shared by all cases; without this, the second case would find the first
        // one's report as well.
        reports.clear();
        JobWorker worker ("UpdateCheck", &handler, factory, c.job);
        worker.start();
        // Once the thread has ended, its report has been made, so the drain below cannot come too
        // early.
        ASSERT_TRUE (worker.getThread().waitForThreadToExit (wr::test::waitLimitMilliseconds));
        const auto got = drainReports();
        // A StringArray made from an empty string holds one element and would not equal an empty
        // list, so "no report" needs its own check.
        if (c.expected.isEmpty())
            EXPECT_TRUE (got.isEmpty());
        else
            EXPECT_EQ (got, juce::StringArray (c.expected));
    }
}

TEST_F (WorkerTest, StopSignalsWakesAndWaitsWithoutKilling)
{
    std::atomic<bool> woke{false};
    JobWorker waiter ("Waiter", &handler, factory,
                      [&] (JobWorker& self)
                      {
                          // The wait has no timeout, so the job gets out only if the stop both
                          // sets the exit flag and wakes the thread.
                          while (!self.exitRequested())
                              self.getThread().wait (-1);
                          woke = true;
                      });
    waiter.start();
    waiter.waitUntilRunning();

    // Deaf to the stop until released, however long the machine takes to get to the stop.
    std::atomic<bool> release{false};
    // The flag is declared before the worker, so it outlives the worker's destructor, which waits
    // for the job that reads it.
    JobWorker stubborn ("Stubborn", &handler, factory,
                        [&] (JobWorker&)
                        {
                            while (!release.load())
                                juce::Thread::sleep (5);
                        });
    stubborn.start();
    stubborn.waitUntilRunning();
    EXPECT_FALSE (stubborn.stop (0)); // only signals
    // True means the thread has ended, so the flag its job sets last can be checked right after.
    EXPECT_TRUE (waiter.stop (wr::test::waitLimitMilliseconds));
    EXPECT_TRUE (woke.load());
    // Must come before the next stop, which would otherwise run into its limit and return false.
    release = true;
    EXPECT_TRUE (stubborn.stop (wr::test::waitLimitMilliseconds));
    EXPECT_TRUE (drainReports().isEmpty());
}

TEST_F (WorkerTest, WorkerStartedDuringShutdownDoesNotRunItsJob)
{
    auto* worker = &handler.addWorker (std::make_unique<JobWorker> (
        "Late", &handler, factory, [] (JobWorker&) { throw std::runtime_error ("x"); }));
    EXPECT_TRUE (handler.stopAllWorkers (100, 100));
    worker->start();
    EXPECT_TRUE (worker->stop (wr::test::waitLimitMilliseconds));
    // The count is the real proof: an exception thrown during shutdown goes unreported, so the
    // empty list of reports alone would not show that the job was skipped.
    EXPECT_EQ (worker->runs.load(), 0);
    EXPECT_EQ (handler.getNumWorkers(), 1); // all ended in time: the list stays
    EXPECT_TRUE (drainReports().isEmpty());
}

TEST_F (WorkerTest, ShutdownReportsNothingAndLeavesAStubbornThreadAliveButUnlisted)
{
    std::atomic<bool> release{false};
    auto* cooperative = &handler.addWorker (std::make_unique<JobWorker> (
        "Sync", &handler, factory,
        [] (JobWorker& self)
        {
            while (!self.exitRequested())
                self.getThread().wait (-1);
            throw std::runtime_error ("interrupted"); // during shutdown: not reported
        }));
    auto* stubborn = &handler.addWorker (std::make_unique<JobWorker> ("Stubborn", &handler, factory,
                                                                      [&] (JobWorker&)
                                                                      {
                                                                          while (!release.load())
                                                                              juce::Thread::sleep (5);
                                                                      }));
    cooperative->start();
    stubborn->start();
    // Both jobs must have begun before the shutdown: a stubborn one stopped earlier would never
    // enter its loop, and the handler could then return true.
    cooperative->waitUntilRunning();
    stubborn->waitUntilRunning();

    // One thread that outlasts the limits makes the whole answer false and empties the list,
    // including the worker that did end.
    EXPECT_FALSE (handler.stopAllWorkers (50, 50));
    EXPECT_EQ (handler.getNumWorkers(), 0);
    EXPECT_TRUE (stubborn->isRunning()); // never killed
    release = true;
    EXPECT_TRUE (stubborn->stop (wr::test::waitLimitMilliseconds));
    // No longer listed, the worker is the test's to delete. It is released and stopped first
    // because its destructor waits without limit.
    delete stubborn;
    EXPECT_TRUE (drainReports().isEmpty());
}
} // namespace wr
