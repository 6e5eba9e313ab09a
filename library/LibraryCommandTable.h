#pragma once

#include "library/LibraryCommandQueue.h"
#include "library/LibraryTables.h"
#include "library/database/DatabaseTableView.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace wr
{
/** A row of "queue": one recorded library change waiting for the next synchronisation. Values are the
    plain text forms of the changed row's key, second key and column value. */
struct LibraryCommand
{
    /** "new__begin", "new__part", "new__end", "update" or "delete". */
    juce::String command;
    juce::String table_name;
    juce::String row_key;
    juce::String row_subkey;
    /** The column a "new__part" or "update" row carries; empty otherwise. */
    juce::String column;
    juce::String value;
    /** False while the row waits; true while a running synchronisation has taken it. */
    bool state = false;
};

template <> struct TableSchema<LibraryCommand>
{
    static juce::String tableName() { return LibraryConstants::commandQueueTable; }

    static void addColumns (TableDescriptor<LibraryCommand>& d)
    {
        using namespace LibraryTablesDetail;
        d.addColumn (DatabaseTableColumnBase::key, &LibraryCommand::command, "command", "TEXT", text())
            .addColumn (DatabaseTableColumnBase::plain, &LibraryCommand::table_name, "table_name", "TEXT",
                        text())
            .addColumn (DatabaseTableColumnBase::plain, &LibraryCommand::row_key, "row_key", "TEXT", text())
            .addColumn (DatabaseTableColumnBase::plain, &LibraryCommand::row_subkey, "row_subkey", "TEXT",
                        text())
            .addColumn (DatabaseTableColumnBase::plain, &LibraryCommand::column, "column", "TEXT", text())
            .addColumn (DatabaseTableColumnBase::plain, &LibraryCommand::value, "value", "TEXT", text())
            .addColumn (DatabaseTableColumnBase::plain, &LibraryCommand::state, "state", "NUM", flag());
    }
};

/** A row of "queue" with its rowid, so that the rows a synchronisation has sent are deleted by
    identity, whatever was queued or removed around them meanwhile. */
struct QueuedLibraryCommand
{
    std::int64_t rowid = 0;
    LibraryCommand command;
};

/** The statements a synchronisation runs on "queue": taking rows (state 1), reading the taken rows
    with their rowids, grouping them into the messages of an upload, deleting what was sent and
    releasing the rest. All of them run on the library connection through throwing views, so that
    inside a caller's transaction a failure rolls the whole transaction back. */
class LibraryCommandTable
{
public:
    /** A group of rows sent as one message: a "new__begin" row up to and including the next
        "__end" row (or to the last row), or one row of any other command. */
    using Group = std::vector<QueuedLibraryCommand>;

    explicit LibraryCommandTable (Database& database);

    /** The rows whose state is the value ("state == ?"). */
    static DatabaseTableFilterWrapper stateEquals (bool state);
    /** "state = ?" with the flag bound. */
    static DatabaseColumnAssignment<LibraryCommand> makeStateColumnAssignment (bool state);

    /** Sets the state of the rows whose state is `from` (every row when none) to `to`. */
    DatabaseResult<void> setState (std::optional<bool> from, bool to) const;
    /** The rows of a state, in the order they were queued. */
    DatabaseResult<std::vector<QueuedLibraryCommand>> selectAll (bool state) const;
    /** Deletes exactly these rows (by rowid), in one statement. */
    DatabaseResult<void> remove (const Group& rows) const;

    /** Groups rows in their order. */
    static std::vector<Group> groupCommands (const std::vector<QueuedLibraryCommand>& rows);

    const DatabaseTableView<LibraryCommand>& getView() const noexcept { return m_view; }

private:
    DatabaseTableView<LibraryCommand> m_view;
};

/** The library's command queue over its table "queue" on the library connection. Each call writes its rows in
   one transaction, inside the caller's when one is open.

    Rows that a running synchronisation has taken (state 1) are never removed here: the synchronisation
    deletes what it sent by position, so removing them under it would make it delete rows it never sent.
    A later "update" or "delete" of the same row is simply queued after them. */
class LibraryCommandTableQueue final : public LibraryCommandQueue
{
public:
    explicit LibraryCommandTableQueue (Database& database);

    /** Creates "queue" when the library has none yet (the default archive and older libraries have
        none); false when that failed (reported through the connection). */
    static bool createTable (Database& database);

    void putNew (const Target& target, const ColumnValues& values) override;
    void putUpdates (const Target& target, const ColumnValues& values) override;
    void putDelete (const Target& target) override;

    const DatabaseTableView<LibraryCommand>& getView() const noexcept { return m_view; }

private:
    void append (const juce::String& command, const Target& target, const juce::String& column = {},
                 const juce::String& value = {}) const;
    /** Removes the waiting rows of the target, of one command and column when given. */
    void removeWaiting (const Target& target, const juce::String* command, const juce::String* column) const;

    DatabaseMetaView m_meta;
    DatabaseTableView<LibraryCommand> m_view;
};
} // namespace wr
