#pragma once

#include "runtime/events/DelayedNotificationBroker.h"

namespace wr
{
class AudioMath;
class EventFactory;
class PluginState;
class TriggerEventList;

/** The "no audio triggers" and "no MIDI triggers" notifications: each is shown once the transport has played
    for two seconds while LFOs wait for that kind of trigger and none arrived, and removed when one arrives
    or nothing waits any more.

    Audio side: `process` runs once per running chunk, `reset` where the audio document changes. */
class TriggerNotifications
{
public:
    /** `document` is the audio document; the requests cross to the message thread through `events`. */
    TriggerNotifications (EventFactory& events, PluginState& document, const AudioMath& audioMath);

    /** Counts a chunk of `count` samples and takes the triggers among its events. */
    void process (const TriggerEventList& events, int count);
    /** Both start counting again (a replaced document). */
    void reset();
    /** The audio trigger starts counting again (its input changed). */
    void resetAudio() { m_noAudioTriggers.reset(); }

private:
    PluginState& m_document;
    DelayedNotificationBroker m_noAudioTriggers;
    DelayedNotificationBroker m_noMidiTriggers;
};
} // namespace wr
