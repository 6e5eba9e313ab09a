#include "plugin/processor/HostState.h"

#include "plugin/processor/HostParameters.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <chrono>

namespace wr
{
void HostState::save (juce::MemoryBlock& destination)
{
    // A load that has not reached the document yet is what the host last gave: hand it back as it was.
    if (m_hasPendingLoad.load())
    {
        std::lock_guard<std::mutex> lock (m_pendingLoadLock);
        if (m_pendingLoad != nullptr)
        {
            destination.append (m_pendingLoad->getData(), m_pendingLoad->getSize());
            return;
        }
    }
    // No copy of the document: the transmitter writes the bound one as it stands, under the user side's lock.
    WarpelRackStateTransmitter::SaveRequest request (destination);
    request.m_timestamp = juce::Time::currentTimeMillis();
    std::lock_guard<std::recursive_mutex> lock (m_userSideLock);
    m_transmitter.saveState (request);
}

bool HostState::apply (const WarpelRackStateTransmitter::Request& request)
{
    std::lock_guard<std::recursive_mutex> lock (m_userSideLock);
    if (!m_transmitter.loadState (request))
        return false;
    m_parameters.showDocumentValues();
    return true;
}

void HostState::loadOnMessageThread (const void* data, int size)
{
    // No bytes are still bytes the host gave: a request without data would load the default document, and
    // an empty block (such as the copy of an empty load made off the message thread) has none.
    static constexpr char noBytes = 0;
    WarpelRackStateTransmitter::Request request;
    request.m_data = size > 0 ? data : &noBytes;
    request.m_size = size;
    request.m_requester = LoadingRequester::Daw;
    apply (request);
}

void HostState::load (const void* data, int size)
{
    if (data == nullptr || size < 0)
        return;
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager == nullptr || messageManager->isThisTheMessageThread())
    {
        // This load replaces one still waiting: once it is applied, so is "a later one" for every host call
        // that waits, which then returns instead of sitting out its wait.
        std::uint64_t replaced = 0;
        {
            std::lock_guard<std::mutex> lock (m_pendingLoadLock);
            m_pendingLoad.reset();
            m_hasPendingLoad.store (false);
            replaced = m_pendingLoadNumber;
        }
        loadOnMessageThread (data, size);
        markApplied (replaced);
        return;
    }

    // Another thread: the user side belongs to the message thread, which applies the latest load at its next
    // timer tick (or sooner through the posted call). A later load replaces one still waiting.
    std::uint64_t number = 0;
    {
        std::lock_guard<std::mutex> lock (m_pendingLoadLock);
        m_pendingLoad = std::make_unique<juce::MemoryBlock> (data, static_cast<size_t> (size));
        number = ++m_pendingLoadNumber;
        m_hasPendingLoad.store (true);
    }
    juce::WeakReference<HostState> weak (this);
    juce::MessageManager::callAsync (
        [weak]
        {
            if (auto* self = weak.get())
                self->applyPendingLoad();
        });

    // Hosts read the parameters as soon as the call returns (JUCE's VST3 wrapper right away, from its own
    // thread on Linux), so the call waits until the message thread has applied this load or a later one. The
    // wait is bounded: a message thread that the host itself holds up delays the load, as before, instead of
    // locking both threads.
    std::unique_lock<std::mutex> lock (m_pendingLoadLock);
    m_pendingLoadApplied.wait_for (lock, std::chrono::milliseconds (offThreadLoadWaitMs),
                                   [this, number] { return m_appliedLoadNumber >= number; });
}

void HostState::applyPendingLoad()
{
    if (!m_hasPendingLoad.load())
        return;
    std::unique_ptr<juce::MemoryBlock> pending;
    std::uint64_t number = 0;
    {
        std::lock_guard<std::mutex> lock (m_pendingLoadLock);
        pending = std::move (m_pendingLoad);
        number = m_pendingLoadNumber;
        m_hasPendingLoad.store (false);
    }
    if (pending != nullptr)
        loadOnMessageThread (pending->getData(), static_cast<int> (pending->getSize()));
    markApplied (number);
}

void HostState::markApplied (std::uint64_t number)
{
    {
        std::lock_guard<std::mutex> lock (m_pendingLoadLock);
        m_appliedLoadNumber = std::max (m_appliedLoadNumber, number);
    }
    m_pendingLoadApplied.notify_all();
}
} // namespace wr
