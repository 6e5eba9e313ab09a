/*
 * Edits run on a scratch model, and the live wave receives the result in a single assign, skipped
 * when nothing differs. Modification and replacement share that routine and differ only in the
 * scratch they supply: a copy of the wave or an empty one. The clone and fit helpers hand a new
 * model to the caller, who owns it.
 */
#include "ui/wave/edit/WaveTransactions.h"

#include "state/plugin/wave/WaveTransferFormats.h"

#include <algorithm>
#include <memory>

namespace wr
{
namespace
{
    bool perform (WaveStateModel& wave, std::unique_ptr<WaveStateModel> scratch, const WaveEdit& edit,
                  StateUpdateContext context)
    {
        edit (*scratch);
        // The scratch is dropped here, so an edit without effect leaves no recorded step.
        if (!waveDataDiffers (*wave.getData(), *scratch->getData()))
            return false;
        wave.getWaveModifier().assign (*scratch, context);
        return true;
    }
} // namespace

bool waveDataDiffers (const WaveStateModel::Data& a, const WaveStateModel::Data& b)
{
    if (a.points.size() != b.points.size() || a.selection != b.selection)
        return true;
    // Sizes match by now, so one index serves both; the same points in another order still differ.
    for (size_t i = 0; i < a.points.size(); ++i)
        if (a.points[i] != b.points[i])
            return true;
    return false;
}

std::unique_ptr<WaveStateModel> cloneWithoutSelection (const WaveStateModel& wave)
{
    std::unique_ptr<WaveStateModel> copy (WaveStateModel::createWithData (wave.getData()));
    copy->getDirectWaveModifier().setSelection (nullptr, StateUpdateContext (0));
    return copy;
}

std::unique_ptr<WaveStateModel> createWaveFittedTo (const WaveStateModel& source,
                                                    const WaveStateModel& target)
{
    // A target without points has no span: both ends 0.
    float low = 0.0f, high = 0.0f;
    const auto& points = target.getPoints();
    if (!points.empty())
    {
        // Points need not be sorted by y: heights 0.5, 0.2, 0.8 give low 0.2 and high 0.8.
        const auto [lo, hi] =
            std::minmax_element (points.begin(), points.end(),
                                 [] (const WavePointPtr& a, const WavePointPtr& b) { return a->y < b->y; });
        low = (*lo)->y;
        high = (*hi)->y;
    }
    return createRescaledWave (source, low, high);
}

bool performWaveModification (WaveStateModel& wave, const WaveEdit& edit, StateUpdateContext context)
{
    return perform (wave, std::unique_ptr<WaveStateModel> (WaveStateModel::createWithData (wave.getData())),
                    edit, context);
}

bool performWaveReplacement (WaveStateModel& wave, const WaveEdit& edit, StateUpdateContext context)
{
    // An edit that adds nothing therefore empties a wave that had points.
    return perform (wave, std::unique_ptr<WaveStateModel> (WaveStateModel::createEmpty()), edit, context);
}
} // namespace wr
