/*
 * Tests undo and redo on one integer register. Performing a change applies it and stores it with
 * its inverse; undo and redo then ask the provider for target and context, tell the listeners and
 * apply the stored modification. A gesture suspends recording and ends as one step or as none.
 */
#include "state/sync/ModificationLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace wr
{
// The log is a template over its modifier, context and modification; these tests drive it with a plain
// integer register so that every step's effect is visible.
namespace
{
    struct Register
    {
        int value = 0;
        int applied = 0;
    };

    // Writes an absolute value, so its inverse is another SetValue holding the earlier value, and
    // applying one needs no knowledge of the current state.
    struct SetValue
    {
        SetValue (int targetIndex, int v) : target (targetIndex), value (v) {}
        void apply (Register& r, int) const
        {
            r.value = value;
            ++r.applied;
        }
        int target;
        int value;
    };

    class Provider : public ModificationTargetProvider<Register, int, SetValue>
    {
    public:
        Register& getTarget (const SetValue&) override { return reg; }
        int getContext (Register&) override { return 3; }
        Register reg;
    };

    using Log = TargetedModificationLog<Register, int, SetValue>;

    struct Recorder
        : public AbstractBroadcaster<AbstractModificationLogListener<Register, int, SetValue>>::Listener
    {
        void canRedoUndoStateChanged (bool redo, bool undo) override
        {
            canRedo = redo;
            canUndo = undo;
            ++stateCalls;
        }
        void modificationPerformed (int context, Register& target, const std::shared_ptr<SetValue>& m,
                                    bool isUndo) override
        {
            // Reads the register during the callback, which shows whether listeners are told
            // before or after the change is applied.
            valueBefore.push_back (target.value);
            undos.push_back (isUndo);
            contexts.push_back (context);
            (void)m;
        }
        bool canRedo = false, canUndo = false;
        int stateCalls = 0;
        std::vector<int> valueBefore;
        std::vector<bool> undos;
        std::vector<int> contexts;
    };

    struct LogFixture : public ::testing::Test
    {
        void set (int v, int context = 3)
        {
            // The old value must be read before perform overwrites it: from 5, set (7) records 7
            // to redo and 5 to undo.
            const int old = provider.reg.value;
            log.perform (context, std::make_shared<SetValue> (0, v), std::make_shared<SetValue> (0, old));
        }

        // Declared ahead of the log, which is built with its address and is destroyed before it.
        Provider provider;
        Log log{100, &provider};
        Recorder recorder;

        void SetUp() override { log.addListener (&recorder); }
    };
} // namespace

TEST_F (LogFixture, RecordsUpToItsLimitDroppingTheOldestStep)
{
    for (int i = 1; i <= 101; ++i)
        set (i);

    EXPECT_EQ (log.getNumSteps(), 100);
    EXPECT_TRUE (log.canUndo());
    EXPECT_FALSE (log.canRedo());

    while (log.canUndo())
        log.undo();

    // The first step (0 -> 1) fell out: undoing everything ends at 1, not 0.
    EXPECT_EQ (provider.reg.value, 1);
    EXPECT_FALSE (recorder.canUndo);
    EXPECT_TRUE (recorder.canRedo);

    for (int i = 0; i < 100; ++i)
        log.redo();
    EXPECT_EQ (provider.reg.value, 101);
    EXPECT_FALSE (log.canRedo());
}

TEST_F (LogFixture, UndoRedoRestoreExactValuesAndListenersHearBeforeApplying)
{
    set (5);
    set (7);
    recorder.valueBefore.clear();
    recorder.undos.clear();

    log.undo();
    EXPECT_EQ (provider.reg.value, 5);
    log.undo();
    EXPECT_EQ (provider.reg.value, 0);
    log.redo();
    EXPECT_EQ (provider.reg.value, 5);

    // The register goes 7, 5, 0, 5, and the listener sees the value each step starts from: 7 and 5
    // for the undos, 0 for the redo.
    EXPECT_EQ (recorder.valueBefore, (std::vector<int>{7, 5, 0}));
    EXPECT_EQ (recorder.undos, (std::vector<bool>{true, true, false}));
    // Undo and redo take the context from the target provider.
    EXPECT_EQ (recorder.contexts.back(), 3);
}

TEST_F (LogFixture, RecordingAfterUndoDiscardsTheRedoableSteps)
{
    set (1);
    set (2);
    set (3);
    log.undo();
    log.undo();
    EXPECT_TRUE (log.canRedo());

    // Two undos leave one step and the register at 1. This step replaces the two undone ones, so
    // the count is 1 + 1 = 2 and its undo goes back to 1.
    set (9);
    EXPECT_FALSE (log.canRedo());
    EXPECT_FALSE (recorder.canRedo);
    EXPECT_EQ (log.getNumSteps(), 2);
    log.undo();
    EXPECT_EQ (provider.reg.value, 1);
}

TEST_F (LogFixture, AGestureIsOneStepAndChangesDuringItAreAppliedButNotRecorded)
{
    set (1);
    log.beginGesture();
    set (2);
    set (3);
    set (4);
    EXPECT_EQ (provider.reg.value, 4);
    EXPECT_EQ (log.getNumSteps(), 1);

    // The caller supplies both ends, since the log kept none of the changes: 4 to redo and 1, the
    // value before the gesture, to undo. The values 2 and 3 cannot be reached again.
    log.commitGesture (std::make_shared<SetValue> (0, 4), std::make_shared<SetValue> (0, 1));
    EXPECT_TRUE (log.isRecording());
    EXPECT_FALSE (log.isGestureOpen());
    EXPECT_EQ (log.getNumSteps(), 2);
    EXPECT_EQ (provider.reg.value, 4); // committing does not apply

    log.undo();
    EXPECT_EQ (provider.reg.value, 1);
    log.redo();
    EXPECT_EQ (provider.reg.value, 4);
}

TEST_F (LogFixture, AGestureWithoutChangeRecordsNothing)
{
    log.beginGesture();
    log.endGestureWithoutChange();
    EXPECT_TRUE (log.isRecording());
    EXPECT_EQ (log.getNumSteps(), 0);
    EXPECT_FALSE (log.canUndo());
}

TEST_F (LogFixture, ClearForgetsEveryStepAndReportsNothingToUndoOrRedo)
{
    set (1);
    set (2);
    // Leaves one step to undo and one to redo, so clear has both kinds to forget.
    log.undo();
    recorder.stateCalls = 0;
    log.clear();
    EXPECT_EQ (recorder.stateCalls, 1);
    EXPECT_FALSE (recorder.canUndo);
    EXPECT_FALSE (recorder.canRedo);
    EXPECT_EQ (log.getNumSteps(), 0);
}

TEST_F (LogFixture, AListenerRemovedInsideItsCallbackDoesNotDisturbTheOthers)
{
    struct SelfRemoving
        : public AbstractBroadcaster<AbstractModificationLogListener<Register, int, SetValue>>::Listener
    {
        void canRedoUndoStateChanged (bool, bool) override
        {
            ++calls;
            log->removeListener (this);
        }
        Log* log = nullptr;
        int calls = 0;
    } first;
    first.log = &log;

    Recorder second;
    log.removeListener (&recorder);
    // Added ahead of second, so it removes itself while second may still be waiting for its turn.
    // It hears one of the two notifications, and second must hear both.
    log.addListener (&first);
    log.addListener (&second);

    set (1);
    EXPECT_EQ (first.calls, 1);
    EXPECT_EQ (second.stateCalls, 2); // two notifications per recorded step
    EXPECT_TRUE (second.canUndo);
}
} // namespace wr
