/*
 * Renders SQL from a filter tree and keeps the texts until a watched model changes. `init` builds
 * the tree and hooks one listener to the models; a change runs `filterChanged`, and the const
 * getters refill the caches on demand.
 */
#include "library/database/DatabaseDynamicTableFilter.h"

namespace wr
{
DatabaseDynamicTableFilter::~DatabaseDynamicTableFilter()
{
    m_statement.reset();
    m_where.reset();
    m_suffix.reset();
    m_filter = DatabaseTableFilterWrapper();
    m_stateListener.reset();
}

void DatabaseDynamicTableFilter::init (const std::vector<std::reference_wrapper<const StateModel>>& models)
{
    update();
    m_filter = createFilter();
    m_statement.reset();
    m_where.reset();
    m_suffix.reset();

    auto function = [this] (const StateUpdateContext&) { filterChanged (0); };
    m_stateListener = std::make_unique<StateModel::FunctionListener<decltype (function)>> (function);

    for (auto& model : models)
        const_cast<StateModel&> (model.get()).addListener (m_stateListener.get());
}

void DatabaseDynamicTableFilter::filterChanged (int reason)
{
    // The caches are emptied before the callbacks: a listener that queries again from
    // `dynamicFilterChanged` would otherwise get text rendered with the old values.
    m_statement.reset();
    m_where.reset();
    m_suffix.reset();
    update();
    callListeners ([this, reason] (DatabaseDynamicFilterListener& listener)
                   { listener.dynamicFilterChanged (*this, reason); });
}

SqlText DatabaseDynamicTableFilter::toSelectQuery (const juce::String& tableName,
                                                   const SqlText& columns) const
{
    if (tableName != m_table)
    {
        m_statement.reset();
        m_table = tableName;
    }

    // The statement depends on the table and the columns, so a change of either drops it;
    // condition and suffix take no arguments and stay cached.
    if (!m_columns.has_value() || !(*m_columns == columns))
    {
        m_statement.reset();
        m_columns = columns;
    }

    if (!m_statement.has_value())
        m_statement = m_filter.toSelectQuery (tableName, columns);

    return *m_statement;
}

SqlText DatabaseDynamicTableFilter::getWhereClause() const
{
    if (!m_where.has_value())
        m_where = m_filter.getWhereClause();

    return *m_where;
}

SqlText DatabaseDynamicTableFilter::getQuerySuffix() const
{
    if (!m_suffix.has_value())
        m_suffix = m_filter.getQuerySuffix();

    return *m_suffix;
}
} // namespace wr
