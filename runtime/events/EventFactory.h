#pragma once

#include "runtime/events/EventDispatch.h"
#include "runtime/fifo/RealtimeMutex.h"

#include <memory>

namespace wr
{
/** Posts events as pooled tasks into its queue; the events are delivered to its dispatcher's responders on
    the thread that drains the queue, then handed to the linked factory of the other side.

    Posts are dropped while the factory is disabled. Any thread may post; posts through one factory are
    serialised by its mutex, which is recursive so that a responder may post through the same factory while
    an immediate queue delivers inside a post, and priority-inheriting because the audio thread posts.
*/
class EventFactory : public TargetedTaskFactory<EventDispatcher>
{
public:
    static constexpr int poolReserve = 512;

    template <typename T> using Pool = Recycler<EventDispatch<T>>;

    explicit EventFactory (EventDispatcher& dispatcher);
    ~EventFactory() override;

    /** Copies the event into a pooled task and posts it; the caller keeps its event. Any thread. */
    virtual void postEvent (const Event& event, LinkableTaskFactory* origin = nullptr);

    void setEnabled (bool enabled);
    bool isEnabled();

    /** What a routed event task (one that ran at a linked factory) turns into here. */
    void forwardEvent (EventDispatchBase& task, LinkableTaskFactory* origin);

protected:
    /** An element from the pool of the event's type, filled with a copy of the event; null for an event
        of no known type. Called under m_mutex. */
    EventDispatchBase* obtainFilled (const Event& event);

    RealtimeMutex m_mutex;
    bool m_enabled = false;

private:
    std::unique_ptr<Pool<ActionEvent>> m_actionPool;
    std::unique_ptr<Pool<StringEvent>> m_stringPool;
    std::unique_ptr<Pool<IntEvent>> m_intPool;
};
} // namespace wr
