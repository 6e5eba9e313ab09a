#pragma once

#include "library/database/DatabaseCollectors.h"
#include "library/database/DatabaseTableFilter.h"
#include "library/database/DatabaseView.h"

#include <limits>
#include <optional>

namespace wr
{
/** One assignment of an UPDATE: the column, the value's plain text, and "<column> = ?" with the
    value bound. */
template <class Row> struct DatabaseColumnAssignment
{
    template <class T> DatabaseColumnAssignment (T Row::*member, const T& value)
    {
        const auto& c = TableDescriptor<Row>::get().findColumnByMember (member);
        column = &c;
        text = c.getConverter().toText (value);
        assignment = SqlText::format ("{:} = {:}", {SqlText::identifier (c.getName()),
                                                    SqlText::value (c.getConverter().toSqlValue (value))});
    }

    const DatabaseTableColumnRowBase<Row>* column;
    juce::String text;
    SqlText assignment;
};

/** Reads and writes the rows of one table through Row's description. Reads retry while busy and
    report a final failure once; writes follow `DatabaseView::execute`. */
template <class Row> class DatabaseTableView : public DatabaseView
{
public:
    static constexpr int allRows = std::numeric_limits<int>::max();

    DatabaseTableView (Database& database, bool throwOnError,
                       juce::String tableName = TableDescriptor<Row>::get().getTableName())
        : DatabaseView (database, throwOnError), m_tableName (std::move (tableName))
    {
    }

    const juce::String& getTableName() const noexcept { return m_tableName; }

    /** "INSERT INTO t(c1,c2,...) VALUES(?,?,...);" with every column of the row. */
    DatabaseResult<void> insert (const Row& row) const
    {
        return DatabaseResult<void>::fromError (execute (renderInsert (row)));
    }

    SqlText renderInsert (const Row& row) const
    {
        std::vector<SqlText> names, values;

        for (auto* column : TableDescriptor<Row>::get().getRowColumns())
        {
            names.push_back (SqlText::identifier (column->getName()));
            values.push_back (SqlText::value (column->toSqlValue (row)));
        }

        return SqlText::format (
            "INSERT INTO {:}({:}) VALUES({:});",
            {SqlText::identifier (m_tableName), SqlText::join (names, ","), SqlText::join (values, ",")});
    }

    /** "DELETE FROM t WHERE key=?;": the rows whose key column holds the key text. */
    DatabaseResult<void> removeByKey (const juce::String& key) const
    {
        return DatabaseResult<void>::fromError (execute (renderRemoveByKey (key)));
    }

    SqlText renderRemoveByKey (const juce::String& key) const
    {
        const auto& keyColumn = *TableDescriptor<Row>::get().getKeyColumn();
        return SqlText::format ("DELETE FROM {:} WHERE {:}={:};",
                                {SqlText::identifier (m_tableName), SqlText::identifier (keyColumn.getName()),
                                 SqlText::value (keyColumn.getTextConverter().textToSqlValue (key))});
    }

    /** "DELETE FROM t WHERE <condition>;": the rows the filter selects. A filter that renders no condition is
        refused (code `refused`) and deletes nothing: a delete of "every row" is never what a caller that
        builds a condition meant. */
    DatabaseResult<void> remove (const DatabaseTableFilter& filter) const
    {
        const auto where = filter.getWhereClause();

        if (where.isEmpty())
            return DatabaseError{DatabaseErrorCodes::refused, "A delete without a condition was refused."};

        return DatabaseResult<void>::fromError (execute (
            SqlText::format ("DELETE FROM {:} WHERE {:};", {SqlText::identifier (m_tableName), where})));
    }

    /** "UPDATE t SET a = ?, b = ? WHERE <condition or TRUE>" (no closing semicolon). */
    DatabaseResult<void> update (const DatabaseTableFilter& filter,
                                 const std::vector<DatabaseColumnAssignment<Row>>& assignments) const
    {
        return DatabaseResult<void>::fromError (execute (renderUpdate (filter, assignments)));
    }

    SqlText renderUpdate (const DatabaseTableFilter& filter,
                          const std::vector<DatabaseColumnAssignment<Row>>& assignments) const
    {
        std::vector<SqlText> parts;

        for (auto& a : assignments)
            parts.push_back (a.assignment);

        auto where = filter.getWhereClause();

        if (where.isEmpty())
            where = SqlText::raw ("TRUE");

        return SqlText::format ("UPDATE {:} SET {:} WHERE {:}",
                                {SqlText::identifier (m_tableName), SqlText::join (parts, ", "), where});
    }

    /** The selected rows from the offset, at most `limit`; never "no value". */
    DatabaseResult<std::vector<Row>> getRows (const DatabaseTableFilter& filter, int offset, int limit) const
    {
        std::vector<Row> rows;
        RowsCollector<Row> collector (rows);

        if (auto error = read (paged (filter.toSelectQuery (m_tableName, SqlText::raw ("*")), offset, limit),
                               collector);
            !error.isOk())
            return error;

        return rows;
    }

    /** The row at the 0-based position of the filter's result; no value past the end. */
    DatabaseResult<Row> getRow (const DatabaseTableFilter& filter, int index) const
    {
        auto rows = getRows (filter, index, 1);

        if (rows.isError())
            return rows.getError();

        if (rows.getValue().empty())
            return DatabaseNoValue{};

        return rows.getValue().front();
    }

    /** One column's texts of the selected rows, in result order. */
    template <class T>
    DatabaseResult<juce::StringArray> getColumnValues (T Row::*member, const DatabaseTableFilter& filter,
                                                       int offset, int limit) const
    {
        const auto& column = TableDescriptor<Row>::get().findColumnByMember (member);
        juce::StringArray values;
        DatabaseStringArrayCollector collector (values);

        if (auto error =
                read (paged (filter.toSelectQuery (m_tableName, SqlText::identifier (column.getName())),
                             offset, limit),
                      collector);
            !error.isOk())
            return error;

        return values;
    }

    /** The number of selected rows; no value when the count gave no row. */
    DatabaseResult<int> count (const DatabaseTableFilter& filter) const
    {
        int number = 0;
        DatabaseSingleValueCollector<int> collector (number, DefaultDatabaseStringConverter<int>::get());

        if (auto error =
                read (filter.toSelectQuery (m_tableName, SqlText::raw ("COUNT(*)")) + ";", collector);
            !error.isOk())
            return error;

        if (!collector.hasSeenRow())
            return DatabaseNoValue{};

        return number;
    }

    static SqlText paged (SqlText select, int offset, int limit)
    {
        return select + SqlText::format (" LIMIT {:} OFFSET {:};", {SqlText::value (std::int64_t (limit)),
                                                                    SqlText::value (std::int64_t (offset))});
    }

private:
    juce::String m_tableName;
};

/** A table view with the filter that selects and orders a list of its rows. */
template <class Row> class DatabaseFilteredView : public DatabaseView
{
public:
    DatabaseFilteredView (const DatabaseTableView<Row>& view, const DatabaseTableFilter& filter)
        : DatabaseView (view.getDatabase(), view.throwsOnError()), m_view (view), m_filter (&filter)
    {
    }

    const DatabaseTableView<Row>& getView() const noexcept { return m_view; }
    const DatabaseTableFilter& getFilter() const noexcept { return *m_filter; }

    /** The 0-based position of the row with that key in the filtered list; -1 when it is not in
        the list, when it is there more than once, or on error. */
    int findRowNumber (const juce::String& key) const
    {
        int position = -1;
        DatabaseSingleValueCollector<int> collector (position, DefaultDatabaseStringConverter<int>::get());

        if (!m_view.read (renderRowNumberQuery (key), collector).isOk() || !collector.hasSeenRow())
            return -1;

        return position;
    }

    /** The number of rows in the list and the 0-based position of the key's row in it (-1 as for
        `findRowNumber`). */
    struct CountAndRowNumber
    {
        int count = 0;
        int rowNumber = -1;
    };

    /** `count` and `findRowNumber` in one pass over the list; none on error. */
    std::optional<CountAndRowNumber> countAndFindRowNumber (const juce::String& key) const
    {
        struct Collector final : DatabaseResultCollector
        {
            void reset() override { seen = false; }
            void handleRow (int count, const char* const* values, const char* const*) override
            {
                seen = count >= 2;
                if (seen)
                    result = {decode (values[0]).getIntValue(), decode (values[1]).getIntValue()};
            }
            CountAndRowNumber result;
            bool seen = false;
        } collector;

        if (!m_view.read (renderRowNumberQuery (key, true), collector).isOk() || !collector.seen)
            return std::nullopt;
        return collector.result;
    }

    /** One pass over the list in its own order: a "1" for the key's rows and a "0" for every other
        row (NULL keys included), concatenated, gives the position as the first "1" (and, with
        `withCount`, the number of rows as its length, first). Numbering the rows with a window
        function instead copies the whole list into a temporary table, which took several times as
        long as the list itself. */
    SqlText renderRowNumberQuery (const juce::String& key, bool withCount = false) const
    {
        const DatabaseTableColumnFilter<Row, juce::String> keyFilter (key);
        return SqlText::format (
            "SELECT {:}CASE WHEN length(m) - length(replace(m, '1', '')) == 1 THEN instr(m, '1') - 1 ELSE -1 "
            "END FROM (SELECT group_concat(ifnull({:}, 0), '') m FROM ({:}));",
            {SqlText::raw (withCount ? "ifnull(length(m), 0), " : ""), keyFilter.getWhereClause(),
             m_filter->toSelectQuery (m_view.getTableName(), SqlText::raw ("*"))});
    }

private:
    DatabaseTableView<Row> m_view;
    const DatabaseTableFilter* m_filter;
};

/** Changes single columns of one row, found by its key, without rewriting the row. */
template <class Row> class DatabaseRowView : public DatabaseView
{
public:
    DatabaseRowView (Database& database, bool throwOnError, juce::String key,
                     juce::String tableName = TableDescriptor<Row>::get().getTableName())
        : DatabaseView (database, throwOnError), m_key (std::move (key)), m_tableName (std::move (tableName))
    {
    }

    /** Makes the row hold the text in the column: done when it does (changed or already equal);
        -3 "DTR, missing row" (unreported) when the row does not exist; otherwise the error. */
    DatabaseResult<void> updateColumn (const DatabaseTableColumnBase& column,
                                       const juce::String& newText) const
    {
        DatabaseCompareCollector collector (newText);

        if (const auto check = read (renderCheck (column), collector); !check.isOk())
            return check;

        if (!collector.hasSeenRow())
            return DatabaseError{DatabaseErrorCodes::missingRow, "DTR, missing row"};

        if (collector.isEqual())
            return {};

        return DatabaseResult<void>::fromError (execute (renderUpdate (column, newText)));
    }

    /** "SELECT c FROM t WHERE key=? LIMIT 1;" */
    SqlText renderCheck (const DatabaseTableColumnBase& column) const
    {
        return SqlText::format ("SELECT {:} FROM {:} WHERE {:}={:} LIMIT 1;",
                                {SqlText::identifier (column.getName()), SqlText::identifier (m_tableName),
                                 keyName(), keyValue()});
    }

    /** "UPDATE t SET c=? WHERE key=?;" with the text bound as the column's type. */
    SqlText renderUpdate (const DatabaseTableColumnBase& column, const juce::String& newText) const
    {
        return SqlText::format ("UPDATE {:} SET {:}={:} WHERE {:}={:};",
                                {SqlText::identifier (m_tableName), SqlText::identifier (column.getName()),
                                 SqlText::value (column.getTextConverter().textToSqlValue (newText)),
                                 keyName(), keyValue()});
    }

    /** `updateColumn` for the member's column with the value's text. */
    template <class T> DatabaseResult<void> setColumn (T Row::*member, const T& value) const
    {
        const auto& column = TableDescriptor<Row>::get().findColumnByMember (member);
        return updateColumn (column, column.getConverter().toText (value));
    }

private:
    static SqlText keyName()
    {
        return SqlText::identifier (TableDescriptor<Row>::get().getKeyColumn()->getName());
    }

    SqlText keyValue() const
    {
        return SqlText::value (
            TableDescriptor<Row>::get().getKeyColumn()->getTextConverter().textToSqlValue (m_key));
    }

    juce::String m_key;
    juce::String m_tableName;
};
} // namespace wr
