#include "runtime/tasks/TaskQueue.h"

#include <algorithm>

namespace wr
{
TaskQueue::AutoDismissingQueue::~AutoDismissingQueue()
{
    // The base class drops what is left only after this part is gone, when discard() no longer releases;
    // drop here so that pending (pooled) tasks reach their pools.
    clearAndDrop();
}

void TaskQueue::AutoDismissingQueue::discard (Task*& task)
{
    if (task != nullptr)
        task->release();
}

namespace
{
    template <class T> void releaseLastFirst (std::vector<std::unique_ptr<T>>& owned)
    {
        while (!owned.empty())
            owned.pop_back();
    }

    template <class T> std::unique_ptr<T> takeOut (std::vector<std::unique_ptr<T>>& owned, T& object)
    {
        for (auto it = owned.begin(); it != owned.end(); ++it)
            if (it->get() == &object)
            {
                auto taken = std::move (*it);
                owned.erase (it);
                return taken;
            }
        return nullptr;
    }
} // namespace

TaskQueue::TaskQueue (int capacity) : m_fifo (std::make_unique<AutoDismissingQueue> (capacity, 8, false)) {}

TaskQueue::~TaskQueue()
{
    // Pending tasks return to their pools while the factories that own the pools exist; then the run tasks
    // and the factories go, each list last added first.
    m_fifo.reset();
    releaseLastFirst (m_postRunTasks);
    releaseLastFirst (m_preRunTasks);
    // A shared factory outlives the queue: what it posts from now on is dropped.
    for (auto* factory : m_factories)
        if (factory->m_queue == this)
            factory->m_queue = nullptr;
    m_factories.clear();
    releaseLastFirst (m_ownedFactories);
}

std::unique_ptr<TaskQueue::Task> TaskQueue::removePreRunTask (Task& task)
{
    return takeOut (m_preRunTasks, task);
}

std::unique_ptr<TaskQueue::Task> TaskQueue::removePostRunTask (Task& task)
{
    return takeOut (m_postRunTasks, task);
}

void TaskQueue::push (Task* task)
{
    m_pendingTasks.fetch_add (1);
    m_fifo->push (task);
}

void TaskQueue::attach (TaskFactory& factory)
{
    factory.m_queue = this;
    m_factories.push_back (&factory);
    if (auto pre = factory.createPreTask())
        m_preRunTasks.push_back (std::move (pre));
    if (auto post = factory.createPostTask())
        m_postRunTasks.push_back (std::move (post));
}

void TaskQueue::addSharedFactory (TaskFactory& factory)
{
    attach (factory);
}

std::unique_ptr<TaskQueue::TaskFactory> TaskQueue::removeFactory (TaskFactory& factory)
{
    // What it posts from now on is dropped instead of reaching a queue that may be gone by then.
    if (factory.m_queue == this)
        factory.m_queue = nullptr;
    m_factories.erase (std::remove (m_factories.begin(), m_factories.end(), &factory), m_factories.end());
    return takeOut (m_ownedFactories, factory);
}

void TaskQueue::executeAll()
{
    for (auto& task : m_preRunTasks)
        task->run();

    m_carrying = false;
    Task* task = nullptr;
    // A post counts itself before it enters the fifo: with nothing counted, the fifo is not asked (a drain
    // runs every block and is almost always empty).
    for (int ran = 0; m_pendingTasks.load (std::memory_order_relaxed) != 0; ++ran)
    {
        if (ran == m_drainBudget && m_drainBudget > 0)
        {
            m_carrying = !m_fifo->isEmpty();
            break;
        }
        if (!m_fifo->pop (task))
            break;
        m_pendingTasks.fetch_sub (1);
        if (task == nullptr)
            break;
        task->run();
        task->release();
    }

    for (auto& task : m_postRunTasks)
        task->run();
}

void ImmediateTaskQueue::push (Task* task)
{
    task->run();
    task->release();
}
} // namespace wr
