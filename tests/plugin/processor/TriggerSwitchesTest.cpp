#include "plugin/ProcessorFixture.h"

namespace wr
{
using wr::test::lfoOf;
using wr::test::ProcessorTest;
using wr::test::showOnly;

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
    document.audioTriggering.active.setValue (1, StateUpdateContext::make (StateUpdateContext::Kind::user));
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
} // namespace wr
