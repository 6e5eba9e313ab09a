#include "plugin/processor/HostState.h"

#include "plugin/processor/AudioProcessor.h"
#include "plugin/processor/HostParameters.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <chrono>
#include <new>
#include <utility>
#include <vector>

namespace wr
{
namespace
{
    /** The nodes below `root` whose member the document's description declares a display's (flagged
        `NoDirtyFlag`), in the order of the walk, nothing below them: alike in two documents alike but for
        their values. Each with whether it holds only what a display shows as the document's values stand, as
        marking the document dirty has it (`StateModel::showsOnly`). */
    class ViewNodes final : public StateModelVisitor
    {
    public:
        struct Node
        {
            StateModel* node;
            bool showsOnly;
        };

        explicit ViewNodes (StateModel& root) : m_parents{&root} { root.accept (*this); }

        bool enter (StateModel& node, const juce::String&, const VariableDescriptor* member) override
        {
            const auto* parent = m_parents.back();
            m_parents.push_back (&node);
            if (member == nullptr || !member->hasOwnFlag (NoDirtyFlag::instance()))
                return true;
            m_nodes.push_back ({&node, parent->showsOnly (node, *member)});
            return false;
        }
        void leave (StateModel&, const juce::String&, const VariableDescriptor*) override
        {
            m_parents.pop_back();
        }

        size_t size() const noexcept { return m_nodes.size(); }
        const Node& operator[] (size_t i) const { return m_nodes[i]; }

