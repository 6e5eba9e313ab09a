#pragma once

#include "library/database/DatabaseCollectors.h"
#include "library/database/DatabaseTableFilter.h"
#include "library/database/DatabaseView.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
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

    /** The list's length, the key's position (as `findRowNumber`), and the rows shown from the first
        row that `chooseFirstRow (count, rowNumber)` picks, at most `length` of them. */
    struct Window
    {
        int count = 0;
        int rowNumber = -1;
        int firstRow = 0;
        std::vector<Row> rows;
    };

    /** `countAndFindRowNumber`, then the rows from the chosen first row on; none on error. A list that
        selects the table's rows as they are, without an order of its own, is counted in a pass that
        also keeps the rowids around the position, at the list's start and at its end, and those rows
        are read by rowid: the rows before the first are not tested against the filter a second
        time. Any other list, or a first row outside those kept, is read from its offset. */
    std::optional<Window>
    readWindow (const juce::String& key, int length,
                const std::function<int (int count, int rowNumber)>& chooseFirstRow) const
    {
        Window window;
        KeptRows kept;

        if (isPlainList())
        {
            juce::String summary;
            DatabaseSingleValueCollector<juce::String> collector (
                summary, DefaultDatabaseStringConverter<juce::String>::get());
            const DatabaseTableColumnFilter<Row, juce::String> keyFilter (key);
            const auto columns = SqlText::format (
                "list_window({:}, rowid, {:})",
                {keyFilter.getWhereClause(), SqlText::value (static_cast<std::int64_t> (length))});

            if (!m_view.read (m_filter->toSelectQuery (m_view.getTableName(), columns) + ";", collector)
                     .isOk() ||
                !collector.hasSeenRow() || !parseWindowSummary (summary, window, kept))
                return std::nullopt;
        }
        else if (const auto found = countAndFindRowNumber (key))
        {
            window.count = found->count;
            window.rowNumber = found->rowNumber;
        }
        else
            return std::nullopt;

        window.firstRow = chooseFirstRow (window.count, window.rowNumber);
        const auto wanted = std::min<std::int64_t> (length, window.count - std::int64_t (window.firstRow));

        if (wanted <= 0)
            return window;

        for (const auto& [from, rowids] :
             {std::pair (kept.aroundFrom, &kept.around), std::pair (kept.lastFrom, &kept.last)})
            if (window.firstRow >= from && window.firstRow + wanted <= from + std::int64_t (rowids->size()))
            {
                const auto begin = rowids->begin() + (window.firstRow - from);
                if (readByRowid ({begin, begin + wanted}, window.rows))
                    return window;
                break;
            }

        auto rows = m_view.getRows (*m_filter, window.firstRow, length);

        if (!rows.hasValue())
            return std::nullopt;

        window.rows = std::move (rows.getValue());
        return window;
    }

    /** One pass over the list in its own order: the position is counted by the connection's
        "list_position" aggregate over the key's comparison (a NULL key compares as no match), with
        `withCount` the number of rows first. Numbering the rows with a window function instead
        copies the whole list into a temporary table, and concatenating a mark per row builds and
        searches a text as long as the list; both took longer than the list itself. */
    SqlText renderRowNumberQuery (const juce::String& key, bool withCount = false) const
    {
        const DatabaseTableColumnFilter<Row, juce::String> keyFilter (key);
        return SqlText::format ("SELECT {:}list_position({:}) FROM ({:});",
                                {SqlText::raw (withCount ? "COUNT(*), " : ""), keyFilter.getWhereClause(),
                                 m_filter->toSelectQuery (m_view.getTableName(), SqlText::raw ("*"))});
    }

private:
    /** True when the list is the table's rows that its condition selects, in the table's own order: the
        default statement without a suffix. Joins, unions and orderings render statements of their own. */
    bool isPlainList() const
    {
        const auto star = SqlText::raw ("*");
        return m_filter->getQuerySuffix().isEmpty() &&
               m_filter->toSelectQuery (m_view.getTableName(), star) ==
                   DatabaseTableFilter::renderSelect (*m_filter, m_view.getTableName(), star);
    }

    /** The rowids "list_window" kept: those from the row before the position (or from the first row),
        and those at the list's end. */
    struct KeptRows
    {
        std::int64_t aroundFrom = 0, lastFrom = 0;
        std::vector<std::int64_t> around, last;
    };

    static bool parseWindowSummary (const juce::String& summary, Window& window, KeptRows& kept)
    {
        const auto numbers = juce::StringArray::fromTokens (summary, " ", {});

        if (numbers.size() < 5)
            return false;

        window.count = numbers[0].getIntValue();
        window.rowNumber = numbers[1].getIntValue();
        kept.aroundFrom = numbers[2].getLargeIntValue();
        const int aroundCount = numbers[3].getIntValue();

        if (aroundCount < 0 || numbers.size() < 5 + aroundCount)
            return false;

        const int lastCount = numbers[4 + aroundCount].getIntValue();

        if (lastCount < 0 || numbers.size() != 5 + aroundCount + lastCount)
            return false;

        kept.lastFrom = window.count - lastCount;

        for (int i = 0; i < aroundCount; ++i)
            kept.around.push_back (numbers[4 + i].getLargeIntValue());

        for (int i = 0; i < lastCount; ++i)
            kept.last.push_back (numbers[5 + aroundCount + i].getLargeIntValue());

        return true;
    }

    /** The rows of those rowids, in that order; false unless every one was read once. */
    bool readByRowid (const std::vector<std::int64_t>& rowids, std::vector<Row>& rows) const
    {
        std::vector<SqlText> values;

        for (auto rowid : rowids)
            values.push_back (SqlText::value (rowid));

        struct Collector final : DatabaseResultCollector
        {
            void reset() override { found.clear(); }
            void handleRow (int count, const char* const* values, const char* const*) override
            {
                if (count < 1 || values[0] == nullptr)
                    return;
                auto& row = found.emplace_back (std::strtoll (values[0], nullptr, 10), Row());
                RowsCollector<Row>::fill (row.second, count - 1, values + 1);
            }
            std::vector<std::pair<std::int64_t, Row>> found;
        } collector;

        if (!m_view
                 .read (SqlText::format (
                            "SELECT rowid, * FROM {:} WHERE rowid IN ({:});",
                            {SqlText::identifier (m_view.getTableName()), SqlText::join (values, ", ")}),
                        collector)
                 .isOk() ||
            collector.found.size() != rowids.size())
            return false;

        rows.clear();

        for (auto rowid : rowids)
        {
            const auto it = std::find_if (collector.found.begin(), collector.found.end(),
                                          [rowid] (const auto& entry) { return entry.first == rowid; });
            if (it == collector.found.end())
                return false;
            rows.push_back (std::move (it->second));
        }

        return true;
    }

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
