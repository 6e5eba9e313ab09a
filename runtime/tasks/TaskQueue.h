#pragma once

#include "runtime/fifo/MultiInputFifo.h"

#include <juce_core/juce_core.h>

#include <atomic>

/** A named queue of tasks: any number of threads post, one thread at a time drains.

    A drain runs the pre-run tasks, then every posted task in push order (tasks posted while the drain runs
    are run in the same drain), then the post-run tasks. Each posted task is released once after it ran, or
    without running when it is dropped.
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
         */
        virtual void release() { delete this; }
    };

    /** The base of every factory: it posts its tasks into one queue. */
    class TaskFactory
    {
    public:
        virtual ~TaskFactory() = default;

        /** The task to run before every drain of the factory's queue, owned by the caller; or null. */
        virtual Task* createPreTask() { return nullptr; }

        /** The task to run after every drain of the factory's queue, owned by the caller; or null. */
        virtual Task* createPostTask() { return nullptr; }

        /** The queue this factory's tasks go to; null until the factory is attached. */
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

    virtual void addPreRunTask (Task* task);
    virtual void removePreRunTask (Task* task, bool deleteIt);
    virtual void addPostRunTask (Task* task);
    virtual void removePostRunTask (Task* task, bool deleteIt);

    /** Hands a task to the queue, which owns it until it is released. Any thread. */
    virtual void push (Task* task);

    /** Attaches an owned factory and collects its run tasks. */
    void addFactory (TaskFactory* factory);

    /** Detaches a factory, deleting it only when asked; its run tasks stay. */
    void removeFactory (TaskFactory* factory, bool deleteIt);

    /** The drain; called by the queue's consumer only. */
    void executeAll();

    int getPendingTasks() const noexcept { return m_pendingTasks.load(); }

    void setName (const juce::String& name) { m_name = name; }
    const juce::String& getName() const noexcept { return m_name; }

protected:
    std::atomic<int> m_pendingTasks{0};
    juce::String m_name;
    juce::OwnedArray<TaskFactory> m_factories;
    juce::OwnedArray<Task> m_preRunTasks;
    juce::OwnedArray<Task> m_postRunTasks;
    AutoDismissingQueue* m_fifo = nullptr;
};

/** A queue that runs every task at once on the posting thread, which waits until it has been released. */
class ImmediateTaskQueue : public TaskQueue
{
public:
    ImmediateTaskQueue() : TaskQueue (2) {}

    void push (Task* task) override;
};
