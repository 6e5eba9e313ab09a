#pragma once

#include "state/context/BaseContextCarrier.h"
#include "state/context/DocumentSide.h"
#include "runtime/tasks/TaskQueue.h"
#include "state/sync/PeerAccessGate.h"

#include <memory>

namespace wr
{
class ActiveZoneContext;
class AudioModificationDispatcher;
class DawParameterUpdateFactory;
class EventDispatcher;
class EventFactory;
class ImmediateTaskQueue;
class ModuleStateModelEnvironment;
class PluginDocumentType;
class StateModel;
class StateModelUpdateFactory;
struct StateModelUpdateFactoryContext;

/** What the processor does with the audio copy after every drain of the audio queue. */
class AudioStateConsistencyHook
{
public:
    virtual ~AudioStateConsistencyHook() = default;
    virtual void keepAudioStateConsistent (StateModel& audioDocument) = 0;
};

/** The last post-run task of the audio queue: runs the processor's consistency hook on the audio copy. */
class AudioPluginStateConsistencyKeeperTask : public TaskQueue::Task
{
public:
    AudioPluginStateConsistencyKeeperTask (AudioStateConsistencyHook* processor, StateModel* document)
        : m_processor (processor), m_document (document)
    {
    }

    void run() override
    {
        if (m_processor != nullptr && m_document != nullptr)
            m_processor->keepAudioStateConsistent (*m_document);
    }

    AudioStateConsistencyHook* m_processor;
    StateModel* m_document;
};

/** The audio side: the audio copy of the document, its dispatcher, update, event and host-parameter
    factories and its two queues ("audio", "iaudio"). */
class AudioPluginContextData : public BaseContextCarrier, public DocumentSide
{
public:
    AudioPluginContextData (BaseContext* baseContext, const PluginDocumentType& documentType,
                            AudioStateConsistencyHook* processor = nullptr);
    ~AudioPluginContextData() override;

    /** Builds the audio side on the message thread; always true. */
    virtual bool createAudioSide();

    /** 2 x max (nodes, host parameters) + 1000. */
    static int audioQueueCapacity (int numNodes);

    /** Posted tasks (edits, events, loads) run per drain of "audio"; under a flood of edits the rest follow
        in their order at the next blocks, so that no block's drain takes long. */
    static constexpr int tasksPerDrain = 512;

    // What the plug-in context and the user side reach; built by `createAudioSide`.
    const PluginDocumentType& getDocumentType() const noexcept { return *m_documentType; }
    EventDispatcher& getEventDispatcher() const noexcept { return *m_eventDispatcher; }
    EventFactory& getEventFactory() const noexcept { return *m_eventFactory; }
    EventFactory& getImmediateEventFactory() const noexcept { return *m_immediateEventFactory; }
    DawParameterUpdateFactory& getDawParameterUpdateFactory() const noexcept
    {
        return *m_dawParameterUpdateFactory;
    }
    AudioModificationDispatcher& getDispatcher() const noexcept { return *m_dispatcher; }

    /** A drain of the audio queue runs inside this scope and skips its work when the scope was not
        entered. Never blocks; scopes nest. */
    PeerAccessGate::Scope enterPeerGate() noexcept { return PeerAccessGate::Scope (m_peerGate); }

    /** Message thread, before the user side releases what the audio side may reach: returns once a drain
        in progress has left; until `reopenPeerGate`, drains are skipped (the audio thread never waits). */
    void closePeerGate() noexcept { m_peerGate.close(); }

    /** Message thread, once what was behind the gate is gone or rewired. */
    void reopenPeerGate() noexcept { m_peerGate.open(); }

private:
    AudioStateConsistencyHook* m_processor = nullptr;
    const PluginDocumentType* m_documentType = nullptr;

    // Kept by the queues ("audio" and "iaudio") and by the environment list (the dispatcher).
    DawParameterUpdateFactory* m_dawParameterUpdateFactory = nullptr;
    EventFactory* m_eventFactory = nullptr;
    EventFactory* m_immediateEventFactory = nullptr;
    AudioModificationDispatcher* m_dispatcher = nullptr;

    std::unique_ptr<EventDispatcher> m_eventDispatcher;

    PeerAccessGate m_peerGate;
};
} // namespace wr
