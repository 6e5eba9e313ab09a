#pragma once

#include "runtime/fifo/MultiInputFifo.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <vector>

namespace wr
{
/** A named queue of tasks: any number of threads post, one thread at a time drains.

    A drain runs the pre-run tasks, then every posted task in push order (tasks posted while the drain runs
    are run in the same drain), then the post-run tasks. With a drain budget, a drain runs at most that many
    posted tasks; the rest stay queued in their order and run first at the next drain. Each posted task is
    released once after it ran, or without running when it is dropped.
*/
class TaskQueue
{
public:
    /** Work handed from one thread to another. */
    class Task
    {
    public:
        virtual ~Task() = default;

        virtual void run() = 0;

        /** The routing key of the task's type; null for a plain task. */
        virtual const void* getTypeKey() const { return nullptr; }

        /** Called once after run() (or instead of it when the task is dropped); deletes the task by default.
            A task is ended by this, never by a delete: a pooled task's release gives it back to its pool.
         */
        virtual void release() { delete this; }
    };

    /** The base of every factory: it posts its tasks into one queue. */
    class TaskFactory
    {
    public:
        virtual ~TaskFactory() = default;

        /** The task to run before every drain of the factory's queue; or null. */
        virtual std::unique_ptr<Task> createPreTask() { return nullptr; }

        /** The task to run after every drain of the factory's queue; or null. */
        virtual std::unique_ptr<Task> createPostTask() { return nullptr; }

        /** The queue this factory's tasks go to; null until the factory is attached and after it is
            detached or its queue has gone. */
        TaskQueue* m_queue = nullptr;
    };

    /** The fifo of a task queue: it releases the tasks it drops. */
    class AutoDismissingQueue : public MultiInputFifo<Task*>
    {
    public:
        using MultiInputFifo<Task*>::MultiInputFifo;
        ~AutoDismissingQueue() override;

    protected:
        void discard (Task*& task) override;
    };

    explicit TaskQueue (int capacity);
    virtual ~TaskQueue();

    TaskQueue (const TaskQueue&) = delete;
    TaskQueue& operator= (const TaskQueue&) = delete;

    /** Runs the task before every drain; the queue keeps it. */
    template <class T> T& addPreRunTask (std::unique_ptr<T> task)
    {
        T& added = *task;
        m_preRunTasks.push_back (std::move (task));
        return added;
    }

    /** Runs the task after every drain; the queue keeps it. */
    template <class T> T& addPostRunTask (std::unique_ptr<T> task)
    {
        T& added = *task;
        m_postRunTasks.push_back (std::move (task));
        return added;
    }

    /** Stops running a pre-run (post-run) task and hands it back; null when it is not listed. */
    std::unique_ptr<Task> removePreRunTask (Task& task);
    std::unique_ptr<Task> removePostRunTask (Task& task);

    /** Hands a task to the queue, which owns it until it is released. Any thread. */
    virtual void push (Task* task);

    /** Attaches a factory that the queue keeps, and collects its run tasks. */
    template <class T> T& addFactory (std::unique_ptr<T> factory)
    {
        T& added = *factory;
        attach (added);
        m_ownedFactories.push_back (std::move (factory));
        return added;
    }

    /** Attaches a factory owned elsewhere, which must outlive the queue or be removed before it goes (its
        pending tasks are released when the queue goes, back to the factory's pools). */
    void addSharedFactory (TaskFactory& factory);

    /** Detaches a factory (it has no queue afterwards); its run tasks stay. Hands back the factory if the
        queue kept it, else null. */
    std::unique_ptr<TaskFactory> removeFactory (TaskFactory& factory);

    /** The drain; called by the queue's consumer only. */
    void executeAll();

    int getPendingTasks() const noexcept { return m_pendingTasks.load(); }

    /** Frees what the queue set aside when it shrank after a burst of tasks: a poster never frees, since it
        may be the audio thread. Call it on a thread that may free (the message thread), one at a time. */
    void releaseTrimmedNodes() noexcept { m_fifo->releaseTrimmed(); }

    /** At most this many posted tasks run per drain (0, the default: all of them). Bounds what a flood of
        posted work costs one drain. Set before draining starts. */
    void setDrainBudget (int tasks) noexcept { m_drainBudget = tasks > 0 ? tasks : 0; }

    /** Whether the last drain stopped at its budget with posted tasks left for the next one; drain thread
        only (post-run tasks ask it). */
    bool isCarryingTasks() const noexcept { return m_carrying; }

    void setName (const juce::String& name) { m_name = name; }
    const juce::String& getName() const noexcept { return m_name; }

private:
    void attach (TaskFactory& factory);

    std::atomic<int> m_pendingTasks{0};
    int m_drainBudget = 0;
    bool m_carrying = false;
    juce::String m_name;
    std::vector<TaskFactory*> m_factories;
    std::vector<std::unique_ptr<TaskFactory>> m_ownedFactories;
    std::vector<std::unique_ptr<Task>> m_preRunTasks;
    std::vector<std::unique_ptr<Task>> m_postRunTasks;
    std::unique_ptr<AutoDismissingQueue> m_fifo;
};

/** A queue that runs every task at once on the posting thread, which waits until it has been released. */
class ImmediateTaskQueue : public TaskQueue
{
public:
    ImmediateTaskQueue() : TaskQueue (2) {}

    void push (Task* task) override;
};
} // namespace wr
