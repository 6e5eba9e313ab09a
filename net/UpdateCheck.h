#pragma once

#include "net/WebThread.h"

#include <atomic>
#include <mutex>

namespace wr
{
/** Asks the web service for news about a newer version, at most once per plug-in instance, and across
    all instances of the user at most once in 48 hours after a check that worked, or in 30 minutes after
    one that failed. A message that differs from the known one is stored and announced with the action
    event `updateCheckFinishedActionId`. */
class UpdateCheck final : public WebThread
{
public:
    static constexpr juce::int64 intervalAfterSuccessSeconds = 48 * 60 * 60;
    static constexpr juce::int64 intervalAfterFailureSeconds = 30 * 60;
    /** The longest message kept; the service's news is a few lines. */
    static constexpr int maxMessageLength = 4096;

    /** `eventFactory`: where failures of the job and the news event go (the base context's). */
    UpdateCheck (WorkerHandler* workerHandler, EventFactory* eventFactory, Connection connection = {});
    ~UpdateCheck() override;

    /** Starts the check unless this instance has started it before; true when it started it now.
        Message thread (the editor, when it is set up). */
    bool startOnce();

    /** The last known message; any thread. */
    juce::String getMessage() const;

    void run() override;

private:
    std::atomic<bool> m_started{false};
    mutable std::mutex m_messageLock;
    juce::String m_message;
};
} // namespace wr
