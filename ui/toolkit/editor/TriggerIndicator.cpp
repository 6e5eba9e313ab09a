#include "ui/toolkit/editor/TriggerIndicator.h"

#include "ui/toolkit/core/QvComponent.h"

namespace wr
{
// A failing addListener leaves the constructor through the constructed slave base, which leaves the list.
TriggerIndicator::TriggerIndicator (QvComponent* owner, StateModel& trigger, float decay)
    : TimerSlave (owner), m_owner (owner), m_decay (decay)
{
    trigger.addListener (this);
}

void TriggerIndicator::timerCallback()
{
    if (m_level > 0.001f)
    {
        m_level *= m_decay;
        m_owner->setVisible (true);
        m_owner->setAlpha (m_level * m_level);
    }
    else
    {
        m_owner->setVisible (false);
    }
}
} // namespace wr
