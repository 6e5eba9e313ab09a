/*
 * Turns show and remove events into a sorted list of owned notifications. A show event looks up
 * the factory for its id, adds the new object and re-sorts; a remove event deletes the object.
 * Listeners are called after the list is settled, so they can read it from the callback.
 */
#include "runtime/events/Notifications.h"

#include <algorithm>

namespace wr
{
Notifications::Notifications (AbstractEventDispatcher& dispatcher) : EventResponder (&dispatcher)
{
    m_factories.max_load_factor (1.0f);
    dispatcher.addResponder (this, showNotificationActionId);
    dispatcher.addResponder (this, removeNotificationActionId);
}

Notifications::~Notifications()
{
    for (int i = m_notifications.size(); --i >= 0;)
        delete m_notifications.getUnchecked (i);
    m_notifications.clear();
    m_factories.clear();
}

Notification* Notifications::createNotification (std::int32_t id)
{
    auto found = m_factories.find (id);
    // The lookup uses find because operator[] would insert an entry for an unknown id; calling an
    // empty function would throw.
    if (found == m_factories.end() || !found->second)
        return nullptr;
    return found->second();
}

int Notifications::indexOfId (std::int32_t id) const
{
    for (int i = 0; i < m_notifications.size(); ++i)
        if (m_notifications.getUnchecked (i)->getId() == id)
            return i;
    return -1;
}

void Notifications::handleEvent (const Event& event)
{
    const std::int32_t id = event.getIntValue();
    if (event.m_id == removeNotificationActionId)
    {
        const int index = indexOfId (id);
        if (index < 0)
            return;
        delete m_notifications.removeAndReturn (index);
        sortAndNotify();
    }
    else if (event.m_id == showNotificationActionId)
    {
        // A repeated show keeps the existing object, yet still re-sorts and calls the listeners.
        if (indexOfId (id) >= 0)
        {
            sortAndNotify();
            return;
        }
        auto* notification = createNotification (id);
        if (notification == nullptr)
            return;
        m_notifications.add (notification);
        sortAndNotify();
    }
}

void Notifications::sortAndNotify()
{
    // Equal priorities keep their order: adding a 5 to priorities 1, 5 gives 1, 5, 5 with the
    // newcomer last.
    if (m_notifications.size() >= 2)
        std::stable_sort (m_notifications.begin(), m_notifications.end(),
                          [] (const Notification* a, const Notification* b)
                          { return a->getPriority() < b->getPriority(); });
    callListeners ([] (NotificationsListener& listener) { listener.notificationsChanged(); });
}
} // namespace wr
