#include "ProcessorFixture.h"

using wr::test::ProcessorTest;

namespace
{
WarpelLfoState& lfoOf (PluginState& document, WarpelId id, int band, int section = 0)
{
    return document.getModuleState (id)->getBand (band)->m_sections[static_cast<size_t> (section)]->lfo;
}

void showOnly (PluginState& document, WarpelId id)
{
    for (auto other : ModuleSlotOrder::getDefaultModuleOrder())
    {
        document.getModuleState (other)->VISIBLE.setValue (other == id ? 1 : 0, StateUpdateContext (0));
        document.getModuleState (other)->on.setValue (other == id ? 1 : 0, StateUpdateContext (0));
    }
}
} // namespace

TEST_F (ProcessorTest, WaveButtonsAndSelectionsFollowEachOther)
{
    auto& lfo = lfoOf (audio(), WarpelId::Pan, 1);
    lfo.automatedWaveButton.setValue (3, StateUpdateContext (0));
    EXPECT_EQ (lfo.selectedWaveButton.m_value, (SelectedWaveId{0, 2}));

    lfo.selectedWaveButton.getSimpleModifier()->setValue (SelectedWaveId{0, 4}, StateUpdateContext (0));
    EXPECT_EQ (lfo.automatedWaveButton.getValue(), 5);

    lfo.selectedWaveButton.getSimpleModifier()->setValue (SelectedWaveId{1000, 2}, StateUpdateContext (0));
    EXPECT_EQ (lfo.automatedWaveButton.getValue(), 0);
    EXPECT_EQ (lfo.selectedWaveButton.m_value, (SelectedWaveId{1000, 2}));

    lfo.automatedWaveButton.setValue (2, StateUpdateContext (0));
    lfo.automatedWaveButton.setValue (0, StateUpdateContext (0));
    EXPECT_EQ (lfo.selectedWaveButton.m_value, (SelectedWaveId{-1, 0}));
}

TEST_F (ProcessorTest, TriggerFlagsFollowTheSectionsOfActiveModules)
{
    auto& document = audio();
    showOnly (document, WarpelId::Pan);
    EXPECT_FALSE (document.midiTriggeringActive.m_value);

    auto& mid = lfoOf (document, WarpelId::Pan, 1);
    mid.triggerMode.setValue (1, StateUpdateContext (0));
    mid.triggerSource.setValue (0, StateUpdateContext (0));
    EXPECT_TRUE (document.midiTriggeringActive.m_value);
    document.pan.on.setValue (0, StateUpdateContext (0));
    EXPECT_FALSE (document.midiTriggeringActive.m_value);
    document.pan.on.setValue (1, StateUpdateContext (0));
    mid.triggerMode.setValue (0, StateUpdateContext (0));
    mid.timingMode.setValue (2, StateUpdateContext (0));
    EXPECT_TRUE (document.midiTriggeringActive.m_value);
    mid.timingMode.setValue (0, StateUpdateContext (0));

    // The low band counts for the audio trigger even where it does not exist, not for MIDI. Unlinked, so
    // that its timing stands alone instead of following the mid band.
    document.pan.getLinkLfosInSection (SectionId{WarpelId::Pan, 0})->setValue (0, StateUpdateContext (0));
    auto& low = lfoOf (document, WarpelId::Pan, 0);
    low.triggerMode.setValue (1, StateUpdateContext (0));
    low.triggerSource.setValue (1, StateUpdateContext (0));
    EXPECT_TRUE (document.audioTriggering.active.m_value);
    low.triggerSource.setValue (0, StateUpdateContext (0));
    EXPECT_FALSE (document.midiTriggeringActive.m_value);
    EXPECT_FALSE (document.audioTriggering.active.m_value);

    // Set by hand from elsewhere: undone at once.
    document.audioTriggering.active.setValue (1, StateUpdateContext (StateUpdateContext::userKind));
    EXPECT_FALSE (document.audioTriggering.active.m_value);
}

TEST_F (ProcessorTest, ALoadedDocumentArrivesWithItsMidiTriggeringFlag)
{
    // Saved by another instance whose Pan mid band follows note pitches; the flag itself is never stored.
    juce::MemoryBlock saved;
    {
        AudioProcessor other;
        showOnly (other.getUserDocument(), WarpelId::Pan);
        lfoOf (other.getUserDocument(), WarpelId::Pan, 1).timingMode.setValue (2, StateUpdateContext (0));
        other.getPluginContext().executeAudioQueue();
        other.getStateInformation (saved);
    }
    EXPECT_FALSE (user().midiTriggeringActive.m_value);
    processor().setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    drain();
    EXPECT_TRUE (user().midiTriggeringActive.m_value);
    EXPECT_TRUE (audio().midiTriggeringActive.m_value);
}

TEST_F (ProcessorTest, ModulesEnterAndLeaveTheIdleCheckList)
{
    auto& document = audio();
    showOnly (document, WarpelId::Width);
    EXPECT_EQ (processor().getIdleCheckList(), (ModuleOrder{WarpelId::Width}));
    document.crush.VISIBLE.setValue (1, StateUpdateContext (0));
    document.crush.on.setValue (1, StateUpdateContext (0));
    EXPECT_EQ (processor().getIdleCheckList(), (ModuleOrder{WarpelId::Width, WarpelId::Crush}));
    document.width.on.setValue (0, StateUpdateContext (0));
    EXPECT_EQ (processor().getIdleCheckList(), (ModuleOrder{WarpelId::Crush}));
}

TEST_F (ProcessorTest, LatencyFollowsDriveAndTheConstantBaseLatency)
{
    auto& document = audio();
    showOnly (document, WarpelId::Time);
    document.useConstantBaseLatency.setValue (1, StateUpdateContext (0));
    EXPECT_EQ (processor().getRequestedLatency(), 16);
    document.drive.VISIBLE.setValue (1, StateUpdateContext (0));
    document.drive.on.setValue (1, StateUpdateContext (0));
    EXPECT_EQ (processor().getRequestedLatency(), 16);
    document.useConstantBaseLatency.setValue (0, StateUpdateContext (0));
    EXPECT_EQ (processor().getRequestedLatency(), 16);
    document.drive.on.setValue (0, StateUpdateContext (0));
    EXPECT_EQ (processor().getRequestedLatency(), 0);
}
