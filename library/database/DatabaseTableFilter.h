#pragma once

#include "library/LibraryConstants.h"
#include "library/database/SqlText.h"
#include "library/database/TableDescriptor.h"
#include "state/model/SimpleStateModel.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace wr
{
/** Selects rows of one table and renders the pieces of a SELECT: the whole statement, the
    condition after WHERE and a suffix (an ordering). Filters are immutable; the values they compare
    come from providers called at every rendering and always reach SQLite as bound values. */
class DatabaseTableFilter
{
public:
    virtual ~DatabaseTableFilter() = default;

    /** "SELECT <columns> FROM <table> WHERE <condition or TRUE> <suffix>". */
    virtual SqlText toSelectQuery (const juce::String& tableName, const SqlText& columns) const;
    /** The condition without WHERE; empty when there is none. */
    virtual SqlText getWhereClause() const = 0;
    virtual SqlText getQuerySuffix() const = 0;
    /** Whether the filter may be used on the described table (identity of the description). */
    virtual bool appliesTo (const TableDescriptorBase* table) const = 0;

    /** The default statement for any filter. */
    static SqlText renderSelect (const DatabaseTableFilter& filter, const juce::String& tableName,
                                 const SqlText& columns);
};

/** The value handle by which filters are passed, stored and combined; copies share the filter. The
    default handle holds the shared match-all filter. */
class DatabaseTableFilterWrapper final : public DatabaseTableFilter
{
public:
    DatabaseTableFilterWrapper();
    explicit DatabaseTableFilterWrapper (std::shared_ptr<const DatabaseTableFilter> filter)
        : m_filter (std::move (filter))
    {
    }

    SqlText toSelectQuery (const juce::String& tableName, const SqlText& columns) const override;
    SqlText getWhereClause() const override;
    SqlText getQuerySuffix() const override;
    bool appliesTo (const TableDescriptorBase* table) const override;

    const std::shared_ptr<const DatabaseTableFilter>& getFilter() const noexcept { return m_filter; }

    /** AND of both. */
    friend DatabaseTableFilterWrapper operator&& (const DatabaseTableFilterWrapper& a,
                                                  const DatabaseTableFilterWrapper& b);
    /** NOT of the condition ("FALSE" when it has none). */
    DatabaseTableFilterWrapper operator!() const;

private:
    std::shared_ptr<const DatabaseTableFilter> m_filter;
};

/** Matches every row: no condition, no suffix. */
class DatabaseTableNonFilter final : public DatabaseTableFilter
{
public:
    SqlText getWhereClause() const override { return {}; }
    SqlText getQuerySuffix() const override { return {}; }
    bool appliesTo (const TableDescriptorBase*) const override { return true; }
};

namespace DatabaseFilterDetail
{
    /** "<column> <relation> ?", with " ESCAPE '\'" for pattern relations; refused for a relation
        that is not one of the eight. */
    SqlText renderComparison (const juce::String& column, const juce::Identifier& relation, SqlValue value);
} // namespace DatabaseFilterDetail

/** Compares one column of Row with a provided value (or, with a list provider, with several). */
template <class Row, class T> class DatabaseTableColumnFilter final : public DatabaseTableFilter
{
public:
    using Provider = std::function<T()>;
    using ListProvider = std::function<std::vector<T>()>;

    /** Key filter: the key column == the value. */
    explicit DatabaseTableColumnFilter (const T& keyValue)
        : m_column (&keyColumn()), m_relation (&LibraryConstants::Relations::equal),
          m_provider ([keyValue] { return keyValue; })
    {
    }

    DatabaseTableColumnFilter (T Row::*member, const juce::Identifier& relation, Provider provider)
        : m_column (&TableDescriptor<Row>::get().findColumnByMember (member)), m_relation (&relation),
          m_provider (std::move (provider))
    {
    }

    /** The multi-value form: "==" renders IN (...), other relations an OR of comparisons. */
    DatabaseTableColumnFilter (T Row::*member, const juce::Identifier& relation, ListProvider listProvider)
        : m_column (&TableDescriptor<Row>::get().findColumnByMember (member)), m_relation (&relation),
          m_listProvider (std::move (listProvider))
    {
    }

    SqlText getWhereClause() const override
    {
        const auto& converter = m_column->getConverter();

        if (!m_listProvider)
            return DatabaseFilterDetail::renderComparison (m_column->getName(), *m_relation,
                                                           converter.toSqlValue (m_provider()));

        const auto values = m_listProvider();

        if (values.empty())
            return SqlText::raw ("FALSE");

        std::vector<SqlText> parts;

        if (*m_relation == LibraryConstants::Relations::equal)
        {
            for (auto&& v : values)
                parts.push_back (SqlText::value (converter.toSqlValue (v)));

            return SqlText::identifier (m_column->getName()) + " IN (" + SqlText::join (parts, ", ") + ")";
        }

        for (auto&& v : values)
            parts.push_back (DatabaseFilterDetail::renderComparison (m_column->getName(), *m_relation,
                                                                     converter.toSqlValue (v)));

        return SqlText::raw ("(") + SqlText::join (parts, " OR ") + ")";
    }

    SqlText getQuerySuffix() const override { return {}; }
    bool appliesTo (const TableDescriptorBase* table) const override
    {
        return table == &TableDescriptor<Row>::get();
    }

private:
    static const DatabaseTableColumn<Row, T>& keyColumn()
    {
        auto* column =
            dynamic_cast<const DatabaseTableColumn<Row, T>*> (TableDescriptor<Row>::get().getKeyRowColumn());

        if (column == nullptr)
            throw std::out_of_range ("table without a key column of this type");

        return *column;
    }

    const DatabaseTableColumn<Row, T>* m_column;
    const juce::Identifier* m_relation;
    Provider m_provider;
    ListProvider m_listProvider;
};

/** Compares one column with a provided text, bound as text whatever the column's type; renders in
    parentheses. */
template <class Row> class DatabaseTableColumnStringFilter final : public DatabaseTableFilter
{
public:
    using Provider = std::function<juce::String()>;

    template <class T>
    DatabaseTableColumnStringFilter (T Row::*member, const juce::Identifier& relation, Provider provider)
        : m_column (&TableDescriptor<Row>::get().findColumnByMember (member)), m_relation (&relation),
          m_provider (std::move (provider))
    {
    }

    SqlText getWhereClause() const override
    {
        return SqlText::raw ("(") +
               DatabaseFilterDetail::renderComparison (m_column->getName(), *m_relation, m_provider()) + ")";
    }

    SqlText getQuerySuffix() const override { return {}; }
    bool appliesTo (const TableDescriptorBase* table) const override
    {
        return table == &TableDescriptor<Row>::get();
    }

private:
    const DatabaseTableColumnBase* m_column;
    const juce::Identifier* m_relation;
    Provider m_provider;
};

/** A filter over child filters. */
class DatabaseTableCompositeFilter : public DatabaseTableFilter
{
public:
    explicit DatabaseTableCompositeFilter (std::vector<DatabaseTableFilterWrapper> children)
        : m_children (std::move (children))
    {
    }

    SqlText getQuerySuffix() const override { return {}; }
    bool appliesTo (const TableDescriptorBase* table) const override;

protected:
    std::vector<DatabaseTableFilterWrapper> m_children;
};

/** An ordering around an inner filter: suffix "ORDER BY <order text>". The order text comes from
    the program (column names, ASC, DESC, COLLATE NOCASE); any other character refuses the
    statement. */
class DatabaseTableFilterWithOrder final : public DatabaseTableFilter
{
public:
    DatabaseTableFilterWithOrder (std::function<juce::String()> orderProvider,
                                  DatabaseTableFilterWrapper inner)
        : m_orderProvider (std::move (orderProvider)), m_inner (std::move (inner))
    {
    }

    SqlText getWhereClause() const override { return m_inner.getWhereClause(); }
    SqlText getQuerySuffix() const override;
    bool appliesTo (const TableDescriptorBase* table) const override { return m_inner.appliesTo (table); }

private:
    std::function<juce::String()> m_orderProvider;
    DatabaseTableFilterWrapper m_inner;
};

/** Rows of a base filter that have a partner row in a joined table, selected by an outer filter. */
class DatabaseTableJoinFilter final : public DatabaseTableFilter
{
public:
    DatabaseTableJoinFilter (DatabaseTableFilterWrapper base, const DatabaseTableColumnBase& baseColumn,
                             const DatabaseTableColumnBase& joinColumn, DatabaseTableFilterWrapper join,
                             DatabaseTableFilterWrapper outer, const TableDescriptorBase& joinTable)
        : m_base (std::move (base)), m_baseColumn (&baseColumn), m_joinColumn (&joinColumn),
          m_join (std::move (join)), m_outer (std::move (outer)), m_joinTable (&joinTable)
    {
    }

    SqlText toSelectQuery (const juce::String& tableName, const SqlText& columns) const override;
    SqlText getWhereClause() const override { return {}; }
    SqlText getQuerySuffix() const override { return {}; }
    bool appliesTo (const TableDescriptorBase* table) const override;

private:
    DatabaseTableFilterWrapper m_base;
    const DatabaseTableColumnBase* m_baseColumn;
    const DatabaseTableColumnBase* m_joinColumn;
    DatabaseTableFilterWrapper m_join;
    DatabaseTableFilterWrapper m_outer;
    const TableDescriptorBase* m_joinTable;
};

/** Forwards to the filter registered for the selector's current value, or to the default. */
template <class T> class DatabaseTableSelectionFilter final : public DatabaseTableFilter
{
public:
    DatabaseTableSelectionFilter (std::function<T()> selector,
                                  std::map<T, DatabaseTableFilterWrapper> filters,
                                  DatabaseTableFilterWrapper defaultFilter)
        : m_selector (std::move (selector)), m_filters (std::move (filters)),
          m_default (std::move (defaultFilter))
    {
    }

    SqlText toSelectQuery (const juce::String& t, const SqlText& c) const override
    {
        return selected().toSelectQuery (t, c);
    }
    SqlText getWhereClause() const override { return selected().getWhereClause(); }
    SqlText getQuerySuffix() const override { return selected().getQuerySuffix(); }

    bool appliesTo (const TableDescriptorBase* table) const override
    {
        for (auto& entry : m_filters)
            if (!entry.second.appliesTo (table))
                return false;

        return m_default.appliesTo (table);
    }

private:
    const DatabaseTableFilterWrapper& selected() const
    {
        const auto it = m_filters.find (m_selector());
        return it != m_filters.end() ? it->second : m_default;
    }

    std::function<T()> m_selector;
    std::map<T, DatabaseTableFilterWrapper> m_filters;
    DatabaseTableFilterWrapper m_default;
};

/** Stateless factory operations for filters and value providers. */
class DatabaseBasicFilterFactory
{
public:
    /** Combines children's conditions with an operator, or, in statement mode, their statements. */
    class OperatorFilter final : public DatabaseTableCompositeFilter
    {
    public:
        OperatorFilter (juce::String prefix, juce::String operatorWord,
                        std::vector<DatabaseTableFilterWrapper> children, juce::String emptyValue,
                        bool statementMode)
            : DatabaseTableCompositeFilter (std::move (children)), m_prefix (std::move (prefix)),
              m_operator (std::move (operatorWord)), m_emptyValue (std::move (emptyValue)),
              m_statementMode (statementMode)
        {
        }

        SqlText toSelectQuery (const juce::String& tableName, const SqlText& columns) const override;
        SqlText getWhereClause() const override;

    private:
        juce::String m_prefix, m_operator, m_emptyValue;
        bool m_statementMode;
    };

    static std::shared_ptr<const DatabaseTableFilter> noFilter();
    static DatabaseTableFilterWrapper makeOperatorFilter (const juce::String& prefix,
                                                          const juce::String& operatorWord,
                                                          std::vector<DatabaseTableFilterWrapper> children,
                                                          const juce::String& emptyValue, bool statementMode);
    static DatabaseTableFilterWrapper allOf (std::vector<DatabaseTableFilterWrapper> children);
    static DatabaseTableFilterWrapper anyOf (const DatabaseTableFilterWrapper& a,
                                             const DatabaseTableFilterWrapper& b);
    /** The union of the children's whole statements, duplicates removed. */
    static DatabaseTableFilterWrapper unionOf (std::vector<DatabaseTableFilterWrapper> children);

    /** A provider that returns a copy of the value as it was when the provider was made. */
    template <class T, class U> static std::function<T()> makeProvider (const U& value)
    {
        return [v = T (value)] { return v; };
    }

    /** A provider that reads the source at every call; the source must outlive it. A state node
        (a `StateValue` of bool, int or text) gives its current value, any other variable itself. */
    template <class S> static auto ref (const S& source)
    {
        if constexpr (std::is_base_of_v<StateValue<bool>, S>)
            return std::function<bool()> ([&source]
                                          { return static_cast<const StateValue<bool>&> (source).m_value; });
        else if constexpr (std::is_base_of_v<StateValue<int>, S>)
            return std::function<int()> ([&source]
                                         { return static_cast<const StateValue<int>&> (source).m_value; });
        else if constexpr (std::is_base_of_v<StateValue<juce::String>, S>)
            return std::function<juce::String()> (
                [&source] { return static_cast<const StateValue<juce::String>&> (source).m_value; });
        else
            return std::function<S()> ([&source] { return source; });
    }

    /** A selection filter from entries (value or none, filter): the first entry of a value wins;
        the last entry without a value is the default (the match-all filter when there is none). */
    template <class T>
    static DatabaseTableFilterWrapper
    selection (const std::vector<std::pair<std::optional<T>, DatabaseTableFilterWrapper>>& entries,
               std::function<T()> selector)
    {
        std::map<T, DatabaseTableFilterWrapper> filters;
        DatabaseTableFilterWrapper defaultFilter;

        for (auto& [value, filter] : entries)
        {
            if (value.has_value())
                filters.emplace (*value, filter);
            else
                defaultFilter = filter;
        }

        return DatabaseTableFilterWrapper (std::make_shared<DatabaseTableSelectionFilter<T>> (
            std::move (selector), std::move (filters), std::move (defaultFilter)));
    }

    /** The text with "%", "_" and the escape character "\" escaped, so that it matches itself inside
        a LIKE pattern (the filters write ESCAPE '\'). */
    static juce::String escapeLike (const juce::String& text);
};

/** The relation names as a type, for the factories of row filters. */
class DatabaseTableColumnFilterRelation
{
};

/** Factory operations for the filters of one row type. */
template <class Row>
class DatabaseTableFilterFactory : public DatabaseBasicFilterFactory, public DatabaseTableColumnFilterRelation
{
public:
    /** member == value (a constant). */
    template <class T> static DatabaseTableFilterWrapper equals (T Row::*member, const T& value)
    {
        return DatabaseTableFilterWrapper (std::make_shared<DatabaseTableColumnFilter<Row, T>> (
            member, LibraryConstants::Relations::equal, makeProvider<T> (value)));
    }

    /** The same, for the download table's lookups. */
    template <class T> static DatabaseTableFilterWrapper columnEquals (T Row::*member, const T& value)
    {
        return equals (member, value);
    }

    /** member <relation> a constant text. */
    static DatabaseTableFilterWrapper compare (juce::String Row::*member, const juce::Identifier& relation,
                                               const juce::String& literal)
    {
        return DatabaseTableFilterWrapper (std::make_shared<DatabaseTableColumnFilter<Row, juce::String>> (
            member, relation, makeProvider<juce::String> (literal)));
    }

    /** The member contains the provider's current text, ignoring ASCII case. The text is matched as
        it is: "%", "_" and "\" in it are escaped. */
    static DatabaseTableFilterWrapper containsIgnoreCase (juce::String Row::*member,
                                                          std::function<juce::String()> textProvider)
    {
        return DatabaseTableFilterWrapper (std::make_shared<DatabaseTableColumnStringFilter<Row>> (
            member, LibraryConstants::Relations::like,
            [textProvider = std::move (textProvider)] { return "%" + escapeLike (textProvider()) + "%"; }));
    }

    static DatabaseTableFilterWrapper containsIgnoreCase (juce::String Row::*member, const juce::String& text)
    {
        return containsIgnoreCase (member, makeProvider<juce::String> (text));
    }

    /** Rows of `base` (on Row's table) whose key has a partner row in JoinRow's table by its key,
        among the rows of `join`, selected by `outer`. */
    template <class JoinRow>
    static DatabaseTableFilterWrapper join (const DatabaseTableFilterWrapper& base,
                                            const DatabaseTableFilterWrapper& join,
                                            const DatabaseTableFilterWrapper& outer)
    {
        const auto& joinTable = TableDescriptor<JoinRow>::get();
        return DatabaseTableFilterWrapper (
            std::make_shared<DatabaseTableJoinFilter> (base, *TableDescriptor<Row>::get().getKeyColumn(),
                                                       *joinTable.getKeyColumn(), join, outer, joinTable));
    }
};
} // namespace wr
