#pragma once

#include "state/plugin/wave/WaveStateModel.h"
#include "state/sync/StateModelModificationLog.h"

#include <functional>
#include <memory>

namespace wr
{
/** An edit of a scratch wave: it changes the scratch only through its direct modifier. */
using WaveEdit = std::function<void (WaveStateModel& scratch)>;

/** Runs `edit` on a scratch copy of the wave (its points and selection record) and assigns the result to the
    wave through its current modifier, so that a command is one recorded step. Nothing is assigned when the
    result holds the same point instances and the same selection record. Returns whether it assigned.
    Message thread only, as every function here. */
bool performWaveModification (WaveStateModel& wave, const WaveEdit& edit,
                              StateUpdateContext context = StateUpdateContext (0));

/** The same with a scratch wave that starts without points or selection: the edit builds the new wave,
    reading the current one where it needs to. Since it makes every point anew, it assigns only when a value
    or the selection record differs. */
bool performWaveReplacement (WaveStateModel& wave, const WaveEdit& edit,
                             StateUpdateContext context = StateUpdateContext (0));

/** A copy of the wave's points without its selection record (what a clipboard or a slot keeps). */
std::unique_ptr<WaveStateModel> cloneWithoutSelection (const WaveStateModel& wave);

/** A copy of `source` whose y span is mapped onto the span of `target`'s points; none when there is nothing
    to map (either span empty, or both the same). */
std::unique_ptr<WaveStateModel> createWaveFittedTo (const WaveStateModel& source,
                                                    const WaveStateModel& target);

/** Whether the two data objects differ in point count, in the point instance at any index, or in the
    selection record. */
bool waveDataDiffers (const WaveStateModel::Data& a, const WaveStateModel::Data& b);

/** One undo step for an edit that changes the wave over many mouse events (a point drag, a slider drag).

    Made at the start: keeps a copy of the wave and puts the wave's log into its gesture state, so that the
    single changes make no steps of their own. `finish` (also run by the destructor, so that a control deleted
    mid-drag leaves no paused log behind) records the whole edit as one step, or none when the wave ended up
    equal to the copy. `abandon` closes it without a step: the wave was changed by someone else meanwhile, and
    what it holds now is not this edit's result. Waves without a log (not in a user-side document) are edited
    with no step at all. */
class WaveUndoableEdit
{
public:
    explicit WaveUndoableEdit (WaveStateModel& wave);
    ~WaveUndoableEdit();

    WaveUndoableEdit (const WaveUndoableEdit&) = delete;
    WaveUndoableEdit& operator= (const WaveUndoableEdit&) = delete;

    void finish();
    void abandon();

    /** The wave as it was at the start. */
    const WaveStateModel& getSnapshot() const noexcept { return *m_snapshot; }

private:
    /** The wave's log while this edit holds it in its gesture state, else null. */
    StateModelModificationLog* openLog() const;

    WaveStateModel& m_wave;
    std::unique_ptr<WaveStateModel> m_snapshot;
    bool m_open = false;
};
} // namespace wr
