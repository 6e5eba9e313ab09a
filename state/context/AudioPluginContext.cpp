/*
 * Joins an audio side, owned through the context data, with a user side that starts as a copy of
 * its document. Construction builds the audio side, cross-links the factories and dispatchers of
 * both, copies the document and only then publishes the user side. Each side has its own queue,
 * and the audio queue runs only after entering a gate that destruction closes. Teardown releases
 * the user side first, as it is linked to objects the audio side owns.
 */
#include "state/context/AudioPluginContext.h"

#include "state/context/PluginDocumentType.h"
#include "runtime/events/CollectingEventFactory.h"
#include "runtime/events/EventFactory.h"
#include "runtime/events/Notifications.h"
#include "state/sync/ActiveZoneDisposer.h"
#include "state/sync/AudioModificationDispatcher.h"
#include "state/sync/MultiStateModelEnvironment.h"
#include "state/sync/StateModelUpdateFactory.h"
#include "state/sync/UserModificationDispatcher.h"

#include <new>

namespace wr
{
// The data must not be null: the base class is initialized before the members, so it reads the
// base context while `ownedData` still holds the object, and the move comes after.
AudioPluginContext::AudioPluginContext (std::unique_ptr<AudioPluginContextData> ownedData)
    : BaseContextCarrier (ownedData->getBaseContext()), m_data (std::move (ownedData))
{
    auto* data = m_data.get();
    data->createAudioSide();

    // These pointers are borrowed from `m_data` and are valid only until the destructor resets it.
    m_document = &data->getDocument();
    m_eventDispatcher = &data->getEventDispatcher();
    m_updateFactory = &data->getUpdateFactory();
    m_immediateUpdateFactory = &data->getImmediateUpdateFactory();
    m_dawParameterUpdateFactory = &data->getDawParameterUpdateFactory();
    m_eventFactory = &data->getEventFactory();
    m_immediateEventFactory = &data->getImmediateEventFactory();
    m_targetProvider = data->getEnvironment().m_targetProvider;
    m_queue = &data->getQueue();
    m_immediateQueue = &data->getImmediateQueue();

    m_eventFactory->setEnabled (true);
    m_immediateEventFactory->setEnabled (true);

    auto userSide = std::make_unique<UserQueueContext> (*this);
    auto& base = *m_baseContext;

    LinkableTaskFactory::link (m_eventFactory, base.getCollectingEventFactory());
    LinkableTaskFactory::link (base.getCollectingEventFactory(), m_eventFactory);

    userSide->getDispatcher()->setPeerFactory (m_updateFactory);
    data->getDispatcher().setPeerFactory (&userSide->getUpdateFactory());

    LinkableTaskFactory::link (m_updateFactory, &userSide->getUpdateFactory());
    LinkableTaskFactory::link (&userSide->getUpdateFactory(), m_updateFactory);

    userSide->getUpdateContext().m_revision = data->getUpdateContext().m_revision;

    data->getDocumentType().getDisposer (*m_document).setEnabled (true);

    // The user copy starts as an exact copy of the audio copy.
    userSide->getDocument().getDirectModifier()->assign (
        *m_document, StateUpdateContext::make (m_document->m_defaultKind));
    userSide->executeUserQueue();

    base.getCollectingEventFactory()->setEnabled (true);
    userSide->getImmediateEventFactory()->setEnabled (true);

    userSide->setNotifications (base.createNotifications());

    // Stored before the handles are fetched, as `getLoadHandles` would otherwise still return the
    // audio side's.
    m_userSide = std::move (userSide);
    base.userSideCreated (*m_userSide);
    base.loadHandlesChanged (getLoadHandles());
}

AudioPluginContext::~AudioPluginContext()
{
    m_immediateEventFactory->setEnabled (false);
    m_eventFactory->setEnabled (false);

    deleteUserSide();

    // No drain of the audio queue may start once the audio side is being released.
    m_data->closePeerGate();
    m_data.reset();
}

void AudioPluginContext::deleteUserSide()
{
    if (m_userSide == nullptr)
        return;
    m_userSide.reset();
    if (m_baseContext == nullptr)
        return;
    // The plug-in is going (the only time its user side goes): short of memory, the loads are left bound to
    // no side rather than to the audio side, as no load is made any more, and nothing leaves the destructor.
    try
    {
        // `m_userSide` is null by now, so these are the audio side's handles; they replace the
        // ones that pointed into the deleted user side.
        m_baseContext->loadHandlesChanged (getLoadHandles());
    }
    catch (const std::bad_alloc&)
    {
    }
}

bool AudioPluginContext::executeAudioQueue()
{
    // The named scope lasts until the return, so the gate stays entered for the whole run; false
    // means that nothing was executed.
    const auto scope = m_data->enterPeerGate();
    if (!scope.entered())
        return false;
    m_queue->executeAll();
    return true;
}

void AudioPluginContext::executeUserQueue()
{
    if (m_userSide != nullptr)
        m_userSide->executeUserQueue();
}

StateLoadHandles AudioPluginContext::getLoadHandles() const
{
    if (m_userSide != nullptr)
        return {&m_userSide->getImmediateUpdateFactory(), &m_userSide->getDocument(),
                m_userSide->getImmediateEventFactory()};
    // This fallback hands out the ordinary audio factories, whereas the user side gives its
    // immediate ones.
    return {m_updateFactory, m_document, m_eventFactory};
}
} // namespace wr
