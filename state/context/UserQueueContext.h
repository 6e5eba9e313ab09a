#pragma once

#include "state/context/BaseContextCarrier.h"
#include "runtime/tasks/TaskQueue.h"
#include "state/model/StateModel.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

class ActiveZoneContext;
class AudioPluginContext;
class CollectingEventFactory;
class ImmediateTaskQueue;
class ModuleStateModelEnvironment;
class Notifications;
class StateModel;
class StateModelUpdateFactory;
class UserModificationDispatcher;
struct StateModelUpdateFactoryContext;

/** The user side: the message thread's copy of the document, its dispatcher and factories, its queues
    ("ui", "iui") and its notifications. Built and torn down by the plug-in context. */
class UserQueueContext : public BaseContextCarrier
{
public:
    explicit UserQueueContext (AudioPluginContext& pluginContext);

    /** Orderly tear-down: stops posting and workers, drains, unlinks from the audio side (waiting for an
        audio drain in progress), then releases everything. Message thread. */
    ~UserQueueContext() override;

    /** Drains "ui"; message thread only. */
    void executeUserQueue();

    AudioPluginContext* m_pluginContext = nullptr;
    StateModelUpdateFactory* m_updateFactory = nullptr;          // owned by "ui"
    StateModelUpdateFactory* m_immediateUpdateFactory = nullptr; // owned by "iui"
    CollectingEventFactory* m_immediateEventFactory = nullptr;   // owned by "iui"
    UserModificationDispatcher* m_dispatcher = nullptr;          // held by the environment

    std::unique_ptr<StateModel> m_document;
    std::unique_ptr<ActiveZoneContext> m_zoneContext;
    std::unique_ptr<StateModelUpdateFactoryContext> m_updateContext;
    std::unique_ptr<ModuleStateModelEnvironment> m_environment;
    std::unique_ptr<TaskQueue> m_queue;
    std::unique_ptr<ImmediateTaskQueue> m_immediateQueue;
    std::unique_ptr<Notifications> m_notifications;
    /** The document the product's user-side listeners attach to: the user copy. */
    StateModel* m_listenerDocument = nullptr;
    /** Listeners the product puts here; deleted before the document. */
    std::vector<std::unique_ptr<AbstractBroadcaster<StateModelListener>::Listener>> m_listeners;
};
