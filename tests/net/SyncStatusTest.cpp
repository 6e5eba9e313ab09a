/*
 * Checks how partial sync status updates are merged and how they reach a model listener. The
 * fixture ties a wrapper to a worker that can be kept alive on purpose, and a listener collects in
 * `seen` what comes through. One test updates while the worker rests; the other updates from the
 * worker's own thread, where delivery needs a running message loop.
 */
#include "net/SyncStatus.h"
#include "runtime/threads/Worker.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>

namespace wr
{
namespace
{
    /** A sync worker stand-in whose job runs a function and then waits to be released. */
    class HeldWorker final : public Worker
    {
    public:
        HeldWorker() : Worker ("SyncThread", nullptr, nullptr) {}
        // Stops here and not in the base class, because `job` and `release`, which run() reads,
        // are gone once this destructor has finished.
        ~HeldWorker() override { stop (test::waitLimitMilliseconds); }

        void run() override
        {
            job();
            while (!release && !getThread().threadShouldExit())
                getThread().wait (5);
        }

        std::function<void()> job = [] {};
        std::atomic<bool> release{false};
    };

    class SyncStatusTest : public ::testing::Test
    {
    protected:
        SyncStatusTest()
        {
            juce::MessageManager::getInstance();
            listener.reset (
                wrapper.getModel().addValueListener (false, [this] (SyncStatus s) { seen.push_back (s); }));
        }

        HeldWorker worker;
        SyncStatusInWorkerWrapper wrapper{worker};
        std::vector<SyncStatus> seen;
        std::unique_ptr<StateValueListener> listener;
    };

    TEST_F (SyncStatusTest, PartialUpdatesMergeAndEqualOnesNotifyNobody)
    {
        EXPECT_EQ (wrapper.getModel().m_value, SyncStatus::idle());

        wrapper.update ({"Download sound files", 0.5f, 3});
        // A blank message, progress -1 and phase 5 leave the stored values alone, so the status is
        // still {"Download sound files", 0.5, 3}.
        wrapper.update ({" ", -1.0f, 5});                   // nothing to change
        wrapper.update ({"Download sound files", 0.5f, 3}); // equal to what was passed on
        wrapper.update ({"", 0.0f, 5});                     // clears message and progress, keeps the phase
        wrapper.update ({" ", 0.25f, 5});

        const std::vector<SyncStatus> expected{
            {"Download sound files", 0.5f, 3}, {"", 0.0f, 3}, {"", 0.25f, 3}};
        EXPECT_EQ (seen, expected);
    }

    TEST_F (SyncStatusTest, WorkerUpdatesArriveInOrderOnTheMessageThread)
    {
        worker.job = [this]
        {
            wrapper.update ({"", 0.0f, 2});
            wrapper.update ({"", 0.0f, 3});
            wrapper.update ({"Upload queue", 0.5f, 5});
            wrapper.update ({"Upload queue", 0.5f, 5});
        };
        worker.start();
        ASSERT_TRUE (test::runMessageLoopUntil ([this] { return seen.size() >= 3; }));

        // While the worker runs, the message thread's own updates are dropped.
        wrapper.update ({"from the editor", 1.0f, 0});
        worker.release = true;
        worker.stop (test::waitLimitMilliseconds);
        // The fourth update equals the third and the wait above ended at three, so this extra loop
        // gives a status passed on by mistake time to show up.
        test::runMessageLoop (50);

        const std::vector<SyncStatus> expected{{"", 0.0f, 2}, {"", 0.0f, 3}, {"Upload queue", 0.5f, 3}};
        EXPECT_EQ (seen, expected);
        EXPECT_EQ (wrapper.getModel().m_value, expected.back());
    }
} // namespace
} // namespace wr
