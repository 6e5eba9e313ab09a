/*
 * Holds report events back in pooled tasks and later queues them in arrival order, while other
 * events are posted at once or, when the factory is disabled, dropped. Reports come in through
 * postEvent or, because the constructor registers the factory with the dispatcher, through
 * handleEvent. The mutex guards the collection, its flag and the dropped count together.
 */
#include "runtime/events/CollectingEventFactory.h"

#include <mutex>

namespace wr
{
CollectingEventFactory::CollectingEventFactory (EventDispatcher& dispatcher)
    : EventFactory (dispatcher), EventResponder (&dispatcher)
{
    // Reserving the full limit here means that adding a report later does not have to grow the
    // array.
    m_collected.ensureStorageAllocated (maxCollected);
    dispatcher.addResponder (this, reportActionId);
}

CollectingEventFactory::~CollectingEventFactory()
{
    // The collected reports are pooled: they go back to the pools, which this factory's EventFactory part
    // still holds (it is destroyed after this part).
    {
        std::lock_guard<RealtimeMutex> lock (m_mutex);
        for (auto* task : m_collected)
            task->release();
        m_collected.clear();
    }
    if (m_dispatcher != nullptr)
        m_dispatcher->removeResponder (this);
    // With the pointer cleared, the EventResponder destructor does not unregister a second time.
    m_dispatcher = nullptr;
}

void CollectingEventFactory::postEvent (const Event& event, LinkableTaskFactory* origin)
{
    std::lock_guard<RealtimeMutex> lock (m_mutex);

    // Reports are collected even while the factory is disabled; being disabled drops only the
    // other events.
    if (event.m_id == reportActionId && (!m_enabled || m_collecting))
    {
        if (m_mainFactory != this)
        {
            if (auto* main = dynamic_cast<EventFactory*> (m_mainFactory))
                main->postEvent (event, origin);
            return;
        }
        if (m_collected.size() < maxCollected)
        {
            if (auto* task = obtainFilled (event))
                m_collected.add (task);
        }
        else
        {
            ++m_droppedReports;
        }
        return;
    }

    if (!m_enabled)
        return;
    if (auto* task = obtainFilled (event))
        post (task, origin);
}

void CollectingEventFactory::handleEvent (const Event& event)
{
    // Only a factory that is its own main factory takes delivered reports; a twin would forward
    // them to a main factory that may have collected them already.
    if (event.m_id != reportActionId || m_mainFactory != this)
        return;
    bool collecting;
    {
        std::lock_guard<RealtimeMutex> lock (m_mutex);
        collecting = m_collecting;
    }
    // postEvent takes the mutex itself, so the flag was read in a scope of its own.
    if (collecting)
        postEvent (event, nullptr);
}

void CollectingEventFactory::releaseCollected()
{
    std::lock_guard<RealtimeMutex> lock (m_mutex);
    m_collecting = false;
    // While disabled, the reports stay in the collection until a later release or the destructor.
    if (!m_enabled)
        return;
    for (auto* task : m_collected)
    {
        // Collected tasks did not go through post, so their routing is set just before they are
        // queued.
        task->m_target = m_target;
        task->m_factory = m_mainFactory;
        task->m_origin = m_mainFactory;
        enqueue (task);
    }
    // The queued tasks are only forgotten here, not released, and clearQuick keeps the reserved
    // storage.
    m_collected.clearQuick();
}

void CollectingEventFactory::resumeCollecting()
{
    std::lock_guard<RealtimeMutex> lock (m_mutex);
    m_collecting = true;
}

bool CollectingEventFactory::isCollecting()
{
    std::lock_guard<RealtimeMutex> lock (m_mutex);
    return m_collecting;
}

int CollectingEventFactory::getNumCollected()
{
    std::lock_guard<RealtimeMutex> lock (m_mutex);
    return m_collected.size();
}

int CollectingEventFactory::getNumDroppedReports()
{
    std::lock_guard<RealtimeMutex> lock (m_mutex);
    return m_droppedReports;
}
} // namespace wr
