/*
 * Builds the audio copy of the document with its factories and two queues. The constructor only
 * stores its arguments; createAudioSide must run before the getters that return references, since
 * they dereference pointers it sets. Factories are made first and linked by raw pointer, then
 * moved into the queues, which own them from there on.
 */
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

namespace wr
{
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
    releaseQueues();
    // The event factories were built on this dispatcher and went with the queues.
    m_eventDispatcher.reset();
    // Not left to the base destructor: the dispatcher in the environment list points at
    // m_peerGate, which is destroyed before that destructor runs.
    releaseDocument();
}

int AudioPluginContextData::audioQueueCapacity (int numNodes)
{
    // For 5000 nodes and fewer parameters this gives 2 * 5000 + 1000 = 11000; a small document is
    // sized by the parameter count instead.
    return 2 * std::max (numNodes, DawParameterUpdateFactory::numParameters) + 1000;
}

bool AudioPluginContextData::createAudioSide()
{
    createDocument (*getBaseContext(), *m_documentType, 2, "audio");

    m_eventDispatcher = std::make_unique<EventDispatcher>();
    auto eventFactory = std::make_unique<EventFactory> (*m_eventDispatcher);
    auto immediateEventFactory = std::make_unique<EventFactory> (*m_eventDispatcher);
    immediateEventFactory->setMainFactory (eventFactory.get());

    auto updateFactories = createUpdateFactories();

    auto dispatcher =
        std::make_shared<AudioModificationDispatcher> (getZoneContext(), updateFactories.main.get());
    dispatcher->setPeerGate (&m_peerGate);
    m_dispatcher = dispatcher.get();
    getEnvironment().addEnvironment (std::make_unique<AudioModificationDispatcherEnvironment> (
        StateUpdateContext::Kind::audio, std::set<int>{}, std::move (dispatcher)));

    // The dispatcher's environment must be in the list by now, because applyEnvironment applies
    // the whole list to the tree; the node count it returns sizes the queue.
    createQueues (audioQueueCapacity (applyEnvironment()), "audio", "iaudio");
    auto& queue = getQueue();
    queue.setDrainBudget (tasksPerDrain);
    m_eventFactory = &queue.addFactory (std::move (eventFactory));
    attachUpdateFactory (std::move (updateFactories.main));
    m_dawParameterUpdateFactory = &queue.addFactory (std::make_unique<DawParameterUpdateFactory>());
    queue.addPostRunTask (
        std::make_unique<AudioPluginStateConsistencyKeeperTask> (m_processor, &getDocument()));

    m_immediateEventFactory = &getImmediateQueue().addFactory (std::move (immediateEventFactory));
    attachImmediateUpdateFactory (std::move (updateFactories.immediate));
    return true;
}
} // namespace wr
