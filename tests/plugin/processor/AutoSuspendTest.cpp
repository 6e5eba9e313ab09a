#include "plugin/ProcessorFixture.h"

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
} // namespace wr
