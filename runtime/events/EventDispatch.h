#pragma once

#include "runtime/events/EventDispatcher.h"
#include "runtime/tasks/TargetedTaskFactory.h"

namespace wr
{
/** The task that carries one event to a dispatcher; routable between linked event factories. */
class EventDispatchBase : public TargetedTaskFactory<EventDispatcher>::TargetedTask
{
public:
    static const TaskTypeKey& getStaticTypeKey()
    {
        static const TaskTypeKey key ("EventDispatchBase");
        return key;
    }

    const void* getTypeKey() const override { return &getStaticTypeKey(); }

    virtual Event& getEvent() = 0;

protected:
    /** Every event task is a pooled one: released, never deleted. */
    ~EventDispatchBase() override = default;
};

/** A pooled event task holding a copy of the event. */
template <typename T> class EventDispatch : public RecycableTaskFactory::RecyclableTask<EventDispatchBase>
{
public:
    void executeOn (EventDispatcher& dispatcher) override { dispatcher.deliver (m_event); }

    Event& getEvent() override { return m_event; }

    T m_event;

protected:
    ~EventDispatch() override = default;
};
} // namespace wr
