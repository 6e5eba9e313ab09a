#pragma once

#include "library/LibraryCommandTable.h"
#include "library/LibraryTables.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace wr
{
/** The working copy of one library table during a synchronisation: the live table's description, the
    copy's name, and which of its columns names library files that must be on disk. */
class TemporaryTableHandler
{
public:
    /** A handler for Row's table whose copy is `temporaryName`; `fileMember` is the text member
        naming library files, or null. The caller owns it. */
    template <class Row>
    static std::unique_ptr<TemporaryTableHandler>
    create (Database& database, const juce::String& temporaryName, juce::String Row::*fileMember)
    {
        const auto& descriptor = TableDescriptor<Row>::get();
        const auto* column = fileMember != nullptr ? &descriptor.findColumnByMember (fileMember) : nullptr;
        return std::unique_ptr<TemporaryTableHandler> (
            new TemporaryTableHandler (database, descriptor, temporaryName, column));
    }

    const TableDescriptorBase& getDescriptor() const noexcept { return *m_descriptor; }
    const juce::String& getTableName() const noexcept { return m_descriptor->getTableName(); }
    const juce::String& getTemporaryName() const noexcept { return m_temporaryName; }
    /** The column naming library files; null when the table names none. */
    const DatabaseTableColumnBase* getFileColumn() const noexcept { return m_fileColumn; }

    /** The values of the file column in the copy, in result order, empty ones included; empty without
        a file column (no statement runs) or on error (reported by the connection). */
    juce::StringArray listReferencedFiles() const;

private:
    TemporaryTableHandler (Database& database, const TableDescriptorBase& descriptor,
                           juce::String temporaryName, const DatabaseTableColumnBase* fileColumn)
        : m_database (&database), m_descriptor (&descriptor), m_temporaryName (std::move (temporaryName)),
          m_fileColumn (fileColumn)
    {
    }

    Database* m_database;
    const TableDescriptorBase* m_descriptor;
    juce::String m_temporaryName;
    const DatabaseTableColumnBase* m_fileColumn;
};

/** Applies one queued command to the working copy of the table it names. */
class LibraryCommandQueue::Dispatcher
{
public:
    explicit Dispatcher (Database& database) : m_database (&database) {}

    /** Commands for `table` go to `target` (its working copy), never to the live table. */
    template <class Row> void addTargetTable (const juce::String& table, const juce::String& target)
    {
        m_targets[table] = [this, target] (const LibraryCommand& command) { apply<Row> (target, command); };
    }

    /** Applies the command. A table that was never added, or an "update" or "new__part" of a column
        its table does not have, throws std::out_of_range. A "new__begin" of a key the copy already
        holds replaces that row. Failed statements raise `DatabaseException` inside a transaction. */
    void dispatch (const LibraryCommand& command) const;

private:
    template <class Row> void apply (const juce::String& target, const LibraryCommand& command) const;
    /** "(key == ?)", with " AND (second key == ?)" for tables that have one. */
    static SqlText renderKeyMatch (const TableDescriptorBase& descriptor, const LibraryCommand& command);

    Database* m_database;
    std::map<juce::String, std::function<void (const LibraryCommand&)>> m_targets;
};

/** What a stage of the library replacement ended with. */
struct LibraryStageResult
{
    bool succeeded = true;
    /** The text to show for a failure the stage found itself; empty when it was reported already (a
        failed request by its sender, a database failure by the connection). */
    juce::String report;
};

/** Replaces the library tables "presets", "packs" and "pack_positions" by the library service's copy,
    keeping the edits queued meanwhile. The synchronisation runs its three stages in order on its own
    thread, each ending the run when it fails:
    1. `applyLibraryText`: the "get_db" body into working copies ("presets_tmp", ...), one prepared
       INSERT with bound values per row, all in one transaction; the live tables are not touched.
    2. `downloadMissingFiles`: the preset files and pack pictures that the copies name and that are not
       on disk, 50 per "get_files" request, each checked against its name and written whole.
    3. `finalize`: in one transaction, takes every queued command, applies it to the copies, releases
       the commands for the next upload and swaps the copies in; the database is compacted after.
       Edits made meanwhile by other threads wait for the transaction and land in the new tables.
    The library UI keeps working on the live tables throughout. */
class LibraryReplacement
{
public:
    /** A status for the synchronisation's display: a message and a progress from 0 to 1. It is called
        on the synchronisation's thread, during `finalize` inside its transaction: it must only pass the
        status on (to the message thread), never change the library itself. */
    using Status = std::function<void (const juce::String& message, float progress)>;

    /** The answer to one request: whether it succeeded, and its body. */
    struct Answer
    {
        bool succeeded = false;
        juce::String body;
    };

    /** Sends "get_files" with the "file_hashes" text; a failed request is reported by its sender. */
    using RequestFiles = std::function<Answer (const juce::String& fileHashes)>;

    static constexpr int filesPerRequest = 50;

    /** Library files are stored below `dataFolder`; the connection must outlive this object. */
    LibraryReplacement (Database& database, juce::File dataFolder);
    ~LibraryReplacement();

    /** Stage 1 (the library text of the service, see the class comment). A text without any known
        table succeeds and changes nothing. */
    LibraryStageResult applyLibraryText (const juce::String& text, const Status& status = {});

    /** The names of the library files the copies name that are not on disk, in order ("presets" hashes,
        then "packs" image hashes), once per row. Names that are no library file name are left out:
        they never name a file. */
    juce::StringArray collectMissingFiles() const;

    /** Stage 2: downloads the missing files. A line whose digest is not its name ends the stage with
        the "errorInternetConnectionBroken" report; the files of earlier lines stay written. */
    LibraryStageResult downloadMissingFiles (const RequestFiles& requestFiles, const Status& status = {});

    /** Stage 3. A failure (a command for an unknown table or column, a failed statement) rolls the
        whole transaction back: tables and queue stay as they were. Nothing is swapped unless the last
        library text made all three copies: a copy left by an earlier run holds an older library. */
    LibraryStageResult finalize (const Status& status = {});

    const std::vector<std::unique_ptr<TemporaryTableHandler>>& getHandlers() const noexcept
    {
        return m_handlers;
    }
    const LibraryCommandQueue::Dispatcher& getDispatcher() const noexcept { return m_dispatcher; }
    /** The column naming library files of a library table; null for "pack_positions"; throws
        std::out_of_range for a table that is not one of the three. */
    const DatabaseTableColumnBase* getFileColumn (const juce::String& table) const;

private:
    template <class Row> void addTable (juce::String Row::*fileMember);
    const TemporaryTableHandler* findHandler (const juce::String& table) const;

    Database* m_database;
    juce::File m_dataFolder;
    std::vector<std::unique_ptr<TemporaryTableHandler>> m_handlers;
    LibraryCommandQueue::Dispatcher m_dispatcher;
    LibraryCommandTable m_queue;
    /** The copies the last library text made, until they are swapped in. */
    std::set<const TemporaryTableHandler*> m_prepared;
};
} // namespace wr
