/*
 * Turns a tree of filters into one SELECT. Simple filters supply a condition and a suffix that
 * `renderSelect` puts into the standard statement, while unions and joins build whole statements
 * of their own and report an empty condition. Operators and factory functions return handles, so
 * their results can be combined again. Relations and orderings cannot be bound as values, so they
 * are checked during rendering and a failed check calls `refuse`.
 */
#include "library/database/DatabaseTableFilter.h"

#include "runtime/text/OutsideText.h"

namespace wr
{
SqlText DatabaseTableFilter::renderSelect (const DatabaseTableFilter& filter, const juce::String& tableName,
                                           const SqlText& columns)
{
    auto where = filter.getWhereClause();

    // The format below has a fixed WHERE, so an empty condition is replaced by one that holds for
    // every row.
    if (where.isEmpty())
        where = SqlText::raw ("TRUE");

    return SqlText::format ("SELECT {:} FROM {:} WHERE {:} {:}",
                            {columns, SqlText::identifier (tableName), where, filter.getQuerySuffix()});
}

SqlText DatabaseTableFilter::toSelectQuery (const juce::String& tableName, const SqlText& columns) const
{
    return renderSelect (*this, tableName, columns);
}

//==================================================================================================
DatabaseTableFilterWrapper::DatabaseTableFilterWrapper() : m_filter (DatabaseBasicFilterFactory::noFilter())
{
}

SqlText DatabaseTableFilterWrapper::toSelectQuery (const juce::String& tableName,
                                                   const SqlText& columns) const
{
    // Forwarding the whole call, not just the condition, lets a filter that overrides
    // `toSelectQuery`, such as a join, keep its own statement. A null handle renders like the
    // match-all filter.
    return m_filter != nullptr ? m_filter->toSelectQuery (tableName, columns)
                               : renderSelect (*this, tableName, columns);
}

SqlText DatabaseTableFilterWrapper::getWhereClause() const
{
    return m_filter != nullptr ? m_filter->getWhereClause() : SqlText();
}

SqlText DatabaseTableFilterWrapper::getQuerySuffix() const
{
    return m_filter != nullptr ? m_filter->getQuerySuffix() : SqlText();
}

bool DatabaseTableFilterWrapper::appliesTo (const TableDescriptorBase* table) const
{
    return m_filter == nullptr || m_filter->appliesTo (table);
}

DatabaseTableFilterWrapper operator&& (const DatabaseTableFilterWrapper& a,
                                       const DatabaseTableFilterWrapper& b)
{
    // Only the conditions are combined: the result has no suffix, so an ordering inside either
    // operand is lost and has to be wrapped around the outside.
    return DatabaseBasicFilterFactory::allOf ({a, b});
}

DatabaseTableFilterWrapper DatabaseTableFilterWrapper::operator!() const
{
    return DatabaseBasicFilterFactory::makeOperatorFilter ("NOT", "AND", {*this}, "FALSE", false);
}

//==================================================================================================
SqlText DatabaseFilterDetail::renderComparison (const juce::String& column, const juce::Identifier& relation,
                                                SqlValue value)
{
    auto text = SqlText::identifier (column) + " ";

    // The relation is pasted in as raw text, so it must be a known one before that point.
    if (!LibraryConstants::Relations::isRelation (relation))
    {
        text.refuse ("not a comparison operator: \"" + relation.toString() + "\"");
        return text;
    }

    text += SqlText::raw (relation.toString()) + " " + SqlText::value (std::move (value));

    // SQLite's LIKE has no escape character unless the statement names one; without this the
    // backslashes from `escapeLike` would be matched literally.
    if (LibraryConstants::Relations::isPattern (relation))
        text += " ESCAPE '\\'";

    return text;
}

//==================================================================================================
bool DatabaseTableCompositeFilter::appliesTo (const TableDescriptorBase* table) const
{
    for (auto& child : m_children)
        if (!child.appliesTo (table))
            return false;

    return true;
}

SqlText DatabaseBasicFilterFactory::OperatorFilter::getWhereClause() const
{
    if (m_statementMode)
        return {};

    std::vector<SqlText> conditions;

    // Children without a condition are left out, since an empty operand would break the syntax:
    // under AND, the conditions x, none and y give (x AND y).
    for (auto& child : m_children)
        if (auto condition = child.getWhereClause(); !condition.isEmpty())
            conditions.push_back (std::move (condition));

    if (conditions.empty())
        return SqlText::raw (m_emptyValue);

    return SqlText::raw (m_prefix + "(") + SqlText::join (conditions, " " + m_operator + " ") + ")";
}

SqlText DatabaseBasicFilterFactory::OperatorFilter::toSelectQuery (const juce::String& tableName,
                                                                   const SqlText& columns) const
{
    if (!m_statementMode)
        return renderSelect (*this, tableName, columns);

    // Children are asked for all columns because DISTINCT has to compare whole rows. Two different
    // rows with the same title both survive when only the title is requested, while a row found by
    // two children comes out once.
    std::vector<SqlText> statements;

    for (auto& child : m_children)
        statements.push_back (child.toSelectQuery (tableName, SqlText::raw ("*")));

    return SqlText::format ("SELECT {:} FROM (SELECT DISTINCT * FROM ({:}))",
                            {columns, SqlText::join (statements, " " + m_operator + " ")});
}

//==================================================================================================
SqlText DatabaseTableFilterWithOrder::getQuerySuffix() const
{
    const auto order = m_orderProvider();

    if (order.isEmpty())
        return {};

    // A bound value here would make SQLite sort by a constant, so the text goes in raw and its
    // characters are checked. "title COLLATE NOCASE, id DESC" passes; a quote or semicolon refuses
    // the statement.
    auto suffix = SqlText::raw ("ORDER BY " + order);

    if (!order.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_ ,()"))
        suffix.refuse ("not an ordering: \"" + order + "\"");

    return suffix;
}

//==================================================================================================
SqlText DatabaseTableJoinFilter::toSelectQuery (const juce::String& tableName, const SqlText& columns) const
{
    auto condition = m_outer.getWhereClause();

    if (condition.isEmpty())
        condition = SqlText::raw ("TRUE");

    // A base row with three partners leaves the inner join three times. Only `__base` columns are
    // taken, so the copies are identical and the DISTINCT below folds them into one.
    const auto inner = SqlText::format (
        "SELECT __base.* FROM ({:}) __base INNER JOIN ({:}) __join ON __base.{:} == __join.{:} WHERE {:} {:}",
        {m_base.toSelectQuery (tableName, SqlText::raw ("*")),
         m_join.toSelectQuery (m_joinTable->getTableName(), SqlText::raw ("*")),
         SqlText::identifier (m_baseColumn->getName()), SqlText::identifier (m_joinColumn->getName()),
         condition, m_outer.getQuerySuffix()});

    return SqlText::format ("SELECT {:} FROM (SELECT DISTINCT * FROM ({:}))", {columns, inner});
}

bool DatabaseTableJoinFilter::appliesTo (const TableDescriptorBase* table) const
{
    // The join filter is checked against its own table, the other two against the caller's.
    return m_base.appliesTo (table) && m_outer.appliesTo (table) && m_join.appliesTo (m_joinTable);
}

//==================================================================================================
std::shared_ptr<const DatabaseTableFilter> DatabaseBasicFilterFactory::noFilter()
{
    static const auto shared = std::make_shared<const DatabaseTableNonFilter>();
    return shared;
}

DatabaseTableFilterWrapper
DatabaseBasicFilterFactory::makeOperatorFilter (const juce::String& prefix, const juce::String& operatorWord,
                                                std::vector<DatabaseTableFilterWrapper> children,
                                                const juce::String& emptyValue, bool statementMode)
{
    return DatabaseTableFilterWrapper (std::make_shared<OperatorFilter> (
        prefix, operatorWord, std::move (children), emptyValue, statementMode));
}

DatabaseTableFilterWrapper
DatabaseBasicFilterFactory::allOf (std::vector<DatabaseTableFilterWrapper> children)
{
    return makeOperatorFilter ({}, "AND", std::move (children), {}, false);
}

DatabaseTableFilterWrapper DatabaseBasicFilterFactory::anyOf (const DatabaseTableFilterWrapper& a,
                                                              const DatabaseTableFilterWrapper& b)
{
    return makeOperatorFilter ({}, "OR", {a, b}, "FALSE", false);
}

DatabaseTableFilterWrapper
DatabaseBasicFilterFactory::unionOf (std::vector<DatabaseTableFilterWrapper> children)
{
    return makeOperatorFilter ({}, "UNION ALL", std::move (children), "FALSE", true);
}

juce::String DatabaseBasicFilterFactory::escapeLike (const juce::String& text)
{
    // The backslash goes first: 50% becomes 50\%. Done last, it would double the backslash just
    // added, and 50\\% matches a literal backslash followed by anything.
    return OutsideText::replaced (
        OutsideText::replaced (OutsideText::replaced (text, "\\", "\\\\"), "%", "\\%"), "_", "\\_");
}
} // namespace wr
