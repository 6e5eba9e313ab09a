#pragma once

#include "state/plugin/wave/WaveStateModel.h"

#include <functional>
#include <memory>

namespace wr
{
/** An edit of a scratch wave: it changes the scratch only through its direct modifier. */
using WaveEdit = std::function<void (WaveStateModel& scratch)>;

/** Runs `edit` on a scratch copy of the wave (its points and selection record) and assigns the result to the
    wave through its current modifier, so that a command is one recorded step. Nothing is assigned when the
    result holds the same point instances and the same selection record. Returns whether it assigned. */
bool performWaveModification (WaveStateModel& wave, const WaveEdit& edit,
                              StateUpdateContext context = StateUpdateContext (0));

/** The same with a scratch wave that starts without points or selection: the edit builds the new wave,
    reading the current one where it needs to. */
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
} // namespace wr
