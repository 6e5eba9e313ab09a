#pragma once

#include "plugin/framework/TriggerEvent.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace wr
{
/** What becomes a trigger event of the block: a MIDI note, a user wave fired by MIDI, or an onset of the
    audio trigger. Audio thread; nothing here allocates. */
class IncomingTriggers
{
public:
    enum class Midi
    {
        ignored,
        event,
        /** Controller 123: the processor resets. */
        allNotesOff
    };

    /** Reads one MIDI message at sample offset `time` into `event`. A note on becomes a note-on trigger;
        with `fireWavesViaMidi` the notes C# to A of each octave fire user waves 1 to 9 instead (A# and B
        are ignored). */
    static Midi fromMidi (const juce::MidiMessage& message, int time, bool fireWavesViaMidi,
                          TriggerEvent& event);
    /** An accepted onset of the audio trigger: a note-on of middle C. */
    static TriggerEvent fromAudioOnset (int sampleOffset, int velocity);
};
} // namespace wr
