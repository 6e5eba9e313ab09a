#include "state/context/UserQueueContext.h"

#include "state/context/AudioPluginContext.h"
#include "state/context/PluginDocumentType.h"
#include "runtime/events/CollectingEventFactory.h"
#include "runtime/events/EventFactory.h"
#include "runtime/events/Notifications.h"
#include "runtime/threads/Worker.h"
#include "state/sync/ActiveZoneDisposer.h"
#include "state/sync/AudioModificationDispatcher.h"
#include "state/sync/MultiStateModelEnvironment.h"
#include "state/sync/StateModelModifierEnvironment.h"
#include "state/sync/StateModelTreeTargetProvider.h"
#include "state/sync/StateModelUpdateFactory.h"
#include "state/sync/UserModificationDispatcher.h"

UserQueueContext::UserQueueContext (AudioPluginContext& pluginContext)
    : BaseContextCarrier (pluginContext.m_baseContext), m_pluginContext (&pluginContext)
{
    auto& base = *m_baseContext;
    const PluginDocumentType& documentType = *pluginContext.m_data->m_documentType;

    m_document = documentType.createDocument();
    m_listenerDocument = m_document.get();
    m_zoneContext = std::make_unique<ActiveZoneContext> (3, documentType.getDisposer (*m_document));
    m_environment.reset (base.createStateEnvironment ("ui"));

    auto* provider = m_environment->m_targetProvider;
    m_updateContext = std::make_unique<StateModelUpdateFactoryContext> (
        m_document.get(), &provider->getNodes(), 0, &m_zoneContext->getDisposer());
    auto* updateFactory = new StateModelUpdateFactory (*m_updateContext);
    m_updateFactory = updateFactory;

    auto dispatcher = std::make_shared<UserModificationDispatcher> (
        *m_zoneContext, documentType.getDirtyFlag (*m_document), updateFactory);
    m_dispatcher = dispatcher.get();
    m_environment->addEnvironment (
        new UserModificationDispatcherEnvironment (3, {}, provider, std::move (dispatcher)));

    auto* immediateUpdateFactory = new StateModelUpdateFactory (*m_updateContext);
    immediateUpdateFactory->setMainFactory (updateFactory);
    m_immediateUpdateFactory = immediateUpdateFactory;

    auto* immediateEventFactory = new CollectingEventFactory (*base.m_eventDispatcher);
    immediateEventFactory->setMainFactory (base.m_collectingEventFactory);
    m_immediateEventFactory = immediateEventFactory;

    StateModelEnvironment::applyToTree (*m_environment, *m_document, "state");
    const int n = provider->getNumNodes();

    m_queue = std::make_unique<TaskQueue> (AudioPluginContext::userQueueCapacity (n));
    m_queue->addFactory (base.m_collectingEventFactory);
    m_queue->addFactory (updateFactory);
    m_queue->setName ("ui");

    m_immediateQueue = std::make_unique<ImmediateTaskQueue>();
    m_immediateQueue->addFactory (immediateEventFactory);
    m_immediateQueue->addFactory (immediateUpdateFactory);
    m_immediateQueue->setName ("iui");
}

void UserQueueContext::executeUserQueue()
{
    m_queue->executeAll();
}

UserQueueContext::~UserQueueContext()
{
    auto& base = *m_baseContext;
    AudioPluginContextData& audio = *m_pluginContext->m_data;

    // Nothing more is posted on the user side, and no worker is left to post.
    m_immediateEventFactory->setEnabled (false);
    base.m_collectingEventFactory->setEnabled (false);
    if (base.m_workerHandler != nullptr)
        base.m_workerHandler->stopAllWorkers();

    executeUserQueue();

    // From here on the audio side must not reach the user side: wait for a drain of the audio queue that
    // may be running (the audio thread itself never waits: its drains are skipped until the gate reopens),
    // and hold the audio side's immediate event posts, which run their links on the posting thread.
    audio.m_peerGate.close();
    const bool audioEventsEnabled = audio.m_immediateEventFactory->isEnabled();
    audio.m_immediateEventFactory->setEnabled (false);

    base.m_collectingEventFactory->unlinkAll();
    m_updateFactory->unlinkAll();
    executeUserQueue();

    m_dispatcher->setPeerFactory (nullptr);
    audio.m_dispatcher->setPeerFactory (nullptr);
    // Objects released on the audio side from now on are freed at once.
    audio.m_documentType->getDisposer (*audio.m_document).setEnabled (false);

    audio.m_immediateEventFactory->setEnabled (audioEventsEnabled);
    m_queue->removeFactory (base.m_collectingEventFactory, false);

    m_listeners.clear();
    m_notifications.reset();
    m_immediateQueue.reset();
    m_queue.reset();
    m_environment.reset();
    m_updateContext.reset();
    m_zoneContext.reset();
    m_document.reset();

    audio.m_peerGate.open();
}
