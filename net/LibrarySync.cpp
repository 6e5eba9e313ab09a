/*
 * Connects the sync worker to the preset library. One factory builds the worker from the manager's
 * database, folders and account; the other builds the replacement that the worker uses to exchange
 * the library. That replacement fetches data through the worker's own requests, hands it to
 * LibraryReplacement stage by stage, and publishes progress as partial status updates.
 */
#include "net/LibrarySync.h"

#include "library/LibraryReplacement.h"
#include "runtime/events/CollectingEventFactory.h"
#include "state/context/BaseContext.h"

namespace wr
{
namespace
{
    /** A status that leaves the phase (and, without a progress, the progress) as it is. */
    SyncStatus step (const juce::String& message, float progress = SyncStatus().progress)
    {
        // The phase keeps its default of 5, which updates treat as "no change"; the default
        // progress of -1 works the same way.
        SyncStatus status;
        status.message = message;
        status.progress = progress;
        return status;
    }

    class SyncLibraryReplacement final : public SyncThread::Replacement
    {
    public:
        SyncLibraryReplacement (Database& database, const juce::File& dataFolder)
            : m_replacement (database, dataFolder)
        {
        }

        // The stages run in a fixed order on the same m_replacement: the library text first, then
        // the files found missing, then the swap. A failure returns at once, so finalize is not
        // reached unless both downloads' stages succeeded.
        void replaceLibrary (SyncThread& sync) override
        {
            // Runs inside the swap's transaction too: it only passes the status on, the message thread
            // applies it.
            const LibraryReplacement::Status status = [&sync] (const juce::String& message, float progress)
            { sync.publish (step (message, progress)); };

            sync.publish (step ("Download preset library", 0.0f));
            const auto library = sync.sendAction ("get_db", {{"preset_version", "71"}});
            if (library.status != WebThread::Result::success)
                return;
            sync.publish (step ("Parse data"));
            if (!succeeded (sync, m_replacement.applyLibraryText (library.text, status)))
                return;

            sync.publish (step ("Download preset files", 0.0f));
            // Turns the worker's answer into the form LibraryReplacement expects. It holds the
            // worker by reference, which suffices because it is used during this call.
            const auto requestFiles = [&sync] (const juce::String& fileHashes)
            {
                const auto answer = sync.sendAction ("get_files", {{"file_hashes", fileHashes}});
                return LibraryReplacement::Answer{answer.status == WebThread::Result::success, answer.text};
            };
            if (!succeeded (sync, m_replacement.downloadMissingFiles (requestFiles, status)))
                return;

            // The result is dropped because nothing follows; the call still reports a failure.
            succeeded (sync, m_replacement.finalize (status));
        }

    private:
        static bool succeeded (SyncThread& sync, const LibraryStageResult& result)
        {
            // A stage that fails without a text ends the run with no report from here.
            if (!result.succeeded && result.report.isNotEmpty())
                sync.report (result.report);
            return result.succeeded;
        }

        LibraryReplacement m_replacement;
    };
} // namespace

std::unique_ptr<SyncThread::Replacement> createLibraryReplacement (Database& database,
                                                                   const juce::File& dataFolder)
{
    return std::make_unique<SyncLibraryReplacement> (database, dataFolder);
}

std::unique_ptr<SyncThread> createLibrarySync (BaseContext& context, PresetManager& manager,
                                               const PresetManager::SoundFileFolders& soundFileFolders,
                                               WebThread::Connection connection)
{
    SyncThread::Library library;
    library.database = &manager.getDatabase();
    library.dataFolder = manager.getDataFolder();
    for (const auto& entry : soundFileFolders)
        library.soundFileFolders.emplace (entry.first, manager.getSoundFileFolder (entry.first));
    // Captures the manager, not the account, so each call reads the account as it is at that time.
    // This and the next callback are why the manager must outlive the worker.
    library.getAccount = [&manager] { return manager.m_syncAccount; };
    library.setUserName = [&manager] (const juce::String& name)
    { manager.m_userName.getSimpleModifier()->setValue (name, StateUpdateContext (0)); };

    auto sync = std::make_unique<SyncThread> (context.getWorkerHandler(), context.getCollectingEventFactory(),
                                              std::move (library), std::move (connection));
    // Set before the worker is handed out, so a caller cannot start it without a replacement.
    sync->setReplacement (createLibraryReplacement (manager.getDatabase(), manager.getDataFolder()));
    return sync;
}
} // namespace wr
