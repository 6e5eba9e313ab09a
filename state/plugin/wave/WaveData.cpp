#include "state/plugin/wave/WaveData.h"

#include "state/sync/ZoneContext.h"

#include <type_traits>

namespace wr
{
namespace
{
    /** Hands a replaced shared object to the disposer, which decides where it is released. */
    template <class T>
    void handOver (Disposer& disposer, std::shared_ptr<T>& slot, const std::shared_ptr<T>& replacement)
    {
        if (slot == replacement)
            return;
        std::shared_ptr<void> old = std::const_pointer_cast<std::remove_const_t<T>> (std::move (slot));
        if (old != nullptr)
            disposer.dispose (old);
        slot = replacement;
    }
} // namespace

WaveData::WaveData()
{
    initModifier (&m_directModifier);
}

WaveData::~WaveData() = default;

StateModel* WaveData::clone() const
{
    auto* copy = new WaveData();
    copy->m_directModifier.assign (*this, 0);
    return copy;
}

void DirectWaveDataModifier::assign (const StateModel& source, StateUpdateContext)
{
    const auto& from = static_cast<const WaveData&> (source);
    WaveData& to = *m_node;
    Disposer& disposer = getZoneContext().getDisposer();

    handOver (disposer, to.extra, from.extra);
    to.rampMode = from.rampMode;
    to.enabled = from.enabled;

    // The receiver's rendering stays with what it was made from; its renderer checks the two against the
    // wave that arrives beside this data before it plays them.
    if (from.keepsReceiverRendering)
    {
        to.checkRendering = true;
        return;
    }

    if (from.rendered)
    {
        handOver (disposer, to.floatTable, from.floatTable);
        handOver (disposer, to.cubicTable, from.cubicTable);
    }
    handOver (disposer, to.jumpPositions, from.jumpPositions);
    handOver (disposer, to.zeroBreakpoints, from.zeroBreakpoints);
    handOver (disposer, to.renderedFrom, from.renderedFrom);

    to.firstSample = from.firstSample;
    to.lastSample = from.lastSample;
    to.constantValue = from.constantValue;
    to.endValue = from.endValue;
    to.rendered = from.rendered;
    to.checkRendering = from.checkRendering;
}

void WaveData::setRenderedFrom (const std::shared_ptr<const WaveStateModel::Data>& source)
{
    handOver (getModifier()->getZoneContext().getDisposer(), renderedFrom, source);
}

void DirectWaveDataModifier::notify (StateUpdateContext context)
{
    m_node->notifyListeners (m_node->resolve (context));
}

StateModel* DirectWaveDataModifier::getModel() const
{
    return m_node;
}
} // namespace wr
