/*
 * Turns sync status changes into show or hide calls on the message thread, through a small shared
 * target that queued calls keep alive.
 */
#include "ui/editor/notifications/SyncStatusVisibility.h"

namespace wr
{
void SyncStatusVisibility::Target::apply()
{
    if (component != nullptr)
        component->setVisible (latestPhase.load() == 0);
}

SyncStatusVisibility::SyncStatusVisibility (juce::Component& component, SimpleStateModel<SyncStatus>& status)
    : m_target (std::make_shared<Target>())
{
    m_target->component = &component;
    m_listener.reset (
        status.addValueListener (true, [this] (SyncStatus value) { phaseChanged (value.phase); }));
}

SyncStatusVisibility::~SyncStatusVisibility()
{
    // Unsubscribing comes first so that no new phase arrives; clearing the pointer then turns
    // hand-overs still queued into no-ops.
    m_listener.reset();
    m_target->component = nullptr;
}

void SyncStatusVisibility::phaseChanged (int phase)
{
    m_target->latestPhase.store (phase);
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        m_target->apply();
        return;
    }
    // Captures the target, not this, so the queued call stays valid after destruction.
    juce::MessageManager::callAsync ([target = m_target] { target->apply(); });
}
} // namespace wr
