#pragma once

#include "library/LibraryCommandTable.h"
#include "library/LibraryTables.h"
#include "library/database/DatabaseTableView.h"
#include "net/SyncMessages.h"
#include "net/SyncStatus.h"
#include "net/WebThread.h"

#include <juce_events/juce_events.h>

#include <map>
#include <memory>

namespace wr
{
/** The background worker that keeps the preset library in step with the web service. One run downloads the
    missing sound files, learns the user's library user name, sends the queued library changes group by
    group, and then hands over to the library replacement (download of the library, its files, and the swap
    of the tables). Its status (phase, message, progress) is published to the message thread.

    While a run is active a heartbeat stores the time in the preference "Sync" every 500 ms, which keeps
    other instances of the user from starting a run of their own. */
class SyncThread : public WebThread, private juce::Timer
{
public:
    static constexpr int heartbeatMs = 500;
    /** The least time since another instance's last start or heartbeat before a run may start. */
    static constexpr juce::int64 minimumStartGapMs = 2000;
    static constexpr int soundFileMinimumKB = 10;

    /** What the sync needs of the preset library. */
    struct Library
    {
        Database* database = nullptr;
        /** Where preset files and pack pictures lie (`getHashedFilePath`). */
        juce::File dataFolder;
        /** Sound-file kind to the folder its downloads go to. */
        std::map<juce::String, juce::File> soundFileFolders;
        /** The user's account (e-mail) with the service; read on the message thread when a run starts.
            Empty: the run skips every stage that talks to the service about the user. */
        std::function<juce::String()> getAccount;
        /** Sets the user-name state; called on the message thread. */
        std::function<void (const juce::String&)> setUserName;
    };

    /** The stages after the upload: download of the library into working copies, of the files they name,
        re-applying what was queued meanwhile and swapping the copies in. Run on the sync's thread; it talks
        to the service through `sendAction` and `download` and publishes through `publish`. */
    class Replacement
    {
    public:
        virtual ~Replacement() = default;
        virtual void replaceLibrary (SyncThread& sync) = 0;
    };

    SyncThread (WorkerHandler* workerHandler, EventFactory* reportFactory, Library library,
                Connection connection = {});
    ~SyncThread() override;

    void setReplacement (std::unique_ptr<Replacement> replacement)
    {
        m_replacement = std::move (replacement);
    }

    /** Starts a run unless one runs, or another instance started or beat less than 2000 ms ago (reported);
        true when it started one. Message thread. */
    bool startSync();

    /** Sends an action with the run's account as "email"; a failure is reported. Sync thread. */
    Result sendAction (const juce::String& action, const WebParameters& parameters);

    /** Downloads like `WebThread::download`; a failure is reported. Sync thread. */
    Result download (const juce::URL& url, const juce::File& target, int minimumKB) override;

    /** Passes a status on to the model unless the worker is asked to stop. */
    void publish (const SyncStatus& status);

    /** Shows a failure text as a report, unless the worker is asked to stop. Any thread. */
    void report (const juce::String& text);

    SimpleStateModel<SyncStatus>& getStatusModel() noexcept { return m_status.getModel(); }
    const Library& getLibrary() const noexcept { return m_library; }
    /** The account of the current run. */
    const juce::String& getAccount() const noexcept { return m_account; }

    void run() override;

private:
    void timerCallback() override;

    /** The sound files; false when the stage stopped early. */
    bool downloadSoundFiles();
    /** The user name; false when its request did not succeed. */
    bool getUserNameFromServer();
    /** The queued changes; false when a group was not accepted. */
    bool uploadQueue();

    /** Runs a function on the message thread unless this worker is gone by then. */
    void callOnMessageThread (std::function<void (SyncThread&)> function);

    Library m_library;
    SyncStatusInWorkerWrapper m_status{*this};
    DatabaseTableView<DownloadableFile> m_files;
    DatabaseTableView<LibraryCommand> m_queue;
    std::unique_ptr<Replacement> m_replacement;
    juce::String m_account;
    /** Shared with the functions posted to the message thread, which find it empty once this worker went. */
    std::shared_ptr<SyncThread*> m_self;
};
} // namespace wr
