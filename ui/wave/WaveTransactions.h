#pragma once

#include "state/plugin/wave/WaveStateModel.h"
#include "state/sync/StateModelModificationLog.h"

#include <functional>
#include <memory>

namespace wr
{
/** The ways every wave editor edit becomes exactly one recorded change of the wave. Message thread only. */
namespace WaveTransactions
{
    using Edit = std::function<void (WaveStateModel& scratch)>;

    /** Runs `edit` on a scratch copy of the wave (points and selection) and assigns the result to the wave
        through its current modifier, as one recorded change; nothing when the edit left every point object,
        the point count and the selection record as they were. */
    void performWaveModification (WaveStateModel& wave, const Edit& edit);

    /** The same, but `edit` builds the new wave from an empty scratch wave. */
    void performWaveReplacement (WaveStateModel& wave, const Edit& edit);
} // namespace WaveTransactions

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
