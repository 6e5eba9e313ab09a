#pragma once

#include "plugin/context/WarpelRackStateTransmitter.h"
#include "plugin/processor/HostStateCalls.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace wr
{
class HostParameters;

/** The host's saves and loads of the instance's document. Saves write the user side's document, with the
    host parameter values the host set that are still on their way to it through the audio side (the message
    thread takes them only every so often); a load on the message thread is applied at once, one from another
    thread is handed to the message thread
    (its timer, or the call it posts) and the host's call waits a bounded time for it, so that the host reads
    the loaded values as soon as its call returns. After every applied load each host parameter holds the
    loaded value. A load not yet applied is what a save hands back, and a save while it is being applied
    waits for it. Every load answers whether it loaded,
    so that the wrappers answer the host so.

    A host's state refused because a later version wrote it is kept: until the document first differs from
    what it was at the refusal (an edit, a host parameter's value, a preset; not a choice of what the editor
    shows), a save hands back the refused bytes as they came, so that a project opened in an older build and
    saved there keeps its state. Changed once, the document is the user's, even if changed back, whenever
    the host saves; a later host load ends that too, loaded or not. */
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
    /** The host's `setStateInformation` (any thread): whether the state was loaded. A load from another
        thread that a later load replaced before the message thread applied it was not (its bytes were never
        read), nor was one still waiting when its wait ran out: the message thread applies it later, and it
        then says, as every load does, whether it loaded. */
    bool load (const void* data, int size);
    /** The Standalone's restore of its last session (message thread): loaded as a host's load on the message
        thread is, and told in words of its own (a session, not a preset); a refused one with what the user
        starts with instead (the settings chosen for start-up where `startupSettings`, else a fresh rack)
        and with what `keeper` (none: nothing is kept) did with it; whether it loaded. */
    bool restoreSession (const void* data, int size, bool startupSettings,
                         LastSessionKeeper* keeper = nullptr);

    /** A host's state that a wrapper refused before the plug-in saw it: reported as a refused load is, with
        what was wrong (any thread; the report is made on the message thread). */
    void refuse (HostStateRefusal refusal);
    /** A restore of the Standalone's last session, with what keeps it aside where it is not restored whole
        (none: nothing is kept). */
    struct LastSession
    {
        LastSessionKeeper* keeper = nullptr;
    };
    /** Loads a request into the user side and shows its values in the host parameters, under the user side's
        lock (message thread); whether it loaded. A host's request (not a last session's) that is refused as
        a later version's is kept for the saves that follow (see above). */
    bool apply (const WarpelRackStateTransmitter::Request& request, const LastSession* lastSession = nullptr);
    /** Told of each change applied to the user side (message thread): a change that leaves the document
        other than a kept refusal found it ends what was kept then, not at the next save. */
    void userSideChanged();
    /** Applies the load that arrived from another thread and still waits, if any (message thread). */
    void applyPendingLoad();

    /** Held while the user side is read or written by a host thread or by the timer's user-queue drain. */
    std::recursive_mutex& getUserSideLock() noexcept { return m_userSideLock; }

private:
    /** A host load that arrived off the message thread: its bytes, and (under the lock) whether it loaded,
        once that is known. Shared by the host call that waits for it and the message thread that applies
        it. */
    struct PendingLoad
    {
        PendingLoad (const void* data, size_t size) : bytes (data, size) {}
        const juce::MemoryBlock bytes;
        /** The load it replaced before that one was applied (under the lock): that one's host call returns,
            told that it was not loaded, once this one is applied. */
        std::shared_ptr<PendingLoad> replaced;
        std::optional<bool> loaded;
    };

    bool loadOnMessageThread (const void* data, int size, const LoadRefusalTexts& refusalTexts = {},
                              const LastSession* lastSession = nullptr);
    /** Whether a refused state is kept and the document is still as its refusal left it; where it is not,
        the kept state ends (under the user side's lock). */
    bool stillAsRefused();
    /** Ends what a refusal kept (under the user side's lock). */
    void forgetRefusedState();
    /** The document as a host's save writes it (under the user side's lock), stamped with `timestamp` where
       it is not 0. */
    void writeDocument (juce::MemoryBlock& destination, juce::int64 timestamp);
    /** The document as it is compared with the one a refusal left (under the user side's lock): written
       without a time stamp and with what only a display shows (as `StateModel::showsOnly` has it, which
       marking the document dirty follows too, and the mark on the program's tag) set to one value, so that
       only an edit tells two such writes apart. */
    void writeComparedDocument (juce::MemoryBlock& destination);
    /** After a host's load: a refusal of a later version's state is kept, with the document it left; any
       other verdict ends what was kept (under the user side's lock). A refused state that memory is too
       short to keep is not kept, and the report says so. */
    void keepRefusedState (const WarpelRackStateTransmitter::Request& request,
                           WarpelRackStateTransmitter::Result& result);
    /** The last session's words: a session restored with errors is not called a preset, and a refused one
        says what `keeper` made of it. */
    void describeSession (WarpelRackStateTransmitter::Result& result, LastSessionKeeper* keeper);
    /** Takes the load still waiting, if any: it is no longer handed back by a save nor applied. */
    std::shared_ptr<PendingLoad> takePendingLoad();
    /** Tells the host call that waits for `load` (if any) whether it loaded, and those of the loads it
        replaced that they did not. */
    void decide (const std::shared_ptr<PendingLoad>& load, bool loaded);
    /** The decision on a load taken from the waiting ones (`load`, none at first), made as its holder ends,
        however that is: whether it `loaded` (not, where what applied it threw), so that the host's call that
        waits for it is answered then, not when its wait runs out. */
    struct Decision
    {
        explicit Decision (HostState& state) noexcept : owner (state) {}
        ~Decision() { owner.decide (load, loaded); }
        Decision (const Decision&) = delete;
        Decision& operator= (const Decision&) = delete;

        HostState& owner;
        std::shared_ptr<PendingLoad> load;
        bool loaded = false;
    };
    void reportRefusal (HostStateRefusal refusal);

    WarpelRackStateTransmitter& m_transmitter;
    HostParameters& m_parameters;
    std::recursive_mutex m_userSideLock;
    /** A host's state refused as a later version's, as the host gave it (under the user side's lock); empty
        when none is kept. */
    juce::MemoryBlock m_refusedState;
    /** The document as `writeComparedDocument` wrote it when that state was refused. */
    juce::MemoryBlock m_documentAtRefusal;
    /** Whether a refused state is kept, looked at before the lock by each change of the user side. */
    std::atomic<bool> m_keepsRefusedState{false};
    /** While a change's comparison writes the document (message thread). */
    bool m_comparing = false;
    /** The latest host load that arrived off the message thread, not yet applied. */
    std::mutex m_pendingLoadLock;
    std::shared_ptr<PendingLoad> m_pendingLoad;
    std::atomic<bool> m_hasPendingLoad{false};
    std::condition_variable m_pendingLoadDecided;

    JUCE_DECLARE_WEAK_REFERENCEABLE (HostState)
};
} // namespace wr
