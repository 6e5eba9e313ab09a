#pragma once

#include "runtime/broadcast/AbstractBroadcaster.h"
#include "runtime/events/EventDispatcher.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace wr
{
class ProductUiContext;

/** A one-line hint shown in the editor's notification display. */
class Notification
{
public:
    virtual std::int32_t getId() const = 0;
    virtual juce::String getText() const = 0;
    /** The display shows the notification with the greatest priority. */
    virtual std::int32_t getPriority() const = 0;
    /** Whether clicking the notification does something. */
    virtual bool hasInfoDialog() const = 0;
    /** What a click does; runs on the message thread with the editor's UI context. */
    virtual void showInfoDialog (ProductUiContext& context) = 0;
    virtual ~Notification() = default;
};

class NotificationsListener
{
public:
    virtual ~NotificationsListener() = default;
    virtual void notificationsChanged() = 0;
};

/** The list of current notifications, at most one per id, sorted by ascending priority (stable).

    Shown and removed by IntEvents with id 9 (show) and 10 (remove) whose value is the notification id,
    delivered on the message thread; notifications are made by the factory registered for their id.
*/
class Notifications : public EventResponder, public AbstractBroadcaster<NotificationsListener>
{
public:
    using Factory = std::function<Notification*()>;

    /** Registers for the show and remove events on the dispatcher (the base context's). */
    explicit Notifications (AbstractEventDispatcher& dispatcher);
    ~Notifications() override;

    template <typename T> void addNotificationFactory (std::int32_t id)
    {
        m_factories[id] = []() -> Notification* { return new T(); };
    }

    void handleEvent (const Event& event) override;

    /** A new notification for the id (owned by the caller), or null when no factory is registered. */
    virtual Notification* createNotification (std::int32_t id);

    /** The current notifications; the last one is the one to show. */
    const juce::Array<Notification*>& getNotifications() const noexcept { return m_notifications; }

private:
    int indexOfId (std::int32_t id) const;
    void sortAndNotify();

    std::unordered_map<std::int32_t, Factory> m_factories;
    juce::Array<Notification*> m_notifications;
};
} // namespace wr
