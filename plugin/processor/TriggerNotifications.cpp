#include "plugin/processor/TriggerNotifications.h"

#include "dsp/core/AudioMath.h"
#include "plugin/framework/TriggerEvent.h"
#include "state/document/PluginState.h"

namespace wr
{
namespace
{
    DelayedNotificationBroker::Settings brokerSettings (std::int32_t id, std::function<bool()> condition,
                                                        const AudioMath& audioMath)
    {
        DelayedNotificationBroker::Settings settings;
        settings.m_notificationId = id;
        // Two seconds at the current rate.
        settings.m_threshold = [&audioMath] { return static_cast<int> (2.0 * audioMath.getSampleRate()); };
        settings.m_condition = std::move (condition);
        settings.m_counting = [&audioMath] { return audioMath.isPlaying(); };
        settings.m_holdAfterTrigger = true;
        return settings;
    }
} // namespace

TriggerNotifications::TriggerNotifications (EventFactory& events, PluginState& document,
                                            const AudioMath& audioMath)
    : m_document (document),
      m_noAudioTriggers (events,
                         brokerSettings (
                             0, [&document] { return document.audioTriggering.active.m_value; }, audioMath)),
      m_noMidiTriggers (events,
                        brokerSettings (
                            1, [&document] { return document.midiTriggeringActive.m_value; }, audioMath))
{
}

void TriggerNotifications::process (const TriggerEventList& events, int count)
{
    // No kind of trigger awaited and neither broker holding a count or a notification: both would stay as
    // they are and no trigger would be taken, so the chunk does not ask them (nor their conditions).
    if (!m_document.audioTriggering.active.m_value && !m_document.midiTriggeringActive.m_value &&
        m_noAudioTriggers.holdsNothing() && m_noMidiTriggers.holdsNothing())
        return;
    m_noAudioTriggers.process (count);
    m_noMidiTriggers.process (count);
    for (const auto& event : events)
    {
        if (event.time >= count ||
            (event.type != TriggerEvent::noteOn && event.type != TriggerEvent::fireWave))
            continue;
        if (m_document.midiTriggeringActive.m_value && event.source == TriggerEvent::midi)
            m_noMidiTriggers.onTrigger();
        if (m_document.audioTriggering.active.m_value && event.source == TriggerEvent::audio)
            m_noAudioTriggers.onTrigger();
    }
}

void TriggerNotifications::reset()
{
    m_noAudioTriggers.reset();
    m_noMidiTriggers.reset();
}
} // namespace wr
