/*
 * Keeps one list of responders per event id and calls them in registration order. Each running
 * delivery parks the address of its loop index in the list, so that adding, removing or destroying
 * from inside a callback can correct or stop that loop. Responders and dispatcher also know each
 * other, and whichever is destroyed first detaches itself from the other. No lock is taken here.
 */
#include "runtime/events/EventDispatcher.h"

namespace wr
{
namespace
{
    class FunctionCallEventResponder : public EventResponder
    {
    public:
        FunctionCallEventResponder (AbstractEventDispatcher& dispatcher,
                                    std::function<void (const Event&)> function)
            : EventResponder (&dispatcher), m_function (std::move (function))
        {
        }

        void handleEvent (const Event& event) override { m_function (event); }

        std::function<void (const Event&)> m_function;
    };
} // namespace

EventResponder::~EventResponder()
{
    if (m_dispatcher != nullptr)
        m_dispatcher->removeResponder (this);
}

// The caller owns the returned responder and must keep it for as long as the function is to be
// called, because destroying it unregisters it from every id.
std::unique_ptr<EventResponder> EventResponder::callFunctionOn (AbstractEventDispatcher& dispatcher,
                                                                std::initializer_list<ActionId> ids,
                                                                std::function<void (const Event&)> function)
{
    auto responder = std::make_unique<FunctionCallEventResponder> (dispatcher, std::move (function));
    for (auto id : ids)
        dispatcher.addResponder (responder.get(), id);
    return responder;
}

// Registered responders lose their pointer first, so that their own destructors do not call into a
// dispatcher that is gone.
AbstractEventDispatcher::~AbstractEventDispatcher()
{
    for (auto& entry : m_respondersById)
        for (auto* responder : entry.second->m_listeners)
            responder->m_dispatcher = nullptr;

    // Running deliveries must be marked before the lists are cleared, since the lists hold the
    // addresses of their indices.
    for (auto& entry : m_respondersById)
        markDestroyed (*entry.second);
    m_respondersById.clear();
}

// Writes through the parked addresses into the local index of each delivery running over this
// list, which is how deliver learns that it must stop.
void AbstractEventDispatcher::markDestroyed (ResponderList& list)
{
    list.m_count = destroyedMark;
    for (auto* parked : list.m_activeIterations)
        *parked = destroyedMark;
}

void AbstractEventDispatcher::addResponder (EventResponder* responder, ActionId id)
{
    if (responder == nullptr)
        return;

    auto found = m_respondersById.find (id);
    if (found != m_respondersById.end())
    {
        auto& list = *found->second;
        if (list.m_listeners.contains (responder))
            return;
        const int oldCount = list.m_count;
        // deliver reads the count again on every pass, so a responder added from inside a callback
        // is still reached by the running delivery.
        list.m_listeners.add (responder);
        ++list.m_count;
        for (auto* parked : list.m_activeIterations)
            if (*parked >= oldCount)
                ++*parked;
        return;
    }

    auto list = std::make_unique<ResponderList>();
    list->m_count = 1;
    list->m_listeners.add (responder);
    // Room for the loop indices of nested deliveries, made here so that a delivery on the audio thread
    // does not allocate.
    int probe = 0;
    list->m_activeIterations.add (&probe);
    list->m_activeIterations.removeFirstMatchingValue (&probe);
    m_respondersById.emplace (id, std::move (list));
}

void AbstractEventDispatcher::removeResponder (EventResponder* responder)
{
    for (auto it = m_respondersById.begin(); it != m_respondersById.end();)
    {
        auto& list = *it->second;
        const int k = list.m_listeners.indexOf (responder);
        if (k >= 0)
        {
            list.m_listeners.remove (k);
            --list.m_count;
            // Stepping back keeps the loop on course. If B in A, B, C removes itself while it
            // runs, the index goes from 1 to 0, and the following increment gives 1, where C now
            // stands.
            for (auto* parked : list.m_activeIterations)
                if (*parked >= k)
                    --*parked;
            // An emptied list is erased, and a delivery running over it ends. Registering for the
            // same id again makes a new list which that delivery does not visit.
            if (list.m_count == 0)
            {
                markDestroyed (list);
                it = m_respondersById.erase (it);
                continue;
            }
        }
        ++it;
    }
}

void AbstractEventDispatcher::deliver (const Event& event)
{
    auto found = m_respondersById.find (event.m_id);
    if (found == m_respondersById.end())
        return;

    ResponderList& list = *found->second;
    // The index is a local variable so that it can still be read after a callback has destroyed
    // the list.
    int i = 0;
    list.m_activeIterations.add (&i);
    while (i < list.m_count)
    {
        list.m_listeners.getUnchecked (i)->handleEvent (event);
        if (i == destroyedMark)
            return; // the list or the whole dispatcher is gone: touch nothing
        // If the first responder removed itself, the index is -1 here and the increment brings it
        // to 0, the next one in line.
        ++i;
    }
    // Nested deliveries of the same id park their own indices in this list, so only the entry for
    // this loop is taken out.
    for (int k = list.m_activeIterations.size(); --k >= 0;)
        if (list.m_activeIterations.getUnchecked (k) == &i)
            list.m_activeIterations.remove (k);
}

int AbstractEventDispatcher::getNumResponders (ActionId id) const
{
    auto found = m_respondersById.find (id);
    return found == m_respondersById.end() ? 0 : found->second->m_count;
}
} // namespace wr
