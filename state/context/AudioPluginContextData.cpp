#include "state/context/AudioPluginContextData.h"

#include "state/context/BaseContext.h"
#include "state/context/PluginDocumentType.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/events/EventFactory.h"
#include "runtime/tasks/DawParameterUpdateFactory.h"
#include "state/sync/ActiveZoneDisposer.h"
#include "state/sync/AudioModificationDispatcher.h"
#include "state/sync/MultiStateModelEnvironment.h"
#include "state/sync/StateModelModifierEnvironment.h"
#include "state/sync/StateModelTreeTargetProvider.h"
#include "state/sync/StateModelUpdateFactory.h"

#include <algorithm>

AudioPluginContextData::AudioPluginContextData (BaseContext* baseContext,
                                                const PluginDocumentType& documentType,
                                                AudioStateConsistencyHook* processor)
    : BaseContextCarrier (baseContext), m_processor (processor), m_documentType (&documentType)
{
}

AudioPluginContextData::~AudioPluginContextData()
{
    // Queues first: pending tasks return to their pools while the factories that own the pools exist, and
    // their shared references go to the (by now inactive) disposer.
    m_immediateQueue.reset();
    m_queue.reset();
    m_eventDispatcher.reset();
    m_updateContext.reset();
    m_environment.reset();
    m_zoneContext.reset();
    m_document.reset();
}

int AudioPluginContextData::audioQueueCapacity (int numNodes)
{
    return 2 * std::max (numNodes, DawParameterUpdateFactory::numParameters) + 1000;
}

bool AudioPluginContextData::createAudioSide()
{
    m_document = m_documentType->createDocument();
    m_zoneContext = std::make_unique<ActiveZoneContext> (2, m_documentType->getDisposer (*m_document));
    m_environment.reset (m_baseContext->createStateEnvironment ("audio"));

    m_eventDispatcher = std::make_unique<EventDispatcher>();
    auto* eventFactory = new EventFactory (*m_eventDispatcher);
    auto* immediateEventFactory = new EventFactory (*m_eventDispatcher);
    immediateEventFactory->setMainFactory (eventFactory);
    m_eventFactory = eventFactory;
    m_immediateEventFactory = immediateEventFactory;

    auto* provider = m_environment->m_targetProvider;
    m_updateContext = std::make_unique<StateModelUpdateFactoryContext> (
        m_document.get(), &provider->getNodes(), 0, &m_zoneContext->getDisposer());
    auto* updateFactory = new StateModelUpdateFactory (*m_updateContext);
    auto* immediateUpdateFactory = new StateModelUpdateFactory (*m_updateContext);
    immediateUpdateFactory->setMainFactory (updateFactory);
    m_updateFactory = updateFactory;
    m_immediateUpdateFactory = immediateUpdateFactory;

    auto* dawFactory = new DawParameterUpdateFactory();
    m_dawParameterUpdateFactory = dawFactory;

    auto dispatcher = std::make_shared<AudioModificationDispatcher> (*m_zoneContext, updateFactory);
    dispatcher->setPeerGate (&m_peerGate);
    m_dispatcher = dispatcher.get();
    m_environment->addEnvironment (
        new AudioModificationDispatcherEnvironment (2, {}, std::move (dispatcher)));

    StateModelEnvironment::applyToTree (*m_environment, *m_document, "state");
    const int n = provider->getNumNodes();

    m_queue = std::make_unique<TaskQueue> (audioQueueCapacity (n));
    m_queue->addFactory (eventFactory);
    m_queue->addFactory (updateFactory);
    m_queue->addFactory (dawFactory);
    m_queue->addPostRunTask (new AudioPluginStateConsistencyKeeperTask (m_processor, m_document.get()));
    m_queue->setName ("audio");

    m_immediateQueue = std::make_unique<ImmediateTaskQueue>();
    m_immediateQueue->addFactory (immediateEventFactory);
    m_immediateQueue->addFactory (immediateUpdateFactory);
    m_immediateQueue->setName ("iaudio");
    return true;
}
