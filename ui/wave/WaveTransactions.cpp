#include "ui/wave/WaveTransactions.h"

#include "state/sync/StateModelModificationLog.h"

namespace wr
{
namespace WaveTransactions
{
    namespace
    {
        bool sameData (const WaveStateModel& a, const WaveStateModel& b)
        {
            const auto& p = a.getPoints();
            const auto& q = b.getPoints();
            if (p.size() != q.size() || a.getSelection() != b.getSelection())
                return false;
            for (size_t i = 0; i < p.size(); ++i)
                if (p[i] != q[i])
                    return false;
            return true;
        }

        void perform (WaveStateModel& wave, const Edit& edit, bool fromCurrent)
        {
            WaveStateModel scratch;
            if (fromCurrent)
                scratch.getDirectWaveModifier().assign (wave, 0);
            edit (scratch);
            // A replacement makes every point anew: it changes the wave only when a value differs.
            const bool unchanged = fromCurrent ? sameData (scratch, wave)
                                               : WaveStateModel::equals (scratch, wave) &&
                                                     scratch.getSelection() == wave.getSelection();
            if (!unchanged)
                wave.getWaveModifier().assign (scratch, 0);
        }
    } // namespace

    void performWaveModification (WaveStateModel& wave, const Edit& edit)
    {
        perform (wave, edit, true);
    }

    void performWaveReplacement (WaveStateModel& wave, const Edit& edit)
    {
        perform (wave, edit, false);
    }
} // namespace WaveTransactions

WaveUndoableEdit::WaveUndoableEdit (WaveStateModel& wave) : m_wave (wave), m_snapshot (new WaveStateModel)
{
    m_snapshot->getDirectWaveModifier().assign (wave, 0);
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
    m_open = false;
    if (log == nullptr)
        return;
    if (WaveStateModel::equals (m_wave, *m_snapshot))
    {
        log->endGestureWithoutChange();
        return;
    }
    const int index = m_wave.getNodeIndex();
    log->commitGesture (std::make_shared<FullStateModelModification> (index, m_wave.clone()),
                        std::make_shared<FullStateModelModification> (index, m_snapshot->clone()));
}

void WaveUndoableEdit::abandon()
{
    if (auto* log = openLog())
        log->endGestureWithoutChange();
    m_open = false;
}
} // namespace wr
