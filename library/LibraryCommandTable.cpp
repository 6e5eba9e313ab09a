#include "library/LibraryCommandTable.h"

namespace wr
{
namespace
{
    /** Rows read as "rowid, *": the rowid, then the columns in the description's order. */
    class QueuedCommandsCollector final : public DatabaseResultCollector
    {
    public:
        explicit QueuedCommandsCollector (std::vector<QueuedLibraryCommand>& target) : m_target (&target) {}

        void reset() override { m_target->clear(); }

        void handleRow (int count, const char* const* values, const char* const* names) override
        {
            if (count < 1)
                return;

            auto& row = m_target->emplace_back();
            row.rowid = decode (values[0]).getLargeIntValue();
            RowsCollector<LibraryCommand>::fill (row.command, count - 1, values + 1);
        }

    private:
        std::vector<QueuedLibraryCommand>* m_target;
    };
} // namespace

LibraryCommandTable::LibraryCommandTable (Database& database) : m_view (database, true) {}

DatabaseTableFilterWrapper LibraryCommandTable::stateEquals (bool state)
{
    return DatabaseTableFilterFactory<LibraryCommand>::equals (&LibraryCommand::state, state);
}

DatabaseColumnAssignment<LibraryCommand> LibraryCommandTable::makeStateColumnAssignment (bool state)
{
    return {&LibraryCommand::state, state};
}

DatabaseResult<void> LibraryCommandTable::setState (std::optional<bool> from, bool to) const
{
    return m_view.update (from.has_value() ? stateEquals (*from) : DatabaseTableFilterWrapper(),
                          {makeStateColumnAssignment (to)});
}

DatabaseResult<std::vector<QueuedLibraryCommand>> LibraryCommandTable::selectAll (bool state) const
{
    std::vector<QueuedLibraryCommand> rows;
    QueuedCommandsCollector collector (rows);
    const auto statement =
        SqlText::format ("SELECT rowid, * FROM {:} WHERE {:} ORDER BY rowid;",
                         {SqlText::identifier (m_view.getTableName()), stateEquals (state).getWhereClause()});

    if (const auto error = m_view.read (statement, collector); !error.isOk())
        return error;

    return rows;
}

DatabaseResult<void> LibraryCommandTable::remove (const Group& rows) const
{
    if (rows.empty())
        return {};

    std::vector<SqlText> ids;

    for (auto& row : rows)
        ids.push_back (SqlText::value (row.rowid));

    return DatabaseResult<void>::fromError (m_view.execute (
        SqlText::format ("DELETE FROM {:} WHERE rowid IN ({:});",
                         {SqlText::identifier (m_view.getTableName()), SqlText::join (ids, ",")})));
}

std::vector<LibraryCommandTable::Group>
LibraryCommandTable::groupCommands (const std::vector<QueuedLibraryCommand>& rows)
{
    std::vector<Group> groups;
    bool open = false;

    for (auto& row : rows)
    {
        if (open)
            groups.back().push_back (row);
        else
            groups.push_back ({row});

        if (!open)
            open = row.command.command.endsWith (LibraryConstants::suffixBegin);
        else
            open = !row.command.command.endsWith (LibraryConstants::suffixEnd);
    }

    return groups;
}

LibraryCommandTableQueue::LibraryCommandTableQueue (Database& database)
    : m_meta (database, true), m_view (database, true)
{
}

bool LibraryCommandTableQueue::createTable (Database& database)
{
    // "IF NOT EXISTS" keeps instances that start at once from failing on each other's table.
    const auto& descriptor = TableDescriptor<LibraryCommand>::get();
    return DatabaseMetaView (database, false)
        .createTable (descriptor.getTableName(), descriptor, true)
        .isNoValue();
}

void LibraryCommandTableQueue::append (const juce::String& command, const Target& target,
                                       const juce::String& column, const juce::String& value) const
{
    m_view.insert ({command, target.table, target.key, target.subKey, column, value, false});
}

void LibraryCommandTableQueue::removeWaiting (const Target& target, const juce::String* command,
                                              const juce::String* column) const
{
    using Factory = DatabaseTableFilterFactory<LibraryCommand>;
    auto filter = Factory::equals (&LibraryCommand::table_name, target.table) &&
                  Factory::equals (&LibraryCommand::row_key, target.key) &&
                  Factory::equals (&LibraryCommand::row_subkey, target.subKey) &&
                  Factory::equals (&LibraryCommand::state, false);

    if (command != nullptr)
        filter = Factory::equals (&LibraryCommand::command, *command) && filter;

    if (column != nullptr)
        filter = filter && Factory::equals (&LibraryCommand::column, *column);

    m_view.execute (SqlText::format ("DELETE FROM {:} WHERE {:};",
                                     {SqlText::identifier (m_view.getTableName()), filter.getWhereClause()}));
}

void LibraryCommandTableQueue::putNew (const Target& target, const ColumnValues& values)
{
    m_meta.runInTransaction (
        [&]
        {
            append (LibraryConstants::commandNewBegin, target);

            for (auto& [column, value] : values)
                append (LibraryConstants::commandNewPart, target, column, value);

            append (LibraryConstants::commandNewEnd, target);
        });
}

void LibraryCommandTableQueue::putUpdates (const Target& target, const ColumnValues& values)
{
    m_meta.runInTransaction (
        [&]
        {
            for (auto& [column, value] : values)
            {
                removeWaiting (target, &LibraryConstants::commandUpdate, &column);
                append (LibraryConstants::commandUpdate, target, column, value);
            }
        });
}

void LibraryCommandTableQueue::putDelete (const Target& target)
{
    m_meta.runInTransaction (
        [&]
        {
            removeWaiting (target, nullptr, nullptr);
            append (LibraryConstants::commandDelete, target);
        });
}
} // namespace wr