    private:
        std::vector<const StateModel*> m_parents;
        std::vector<Node> m_nodes;
    };
} // namespace

void HostState::save (juce::MemoryBlock& destination)
{
    // Under the user side's lock, which a waiting load is taken and applied under: a load is either still
    // waiting here or in the document, never between the two.
    std::lock_guard<std::recursive_mutex> userSide (m_userSideLock);
    // A load that has not reached the document yet is what the host last gave: hand it back as it was.
    if (m_hasPendingLoad.load())
    {
        std::lock_guard<std::mutex> lock (m_pendingLoadLock);
        if (m_pendingLoad != nullptr)
        {
            destination.append (m_pendingLoad->bytes.getData(), m_pendingLoad->bytes.getSize());
            return;
        }
    }
    // A later version's state, refused, is still the project's while nothing has changed the document since.
    if (stillAsRefused())
    {
        destination.append (m_refusedState.getData(), m_refusedState.getSize());
        return;
    }
    writeDocument (destination, juce::Time::currentTimeMillis());
}

void HostState::writeDocument (juce::MemoryBlock& destination, juce::int64 timestamp)
{
    WarpelRackStateTransmitter::SaveRequest request (destination);
    request.m_timestamp = timestamp;
    // What the host set before asking is the host's state, whether or not the message thread has taken it
    // from the audio side yet: a copy of the document with those values is written, the document left to
    // take them on their way. Without any, no copy: the transmitter writes the bound one as it stands.
    if (m_parameters.holdsUnsavedHostValues())
    {
        request.m_state = PluginStateTraits::createDocument();
        request.m_completeCopy = [this] (PluginStateTraits::Document& copy)
        { m_parameters.writeUnsavedHostValues (copy); };
    }
    m_transmitter.saveState (request);
}

bool HostState::stillAsRefused()
{
    if (m_refusedState.isEmpty())
        return false;
    // Whatever changed the document (an edit, a value the host set, on its way or taken, a preset) shows in
    // what a save writes, so the two writes are compared rather than each way of changing it watched.
    juce::MemoryBlock now;
    writeComparedDocument (now);
    if (now == m_documentAtRefusal)
        return true;
    // Changed once, the document is the user's from now on, even if changed back.
    forgetRefusedState();
    return false;
}

void HostState::userSideChanged()
{
    // Looked at as each change is made, not only when the host saves next: an edit undone before a save
    // ends what was kept as one with a save between the two does, whenever the host saves.
    if (!m_keepsRefusedState.load() || m_comparing)
        return;
    std::lock_guard<std::recursive_mutex> lock (m_userSideLock);
    m_comparing = true;
    stillAsRefused();
    m_comparing = false;
}

void HostState::forgetRefusedState()
{
    m_keepsRefusedState.store (false);
    m_refusedState.reset();
    m_documentAtRefusal.reset();
}

void HostState::writeComparedDocument (juce::MemoryBlock& destination)
{
    // A user who opens the later version's project here and only looks around (another module, section,
    // band or page of waves, what a display draws: what the document's description says only a display
    // shows) has changed nothing of the project, and must not lose its state at the next save.
    WarpelRackStateTransmitter::SaveRequest request (destination);
    request.m_state = PluginStateTraits::createDocument();
    request.m_completeCopy = [this] (PluginStateTraits::Document& copy)
    {
        if (m_parameters.holdsUnsavedHostValues())
            m_parameters.writeUnsavedHostValues (copy);
        // Each shown thing as a fresh document has it: the two documents are alike but for their values.
        const auto fresh = PluginStateTraits::createDocument();
        const ViewNodes shown (copy), unshown (*fresh);
        jassert (shown.size() == unshown.size());
        const StateUpdateContext direct (0);
        for (size_t i = 0; i < std::min (shown.size(), unshown.size()); ++i)
            if (shown[i].showsOnly)
                shown[i].node->getDirectModifier()->assign (*unshown[i].node, direct);
        PluginStateTraits::setProgramTag (
            copy, PluginStateTraits::markedProgramTag (PluginStateTraits::getProgramTag (copy), false));
    };
    m_transmitter.saveState (request);
}

bool HostState::apply (const WarpelRackStateTransmitter::Request& request, const LastSession* lastSession)
{
    std::lock_guard<std::recursive_mutex> lock (m_userSideLock);
    // The verdict is looked at before it is reported: a session's report says where a refused one was kept.
    const bool loaded = m_transmitter.loadState (request,
                                                 [this, &request, lastSession] (auto& result)
                                                 {
                                                     if (lastSession != nullptr)
                                                         describeSession (result, lastSession->keeper);
                                                     else
                                                         keepRefusedState (request, result);
                                                 });
    if (!loaded)
        return false;
    m_parameters.showDocumentValues();
    return true;
}

void HostState::keepRefusedState (const WarpelRackStateTransmitter::Request& request,
                                  WarpelRackStateTransmitter::Result& result)
{
    forgetRefusedState();
    if (result.m_success || result.m_refusal != LoadRefusal::newerVersion || request.m_size <= 0)
        return;
    // Both copies are as large as a document: memory may run short here, where the load's verdict is
    // already made. The load is still reported (and, from another thread, answered), with its own error
    // and a line that the state is not kept: the next save writes the document, as the user is told.
    try
    {
        m_refusedState.append (request.m_data, static_cast<size_t> (request.m_size));
        writeComparedDocument (m_documentAtRefusal);
        m_keepsRefusedState.store (true);
    }
    catch (const std::bad_alloc&)
    {
        forgetRefusedState();
        result.m_errors.add (m_transmitter.getContext().getText ("laterVersionStateNotKept"));
    }
}

void HostState::describeSession (WarpelRackStateTransmitter::Result& result, LastSessionKeeper* keeper)
{
    if (result.m_success)
    {
        // A session is told as a session whatever its report holds: one read whole, or with warnings of
        // values it repaired, is restored; only one with errors lost settings, and is kept aside.
        const bool lostSettings = !result.m_errors.isEmpty();
        result.m_message = m_transmitter.getContext().getText (
            lostSettings ? LoadReport::lastSessionRestoredWithErrors : LoadReport::lastSessionRestored);
        if (!lostSettings)
            return;
    }
    if (keeper == nullptr)
        return;
    const auto kept = keeper->keepAside (result.m_success);
    if (kept.isNotEmpty())
        result.m_refusalNote = result.m_refusalNote.isEmpty() ? kept : result.m_refusalNote + "\n\n" + kept;
}

bool HostState::loadOnMessageThread (const void* data, int size, const LoadRefusalTexts& refusalTexts,
                                     const LastSession* lastSession)
{
    // No bytes are still bytes the host gave: a request without data would load the default document, and
    // an empty block (such as the copy of an empty load made off the message thread) has none.
    static constexpr char noBytes = 0;
    WarpelRackStateTransmitter::Request request;
    request.m_data = size > 0 ? data : &noBytes;
    request.m_size = size;
    request.m_requester = LoadingRequester::Daw;
    request.m_refusalTexts = refusalTexts;
    return apply (request, lastSession);
}

bool HostState::restoreSession (const void* data, int size, bool startupSettings, LastSessionKeeper* keeper)
{
    if (data == nullptr || size < 0)
        return false;
    Decision replaced (*this);
    replaced.load = takePendingLoad();
    const LastSession session{keeper};
    return loadOnMessageThread (data, size,
                                {LoadReport::lastSessionNotRestored,
                                 startupSettings ? LoadReport::lastSessionNotRestoredStartupSettings
                                                 : LoadReport::lastSessionNotRestoredFreshRack,
                                 LoadedKind::session},
                                &session);
}

bool HostState::load (const void* data, int size)
{
    if (data == nullptr || size < 0)
        return false;
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager == nullptr || messageManager->isThisTheMessageThread())
    {
        // This load replaces one still waiting, whose bytes are then never read: once this one is applied,
        // the host call that waits for that one returns, told that it was not loaded.
        Decision replaced (*this);
        std::lock_guard<std::recursive_mutex> userSide (m_userSideLock);
        replaced.load = takePendingLoad();
        return loadOnMessageThread (data, size);
    }

