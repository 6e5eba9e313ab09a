/*
 * Counts samples while a condition holds and posts a show request once the count has passed a
 * threshold, then a remove request when the trigger comes or the condition ends. process advances
 * this state chunk by chunk, and onTrigger and reset change the same unlocked fields, so all three
 * belong on one thread.
 */
#include "runtime/events/DelayedNotificationBroker.h"

#include "runtime/events/EventFactory.h"

#include <limits>

namespace wr
{
DelayedNotificationBroker::DelayedNotificationBroker (EventFactory& eventFactory, const Settings& settings)
    : m_eventFactory (&eventFactory), m_notificationId (settings.m_notificationId),
      m_threshold (settings.m_threshold), m_condition (settings.m_condition),
      m_counting (settings.m_counting), m_holdAfterTrigger (settings.m_holdAfterTrigger)
{
}

void DelayedNotificationBroker::process (std::int32_t numSamples)
{
    // Counting is asked only while the condition holds: a broker whose condition is off costs one call.
    const bool condition = m_condition ? m_condition() : false;

    if (!condition)
    {
        m_samples = 0;
        if (m_shown && !m_suppressed)
        {
            post (removeNotificationActionId);
            m_shown = false;
        }
        m_suppressed = false;
    }
    else if (!(m_counting ? m_counting() : false))
    {
        // A pause in counting discards the count instead of freezing it, but a notification
        // already shown stays.
        m_samples = 0;
    }
    else
    {
        // The count is tested before this chunk is added. With a threshold of 1000 and chunks of
        // 512, the calls see 0, 512 and 1024, so the third one posts.
        if (!m_shown && !m_suppressed && m_samples > (m_threshold ? m_threshold() : 0))
        {
            post (showNotificationActionId);
            m_shown = true;
        }
        // Hours of playing must not overflow the count.
        if (numSamples > 0 && m_samples <= std::numeric_limits<std::int32_t>::max() - numSamples)
            m_samples += numSamples;
    }
}

void DelayedNotificationBroker::onTrigger()
{
    m_samples = 0;
    if (m_shown && !m_suppressed)
    {
        post (removeNotificationActionId);
        m_shown = m_holdAfterTrigger;
    }
    // The hold also blocks showing in process until the condition ends or reset is called.
    m_suppressed = m_holdAfterTrigger;
}

void DelayedNotificationBroker::reset()
{
    m_samples = 0;
    // If suppressed, onTrigger has already posted the removal of anything that was shown.
    if (m_shown && !m_suppressed)
        post (removeNotificationActionId);
    m_shown = false;
    m_suppressed = false;
}

void DelayedNotificationBroker::post (std::int32_t actionId)
{
    m_eventFactory->postEvent (IntEvent (ActionId (actionId), m_notificationId, 0, false), nullptr);
}
} // namespace wr
