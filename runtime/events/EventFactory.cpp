/*
 * Copies each posted event into a task from the pool of its type and queues that task for the
 * dispatcher. Direct posts and events routed from a linked factory meet in postEvent, which checks
 * the enabled flag, fills the task and posts it under one lock. The factory starts disabled, so
 * posts are dropped until setEnabled (true).
 */
#include "runtime/events/EventFactory.h"

#include <mutex>

namespace wr
{
EventFactory::EventFactory (EventDispatcher& dispatcher)
    : TargetedTaskFactory<EventDispatcher> (&dispatcher),
      m_actionPool (std::make_unique<Pool<ActionEvent>> (poolReserve)),
      m_stringPool (std::make_unique<Pool<StringEvent>> (poolReserve)),
      m_intPool (std::make_unique<Pool<IntEvent>> (poolReserve))
{
    addPipe (std::make_unique<Pipe<EventDispatchBase, EventFactory>> (*this, &EventFactory::forwardEvent));
}

EventFactory::~EventFactory()
{
    m_intPool.reset();
    m_stringPool.reset();
    m_actionPool.reset();
}

void EventFactory::setEnabled (bool enabled)
{
    std::lock_guard<RealtimeMutex> lock (m_mutex);
    m_enabled = enabled;
}

bool EventFactory::isEnabled()
{
    std::lock_guard<RealtimeMutex> lock (m_mutex);
    return m_enabled;
}

void EventFactory::postEvent (const Event& event, LinkableTaskFactory* origin)
{
    std::lock_guard<RealtimeMutex> lock (m_mutex);
    // Tested under the lock that setEnabled takes, so once another thread's setEnabled (false)
    // returns, no later post gets past this line.
    if (!m_enabled)
        return;
    if (auto* task = obtainFilled (event))
        post (task, origin);
}

// The routed task is only read: its event is copied into a task from this factory's own pools, and
// origin passes through unchanged.
void EventFactory::forwardEvent (EventDispatchBase& task, LinkableTaskFactory* origin)
{
    postEvent (task.getEvent(), origin);
}

EventDispatchBase* EventFactory::obtainFilled (const Event& event)
{
    switch (event.m_type)
    {
    case ActionEvent::typeNumber:
    {
        auto* task = m_actionPool->obtain();
        task->m_event.m_id = event.m_id;
        return task;
    }
    case IntEvent::typeNumber:
    {
        auto* task = m_intPool->obtain();
        task->m_event.m_id = event.m_id;
        task->m_event.m_value = event.getIntValue();
        task->m_event.m_value2 = event.getSecondIntValue();
        task->m_event.m_flag = event.getBoolValue();
        return task;
    }
    case StringEvent::typeNumber:
    {
        auto* task = m_stringPool->obtain();
        task->m_event.m_id = event.m_id;
        task->m_event.m_text = event.getStringValue();
        return task;
    }
    // The null makes postEvent queue nothing.
    default:
        jassertfalse; // every event class sets its type
        return nullptr;
    }
}
} // namespace wr
