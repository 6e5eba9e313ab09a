#include "net/SyncThread.h"

#include "library/LibraryConstants.h"
#include "resources/constants/PreferenceKeys.h"
#include "runtime/events/EventFactory.h"
#include "runtime/text/MarkupEscape.h"
#include "runtime/text/OutsideText.h"
#include "runtime/files/ContainedPath.h"
#include "texts/Texts.h"

#include <set>
#include <stdexcept>

namespace wr
{
namespace
{
    using Files = DatabaseTableFilterFactory<DownloadableFile>;
    using Commands = DatabaseTableFilterFactory<LibraryCommand>;

    /** A queue row with its rowid, which names it however the table changes meanwhile. */
    struct TakenCommand
    {
        std::int64_t rowid = 0;
        LibraryCommand command;
    };

    class TakenCommandsCollector final : public DatabaseResultCollector
    {
    public:
        void reset() override { rows.clear(); }

        void handleRow (int columnCount, const char* const* values, const char* const*) override
        {
            if (columnCount < 8)
                return;
            TakenCommand row;
            row.rowid = decode (values[0]).getLargeIntValue();
            row.command = {decode (values[1]),       decode (values[2]), decode (values[3]),
                           decode (values[4]),       decode (values[5]), decode (values[6]),
                           decode (values[7]) != "0"};
            rows.push_back (std::move (row));
        }

        std::vector<TakenCommand> rows;
    };

    /** Where a sound-file row is stored: its path inside its kind's folder; none when the kind has no folder
        or the path would leave it. */
    juce::File soundFileTarget (const std::map<juce::String, juce::File>& folders,
                                const DownloadableFile& row)
    {
        const auto folder = folders.find (row.kind);
        if (folder == folders.end() || row.path.isEmpty())
            return {};
        return getContainedChildFile (folder->second, row.path);
    }

