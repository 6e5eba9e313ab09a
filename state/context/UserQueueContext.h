#pragma once

#include "state/context/BaseContextCarrier.h"
#include "state/context/DocumentSide.h"
#include "runtime/tasks/TaskQueue.h"
#include "state/model/StateModel.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace wr
{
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
class UserQueueContext : public BaseContextCarrier, public DocumentSide
{
public:
    explicit UserQueueContext (AudioPluginContext& pluginContext);

    /** Orderly tear-down: stops posting and workers, drains, unlinks from the audio side (waiting for an
        audio drain in progress), then releases everything. Message thread. */
    ~UserQueueContext() override;

    /** Drains "ui"; message thread only. */
    void executeUserQueue();

    AudioPluginContext& getPluginContext() const noexcept { return *m_pluginContext; }
    CollectingEventFactory* getImmediateEventFactory() const noexcept { return m_immediateEventFactory; }
    UserModificationDispatcher* getDispatcher() const noexcept { return m_dispatcher; }

    /** Handed over by the plug-in context once the side is linked; null before. */
    Notifications* getNotifications() const noexcept { return m_notifications.get(); }
    void setNotifications (std::unique_ptr<Notifications> notifications) noexcept;

    /** The product attaches its listeners here; they are deleted before the document. */
    std::vector<std::unique_ptr<AbstractBroadcaster<StateModelListener>::Listener>>& getListeners() noexcept
    {
        return m_listeners;
    }

private:
    AudioPluginContext* m_pluginContext = nullptr;
    // Kept by the immediate queue ("iui") and by the environment list (the dispatcher).
    CollectingEventFactory* m_immediateEventFactory = nullptr;
    UserModificationDispatcher* m_dispatcher = nullptr;

    std::unique_ptr<Notifications> m_notifications;
    std::vector<std::unique_ptr<AbstractBroadcaster<StateModelListener>::Listener>> m_listeners;
};
} // namespace wr
