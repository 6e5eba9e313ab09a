#pragma once

#include "library/LibraryCommandQueue.h"
#include "library/database/DatabaseResult.h"
#include "library/database/DatabaseStringConverter.h"

#include <juce_core/juce_core.h>

#include <map>
#include <stdexcept>
#include <vector>

namespace wr
{
/** One column of a table description: its SQL name and type, its role in row identity, its
    position and its converter. Owned by its description, never copied. */
class DatabaseTableColumnBase
{
public:
    enum Kind
    {
        plain = 0,
        key = 1,
        secondKey = 2
    };

    DatabaseTableColumnBase (juce::String name, juce::String sqlType, int kind, int id,
                             const DatabaseSqlStringConverter& converter)
        : m_name (std::move (name)), m_sqlType (std::move (sqlType)), m_kind (kind), m_id (id),
          m_textConverter (&converter)
    {
    }

    virtual ~DatabaseTableColumnBase() = default;
    DatabaseTableColumnBase (const DatabaseTableColumnBase&) = delete;
    DatabaseTableColumnBase& operator= (const DatabaseTableColumnBase&) = delete;

    const juce::String& getName() const noexcept { return m_name; }
    const juce::String& getSqlType() const noexcept { return m_sqlType; }
    int getKind() const noexcept { return m_kind; }
    int getId() const noexcept { return m_id; }
    const DatabaseSqlStringConverter& getTextConverter() const noexcept { return *m_textConverter; }

    /** Marks a column whose texts may hold single quotes (the sync's bulk loader doubles them). */
    bool isFreeText() const noexcept { return m_freeText; }
    void setFreeText (bool freeText) noexcept { m_freeText = freeText; }

private:
    juce::String m_name;
    juce::String m_sqlType;
    int m_kind;
    int m_id;
    const DatabaseSqlStringConverter* m_textConverter;
    bool m_freeText = false;
};

/** A column seen through its row type: the operations on a row's member. */
template <class Row> class DatabaseTableColumnRowBase : public DatabaseTableColumnBase
{
public:
    using DatabaseTableColumnBase::DatabaseTableColumnBase;

    virtual bool isEqual (const Row& a, const Row& b) const = 0;
    /** Sets the member from a value text. */
    virtual void setFromText (Row& row, const juce::String& text) const = 0;
    /** Applies a text result: errors and "no value" pass on, a text sets the member. */
    virtual DatabaseResult<void> setFromResult (Row& row,
                                                const DatabaseResult<juce::String>& result) const = 0;
    virtual juce::String toText (const Row& row) const = 0;
    virtual juce::String toSqlLiteral (const Row& row) const = 0;
    /** The member as the value a statement binds. */
    virtual SqlValue toSqlValue (const Row& row) const = 0;
};

/** A column bound to a member of type T of Row. */
template <class Row, class T> class DatabaseTableColumn final : public DatabaseTableColumnRowBase<Row>
{
public:
    DatabaseTableColumn (juce::String name, juce::String sqlType, int kind, int id, T Row::*member,
                         const DatabaseStringConverter<T>& converter, T defaultValue)
        : DatabaseTableColumnRowBase<Row> (std::move (name), std::move (sqlType), kind, id, converter),
          m_member (member), m_converter (&converter), m_default (std::move (defaultValue))
    {
    }

    bool isEqual (const Row& a, const Row& b) const override { return a.*m_member == b.*m_member; }
    void setFromText (Row& row, const juce::String& text) const override
    {
        row.*m_member = m_converter->fromText (text);
    }

    DatabaseResult<void> setFromResult (Row& row, const DatabaseResult<juce::String>& result) const override
    {
        if (result.isError())
            return result.getError();

        if (result.hasValue())
            setFromText (row, result.getValue());

        return {};
    }

    juce::String toText (const Row& row) const override { return m_converter->toText (row.*m_member); }
    juce::String toSqlLiteral (const Row& row) const override
    {
        return m_converter->toSqlLiteral (row.*m_member);
    }
    SqlValue toSqlValue (const Row& row) const override { return m_converter->toSqlValue (row.*m_member); }

    T Row::*getMember() const noexcept { return m_member; }
    const DatabaseStringConverter<T>& getConverter() const noexcept { return *m_converter; }
    const T& getDefault() const noexcept { return m_default; }

private:
    T Row::*m_member;
    const DatabaseStringConverter<T>* m_converter;
    T m_default;
};

/** The description of one table: its name and its columns in declaration order, which is also the
    physical column order of the table. */
class TableDescriptorBase
{
public:
    virtual ~TableDescriptorBase() = default;
    TableDescriptorBase (const TableDescriptorBase&) = delete;
    TableDescriptorBase& operator= (const TableDescriptorBase&) = delete;

    const juce::String& getTableName() const noexcept { return m_tableName; }
    /** The key column; null for a table without one. */
    const DatabaseTableColumnBase* getKeyColumn() const noexcept { return m_keyColumn; }

    virtual const std::vector<const DatabaseTableColumnBase*>& getColumns() const = 0;
    virtual const DatabaseTableColumnBase* getSecondKeyColumn() const = 0;
    /** The column of that name; throws std::out_of_range when there is none. */
    virtual const DatabaseTableColumnBase& findColumn (const juce::String& name) const = 0;

protected:
    explicit TableDescriptorBase (juce::String tableName) : m_tableName (std::move (tableName)) {}

