/*
 * Applies wave edits on a scratch model and assigns the result to the live wave once, or not at
 * all when nothing differs. The returned bool tells which. `WaveUndoableEdit` works on a longer
 * scale: it snapshots the wave, opens a gesture in the log and, on finishing, records the whole
 * span as one step. Helpers derive new waves from existing ones and leave their sources alone.
 */
#include "ui/wave/WaveTransactions.h"

#include "state/plugin/wave/WaveTransferFormats.h"

#include <algorithm>

namespace wr
{
namespace
{
    bool assignIfChanged (WaveStateModel& wave, WaveStateModel& scratch, bool changed,
                          StateUpdateContext context)
    {
        if (!changed)
            return false;
        wave.getWaveModifier().assign (scratch, context);
        return true;
    }
} // namespace

bool waveDataDiffers (const WaveStateModel::Data& a, const WaveStateModel::Data& b)
{
    // Comparing the sizes first keeps the index into `b` valid in the loop below.
    if (a.points.size() != b.points.size() || a.selection != b.selection)
        return true;
    for (size_t i = 0; i < a.points.size(); ++i)
        if (a.points[i] != b.points[i])
            return true;
    return false;
}

bool performWaveModification (WaveStateModel& wave, const WaveEdit& edit, StateUpdateContext context)
{
    std::unique_ptr<WaveStateModel> scratch (WaveStateModel::createWithData (wave.getData()));
    edit (*scratch);
    return assignIfChanged (wave, *scratch, waveDataDiffers (*wave.getData(), *scratch->getData()), context);
}

// The edit starts from an empty wave, so it has to build everything that should remain;
// `performWaveModification` starts from the current data instead.
bool performWaveReplacement (WaveStateModel& wave, const WaveEdit& edit, StateUpdateContext context)
{
    std::unique_ptr<WaveStateModel> scratch (WaveStateModel::createEmpty());
    edit (*scratch);
    const bool same =
        WaveStateModel::equals (*scratch, wave) && scratch->getSelection() == wave.getSelection();
    return assignIfChanged (wave, *scratch, !same, context);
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
        // The iterators are dereferenced, hence the check for points above. Heights of -0.5, 0.75
        // and 0.25 give low -0.5 and high 0.75.
        const auto [lo, hi] =
            std::minmax_element (points.begin(), points.end(),
                                 [] (const WavePointPtr& a, const WavePointPtr& b) { return a->y < b->y; });
        low = (*lo)->y;
        high = (*hi)->y;
    }
    return createRescaledWave (source, low, high);
}

//==============================================================================
WaveUndoableEdit::WaveUndoableEdit (WaveStateModel& wave) : m_wave (wave), m_snapshot (new WaveStateModel)
{
    m_snapshot->getDirectWaveModifier().assign (wave, 0);
    // Inside a gesture that is already open, `m_open` stays false, so this edit neither closes nor
    // commits it and its changes belong to the outer one.
    if (auto* log = StateModelModificationLogCarrier::findLog (wave); log != nullptr && !log->isGestureOpen())
    {
        log->beginGesture();
        m_open = true;
    }
}

WaveUndoableEdit::~WaveUndoableEdit()
{
    finish();
}

StateModelModificationLog* WaveUndoableEdit::openLog() const
{
    if (!m_open)
        return nullptr;
    auto* log = StateModelModificationLogCarrier::findLog (m_wave);
    return log != nullptr && log->isGestureOpen() ? log : nullptr;
}

void WaveUndoableEdit::finish()
{
    auto* log = openLog();
    // Cleared only after `openLog` has read it, and before any return, so the destructor's call
    // does nothing after an explicit `finish` or `abandon`.
    m_open = false;
    if (log == nullptr)
        return;
    if (WaveStateModel::equals (m_wave, *m_snapshot))
    {
        log->endGestureWithoutChange();
        return;
    }
    const int index = m_wave.getNodeIndex();
    // The current state goes first, the snapshot second. Both are clones, so the step does not
    // depend on this object or on the live wave.
    log->commitGesture (std::make_shared<FullStateModelModification> (index, m_wave.clone()),
                        std::make_shared<FullStateModelModification> (index, m_snapshot->clone()));
}

// Closes the gesture without recording a step; the snapshot is not written back to the wave here.
void WaveUndoableEdit::abandon()
{
    if (auto* log = openLog())
        log->endGestureWithoutChange();
    m_open = false;
}
} // namespace wr
