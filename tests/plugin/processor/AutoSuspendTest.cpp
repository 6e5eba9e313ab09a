#include "plugin/ProcessorFixture.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace wr
{
using wr::test::ProcessorTest;
using wr::test::showOnly;

TEST_F (ProcessorTest, ModulesEnterAndLeaveTheIdleCheckList)
{
    auto& document = audio();
    showOnly (document, WarpelId::Width);
    EXPECT_EQ (processor().getIdleCheckList(), (WarpelOrder{WarpelId::Width}));
    document.crush.VISIBLE.setValue (1, StateUpdateContext (0));
    document.crush.on.setValue (1, StateUpdateContext (0));
    EXPECT_EQ (processor().getIdleCheckList(), (WarpelOrder{WarpelId::Width, WarpelId::Crush}));
    document.width.on.setValue (0, StateUpdateContext (0));
    EXPECT_EQ (processor().getIdleCheckList(), (WarpelOrder{WarpelId::Crush}));
}

namespace
{
    using Level = Defs::AutoSuspendLevel;

    /** A fresh instance (an empty rack) at 48 kHz, fed blocks of 512 samples. */
    class AutoSuspendTest : public ProcessorTest
    {
    protected:
        AutoSuspendTest() { processor().prepareToPlay (48000.0, 512); }

        Level level() { return audio().autoSuspendLevel.m_value; }
        void runSilence (int blocks)
        {
            for (int i = 0; i < blocks; ++i)
                run (m_silence);
        }

        juce::AudioBuffer<float> m_silence = block (512);
    };
} // namespace

TEST_F (AutoSuspendTest, ASecondOfSilentOutputSuspendsTheRackAndSoundWakesIt)
{
    // 94 silent chunks are 48128 samples: the 95th is the first at or over a second of silence.
    runSilence (94);
    EXPECT_EQ (level(), Level::Running);
    EXPECT_EQ (processor().getOutputSilenceCount(), 94u * 512u);
    runSilence (1);
    EXPECT_EQ (level(), Level::Suspended);

    auto sound = block (512, 0.25f);
    run (sound);
    EXPECT_EQ (level(), Level::Running);
    EXPECT_EQ (processor().getOutputSilenceCount(), 0u);
}

TEST_F (AutoSuspendTest, AnOpenEditorOrAVaryingSidechainKeepsTheRackRunning)
{
    audio().metaData.editorOpen.setValue (1, StateUpdateContext (0));
    runSilence (200);
    EXPECT_EQ (level(), Level::Running);
    audio().metaData.editorOpen.setValue (0, StateUpdateContext (0));
    runSilence (95);
    EXPECT_EQ (level(), Level::Suspended);

    // The main input silent, the sidechain not.
    ASSERT_TRUE (processor().enableAllBuses());
    processor().prepareToPlay (48000.0, 512);
    auto withSidechain = juce::AudioBuffer<float> (4, 512);
    withSidechain.clear();
    for (int c = 2; c < 4; ++c)
        juce::FloatVectorOperations::fill (withSidechain.getWritePointer (c), 0.5f, 512);
    run (withSidechain);
    EXPECT_EQ (level(), Level::Running);
}

TEST_F (AutoSuspendTest, AUserWaveFiredByMidiHoldsSuspensionBackForASecond)
{
    auto& document = audio();
    document.getUserWave (0)->targetWave.getSimpleModifier()->setValue (
        SectionBandId{WarpelId::Volume, 0, Defs::Band::Mid}, StateUpdateContext (0));
    document.fireWavesViaMidi.setValue (1, StateUpdateContext (0));
    runSilence (95);
    ASSERT_EQ (level(), Level::Suspended);

    // C# fires the first user wave.
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 61, 1.0f), 10);
    processor().processBlock (m_silence, midi);
    EXPECT_EQ (level(), Level::Pending);
    runSilence (92);
    EXPECT_EQ (level(), Level::Pending);
    runSilence (2);
    EXPECT_EQ (level(), Level::Suspended);

    // Without a target the fired wave could change nothing.
    document.getUserWave (0)->targetWave.getSimpleModifier()->setValue (SectionBandId{},
                                                                        StateUpdateContext (0));
    midi.clear();
    midi.addEvent (juce::MidiMessage::noteOn (1, 61, 1.0f), 10);
    processor().processBlock (m_silence, midi);
    EXPECT_EQ (level(), Level::Suspended);
}

// The audio trigger keyed by the sidechain while the main input, and so the output, has been silent for over
// a second: a hit's note-on leaves, the sidechain falls silent before the note-off is due and the rack
// suspends. The note-off still leaves on time, on the note's channel, and nothing follows it.
TEST_F (AutoSuspendTest, ANoteSentBeforeTheRackSuspendsEndsOnTime)
{
    ASSERT_TRUE (processor().enableAllBuses());
    processor().prepareToPlay (48000.0, 512);
    auto& trigger = audio().audioTriggering;
    // Update kind 2 is the one change of "active" that its derived-flag listener leaves standing.
    trigger.active.getSimpleModifier()->setValue (true, StateUpdateContext (2));
    ASSERT_TRUE (trigger.active.m_value);
    trigger.useSidechain.m_value = true;
    trigger.midiOutNote.m_value = 38;
    trigger.detail.m_value = 0.8f;
    trigger.threshold.m_value = 0.05f;

    // Quiet noise for 1.2 s, then a hit of 20 ms, then silence.
    constexpr int hitFrom = 57600, hitTo = hitFrom + 960;
    juce::Random random (7);
    std::vector<std::pair<int, juce::MidiMessage>> sent;
    std::vector<Level> levels;
    juce::AudioBuffer<float> buffer (4, 512);
    juce::MidiBuffer midi;
    midi.ensureSize (1024);
    for (int start = 0; start < hitTo + 24000; start += 512)
    {
        buffer.clear();
        for (int i = 0; i < 512; ++i)
        {
            const int n = start + i;
            const float noise = random.nextFloat() * 2.0f - 1.0f;
            const float sidechain = n < hitFrom ? 0.01f * noise
                                    : n < hitTo
                                        ? 0.8f * noise * std::exp (-static_cast<float> (n - hitFrom) / 300.0f)
                                        : 0.0f;
            buffer.setSample (2, i, sidechain);
            buffer.setSample (3, i, sidechain);
        }
        midi.clear();
        processor().processBlock (buffer, midi);
        for (const auto metadata : midi)
            sent.emplace_back (start + metadata.samplePosition, metadata.getMessage());
        levels.push_back (level());
    }

    const auto hitNote = std::find_if (
        sent.begin(), sent.end(), [] (const auto& m) { return m.first >= hitFrom && m.second.isNoteOn(); });
    ASSERT_NE (hitNote, sent.end());
    const auto [onTime, on] = *hitNote;
    const int offTime = onTime + 4800;
    ASSERT_EQ (levels[static_cast<size_t> (offTime / 512 - 1)], Level::Suspended);
    ASSERT_EQ (sent.end() - hitNote, 2);
    const auto& [time, off] = hitNote[1];
    EXPECT_TRUE (off.isNoteOff());
    EXPECT_EQ (time, offTime);
    EXPECT_EQ (off.getChannel(), on.getChannel());
    EXPECT_EQ (off.getNoteNumber(), on.getNoteNumber());
}
} // namespace wr
