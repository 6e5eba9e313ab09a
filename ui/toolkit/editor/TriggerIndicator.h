#pragma once

#include "state/model/StateModel.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/editor/TimerSlave.h"

namespace wr
{
class QvComponent;

/** Makes a component flash when a trigger state changes: full strength at the change, fading by the decay
    factor on every editor tick (alpha = level squared), hidden once faded. */
class TriggerIndicator : public TimerSlave, public StateModel::ListenerBase
{
public:
    TriggerIndicator (QvComponent* owner, StateModel& trigger, float decay);

    /** Restarts the flash at full strength. */
    void trigger() noexcept { m_level = 1.0f; }

    void stateChanged (const StateUpdateContext&, StateModel&) override { trigger(); }
    void timerCallback() override;

    float getLevel() const noexcept { return m_level; }

private:
    Observed<QvComponent> m_owner;
    float m_decay;
    float m_level = 0.0f;
};
} // namespace wr
