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

namespace wr
{
UserQueueContext::UserQueueContext (AudioPluginContext& pluginContext)
    : BaseContextCarrier (pluginContext.getBaseContext()), m_pluginContext (&pluginContext)
{
    auto& base = *m_baseContext;
    const PluginDocumentType& documentType = pluginContext.getData().getDocumentType();

    createDocument (base, documentType, 3, "ui");

    auto updateFactories = createUpdateFactories();

    auto dispatcher = std::make_shared<UserModificationDispatcher> (
        getZoneContext(), documentType.getDirtyFlag (getDocument()), updateFactories.main.get());
    m_dispatcher = dispatcher.get();
    auto& environment = getEnvironment();
    environment.addEnvironment (std::make_unique<UserModificationDispatcherEnvironment> (
        StateUpdateContext::Kind::user, std::set<int>{}, environment.m_targetProvider,
        std::move (dispatcher)));

    auto immediateEventFactory = std::make_unique<CollectingEventFactory> (*base.getEventDispatcher());
    immediateEventFactory->setMainFactory (base.getCollectingEventFactory());

    createQueues (AudioPluginContext::userQueueCapacity (applyEnvironment()), "ui", "iui");
    // The collecting event factory belongs to the base context: the queue only posts through it.
    getQueue().addSharedFactory (*base.getCollectingEventFactory());
    attachUpdateFactory (std::move (updateFactories.main));

    m_immediateEventFactory = &getImmediateQueue().addFactory (std::move (immediateEventFactory));
    attachImmediateUpdateFactory (std::move (updateFactories.immediate));
}

void UserQueueContext::setNotifications (std::unique_ptr<Notifications> notifications) noexcept
{
    m_notifications = std::move (notifications);
}

void UserQueueContext::executeUserQueue()
{
    getQueue().executeAll();
}

UserQueueContext::~UserQueueContext()
{
    auto& base = *m_baseContext;
    AudioPluginContextData& audio = m_pluginContext->getData();

    // Nothing more is posted on the user side, and no worker is left to post.
    m_immediateEventFactory->setEnabled (false);
    base.getCollectingEventFactory()->setEnabled (false);
    if (base.getWorkerHandler() != nullptr)
        base.getWorkerHandler()->stopAllWorkers();

    executeUserQueue();

    // From here on the audio side must not reach the user side: wait for a drain of the audio queue that
    // may be running (the audio thread itself never waits: its drains are skipped until the gate reopens),
    // and hold the audio side's immediate event posts, which run their links on the posting thread.
    audio.closePeerGate();
    auto& audioEvents = audio.getImmediateEventFactory();
    const bool audioEventsEnabled = audioEvents.isEnabled();
    audioEvents.setEnabled (false);

    base.getCollectingEventFactory()->unlinkAll();
    getUpdateFactory().unlinkAll();
    executeUserQueue();

    m_dispatcher->setPeerFactory (nullptr);
    audio.getDispatcher().setPeerFactory (nullptr);
    // Objects released on the audio side from now on are freed at once.
    audio.getDocumentType().getDisposer (audio.getDocument()).setEnabled (false);

    audioEvents.setEnabled (audioEventsEnabled);
    getQueue().removeFactory (*base.getCollectingEventFactory());

    m_listeners.clear();
    m_notifications.reset();
    releaseQueues();
    releaseDocument();

    audio.reopenPeerGate();
}
} // namespace wr
