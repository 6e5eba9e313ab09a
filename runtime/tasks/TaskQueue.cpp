#include "runtime/tasks/TaskQueue.h"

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

TaskQueue::TaskQueue (int capacity) : m_fifo (new AutoDismissingQueue (capacity, 8, false)) {}

TaskQueue::~TaskQueue()
{
    delete m_fifo;
    m_fifo = nullptr;
    while (!m_postRunTasks.isEmpty())
        m_postRunTasks.removeLast();
    while (!m_preRunTasks.isEmpty())
        m_preRunTasks.removeLast();
    while (!m_factories.isEmpty())
        m_factories.removeLast();
}

void TaskQueue::addPreRunTask (Task* task)
{
    m_preRunTasks.add (task);
}

void TaskQueue::removePreRunTask (Task* task, bool deleteIt)
{
    m_preRunTasks.removeObject (task, deleteIt);
}

void TaskQueue::addPostRunTask (Task* task)
{
    m_postRunTasks.add (task);
}

void TaskQueue::removePostRunTask (Task* task, bool deleteIt)
{
    m_postRunTasks.removeObject (task, deleteIt);
}

void TaskQueue::push (Task* task)
{
    m_pendingTasks.fetch_add (1);
    m_fifo->push (task);
}

void TaskQueue::addFactory (TaskFactory* factory)
{
    factory->m_queue = this;
    m_factories.add (factory);
    if (auto* pre = factory->createPreTask())
        m_preRunTasks.add (pre);
    if (auto* post = factory->createPostTask())
        m_postRunTasks.add (post);
}

void TaskQueue::removeFactory (TaskFactory* factory, bool deleteIt)
{
    m_factories.removeObject (factory, deleteIt);
}

void TaskQueue::executeAll()
{
    for (auto* task : m_preRunTasks)
        task->run();

    Task* task = nullptr;
    while (m_fifo->pop (task))
    {
        m_pendingTasks.fetch_sub (1);
        if (task == nullptr)
            break;
        task->run();
        task->release();
    }

    for (auto* task : m_postRunTasks)
        task->run();
}

void ImmediateTaskQueue::push (Task* task)
{
    task->run();
    task->release();
}
