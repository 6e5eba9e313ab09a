/*
 * Covers what a drain runs and in which order, how a budget splits the work, and who owns tasks
 * and factories. RecordingTask writes its id when run and the negated id when released, so one
 * list of numbers shows order and lifetime together. The last test pushes from several threads
 * while another one drains.
 */
#include "runtime/tasks/LinkableTaskFactory.h"
#include "runtime/tasks/TaskQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace wr
{
namespace
{
    class RecordingTask : public TaskQueue::Task
    {
    public:
        // Ids have to be positive, since the sign tells a run from a release. The log is held by
        // reference and must outlive the queue, because destroying a queue still releases its
        // tasks into it.
        RecordingTask (std::vector<int>& log, int id, std::function<void()> action = {})
            : m_log (log), m_id (id), m_action (std::move (action))
        {
        }
        void run() override
        {
            m_log.push_back (m_id);
            if (m_action)
                m_action();
        }
        void release() override
        {
            // Logged first: after the delete, neither m_log nor m_id may be touched.
            m_log.push_back (-m_id);
            delete this;
        }

    private:
        std::vector<int>& m_log;
        int m_id;
        std::function<void()> m_action;
    };

    std::vector<int> runsOnly (const std::vector<int>& log)
    {
        std::vector<int> runs;
        for (int v : log)
            if (v > 0)
                runs.push_back (v);
        return runs;
    }
} // namespace

TEST (TaskQueueTest, DrainRunsPreTasksThenPushOrderThenPostTasks)
{
    std::vector<int> log;
    // The 20 pushes below go far beyond the size of 4 given here; none is lost and their order
    // holds.
    TaskQueue queue (4);
    queue.addPreRunTask (std::make_unique<RecordingTask> (log, 1000));
    queue.addPostRunTask (std::make_unique<RecordingTask> (log, 2000));
    queue.addPostRunTask (std::make_unique<RecordingTask> (log, 2001));

    // Also with an empty fifo the run tasks run.
    queue.executeAll();
    // No negated ids appear: run tasks are not released after a drain but stay for the next one.
    EXPECT_EQ (log, (std::vector<int>{1000, 2000, 2001}));
    log.clear();

    for (int i = 1; i <= 20; ++i)
        queue.push (new RecordingTask (log, i));
    EXPECT_EQ (queue.getPendingTasks(), 20);
    queue.executeAll();
    EXPECT_EQ (queue.getPendingTasks(), 0);

    std::vector<int> expected{1000};
    for (int i = 1; i <= 20; ++i)
    {
        expected.push_back (i);
        expected.push_back (-i); // each task is released right after it ran
    }
    expected.push_back (2000);
    expected.push_back (2001);
    EXPECT_EQ (log, expected);
}

TEST (TaskQueueTest, TaskPushedDuringDrainRunsInSameDrainBeforePostTasks)
{
    std::vector<int> log;
    TaskQueue queue (4);
    queue.addPostRunTask (std::make_unique<RecordingTask> (log, 99));
    // Task 2 joins the queue while task 1 runs. The drain goes on until the queue is empty, so 2
    // still comes before the post-run task 99.
    queue.push (new RecordingTask (log, 1, [&] { queue.push (new RecordingTask (log, 2)); }));
    queue.executeAll();
    EXPECT_EQ (runsOnly (log), (std::vector<int>{1, 2, 99}));
}

TEST (TaskQueueTest, ABudgetRunsThatManyTasksPerDrainAndCarriesTheRestInOrder)
{
    struct Case
    {
        const char* what;
        int budget;
        int tasks;
        /** Task 1 pushes task 100 while it runs. */
        bool pushesDuringDrain;
        // One inner list of ids for each call of executeAll.
        std::vector<std::vector<int>> runsPerDrain;
    };
    // Seven tasks at three a drain split into 3 + 3 + 1, and a budget of 0 sets no limit. In the
    // last case task 100 is queued behind task 2, which uses up the budget of two, so it waits for
    // the next drain.
    const std::vector<Case> cases{
        {"more tasks than the budget", 3, 7, false, {{1, 2, 3}, {4, 5, 6}, {7}}},
        {"exactly the budget", 3, 3, false, {{1, 2, 3}}},
        {"no budget", 0, 7, false, {{1, 2, 3, 4, 5, 6, 7}}},
        {"a task pushed during a full drain", 2, 2, true, {{1, 2}, {100}}},
    };
    for (const auto& c : cases)
    {
        std::vector<int> log;
        std::vector<bool> carrying;
        TaskQueue queue (4);
        // The post-run task asks isCarryingTasks from inside the drain, when the budget has been
        // applied and the answer for this drain is settled.
        queue.setDrainBudget (c.budget);
        queue.addPostRunTask (std::make_unique<RecordingTask> (
            log, 999, [&] { carrying.push_back (queue.isCarryingTasks()); }));
        // Each action copies i, as the loop is long over when the action runs.
        for (int i = 1; i <= c.tasks; ++i)
            queue.push (new RecordingTask (log, i,
                                           [&, i]
                                           {
                                               if (i == 1 && c.pushesDuringDrain)
                                                   queue.push (new RecordingTask (log, 100));
                                           }));

        std::vector<bool> expectedCarrying;
        for (const auto& runs : c.runsPerDrain)
        {
            log.clear();
            queue.executeAll();
            auto expected = runs;
            expected.push_back (999); // the post-run task after every drain, carrying or not
            EXPECT_EQ (runsOnly (log), expected) << c.what;
            // Compares addresses, which works because runs refers to the element itself. Three
            // drains give true, true, false: the last one leaves nothing behind.
            expectedCarrying.push_back (&runs != &c.runsPerDrain.back());
        }
        EXPECT_EQ (carrying, expectedCarrying) << c.what;
        EXPECT_EQ (queue.getPendingTasks(), 0) << c.what;
    }
}

TEST (TaskQueueTest, DestroyingQueueReleasesPendingTasksWithoutRunningThem)
{
    std::vector<int> log;
    {
        // Three tasks in a queue of size 2, so those beyond its size must be released too, in push
        // order.
        TaskQueue queue (2);
        for (int i = 1; i <= 3; ++i)
            queue.push (new RecordingTask (log, i));
    }
    EXPECT_EQ (log, (std::vector<int>{-1, -2, -3}));
}

TEST (TaskQueueTest, ImmediateQueueRunsAndReleasesBeforePushReturns)
{
    std::vector<int> log;
    ImmediateTaskQueue queue;
    queue.push (new RecordingTask (log, 7));
    EXPECT_EQ (log, (std::vector<int>{7, -7}));
}

TEST (TaskQueueTest, FactoriesAreOwnedUntilRemovedAndContributeRunTasks)
{
    // The destructor writes through destroyed, so every instance needs that pointer set before it
    // goes, the stranger included.
    struct Factory : TaskQueue::TaskFactory
    {
        std::vector<int>* log = nullptr;
        bool* destroyed = nullptr;
        std::unique_ptr<TaskQueue::Task> createPostTask() override
        {
            return std::make_unique<RecordingTask> (*log, 5);
        }
        ~Factory() override { *destroyed = true; }
    };
    std::vector<int> log;
    bool destroyed = false, strangerDestroyed = false;
    auto owned = std::make_unique<Factory>();
    // Kept because owned is empty after the move, while the test goes on comparing the address.
    auto* factory = owned.get();
    factory->log = &log;
    factory->destroyed = &destroyed;
    std::unique_ptr<TaskQueue::TaskFactory> removed;
    {
        TaskQueue queue (4);
        EXPECT_EQ (&queue.addFactory (std::move (owned)), factory);
        EXPECT_EQ (factory->m_queue, &queue);
        Factory stranger;
        stranger.destroyed = &strangerDestroyed;
        EXPECT_EQ (queue.removeFactory (stranger), nullptr); // not listed: nothing
        // Removing a factory hands its ownership back to the caller, which is why it outlives the
        // queue and is deleted by the reset below.
        removed = queue.removeFactory (*factory);
        EXPECT_EQ (removed.get(), factory);
        EXPECT_EQ (factory->m_queue, nullptr);
        queue.executeAll(); // its run task stays
        EXPECT_EQ (runsOnly (log), (std::vector<int>{5}));
    }
    EXPECT_FALSE (destroyed);
    removed.reset();
    EXPECT_TRUE (destroyed);
}

TEST (TaskQueueTest, ASharedFactoryIsDetachedButNeverDeleted)
{
    struct Factory : TaskQueue::TaskFactory
    {
        bool* destroyed = nullptr;
        ~Factory() override { *destroyed = true; }
    };
    bool destroyed = false;
    Factory shared;
    shared.destroyed = &destroyed;
    {
        TaskQueue queue (4);
        queue.addSharedFactory (shared);
        EXPECT_EQ (shared.m_queue, &queue);
        // Null here does not mean "not listed": the queue detaches the factory but has no
        // ownership to return.
        EXPECT_EQ (queue.removeFactory (shared), nullptr);
        EXPECT_EQ (shared.m_queue, nullptr); // it posts into the queue no more
    }
    {
        TaskQueue queue (4);
        queue.addSharedFactory (shared); // still listed when the queue goes
    }
    // The queue's destructor cleared the pointer; otherwise the factory would keep the address of
    // a dead queue.
    EXPECT_EQ (shared.m_queue, nullptr);
    EXPECT_FALSE (destroyed);
}

TEST (TaskQueueConcurrencyTest, ManyPostersOneDrainerRunEveryTaskOnce)
{
    struct CountingTask : TaskQueue::Task
    {
        std::vector<int>* counts = nullptr;
        int index = 0;
        // Runs on the draining thread alone, so the plain counters need no atomics.
        void run() override { ++(*counts)[(size_t)index]; }
    };
    constexpr int posters = 3;
    constexpr int perPoster = 5000;
    std::vector<int> counts (posters * perPoster, 0);
    TaskQueue queue (64);
    std::vector<std::thread> threads;
    for (int p = 0; p < posters; ++p)
        threads.emplace_back (
            [&, p]
            {
                for (int i = 0; i < perPoster; ++i)
                {
                    auto* t = new CountingTask();
                    t->counts = &counts;
                    // Gives each task a slot of its own: poster 1 starts at 5000, poster 2 at
                    // 10000. A lost task leaves a 0 and one run twice a 2.
                    t->index = p * perPoster + i;
                    queue.push (t);
                }
            });
    // Meant to overlap with the posting; it need not catch everything.
    for (int spins = 0; spins < 200; ++spins)
        queue.executeAll();
    for (auto& t : threads)
        t.join();
    // After the joins no push can follow, so this drain takes whatever is left.
    queue.executeAll();
    EXPECT_EQ (queue.getPendingTasks(), 0);
    for (int c : counts)
        ASSERT_EQ (c, 1);
}
} // namespace wr