    // Another thread: the user side belongs to the message thread, which applies the latest load at its next
    // timer tick (or sooner through the posted call). A later load replaces one still waiting.
    auto load = std::make_shared<PendingLoad> (data, static_cast<size_t> (size));
    {
        std::lock_guard<std::mutex> lock (m_pendingLoadLock);
        load->replaced = std::exchange (m_pendingLoad, load);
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
    // locking both threads. A load still waiting when the wait runs out is not loaded when the call returns,
    // and may yet be refused: the host is not told that it was loaded. It stays the host's state (a save
    // hands it back) until the message thread applies it and says, as after every load, whether it loaded;
    // dropping it would lose the project's state for a host that is only slow.
    std::unique_lock<std::mutex> lock (m_pendingLoadLock);
    const bool decided = m_pendingLoadDecided.wait_for (lock, std::chrono::milliseconds (offThreadLoadWaitMs),
                                                        [&load] { return load->loaded.has_value(); });
    return decided && *load->loaded;
}

void HostState::applyPendingLoad()
{
    if (!m_hasPendingLoad.load())
        return;
    // Taken and applied under the user side's lock, so that a save meanwhile hands back either the waiting
    // load or the document it made, never the one from before it.
    Decision pending (*this);
    std::lock_guard<std::recursive_mutex> userSide (m_userSideLock);
    pending.load = takePendingLoad();
    if (pending.load != nullptr)
        pending.loaded = loadOnMessageThread (pending.load->bytes.getData(),
                                              static_cast<int> (pending.load->bytes.getSize()));
}

std::shared_ptr<HostState::PendingLoad> HostState::takePendingLoad()
{
    std::lock_guard<std::mutex> lock (m_pendingLoadLock);
    m_hasPendingLoad.store (false);
    return std::move (m_pendingLoad);
}

void HostState::decide (const std::shared_ptr<PendingLoad>& load, bool loaded)
{
    if (load == nullptr)
        return;
    {
        std::lock_guard<std::mutex> lock (m_pendingLoadLock);
        load->loaded = loaded;
        // Unlinked one by one: no chain is left to be freed recursively.
        for (auto replaced = std::move (load->replaced); replaced != nullptr;
             replaced = std::move (replaced->replaced))
            replaced->loaded = false;
    }
    m_pendingLoadDecided.notify_all();
}

void HostState::refuse (HostStateRefusal refusal)
{
    // A later host state ends the one kept from a refusal, loaded or not: this one was refused before the
    // plug-in saw it, and the project no longer holds the bytes that were kept.
    {
        std::lock_guard<std::recursive_mutex> lock (m_userSideLock);
        forgetRefusedState();
    }
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager == nullptr || messageManager->isThisTheMessageThread())
    {
        reportRefusal (refusal);
        return;
    }
    juce::WeakReference<HostState> weak (this);
    juce::MessageManager::callAsync (
        [weak, refusal]
        {
            if (auto* self = weak.get())
                self->reportRefusal (refusal);
        });
}

void HostState::reportRefusal (HostStateRefusal refusal)
{
    // The same status and report as a state the plug-in refuses itself: the status says what was wrong in the
    // user's words, the report's line what the host's stream did.
    WarpelRackStateTransmitter::Result result;
    const char* status = LoadReport::loadPresetFailedUnreadable;
    const char* line = nullptr;
    switch (refusal)
    {
    case HostStateRefusal::unseekable:
        line = "hostStreamUnseekable";
        break;
    case HostStateRefusal::miscounted:
        line = "hostStreamMiscounted";
        break;
    case HostStateRefusal::tooLarge:
    default:
        status = LoadReport::loadPresetFailedTooLarge;
        line = "hostStreamTooLarge";
        break;
    }
    result.m_message = m_transmitter.getContext().getText (status);
    result.m_errors.add (m_transmitter.getContext().getText (line));
    std::lock_guard<std::recursive_mutex> lock (m_userSideLock);
    m_transmitter.reportResult (result);
}

bool loadHostState (juce::AudioProcessor& processor, const void* data, int size)
{
    if (auto* own = dynamic_cast<AudioProcessor*> (&processor))
        return own->getHostState().load (data, size);
    // Not this plug-in's processor (the wrappers are built for no other): JUCE's own call, which tells
    // nothing.
    processor.setStateInformation (data, size);
    return true;
}

bool restoreLastSession (juce::AudioProcessor& processor, const void* data, int size,
                         LastSessionKeeper* keeper)
{
    if (auto* own = dynamic_cast<AudioProcessor*> (&processor))
        return own->getHostState().restoreSession (data, size, own->startsWithStartupSettings(), keeper);
    processor.setStateInformation (data, size);
    return true;
}

void refuseHostState (juce::AudioProcessor& processor, HostStateRefusal refusal)
{
    if (auto* own = dynamic_cast<AudioProcessor*> (&processor))
        own->getHostState().refuse (refusal);
}
} // namespace wr
