/*
 * Runs one web request on a worker thread and keeps its time, its outcome and the last message in
 * preferences that outlast the instance. The constructor loads the stored message, startOnce
 * launches the thread, and run decides from the stored time whether to ask at all. Once the thread
 * runs, m_message is shared and needs m_messageLock.
 */
#include "net/UpdateCheck.h"

#include "resources/constants/PreferenceKeys.h"
#include "runtime/events/EventFactory.h"

namespace wr
{
namespace
{
    juce::String capped (const juce::String& text)
    {
        return text.substring (0, UpdateCheck::maxMessageLength);
    }
} // namespace

UpdateCheck::UpdateCheck (WorkerHandler* workerHandler, EventFactory* eventFactory, Connection connection)
    : WebThread ("UpdateCheck", workerHandler, eventFactory, std::move (connection)),
      m_message (capped (PreferenceKeys::lastUpdateCheckMessage.getValue()))
{
}

UpdateCheck::~UpdateCheck()
{
    // The run uses m_message and its lock, so the thread must end before these members are
    // destroyed; the base destructor would come too late.
    endJob();
}

bool UpdateCheck::startOnce()
{
    if (m_started.exchange (true))
        return false;
    start();
    return true;
}

juce::String UpdateCheck::getMessage() const
{
    const std::lock_guard<std::mutex> lock (m_messageLock);
    return m_message;
}

void UpdateCheck::run()
{
    const juce::int64 last = PreferenceKeys::lastUpdateCheck.getValue().getLargeIntValue();
    const bool worked = PreferenceKeys::lastUpdateCheckWorked.getValue() == "Y";
    const juce::int64 now = getClock().nowMs() / 1000;

    // A time in the future (the clock was set back) says nothing about the last check: it is stale.
    const juce::int64 interval = worked ? intervalAfterSuccessSeconds : intervalAfterFailureSeconds;
    if (last <= now && now - last < interval)
        return;

    // Stored before the request, so a check cancelled below still counts, under the outcome mark
    // of the check before it. With "Y" and a time of 1000000, the next check is due at 1172800.
    PreferenceKeys::lastUpdateCheck.setValue (juce::String (now));
    const auto result = request ("check_for_update", {});
    if (result.status == Result::cancelled)
        return;

    PreferenceKeys::lastUpdateCheckWorked.setValue (result.status == Result::success ? "Y" : "N");
    if (result.status != Result::success)
        return;

    const auto message = capped (result.text);
    if (message == getMessage() || isAskedToStop())
        return;
    {
        const std::lock_guard<std::mutex> lock (m_messageLock);
        m_message = message;
    }
    PreferenceKeys::lastUpdateCheckMessage.setValue (message);
    if (m_reportFactory != nullptr)
        m_reportFactory->postEvent (ActionEvent (updateCheckFinishedActionId));
}
} // namespace wr
