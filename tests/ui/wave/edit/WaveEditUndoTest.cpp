/*
 * Runs edit commands on a wave inside a full document and checks them against its modification
 * log: a command that changes the wave adds one step, and undo and redo walk these steps.
 */
#include "WaveEditTestSupport.h"

#include "../../panels/PanelTestSupport.h"
#include "state/schema/base/WarpelBandStateBase.h"
#include "state/schema/base/WarpelSectionState.h"
#include "state/sync/StateModelModificationLog.h"

namespace wr::test
{
namespace
{
    /** Commands on a section's wave in the user-side document, where every change is recorded. */
    class WaveEditUndoTest : public PanelFixture
    {
    protected:
        WaveStateModel& wave()
        {
            // The wave has to be part of the document, since log() looks the log up from it and
            // dereferences the result.
            return document().getModuleState (WarpelId::Volume)->getBand (0)->getSection (0)->lfo.wave;
        }
        StateModelModificationLog& log() { return *StateModelModificationLogCarrier::findLog (wave()); }
    };
} // namespace

TEST_F (WaveEditUndoTest, EachCommandIsOneStepThatUndoAndRedoWalk)
{
    WaveEditUtil edit (carrier, wave(), document().waveSettings, nullptr);
    edit.setWave ({{0, 1.0f, 3}, {4096, -1.0f, 3}});
    const auto drawn = valuesOf (wave());
    const int steps = log().getNumSteps();

    edit.applyModifier (WaveModifier::doublePattern);
    EXPECT_EQ (log().getNumSteps(), steps + 1);
    const auto doubled = valuesOf (wave());
    EXPECT_EQ (doubled.size(), 4u);

    edit.flipVertical();
    edit.flipVertical();
    // The two flips cancel out in the values, yet each is a step, which is why two undos are
    // needed to get back to `doubled`.
    EXPECT_EQ (log().getNumSteps(), steps + 3);

    edit.applyModifier (WaveModifier::undo);
    edit.applyModifier (WaveModifier::undo);
    EXPECT_EQ (valuesOf (wave()), doubled);
    edit.applyModifier (WaveModifier::undo);
    EXPECT_EQ (valuesOf (wave()), drawn);
    edit.applyModifier (WaveModifier::redo);
    EXPECT_EQ (valuesOf (wave()), doubled);

    // A command that changes no point records nothing.
    edit.setWave ({{0, 0.0f, 1}, {4096, 0.0f, 3}});
    // Counted after setWave, so that its own change does not matter. Flipping 0.0 gives -0.0,
    // which compares equal.
    const int before = log().getNumSteps();
    edit.flipVertical();
    edit.applyModifier (WaveModifier::none);
    EXPECT_EQ (log().getNumSteps(), before);
}
} // namespace wr::test
