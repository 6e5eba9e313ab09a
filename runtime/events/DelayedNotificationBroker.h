#pragma once

#include <cstdint>
#include <functional>

namespace wr
{
class EventFactory;

/** Raises a notification once a condition has lasted a number of counted samples without the awaited
    trigger, and removes it again when the trigger arrives or the condition ends.

    Runs on the thread that processes the audio side; takes no lock. Its show (id 9) and remove (id 10)
    requests cross to the message thread through the event factory it is given (the base context's).
*/
class DelayedNotificationBroker
{
public:
    struct Settings
    {
        std::int32_t m_notificationId = 0;
        /** Samples of counting that must pass before the notification is shown. */
        std::function<std::int32_t()> m_threshold;
        /** The watched condition. */
        std::function<bool()> m_condition;
        /** Whether time counts at the moment (the transport plays). */
        std::function<bool()> m_counting;
        /** Whether a trigger silences the broker until the condition ends. */
        bool m_holdAfterTrigger = false;
    };

    DelayedNotificationBroker (EventFactory& eventFactory, const Settings& settings);
    virtual ~DelayedNotificationBroker() = default;

    /** Once per processing chunk. */
    void process (std::int32_t numSamples);

    /** The awaited trigger arrived. */
    void onTrigger();

    void reset();

    bool isShown() const noexcept { return m_shown; }
    bool isSuppressed() const noexcept { return m_suppressed; }
    std::int32_t getSampleCount() const noexcept { return m_samples; }
    /** Neither counting, shown nor suppressed: with its condition off, `process` would leave it so. */
    bool holdsNothing() const noexcept { return !m_shown && !m_suppressed && m_samples == 0; }

private:
    void post (std::int32_t actionId);

    EventFactory* m_eventFactory;
    std::int32_t m_notificationId;
    std::function<std::int32_t()> m_threshold;
    std::function<bool()> m_condition;
    std::function<bool()> m_counting;
    bool m_holdAfterTrigger;
    std::int32_t m_samples = 0;
    bool m_shown = false;
    bool m_suppressed = false;
};
} // namespace wr
