#include "library/LibraryCommandTable.h"

namespace wr
{
LibraryCommandTableQueue::LibraryCommandTableQueue (Database& database) : m_meta (database, true), m_view (database, true) {}

bool LibraryCommandTableQueue::createTable (Database& database)
{
    // "IF NOT EXISTS" keeps instances that start at once from failing on each other's table.
    const auto& descriptor = TableDescriptor<LibraryCommand>::get();
    return DatabaseMetaView (database, false).createTable (descriptor.getTableName(), descriptor, true).isNoValue();
}

void LibraryCommandTableQueue::append (const juce::String& command, const Target& target, const juce::String& column,
                                       const juce::String& value) const
{
    m_view.insert ({ command, target.table, target.key, target.subKey, column, value, false });
}

void LibraryCommandTableQueue::removeWaiting (const Target& target, const juce::String* command, const juce::String* column) const
{
    using Factory = DatabaseTableFilterFactory<LibraryCommand>;
    auto filter = Factory::equals (&LibraryCommand::table_name, target.table) && Factory::equals (&LibraryCommand::row_key, target.key)
                  && Factory::equals (&LibraryCommand::row_subkey, target.subKey) && Factory::equals (&LibraryCommand::state, false);

    if (command != nullptr)
        filter = Factory::equals (&LibraryCommand::command, *command) && filter;

    if (column != nullptr)
        filter = filter && Factory::equals (&LibraryCommand::column, *column);

    m_view.execute (SqlText::format ("DELETE FROM {:} WHERE {:};", { SqlText::identifier (m_view.getTableName()), filter.getWhereClause() }));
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
