// Waves in both document copies, wired with the real dispatchers and environments: user edits are recorded
// in each wave's own log, undo gives back the very data object the wave held, and every change reaches the
// audio copy at the next drain.

#include "fixtures/TwoSideHarness.h"
#include "state/plugin/UserWaveStateModel.h"
#include "state/sync/StateModelModificationLog.h"

#include <gtest/gtest.h>

namespace wr
{
namespace
{
    // Holds two waves side by side plus the user wave slots, so that one test can check that waves
    // in the same document, and a wave nested in a slot, do not share a history.
    class WaveDocument : public DescribedComplexStateModel<WaveDocument>
    {
    public:
        synctest::MetaData m_metaData;
        WaveStateModel m_first;
        WaveStateModel m_second;
        UserWaveSlots m_userWaves;

        // The descriptor is built at the first call and kept for the life of the program. The
        // strings are the keys of the members, and the member pointers say where each one lives.
        static const TypeDescriptor& getStaticTypeDescriptor()
        {
            static const auto* d =
                ClassDescriptorBuilder<WaveDocument, ComplexStateModelDescriptor<WaveDocument>> ("Doc")
                    .member ("metaData", &WaveDocument::m_metaData)
                    .member ("first", &WaveDocument::m_first)
                    .member ("second", &WaveDocument::m_second)
                    .member ("userWaves", &WaveDocument::m_userWaves)
                    .build();
            return *d;
        }
    };

    /** Both sides of the wave document, linked; `settle` runs both queues until nothing is left to cross. */
    class WaveUndoTest : public ::testing::Test, protected synctest::BasicTwoSides<WaveDocument>
    {
    };
} // namespace

TEST_F (WaveUndoTest, UndoRestoresTheSameDataObjectAndTheAudioCopyFollows)
{
    auto& wave = user.document->m_first;
    auto* log = StateModelModificationLogCarrier::findLog (wave);
    ASSERT_NE (log, nullptr);
    EXPECT_EQ (log->getLimit(), 100);

    // This first point makes the state that undo returns to a non-empty one. Each addPoint through
    // getWaveModifier counts as one step, so the log stands at 2 after the next one.
    wave.getWaveModifier().addPoint (0, -1.0f, 3, 0);
    const auto before = wave.getData();
    const auto point = wave.getWaveModifier().addPoint (4096, 1.0f, 3, 0);
    const auto after = wave.getData();
    ASSERT_EQ (wave.getNumPoints(), 2);
    EXPECT_EQ (wave.getPoints()[1].get(), point);
    EXPECT_EQ (log->getNumSteps(), 2);
    EXPECT_TRUE (user.document->m_metaData.m_dirty.m_value);

    // The audio copy changes only when the queues are drained, so a comparison with it needs a
    // settle after the edit or undo it is meant to see.
    settle();
    EXPECT_TRUE (WaveStateModel::equals (audio.document->m_first, wave));

    log->undo();
    EXPECT_EQ (wave.getData(), before);
    settle();
    EXPECT_EQ (audio.document->m_first.getNumPoints(), 1);

    // Redo puts the data object itself back instead of adding the point again, which is why the
    // pointer returned by addPoint matches once more.
    log->redo();
    EXPECT_EQ (wave.getData(), after);
    EXPECT_EQ (wave.getPoints()[1].get(), point) << "the returned reference is valid again";

    // The editor's compound edit: one assign from a scratch wave is one step.
    WaveStateModel scratch;
    // Edits through the direct modifier of the scratch wave leave the log of the document's wave
    // alone: it stays at 2 steps through these three calls, and only the assign below makes it 3.
    scratch.getDirectWaveModifier().assign (wave, 0);
    scratch.getDirectWaveModifier().addPoint (2000, 0.5f, 1, 0);
    scratch.getDirectWaveModifier().removePoint (scratch.getPoints()[0].get(), 0);
    wave.getWaveModifier().assign (scratch, 0);
    EXPECT_EQ (wave.getData(), scratch.getData());
    EXPECT_EQ (log->getNumSteps(), 3);
    log->undo();
    EXPECT_EQ (wave.getData(), after);
    settle();
    EXPECT_TRUE (WaveStateModel::equals (audio.document->m_first, wave));
}

TEST_F (WaveUndoTest, EachWaveKeepsItsOwnHundredSteps)
{
    auto& first = user.document->m_first;
    auto& second = user.document->m_second;
    auto& slotWave = user.document->m_userWaves.getElement (3)->waveStateModel;
    auto* firstLog = StateModelModificationLogCarrier::findLog (first);
    auto* secondLog = StateModelModificationLogCarrier::findLog (second);
    auto* slotLog = StateModelModificationLogCarrier::findLog (slotWave);
    ASSERT_NE (firstLog, nullptr);
    ASSERT_NE (secondLog, nullptr);
    ASSERT_NE (slotLog, nullptr);
    EXPECT_NE (firstLog, secondLog);
    EXPECT_NE (firstLog, slotLog);

    // 101 edits against a limit of 100 push out the step of i = 0. The point it added stays in the
    // wave, so 100 undos lead back to one point and not to an empty wave.
    for (int i = 0; i < 101; ++i)
        first.getWaveModifier().addPoint (i, 0.0f, 1, 0);
    second.getWaveModifier().addPoint (7, 0.5f, 3, 0);
    EXPECT_EQ (firstLog->getNumSteps(), 100);
    EXPECT_EQ (secondLog->getNumSteps(), 1);
    EXPECT_EQ (slotLog->getNumSteps(), 0);

    while (firstLog->canUndo())
        firstLog->undo();
    EXPECT_EQ (first.getNumPoints(), 1) << "the oldest step fell out of the log";
    EXPECT_EQ (second.getNumPoints(), 1) << "another wave's history is untouched";
    settle();
    EXPECT_EQ (audio.document->m_first.getNumPoints(), 1);
    EXPECT_EQ (audio.document->m_second.getNumPoints(), 1);
}
} // namespace wr
