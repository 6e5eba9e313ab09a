#pragma once

#include "plugin/context/WarpelRackStateTransmitter.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

namespace wr
{
class HostParameters;

/** The host's saves and loads of the instance's document. Saves write the user side's document as it stands;
    a load on the message thread is applied at once, one from another thread is handed to the message thread
    (its timer, or the call it posts) and the host's call waits a bounded time for it, so that the host reads
    the loaded values as soon as its call returns. After every applied load each host parameter holds the
    loaded value. A load not yet applied is what a save hands back. */
class HostState
{
public:
    /** How long a host load from another thread waits for the message thread to apply it. */
    static constexpr int offThreadLoadWaitMs = 5000;

    HostState (WarpelRackStateTransmitter& transmitter, HostParameters& parameters)
        : m_transmitter (transmitter), m_parameters (parameters)
    {
    }

    /** The host's `getStateInformation` (any thread). */
    void save (juce::MemoryBlock& destination);
    /** The host's `setStateInformation` (any thread). */
    void load (const void* data, int size);
    /** Loads a request into the user side and shows its values in the host parameters, under the user side's
        lock (message thread); whether it loaded. */
    bool apply (const WarpelRackStateTransmitter::Request& request);
    /** Applies the load that arrived from another thread and still waits, if any (message thread). */
    void applyPendingLoad();

    /** Held while the user side is read or written by a host thread or by the timer's user-queue drain. */
    std::recursive_mutex& getUserSideLock() noexcept { return m_userSideLock; }

private:
    void loadOnMessageThread (const void* data, int size);
    /** The loads handed over up to `number` count as applied (this one or a later one was): their host calls
        return. */
    void markApplied (std::uint64_t number);

    WarpelRackStateTransmitter& m_transmitter;
    HostParameters& m_parameters;
    std::recursive_mutex m_userSideLock;
    /** The bytes of the latest host load that arrived off the message thread, not yet applied. */
    std::mutex m_pendingLoadLock;
    std::unique_ptr<juce::MemoryBlock> m_pendingLoad;
    std::atomic<bool> m_hasPendingLoad{false};
    /** Numbers the loads handed to the message thread, and the last one applied (both under the lock). */
    std::uint64_t m_pendingLoadNumber = 0;
    std::uint64_t m_appliedLoadNumber = 0;
    std::condition_variable m_pendingLoadApplied;

    JUCE_DECLARE_WEAK_REFERENCEABLE (HostState)
};
} // namespace wr
