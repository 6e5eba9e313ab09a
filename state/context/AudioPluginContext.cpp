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

namespace wr
{
AudioPluginContext::AudioPluginContext (std::unique_ptr<AudioPluginContextData> ownedData)
    : BaseContextCarrier (ownedData->m_baseContext), m_data (std::move (ownedData))
{
    auto* data = m_data.get();
    data->m_pluginContext = this;
    data->createAudioSide();

    m_document = data->m_document.get();
    m_eventDispatcher = data->m_eventDispatcher.get();
    m_updateFactory = data->m_updateFactory;
    m_immediateUpdateFactory = data->m_immediateUpdateFactory;
    m_dawParameterUpdateFactory = data->m_dawParameterUpdateFactory;
    m_eventFactory = data->m_eventFactory;
    m_immediateEventFactory = data->m_immediateEventFactory;
    m_targetProvider = data->m_environment->m_targetProvider;
    m_queue = data->m_queue.get();
    m_immediateQueue = data->m_immediateQueue.get();

    m_eventFactory->setEnabled (true);
    m_immediateEventFactory->setEnabled (true);

    auto userSide = std::make_unique<UserQueueContext> (*this);
    auto& base = *m_baseContext;

    LinkableTaskFactory::link (m_eventFactory, base.getCollectingEventFactory());
    LinkableTaskFactory::link (base.getCollectingEventFactory(), m_eventFactory);

    userSide->getDispatcher()->setPeerFactory (m_updateFactory);
    data->m_dispatcher->setPeerFactory (userSide->m_updateFactory);

    LinkableTaskFactory::link (m_updateFactory, userSide->m_updateFactory);
    LinkableTaskFactory::link (userSide->m_updateFactory, m_updateFactory);

    userSide->m_updateContext->m_revision = data->m_updateContext->m_revision;

    data->m_documentType->getDisposer (*m_document).setEnabled (true);

    // The user copy starts as an exact copy of the audio copy.
    userSide->m_document->getDirectModifier()->assign (*m_document,
                                                       StateUpdateContext::make (m_document->m_defaultKind));
    userSide->executeUserQueue();

    base.getCollectingEventFactory()->setEnabled (true);
    userSide->getImmediateEventFactory()->setEnabled (true);

    userSide->setNotifications (base.createNotifications());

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
    m_data->m_peerGate.close();
    m_data.reset();
}

void AudioPluginContext::deleteUserSide()
{
    if (m_userSide == nullptr)
        return;
    m_userSide.reset();
    if (m_baseContext != nullptr)
        m_baseContext->loadHandlesChanged (getLoadHandles());
}

bool AudioPluginContext::executeAudioQueue()
{
    PeerAccessGate::Scope scope (m_data->m_peerGate);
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
        return {m_userSide->m_immediateUpdateFactory, m_userSide->m_document.get(),
                m_userSide->getImmediateEventFactory()};
    return {m_updateFactory, m_document, m_eventFactory};
}
} // namespace wr
