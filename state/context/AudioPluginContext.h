#pragma once

#include "state/context/AudioPluginContextData.h"
#include "state/context/BaseContext.h"
#include "state/context/BaseContextCarrier.h"
#include "state/context/UserQueueContext.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace wr
{
class StateModelTreeTargetProvider;

/** Builds the two document sides, links them so that edits, host automation, root updates and events
    cross between the message thread and the audio thread, starts the user copy as an exact copy of the
    audio copy, and tears both down in an order that is safe while an audio block runs.

    The audio queue is drained through `executeAudioQueue` (audio thread, or the message thread while no
    audio runs); the user queue through `executeUserQueue` (message thread).
*/
class AudioPluginContext : public BaseContextCarrier
{
public:
    /** Takes ownership of the audio side's data and builds both sides. Message thread. */
    explicit AudioPluginContext (std::unique_ptr<AudioPluginContextData> data);
    ~AudioPluginContext() override;

    AudioPluginContext (const AudioPluginContext&) = delete;
    AudioPluginContext& operator= (const AudioPluginContext&) = delete;

    /** Deletes the user side (when there is one); the audio side keeps running unlinked. */
    virtual void deleteUserSide();

    /** One drain of "audio". Skipped (returns false) while the user side is being torn down, so that a block
        never touches what the tear-down releases; nothing is lost, the tasks wait for the next drain. */
    bool executeAudioQueue();

    /** One drain of "ui", when there is a user side. Message thread. */
    void executeUserQueue();

    UserQueueContext* getUserSide() const noexcept { return m_userSide.get(); }

    /** Where loads go: the user side's immediate factories and copy, or the audio side's without one. */
    StateLoadHandles getLoadHandles() const;

    /** 2 x nodes + 1000. */
    static int userQueueCapacity (int numNodes) { return 2 * numNodes + 1000; }

    /** The audio side, which the context owns. */
    AudioPluginContextData& getData() const noexcept { return *m_data; }

    // What audio-side code reaches through the context (not owned).
    StateModel* getDocument() const noexcept { return m_document; }
    EventDispatcher* getEventDispatcher() const noexcept { return m_eventDispatcher; }
    StateModelUpdateFactory* getUpdateFactory() const noexcept { return m_updateFactory; }
    StateModelUpdateFactory* getImmediateUpdateFactory() const noexcept { return m_immediateUpdateFactory; }
    DawParameterUpdateFactory* getDawParameterUpdateFactory() const noexcept
    {
        return m_dawParameterUpdateFactory;
    }
    EventFactory* getEventFactory() const noexcept { return m_eventFactory; }
    EventFactory* getImmediateEventFactory() const noexcept { return m_immediateEventFactory; }
    StateModelTreeTargetProvider* getTargetProvider() const noexcept { return m_targetProvider; }
    TaskQueue* getQueue() const noexcept { return m_queue; }
    ImmediateTaskQueue* getImmediateQueue() const noexcept { return m_immediateQueue; }

private:
    std::unique_ptr<AudioPluginContextData> m_data;

    StateModel* m_document = nullptr;
    EventDispatcher* m_eventDispatcher = nullptr;
    StateModelUpdateFactory* m_updateFactory = nullptr;
    StateModelUpdateFactory* m_immediateUpdateFactory = nullptr;
    DawParameterUpdateFactory* m_dawParameterUpdateFactory = nullptr;
    EventFactory* m_eventFactory = nullptr;
    EventFactory* m_immediateEventFactory = nullptr;
    StateModelTreeTargetProvider* m_targetProvider = nullptr;
    TaskQueue* m_queue = nullptr;
    ImmediateTaskQueue* m_immediateQueue = nullptr;

    std::unique_ptr<UserQueueContext> m_userSide;
};
} // namespace wr
