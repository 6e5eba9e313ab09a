#pragma once

#include "runtime/events/Event.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

namespace wr
{
class AbstractEventDispatcher;

/** Receives the events of the ids it is registered for on one dispatcher. */
class EventResponder
{
public:
    /** Stores the dispatcher; the owner then registers the responder for each id it wants. */
    explicit EventResponder (AbstractEventDispatcher* dispatcher = nullptr) : m_dispatcher (dispatcher) {}

    /** Unregisters from the dispatcher, if it still exists. */
    virtual ~EventResponder();

    EventResponder (const EventResponder&) = delete;
    EventResponder& operator= (const EventResponder&) = delete;

    virtual void handleEvent (const Event&) {}

    /** A responder that calls the function for each of the ids; deleting it ends the subscription. */
    static std::unique_ptr<EventResponder> callFunctionOn (AbstractEventDispatcher& dispatcher,
                                                           std::initializer_list<ActionId> ids,
                                                           std::function<void (const Event&)> function);

    /** Not owned; null when unattached or when the dispatcher has been destroyed. */
    AbstractEventDispatcher* m_dispatcher = nullptr;
};

/** A table from event id to the responders registered for it.

    Responders may be added and removed, and the dispatcher may be destroyed, from inside a delivery on the
    delivering thread: the running delivery neither skips nor repeats a responder, and stops after the
    current call when its list or the dispatcher is gone. The table takes no lock: it is changed on the
    thread that delivers its events, or while no delivery can run.
*/
class AbstractEventDispatcher
{
public:
    /** The bookkeeping of one id's responders. */
    struct ResponderList
    {
        int m_count = 0;
        juce::Array<EventResponder*> m_listeners;
        juce::Array<int*> m_activeIterations;
    };

    static constexpr int destroyedMark = -1000;

    AbstractEventDispatcher() = default;
    virtual ~AbstractEventDispatcher();

    AbstractEventDispatcher (const AbstractEventDispatcher&) = delete;
    AbstractEventDispatcher& operator= (const AbstractEventDispatcher&) = delete;

    /** Registers a responder for an id, once. Does not touch the responder's m_dispatcher. */
    void addResponder (EventResponder* responder, ActionId id);

    /** Removes a responder from every id's list. */
    void removeResponder (EventResponder* responder);

    /** Calls the responders of the event's id in registration order. */
    void deliver (const Event& event);

    int getNumResponders (ActionId id) const;

private:
    static void markDestroyed (ResponderList& list);

    std::map<ActionId, std::unique_ptr<ResponderList>> m_respondersById;
};

class EventDispatcher : public AbstractEventDispatcher
{
};
} // namespace wr