    /** "Noise/01 Rain Heavy.wav" → "Rain": the file name after its first blank, up to its last blank. */
    juce::String displayName (const juce::String& path)
    {
        const auto fileName = path.fromLastOccurrenceOf ("/", false, false);
        const auto afterFirstBlank =
            fileName.contains (" ") ? fileName.fromFirstOccurrenceOf (" ", false, false) : juce::String();
        return afterFirstBlank.contains (" ") ? afterFirstBlank.upToLastOccurrenceOf (" ", false, false)
                                              : afterFirstBlank;
    }
} // namespace

SyncThread::SyncThread (WorkerHandler* workerHandler, EventFactory* reportFactory, Library library,
                        Connection connection)
    : WebThread ("SyncThread", workerHandler, reportFactory, std::move (connection)),
      m_library (std::move (library)), m_files (*m_library.database, false),
      m_queue (*m_library.database, false), m_self (std::make_shared<SyncThread*> (this))
{
}

SyncThread::~SyncThread()
{
    m_self.reset();
    stopTimer();
    endJob();
}

void SyncThread::callOnMessageThread (std::function<void (SyncThread&)> function)
{
    juce::MessageManager::callAsync (
        [self = std::weak_ptr<SyncThread*> (m_self), function = std::move (function)]
        {
            if (const auto alive = self.lock())
                function (**alive);
        });
}

void SyncThread::report (const juce::String& text)
{
    if (m_reportFactory != nullptr && !isAskedToStop())
        m_reportFactory->postEvent (StringEvent (reportActionId, text));
}

void SyncThread::publish (const SyncStatus& status)
{
    if (!isAskedToStop())
        m_status.update (status);
}

bool SyncThread::startSync()
{
    if (isRunning())
        return false;

    const juce::int64 now = getClock().nowMs();
    const auto mayStart = [now] (const juce::String& stored)
    {
        if (stored.isEmpty())
            return true;
        // A time ahead of the clock (the clock was set back) is stale: it must not block every start until
        // the clock catches up.
        const juce::int64 last = stored.getLargeIntValue();
        return !(last <= now && now - last < minimumStartGapMs);
    };

    // Checked and claimed in one step under the preference store's lock: instances in other processes that
    // start at the same moment find this start's time and refuse, instead of both reading the old time.
    if (!PreferenceKeys::sync.setValueIf (mayStart, juce::String (now)))
    {
        report (Texts::get().syncMessageOtherInstance.text);
        return false;
    }

    publish ({{}, 0.0f, 1});
    m_account = m_library.getAccount != nullptr ? m_library.getAccount() : juce::String();
    start();
    return true;
}

void SyncThread::timerCallback()
{
    if (!isRunning())
    {
        stopTimer();
        return;
    }
    PreferenceKeys::sync.setValue (juce::String (getClock().nowMs()));
}

WebThread::Result SyncThread::sendAction (const juce::String& action, const WebParameters& parameters)
{
    auto withAccount = parameters;
    withAccount.emplace ("email", m_account);
    const auto result = request (action, withAccount);
    if (result.status == Result::failed)
        report (result.text);
    return result;
}

WebThread::Result SyncThread::download (const juce::URL& url, const juce::File& target, int minimumKB)
{
    const auto result = WebThread::download (url, target, minimumKB);
    if (result.status == Result::failed)
        report (result.text);
    return result;
}

void SyncThread::run()
{
    callOnMessageThread ([] (SyncThread& sync) { sync.startTimer (heartbeatMs); });
    publish ({{}, 0.0f, 2});
    publish ({{}, 0.0f, 3});

    // Whatever a stage throws ends the run like a failure: reported, and the end is published, so the
    // view does not stay in its syncing state.
    try
    {
        if (downloadSoundFiles() && m_account.isNotEmpty() && getUserNameFromServer() && uploadQueue() &&
            m_replacement != nullptr)
            m_replacement->replaceLibrary (*this);
    }
    catch (const std::exception& e)
    {
        report ("Worker " + getName() + ", exception: " + escapeTextMarkup (OutsideText::exceptionText (e)));
    }
    catch (...)
    {
        report ("Worker " + getName() + ", Unknown exception");
    }

    publish ({{}, 0.0f, 4});
    publish ({{}, 0.0f, 0});
}

bool SyncThread::downloadSoundFiles()
{
    publish ({"Download sound files", 0.0f, 5});

    const auto setDownloaded = [this] (const DownloadableFile& row, bool downloaded)
    {
        return m_files
            .update (Files::equals (&DownloadableFile::kind, row.kind) &&
                         Files::equals (&DownloadableFile::path, row.path),
                     {DatabaseColumnAssignment<DownloadableFile> (&DownloadableFile::downloaded, downloaded)})
            .isNoValue();
    };

    // Files the program generates itself are never fetched.
    const auto realFile =
        Files::compare (&DownloadableFile::path, LibraryConstants::Relations::notLike, "%.generated");

    // Rows marked present whose file is missing or too short are marked missing again.
    const auto present = m_files.getRows (realFile && Files::equals (&DownloadableFile::downloaded, true), 0,
                                          DatabaseTableView<DownloadableFile>::allRows);
    if (present.hasValue())
    {
        for (const auto& row : present.getValue())
        {
            const auto target = soundFileTarget (m_library.soundFileFolders, row);
            if (target.existsAsFile() && target.getSize() > soundFileMinimumKB * 1024 - 1)
                continue;
            setDownloaded (row, false);
            if (target.existsAsFile())
                target.deleteFile();
        }
    }

    const auto missingFilter = realFile && Files::equals (&DownloadableFile::downloaded, false);
    const auto counted = m_files.count (missingFilter);
    const int total = juce::jmax (counted.hasValue() ? counted.getValue() : 0, 1);
    int done = 0;
    int skipped = 0;
    // Each file is fetched once per run: a row that still reads as missing after its download (its mark
    // did not hold) is passed over like a row with nothing to fetch, never fetched again.
    std::set<std::pair<juce::String, juce::String>> fetched;

    bool complete = true;
    for (;;)
    {
        const auto next = m_files.getRow (missingFilter, skipped);
        if (!next.hasValue())
            break;
        if (isAskedToStop())
        {
            complete = false;
            break;
        }

        const auto row = next.getValue();
        const auto target = soundFileTarget (m_library.soundFileFolders, row);
        if (target == juce::File() || fetched.count ({row.kind, row.path}) != 0)
        {
            // A kind without a folder, or a path that would leave it: nothing to fetch.
            ++skipped;
            continue;
        }

        publish ({"Download sound file: " + displayName (row.path),
                  juce::jmin ((float)done / (float)total, 1.0f), 5});
        const auto answer = sendAction ("get_file", {{"kind", row.kind}, {"path", row.path}});
        if (answer.status != Result::success ||
            download (juce::URL (answer.text), target, soundFileMinimumKB).status != Result::success)
        {
            complete = false;
            break;
        }
        fetched.insert ({row.kind, row.path});
        if (!setDownloaded (row, true))
        {
            // The library cannot take the mark (read-only, or locked by another program): the row would be
            // found missing again and fetched again, for as long as the service answers.
            report (Texts::get().errorSoundFileNotRecorded.format ({{"file", escapeTextMarkup (row.path)}}));
            complete = false;
            break;
        }
        ++done;
    }

    if (!complete)
        PreferenceKeys::downloadFileDialog.setValue ({});
    return complete;
}

bool SyncThread::getUserNameFromServer()
{
    publish ({"Contact server", 0.0f, 5});
    const auto answer = sendAction ("get_username", {});
    if (answer.status != Result::success)
        return false;

    const auto name = SyncMessages::readUserName (answer.text);
    callOnMessageThread (
        [name] (SyncThread& sync)
        {
            if (sync.m_library.setUserName != nullptr)
                sync.m_library.setUserName (name);
        });
    PreferenceKeys::username.setValue (name);
    return true;
}

bool SyncThread::uploadQueue()
{
    publish ({"Upload queue", 0.0f, 5});

    // Rows queued from now on stay waiting (state 0) for the next run.
    m_queue.update (*Commands::noFilter(),
                    {DatabaseColumnAssignment<LibraryCommand> (&LibraryCommand::state, true)});

    TakenCommandsCollector collector;
    const auto& d = TableDescriptor<LibraryCommand>::get();
    std::vector<SqlText> columns{SqlText::raw ("rowid")};
    for (auto* column : d.getRowColumns())
        columns.push_back (SqlText::identifier (column->getName()));
    const auto select =
        SqlText::format ("SELECT {:} FROM {:} WHERE {:} = {:} ORDER BY rowid;",
                         {SqlText::join (columns, ","), SqlText::identifier (m_queue.getTableName()),
                          SqlText::identifier ("state"), SqlText::value (std::int64_t (1))});
    if (!m_queue.read (select, collector).isOk())
        collector.rows.clear();

    std::vector<LibraryCommand> commands;
    for (const auto& row : collector.rows)
        commands.push_back (row.command);
    const auto groups = SyncMessages::groupCommands (commands);

    for (size_t i = 0; i < groups.size(); ++i)
    {
        publish ({" ", (float)i / (float)groups.size(), 5});

        std::vector<LibraryCommand> group;
        for (const auto index : groups[i])
            group.push_back (commands[index]);
        if (sendAction ("queue", SyncMessages::makeQueueMessage (group, m_library.dataFolder)).status !=
            Result::success)
            return false;

        // Exactly the rows sent: whatever else the queue holds by now stays.
        std::vector<SqlText> rowids;
        for (const auto index : groups[i])
            rowids.push_back (SqlText::value (collector.rows[index].rowid));
        m_queue.execute (
            SqlText::format ("DELETE FROM {:} WHERE rowid IN ({:});",
                             {SqlText::identifier (m_queue.getTableName()), SqlText::join (rowids, ",")}));
    }
    return true;
}
} // namespace wr