    const DatabaseTableColumnBase* m_keyColumn = nullptr;
    juce::String m_tableName;
    int m_nextColumnId = 0;
};

/** What a row type supplies: `static juce::String tableName()` and
    `static void addColumns (TableDescriptor<Row, Key>&)`. Specialised next to each row type. */
template <class Row> struct TableSchema;

/** The one description of Row's table, built on first use (thread-safe) and immutable afterwards. */
template <class Row, class Key = juce::String> class TableDescriptor final : public TableDescriptorBase
{
public:
    static const TableDescriptor& get()
    {
        static const TableDescriptor descriptor;
        return descriptor;
    }

    /** A row whose members hold their defaults. */
    static const Row& getDefaultRow()
    {
        static const Row row{};
        return row;
    }

    template <class T>
    TableDescriptor& addColumn (int kind, T Row::*member, const juce::String& name,
                                const juce::String& sqlType, const DatabaseStringConverter<T>& converter)
    {
        auto* column = new DatabaseTableColumn<Row, T> (name, sqlType, kind, m_nextColumnId++, member,
                                                        converter, getDefaultRow().*member);
        m_owned.add (column);

        if (kind == DatabaseTableColumnBase::secondKey)
            m_secondKeyColumn = column;
        else if (kind == DatabaseTableColumnBase::key)
            m_keyColumn = column;

        m_rowColumns.push_back (column);
        m_columns.push_back (column);
        m_byName.emplace (name, column);
        m_byMember.emplace (offsetOf (member), column);
        return *this;
    }

    const std::vector<const DatabaseTableColumnBase*>& getColumns() const override { return m_columns; }
    const std::vector<const DatabaseTableColumnRowBase<Row>*>& getRowColumns() const { return m_rowColumns; }
    const DatabaseTableColumnBase* getSecondKeyColumn() const override { return m_secondKeyColumn; }

    const DatabaseTableColumnBase& findColumn (const juce::String& name) const override
    {
        const auto it = m_byName.find (name);

        if (it == m_byName.end())
            throw std::out_of_range ("no column " + name.toStdString() + " in " + m_tableName.toStdString());

        return *it->second;
    }

    /** The column bound to the member; throws std::out_of_range for a member that was never added. */
    template <class T> const DatabaseTableColumn<Row, T>& findColumnByMember (T Row::*member) const
    {
        const auto it = m_byMember.find (offsetOf (member));
        auto* column =
            it != m_byMember.end() ? dynamic_cast<const DatabaseTableColumn<Row, T>*> (it->second) : nullptr;

        if (column == nullptr || column->getMember() != member)
            throw std::out_of_range ("member without a column in " + m_tableName.toStdString());

        return *column;
    }

    const DatabaseTableColumnRowBase<Row>* getKeyRowColumn() const
    {
        return static_cast<const DatabaseTableColumnRowBase<Row>*> (m_keyColumn);
    }

private:
    TableDescriptor() : TableDescriptorBase (TableSchema<Row>::tableName())
    {
        TableSchema<Row>::addColumns (*this);
    }

    ~TableDescriptor() override
    {
        for (int i = m_owned.size(); --i >= 0;)
            m_owned.remove (i);
    }

    template <class T> static std::ptrdiff_t offsetOf (T Row::*member)
    {
        const auto& row = getDefaultRow();
        return reinterpret_cast<const char*> (&(row.*member)) - reinterpret_cast<const char*> (&row);
    }

    juce::OwnedArray<DatabaseTableColumnRowBase<Row>> m_owned;
    std::vector<const DatabaseTableColumnRowBase<Row>*> m_rowColumns;
    std::vector<const DatabaseTableColumnBase*> m_columns;
    const DatabaseTableColumnBase* m_secondKeyColumn = nullptr;
    std::map<juce::String, const DatabaseTableColumnRowBase<Row>*> m_byName;
    std::map<std::ptrdiff_t, const DatabaseTableColumnRowBase<Row>*> m_byMember;
};

/** The command-queue identity of a row of Row's table from its key texts (plain texts). */
template <class Row, class Key = juce::String>
LibraryCommandQueue::Target makeRowKey (const juce::String& key, const juce::String& secondKey = {})
{
    const auto& descriptor = TableDescriptor<Row, Key>::get();
    return {descriptor.getTableName(), key,
            descriptor.getSecondKeyColumn() != nullptr ? secondKey : juce::String()};
}

/** Column name to plain text for every plain (non-key) column of the row. */
template <class Row, class Key = juce::String>
LibraryCommandQueue::ColumnValues makeColumnValueMap (const Row& row)
{
    LibraryCommandQueue::ColumnValues values;

    for (auto* column : TableDescriptor<Row, Key>::get().getRowColumns())
        if (column->getKind() == DatabaseTableColumnBase::plain)
            values[column->getName()] = column->toText (row);

    return values;
}

/** The single entry column name -> text of the value, for the member's column. */
template <class Row, class T, class Key = juce::String>
LibraryCommandQueue::ColumnValues makeColumnUpdate (T Row::*member, const T& value)
{
    const auto& column = TableDescriptor<Row, Key>::get().findColumnByMember (member);
    return {{column.getName(), column.getConverter().toText (value)}};
}
} // namespace wr
