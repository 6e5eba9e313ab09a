/*
 * Checks how MIDI messages and audio onsets turn into the trigger event type that both share. A
 * table drives the MIDI side: each row gives a message, whether notes fire user waves, the
 * expected answer and the expected fields. The audio side passes a time and a velocity and expects
 * the other fields to be fixed.
 */
#include "plugin/processor/IncomingTriggers.h"

#include <gtest/gtest.h>

namespace wr
{
TEST (IncomingTriggers, MidiNotesBecomeTriggersOrFireUserWaves)
{
    using Midi = IncomingTriggers::Midi;
    struct Case
    {
        const char* what;
        juce::MidiMessage message;
        bool fireWaves;
        Midi result;
        std::int32_t type, note, velocity, userWave;
    };
    // With waves on, the note's place in its octave picks the wave, counted from 0: 61 % 12 = 1
    // gives wave 0 and 33 % 12 = 9 gives wave 8, while place 0 stays a note and places 10 and 11
    // are ignored. A userWave of -1 means that no wave fires.
    const Case cases[] = {
        {"note on", juce::MidiMessage::noteOn (1, 64, std::uint8_t{100}), false, Midi::event,
         TriggerEvent::noteOn, 64, 100, -1},
        {"note off", juce::MidiMessage::noteOff (1, 64), false, Midi::event, TriggerEvent::noteOff, 64, 0,
         -1},
        {"note on at velocity 0 ends the note", juce::MidiMessage::noteOn (2, 50, std::uint8_t{0}), true,
         Midi::event, TriggerEvent::noteOff, 50, 0, -1},
        {"C# fires user wave 1", juce::MidiMessage::noteOn (1, 61, std::uint8_t{90}), true, Midi::event,
         TriggerEvent::fireWave, 0, 0, 0},
        {"A fires user wave 9", juce::MidiMessage::noteOn (1, 33, std::uint8_t{90}), true, Midi::event,
         TriggerEvent::fireWave, 0, 0, 8},
        {"C stays a note", juce::MidiMessage::noteOn (1, 48, std::uint8_t{90}), true, Midi::event,
         TriggerEvent::noteOn, 48, 90, -1},
        {"A# fires nothing", juce::MidiMessage::noteOn (1, 70, std::uint8_t{90}), true, Midi::ignored, 0, 0,
         0, -1},
        {"B fires nothing", juce::MidiMessage::noteOn (1, 71, std::uint8_t{90}), true, Midi::ignored, 0, 0, 0,
         -1},
        {"all notes off", juce::MidiMessage::allNotesOff (1), false, Midi::allNotesOff, 0, 0, 0, -1},
        {"another controller", juce::MidiMessage::controllerEvent (1, 1, 64), false, Midi::ignored, 0, 0, 0,
         -1},
        {"pitch bend", juce::MidiMessage::pitchWheel (1, 9000), true, Midi::ignored, 0, 0, 0, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TriggerEvent event;
        ASSERT_EQ (IncomingTriggers::fromMidi (c.message, 17, c.fireWaves, event), c.result);
        // Only an event answer has its fields compared; in the other rows they are fillers.
        if (c.result != Midi::event)
            continue;
        // The time passed in above has to arrive unchanged.
        EXPECT_EQ (event.time, 17);
        EXPECT_EQ (event.type, c.type);
        EXPECT_EQ (event.note, c.note);
        EXPECT_EQ (event.velocity, c.velocity);
        EXPECT_EQ (event.userWave, c.userWave);
        EXPECT_EQ (event.source, TriggerEvent::midi);
    }
}

TEST (IncomingTriggers, AnAudioOnsetIsANoteOnOfMiddleCFromTheAudioTrigger)
{
    const auto event = IncomingTriggers::fromAudioOnset (300, 87);
    EXPECT_EQ (event.time, 300);
    EXPECT_EQ (event.type, TriggerEvent::noteOn);
    EXPECT_EQ (event.source, TriggerEvent::audio);
    EXPECT_EQ (event.note, 60);
    EXPECT_EQ (event.velocity, 87);
    EXPECT_EQ (event.userWave, -1);
    EXPECT_EQ (event.payload[0], 0.5f);
    EXPECT_EQ (event.payload[1], 1.0f);
}
} // namespace wr
