/*
 * Edits one of two document copies, a user one and an audio one, and checks what reaches the
 * other. An edit changes its own copy at once and posts an update to the opposite queue, so the
 * other copy follows when that side drains. Changes cross when both sides are edited before either
 * queue is drained. Counted audio changes are also acknowledged, which takes a further drain of
 * the audio queue. Later tests cover the dirty flag, a wave's undo log and audio drains that
 * allocate nothing.
 */
#include "fixtures/TwoSideHarness.h"

#include "state/sync/StateModelModificationLog.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace wr
{
using namespace synctest;

namespace
{
    // Goes through the modifier, because assigning m_value directly would change the copy without
    // posting anything. The default context names no origin, so the same call counts as a user
    // edit on one side and as host automation on the other.
    template <class T>
    void edit (SimpleStateModel<T>& node, T value, StateUpdateContext context = StateUpdateContext (0))
    {
        node.getSimpleModifier()->setValue (value, context);
    }

    // Null when the node has no data or data of another type, since dynamic_cast passes a null
    // pointer through.
    AudioModificationDispatcher::Data* counterOf (StateModel& node)
    {
        return dynamic_cast<AudioModificationDispatcher::Data*> (node.getModifier()->getData());
    }
} // namespace

TEST (Dispatchers, AUserEditReachesTheAudioCopyAtTheNextDrain)
{
    TwoSides sides;
    edit (sides.user.document->m_gain, 0.25f);

    EXPECT_EQ (sides.user.document->m_gain.m_value, 0.25f);
    EXPECT_EQ (sides.audio.document->m_gain.m_value, 0.0f);
    EXPECT_EQ (sides.audio.queue->getPendingTasks(), 2); // the edit and the dirty flag

    sides.audio.drain();
    EXPECT_EQ (sides.audio.document->m_gain.m_value, 0.25f);
    EXPECT_TRUE (sides.audio.document->m_metaData.m_dirty.m_value);
    // The audio side does not echo a user edit back.
    EXPECT_EQ (sides.user.queue->getPendingTasks(), 0);
}

// The counter on the audio node decides who wins. Automation raises it to 1, a user edit that
// arrives while it is above 0 is dropped, the user drain posts an acknowledgement, and the next
// audio drain brings the counter back to 0.
TEST (Dispatchers, CountedAudioChangesAreAcknowledgedAndWinOverCrossingUserEdits)
{
    TwoSides sides;
    auto& audioLevel = sides.audio.document->m_monitoring.m_level;
    auto& userLevel = sides.user.document->m_monitoring.m_level;

    StateUpdateContext received;
    // Overwritten at each notification, so after the user drain it holds the context of the
    // automated value and not that of the local edit to 0.1.
    StateModel::FunctionListener listener ([&] (StateUpdateContext c) { received = c; });
    userLevel.addListener (&listener);

    edit (audioLevel, 0.75f); // host automation on the audio side
    ASSERT_NE (counterOf (audioLevel), nullptr);
    EXPECT_EQ (counterOf (audioLevel)->m_inFlight, 1);

    edit (userLevel, 0.1f); // crosses the automation
    sides.audio.drain();    // the user edit arrives while the acknowledgement is outstanding: dropped
    EXPECT_EQ (audioLevel.m_value, 0.75f);

    sides.user.drain(); // the automated value arrives with detail 4 and is acknowledged
    EXPECT_EQ (userLevel.m_value, 0.75f);
    // The mask keeps the low 16 bits. In 0x0402 the detail 4 sits in the second byte (4 * 256 =
    // 1024) and the remaining 2 in the lowest.
    EXPECT_EQ (received.getValue() & 0xffffu, 0x0402u);

    sides.audio.drain(); // the acknowledgement
    EXPECT_EQ (counterOf (audioLevel)->m_inFlight, 0);

    edit (userLevel, 0.3f); // nothing in flight any more: applied
    sides.audio.drain();
    EXPECT_EQ (audioLevel.m_value, 0.3f);
    userLevel.removeListener (&listener);
}

TEST (Dispatchers, AnArrayElementEditReachesTheSameElementOnTheAudioSide)
{
    TwoSides sides;
    sides.user.document->m_toggles.getElement (2)->setValue (1);
    sides.audio.drain();
    EXPECT_TRUE (sides.audio.document->m_toggles.getElement (2)->m_value);
    EXPECT_FALSE (sides.audio.document->m_toggles.getElement (1)->m_value);
    // The element marks dirty (it is reached without the flagged member's descriptor).
    EXPECT_TRUE (sides.user.document->m_metaData.m_dirty.m_value);
}

// Without a counter nothing drops a crossing change, so the copies trade values: audio goes from
// 0.5 to 0.2 and user from 0.2 to 0.5.
TEST (Dispatchers, NodesOutsideCountedSubtreesTakeWhateverReachedThemLast)
{
    TwoSides sides;
    edit (sides.audio.document->m_gain, 0.5f); // not counted: no detail 4, no acknowledgement
    edit (sides.user.document->m_gain, 0.2f);
    sides.audio.drain();
    EXPECT_EQ (sides.audio.document->m_gain.m_value, 0.2f);
    sides.user.drain();
    EXPECT_EQ (sides.user.document->m_gain.m_value, 0.5f);
}

TEST (Dispatchers, AnUnacknowledgedAudioChangeIsNeitherCountedNorAcknowledged)
{
    TwoSides sides;
    auto& audioLevel = sides.audio.document->m_monitoring.m_level;
    edit (audioLevel, 0.6f, StateUpdateContext::make (StateUpdateContext::Kind::audioUnacknowledged));
    EXPECT_EQ (counterOf (audioLevel)->m_inFlight, 0);
    sides.user.drain();
    EXPECT_EQ (sides.user.document->m_monitoring.m_level.m_value, 0.6f);
    sides.audio.drain(); // no acknowledgement comes back to take the counter below zero
    EXPECT_EQ (counterOf (audioLevel)->m_inFlight, 0);
    // Had the counter gone up to 1 above, with no acknowledgement to lower it, this edit would be
    // dropped and the user side locked out of the node.
    edit (sides.user.document->m_monitoring.m_level, 0.2f);
    sides.audio.drain();
    EXPECT_EQ (audioLevel.m_value, 0.2f);
}

TEST (Dispatchers, ALoadWhileAcknowledgementsAreOutstandingNeverTakesTheCounterBelowZero)
{
    TwoSides sides;
    auto& audioLevel = sides.audio.document->m_monitoring.m_level;
    auto& userLevel = sides.user.document->m_monitoring.m_level;

    edit (audioLevel, 0.75f);
    sides.user.drain(); // acknowledgement now waits in the audio queue
    // A load resets the counter (forced notification of the subtree root) before the acknowledgement lands.
    sides.audio.document->m_monitoring.getDirectModifier()->notify (
        StateUpdateContext::make (StateUpdateContext::Kind::forced));
    EXPECT_EQ (counterOf (audioLevel)->m_inFlight, 0);
    // The late acknowledgement meets a counter already at 0 and must leave it there. At -1 the
    // next automation would bring it only to 0, and the user edit to 0.1 below would replace 0.9.
    sides.audio.drain();
    EXPECT_EQ (counterOf (audioLevel)->m_inFlight, 0);

    // Host automation still wins afterwards.
    edit (audioLevel, 0.9f);
    edit (userLevel, 0.1f);
    sides.audio.drain();
    EXPECT_EQ (audioLevel.m_value, 0.9f);
    sides.settle();
    EXPECT_EQ (userLevel.m_value, 0.9f);
    EXPECT_EQ (counterOf (audioLevel)->m_inFlight, 0);
}

TEST (Dispatchers, TheDirtyFlagIsSetAndPostedOnceAndOnlyByDirtyingChanges)
{
    // One change made on the user document, with the dirty flag expected afterwards on both
    // copies; the text labels a failure.
    struct Case
    {
        const char* what;
        std::function<void (Document&)> change;
        bool dirties;
    };
    const Case cases[] = {
        {"plain setting", [] (Document& d) { edit (d.m_gain, 0.4f); }, true},
        {"member flagged not dirtying", [] (Document& d) { edit (d.m_selected, 2); }, false},
        // Whether a flagged member is heard is its parent's to say, as its values stand at the change (not as
        // they stood when the sides were made).
        {"member flagged not dirtying, heard now",
         [] (Document& d)
         {
             // Written straight into the value so that this preparation notifies nobody and posts
             // nothing; the flag can then come only from the edit that follows.
             d.m_mode.m_value = Document::selectedIsHeardMode;
             edit (d.m_selected, 2);
         },
         true},
        {"not-dirtying context",
         [] (Document& d)
         {
             edit (d.m_mode, 1,
                   StateUpdateContext::make (StateUpdateContext::Kind::useDefault, 0,
                                             StateUpdateContext::notDirtyingFlag));
         },
         false},
        {"transfer state",
         [] (Document& d) { d.m_ring.getTransferModifier().setValue (std::make_shared<Ring> (1), 0); },
         false},
        {"forced",
         [] (Document& d)
         { edit (d.m_mode, 3, StateUpdateContext::make (StateUpdateContext::Kind::forced)); },
         false},
    };

    for (const auto& c : cases)
    {
        // A new pair for each case, because the flag stays set once raised and would spoil the
        // result of the next case.
        TwoSides sides;
        c.change (*sides.user.document);
        EXPECT_EQ (sides.user.document->m_metaData.m_dirty.m_value, c.dirties) << c.what;
        sides.audio.drain();
        EXPECT_EQ (sides.audio.document->m_metaData.m_dirty.m_value, c.dirties) << c.what;
    }

    TwoSides sides;
    edit (sides.user.document->m_gain, 0.4f);
    // Nothing is drained between the two edits, so the counts add up: 2 after the first, its value
    // and the flag, and 3 after the second.
    const int afterFirst = sides.audio.queue->getPendingTasks();
    edit (sides.user.document->m_gain, 0.5f);
    EXPECT_EQ (sides.audio.queue->getPendingTasks(), afterFirst + 1); // the flag is not posted again

    // A forced assignment of the whole document (a load) keeps the flag.
    Document loaded;
    sides.user.document->getDirectModifier()->assign (
        loaded, StateUpdateContext::make (StateUpdateContext::Kind::forced));
    EXPECT_TRUE (sides.user.document->m_metaData.m_dirty.m_value);
    // The gain falling from 0.5 to the default 0.0 proves that the assignment was carried out, so
    // the flag outlived a real load.
    EXPECT_EQ (sides.user.document->m_gain.m_value, 0.0f);
}

TEST (Dispatchers, AWaveKeepsItsOwnUndoLogAndUndoReachesTheAudioSide)
{
    TwoSides sides;
    auto& wave = sides.user.document->m_wave;
    auto* log = StateModelModificationLogCarrier::findLog (wave.m_y0);
    ASSERT_NE (log, nullptr);
    EXPECT_EQ (log->getLimit(), 100);
    EXPECT_EQ (StateModelModificationLogCarrier::findLog (sides.user.document->m_gain), nullptr);

    edit (wave.m_y0, 0.5f);
    edit (wave.m_y1, -0.25f);
    edit (sides.user.document->m_gain, 0.9f); // outside the wave: no step
    EXPECT_EQ (log->getNumSteps(), 2);
    sides.audio.drain();

    log->undo();
    EXPECT_EQ (wave.m_y1.m_value, 0.0f);
    sides.audio.drain();
    EXPECT_EQ (sides.audio.document->m_wave.m_y1.m_value, 0.0f);
    EXPECT_EQ (sides.audio.document->m_wave.m_y0.m_value, 0.5f);

    log->redo();
    sides.audio.drain();
    EXPECT_EQ (sides.audio.document->m_wave.m_y1.m_value, -0.25f);

    // A forced notification of the wave (a load) empties its log.
    wave.getDirectModifier()->notify (StateUpdateContext::make (StateUpdateContext::Kind::forced));
    EXPECT_FALSE (log->canUndo());
    EXPECT_FALSE (log->canRedo());
}

TEST (Dispatchers, AMouseGestureIsOneStepAndUndoRestoresTheWholeWave)
{
    TwoSides sides;
    auto& wave = sides.user.document->m_wave;
    auto* log = StateModelModificationLogCarrier::findLog (wave);
    ASSERT_NE (log, nullptr);

    edit (wave.m_shape, 1);
    // Taken after the shape is set to 1, so undoing the gesture returns the shape to 1 and not to
    // its initial value.
    std::unique_ptr<StateModel> before (wave.clone());
    log->beginGesture();
    for (int i = 1; i <= 20; ++i)
    {
        // The divisors are powers of two, so the floats are exact and can be compared with
        // EXPECT_EQ: the last values are 20/64 = 0.3125 and -20/32 = -0.625.
        edit (wave.m_y0, (float)i / 64.0f);
        edit (wave.m_y1, (float)-i / 32.0f);
    }
    edit (wave.m_shape, 4);
    // The first modification is the redo state, cloned after the last edit; the second is the undo
    // state, cloned before the gesture. Each holds the whole wave and names it by index. release()
    // ends the unique_ptr's ownership, so the clone is not deleted here as well.
    log->commitGesture (std::make_shared<FullStateModelModification> (wave.m_index, wave.clone()),
                        std::make_shared<FullStateModelModification> (wave.m_index, before.release()));
    EXPECT_EQ (log->getNumSteps(), 2);
    // Edits inside the gesture are kept out of the log but are still posted. Committing applies
    // nothing, so the values checked next come from those edits.
    sides.audio.drain();
    EXPECT_EQ (sides.audio.document->m_wave.m_y0.m_value, 20.0f / 64.0f);

    log->undo();
    EXPECT_EQ (wave.m_y0.m_value, 0.0f);
    EXPECT_EQ (wave.m_y1.m_value, 0.0f);
    EXPECT_EQ (wave.m_shape.m_value, 1);
    sides.audio.drain();
    EXPECT_EQ (sides.audio.document->m_wave.m_y0.m_value, 0.0f);
    EXPECT_EQ (sides.audio.document->m_wave.m_shape.m_value, 1);

    log->redo();
    EXPECT_EQ (wave.m_y0.m_value, 20.0f / 64.0f);
    EXPECT_EQ (wave.m_y1.m_value, -20.0f / 32.0f);
    EXPECT_EQ (wave.m_shape.m_value, 4);
}

TEST (Dispatchers, AHundredAndOneWaveEditsKeepTheLastHundredExactly)
{
    TwoSides sides;
    auto& wave = sides.user.document->m_wave;
    auto* log = StateModelModificationLogCarrier::findLog (wave);
    for (int i = 1; i <= 101; ++i)
        edit (wave.m_y0, (float)i / 128.0f);
    // The step from 0 to 1/128 is the one dropped, so undoing the other 100 stops at 1/128.
    EXPECT_EQ (log->getNumSteps(), 100);
    while (log->canUndo())
        log->undo();
    EXPECT_EQ (wave.m_y0.m_value, 1.0f / 128.0f);
    while (log->canRedo())
        log->redo();
    EXPECT_EQ (wave.m_y0.m_value, 101.0f / 128.0f);
    sides.audio.drain();
    EXPECT_EQ (sides.audio.document->m_wave.m_y0.m_value, 101.0f / 128.0f);
}

TEST (Dispatchers, TheAudioSideAllocatesNothingToApplyOrPostSimpleChanges)
{
    TwoSides sides;
    edit (sides.user.document->m_gain, 0.3f);
    edit (sides.user.document->m_monitoring.m_level, 0.3f);
    sides.user.document->m_ring.getTransferModifier().setValue (std::make_shared<Ring> (1), 0);
    // Leaves ring 1 in the audio copy before counting starts, so that the counted drain has an old
    // ring to replace with ring 2 and hand back.
    sides.audio.drain();
    sides.user.document->m_ring.getTransferModifier().setValue (std::make_shared<Ring> (2), 0);
    edit (sides.user.document->m_gain, 0.4f);

    wr::test::AllocationCounter counter;
    sides.audio.drain(); // user edits applied, ring 1 handed back to the user side
    edit (sides.audio.document->m_monitoring.m_level, 0.6f); // counted host change, posted back
    edit (sides.audio.document->m_gain, 0.7f);               // uncounted host change, posted back
    EXPECT_EQ (counter.count(), 0);
    EXPECT_EQ (sides.audio.document->m_gain.m_value, 0.7f);
    EXPECT_EQ (sides.audio.document->m_ring.m_value->m_id, 2);
}

TEST (Dispatchers, TheAudioSideAllocatesNothingToApplyAnUndoneGesture)
{
    TwoSides sides;
    auto& wave = sides.user.document->m_wave;
    auto* log = StateModelModificationLogCarrier::findLog (wave);
    ASSERT_NE (log, nullptr);
    std::unique_ptr<StateModel> before (wave.clone());
    log->beginGesture();
    edit (wave.m_y0, 0.5f);
    edit (wave.m_shape, 4);
    log->commitGesture (std::make_shared<FullStateModelModification> (wave.m_index, wave.clone()),
                        std::make_shared<FullStateModelModification> (wave.m_index, before.release()));
    sides.audio.drain();
    log->undo();
    // Queued behind the undo, and the order matters: the restored wave has y1 at 0.0, so an update
    // applied ahead of it would be wiped out.
    edit (wave.m_y1, 0.25f);
    {
        wr::test::AllocationCounter counter;
        sides.audio.drain();
        EXPECT_EQ (counter.count(), 0);
    }
    EXPECT_EQ (sides.audio.document->m_wave.m_y0.m_value, 0.0f);
    EXPECT_EQ (sides.audio.document->m_wave.m_y1.m_value, 0.25f);
}
} // namespace wr
