/*
 * Checks the two records of an LFO's picked wave, a button number that can be automated and a
 * selected id of group and index, and then the wave the section plays. Button n stands for the id
 * {0, n - 1}, so 3 gives {0, 2}. The first test sets one side and reads the other at once; the
 * second runs a block of audio between the pick and the comparison.
 */
#include "plugin/ProcessorFixture.h"

namespace wr
{
using wr::test::lfoOf;
using wr::test::ProcessorTest;
using wr::test::showOnly;

TEST_F (ProcessorTest, WaveButtonsAndSelectionsFollowEachOther)
{
    auto& lfo = lfoOf (audio(), WarpelId::Pan, 1);
    lfo.automatedWaveButton.setValue (3, StateUpdateContext (0));
    EXPECT_EQ (lfo.selectedWaveButton.m_value, (SelectedWaveId{0, 2}));

    lfo.selectedWaveButton.getSimpleModifier()->setValue (SelectedWaveId{0, 4}, StateUpdateContext (0));
    EXPECT_EQ (lfo.automatedWaveButton.getValue(), 5);

    lfo.selectedWaveButton.getSimpleModifier()->setValue (SelectedWaveId{1000, 2}, StateUpdateContext (0));
    EXPECT_EQ (lfo.automatedWaveButton.getValue(), 0);
    // The button's 0 only follows the selection here and must not come back as a deselection,
    // which would leave {-1, 0}.
    EXPECT_EQ (lfo.selectedWaveButton.m_value, (SelectedWaveId{1000, 2}));

    // The button already reads 0, so it goes to 2 first to make the 0 a real change.
    lfo.automatedWaveButton.setValue (2, StateUpdateContext (0));
    lfo.automatedWaveButton.setValue (0, StateUpdateContext (0));
    EXPECT_EQ (lfo.selectedWaveButton.m_value, (SelectedWaveId{-1, 0}));
}

TEST_F (ProcessorTest, SelectedWavesReachTheSectionWaveExceptFavourites)
{
    auto& document = audio();
    showOnly (document, WarpelId::Pan);
    auto& lfo = lfoOf (document, WarpelId::Pan, 1);
    const auto& factory = processor().getBaseContext().getWarpelRackContext().getFactoryWaveProvider();
    // A factory wave of the first group that the section does not play yet.
    int index = 0;
    WaveStateModel* chosen = nullptr;
    for (; chosen == nullptr; ++index)
    {
        auto* wave = factory.getWave (SectionId{WarpelId::Pan, 0}, 0, index);
        ASSERT_NE (wave, nullptr);
        if (WaveStateModel::differs (*wave, lfo.wave))
            chosen = wave;
    }
    // The loop's increment still runs after the wave is found: a find at 0 leaves index at 1.
    --index;

    auto buffer = block (64);
    // The selection counts these groups from 1 where the provider counts from 0.
    lfo.selectedWaveButton.getSimpleModifier()->setValue (SelectedWaveId{1, index}, StateUpdateContext (0));
    run (buffer);
    EXPECT_FALSE (WaveStateModel::differs (*chosen, lfo.wave));

    // A favourite slot is copied where it is picked: the section keeps its wave.
    WaveStateModel before;
    before.getModifier()->assign (lfo.wave, StateUpdateContext (0));
    auto* other = factory.getWave (SectionId{WarpelId::Pan, 0}, 0, index == 0 ? 1 : 0);
    // If the favourite's index were looked up among the factory waves, this one would be copied;
    // as it differs from the section's wave, the last check would notice.
    ASSERT_TRUE (WaveStateModel::differs (*other, lfo.wave));
    lfo.selectedWaveButton.getSimpleModifier()->setValue (SelectedWaveId{1000, index == 0 ? 1 : 0},
                                                          StateUpdateContext (0));
    run (buffer);
    EXPECT_FALSE (WaveStateModel::differs (before, lfo.wave));
}
} // namespace wr
