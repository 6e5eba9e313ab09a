/*
 * Turns a MIDI message or an accepted audio onset into one `TriggerEvent`. `fromMidi` fills the
 * caller's event and its return value says whether to use it, while `fromAudioOnset` builds a new
 * one. Neither keeps state between calls.
 */
#include "plugin/processor/IncomingTriggers.h"

namespace wr
{
IncomingTriggers::Midi IncomingTriggers::fromMidi (const juce::MidiMessage& message, int time,
                                                   bool fireWavesViaMidi, TriggerEvent& event)
{
    event.time = time;
    // A note-on of velocity 0 counts as a note-off here. This test precedes the wave mapping, so
    // note-offs keep their own note number even while notes fire waves.
    if (message.isNoteOff (true))
    {
        event.type = TriggerEvent::noteOff;
        event.note = message.getNoteNumber();
        return Midi::event;
    }
    if (message.isNoteOn (false))
    {
        const int pitchClass = message.getNoteNumber() % 12;
        // C still plays as a note (60 % 12 is 0), while 61 gives wave index 0, 69 gives 8 and 70
        // is ignored.
        if (fireWavesViaMidi && pitchClass != 0)
        {
            if (pitchClass > 9)
                return Midi::ignored;
            event.type = TriggerEvent::fireWave;
            event.userWave = pitchClass - 1;
        }
        else
        {
            event.type = TriggerEvent::noteOn;
            event.note = message.getNoteNumber();
            event.velocity = message.getVelocity();
        }
        return Midi::event;
    }
    if (message.isController() && message.getControllerNumber() == 123)
        return Midi::allNotesOff;
    return Midi::ignored;
}

TriggerEvent IncomingTriggers::fromAudioOnset (int sampleOffset, int velocity)
{
    TriggerEvent event;
    event.time = sampleOffset;
    event.type = TriggerEvent::noteOn;
    event.note = 60;
    event.velocity = velocity;
    event.payload[0] = 0.5f;
    event.payload[1] = 1.0f;
    event.source = TriggerEvent::audio;
    event.userWave = -1;
    return event;
}
} // namespace wr
