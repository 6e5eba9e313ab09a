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
class AudioPluginContext;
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

    AudioPluginContext* m_pluginContext = nullptr;
    AudioStateConsistencyHook* m_processor = nullptr;
    const PluginDocumentType* m_documentType = nullptr;

    // Kept by the queues ("audio" and "iaudio") and by the environment list (the dispatcher).
    DawParameterUpdateFactory* m_dawParameterUpdateFactory = nullptr;
    EventFactory* m_eventFactory = nullptr;
    EventFactory* m_immediateEventFactory = nullptr;
    AudioModificationDispatcher* m_dispatcher = nullptr;

    std::unique_ptr<EventDispatcher> m_eventDispatcher;

    /** Closed by the user side's tear-down while it releases what the audio side may reach; a drain of the
        audio queue enters it, so a block running during tear-down never touches a released peer. */
    PeerAccessGate m_peerGate;
};
} // namespace wr
