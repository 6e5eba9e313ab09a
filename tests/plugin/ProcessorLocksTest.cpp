#include "ProcessorFixture.h"

#include "support/TestHelpers.h"

#include <cmath>

namespace wr
{
using wr::test::ProcessorTest;

namespace
{
    struct PlayingHead : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override { return info; }
        PositionInfo info;
    };
} // namespace

class ProcessorLocks : public ProcessorTest
{
protected:
    ProcessorLocks()
    {
        head.info.setIsPlaying (true);
        head.info.setBpm (120.0);
        processor().setPlayHead (&head);
        processor().prepareToPlay (48000.0, 512);
        midi.ensureSize (1024);
    }

    /** One whole block as a host runs it: parameter changes from the host on the audio thread, then the
        block. */
    void hostBlock (int round)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (c, i, 0.25f * std::sin (0.02f * static_cast<float> (i)));
        midi.clear();
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 10);
        for (int p = 3; p < 2956; p += 11)
            processor().getParameters()[p]->setValue (round % 2 == 0 ? 0.25f : 0.75f);
        processor().processBlock (buffer, midi);
    }

    PlayingHead head;
    juce::AudioBuffer<float> buffer{2, 1300};
    juce::MidiBuffer midi;
};

// The audio thread may wait only on the queues' and pools' short priority-inheriting locks: never on a
// lock the message thread holds across real work (a document, a listener list, a file).
TEST_F (ProcessorLocks, WholeBlocksTakeOnlyThePriorityInheritingQueueLocks)
{
    juce::MemoryBlock saved;
    processor().getStateInformation (saved);

    std::int64_t realtimeLocks = 0;
    for (int round = 0; round < 6; ++round)
    {
        // What reaches the audio side between blocks: user edits, a loaded document, the timer's drain.
        user().masterMix.setValue (round % 2 == 0 ? 0.4f : 0.9f, StateUpdateContext (0));
        user().mainVolume.setValue (round % 2 == 0 ? 0.5f : 0.8f, StateUpdateContext (0));
        if (round == 3)
            processor().setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
        processor().timerCallback();

        wr::test::LockCounter counter;
        hostBlock (round);
        EXPECT_EQ (counter.locks(), counter.realtimeLocks()) << "a block took another lock, round " << round;
        EXPECT_EQ (counter.realtimeLocksWithoutInheritance(), 0) << round;
        realtimeLocks += counter.realtimeLocks();
    }
    // The counter sees the blocks' queue traffic: the host changes go through a pool.
    EXPECT_GT (realtimeLocks, 0);
    EXPECT_FLOAT_EQ (processor().getAudioDocument().mainVolume.m_value, 0.8f);
}
} // namespace wr
