/*
 * Merges partial updates into the last known status and passes the complete result to the model,
 * directly on the message thread or by a posted call from the worker.
 */
#include "net/SyncStatus.h"

#include "runtime/threads/Worker.h"

#include <juce_events/juce_events.h>

namespace wr
{
namespace
{
    void apply (SimpleStateModel<SyncStatus>& model, const SyncStatus& status)
    {
        model.getSimpleModifier()->setValue (status, StateUpdateContext (0));
    }
} // namespace

SyncStatusInWorkerWrapper::SyncStatusInWorkerWrapper (const Worker& owner)
    : m_owner (owner), m_model (std::make_shared<SimpleStateModel<SyncStatus>> (SyncStatus::idle()))
{
}

void SyncStatusInWorkerWrapper::update (const SyncStatus& u)
{
    const bool onMessageThread = juce::MessageManager::existsAndIsCurrentThread();
    // Dropping the update here also keeps two threads from writing m_held at once.
    if (onMessageThread && m_owner.isRunning())
        return;

    const SyncStatus unchanged;
    bool changed = false;
    if (u.message != unchanged.message && u.message != m_held.message)
    {
        m_held.message = u.message;
        changed = true;
    }
    // A NaN progress differs from everything, itself included, so it counts as a change each time.
    if (u.progress != unchanged.progress && u.progress != m_held.progress)
    {
        m_held.progress = u.progress;
        changed = true;
    }
    if (u.phase != unchanged.phase && u.phase != m_held.phase)
    {
        m_held.phase = u.phase;
        changed = true;
    }
    if (!changed)
        return;

    if (onMessageThread)
    {
        apply (*m_model, m_held);
        return;
    }

    // The call carries its own copy of the status, so later updates cannot alter it, and the weak
    // pointer lets it do nothing once the model is gone.
    juce::MessageManager::callAsync (
        [model = std::weak_ptr<SimpleStateModel<SyncStatus>> (m_model), status = m_held]
        {
            if (auto alive = model.lock())
                apply (*alive, status);
        });
}
} // namespace wr
