#pragma once

#include "library/database/DatabaseTableFilter.h"
#include "runtime/broadcast/AbstractBroadcaster.h"
#include "state/model/StateModel.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace wr
{
class DatabaseDynamicTableFilter;

/** Told when a dynamic filter's criteria or the rows under it changed (reason 0: the criteria,
    1: rows changed under an unchanged filter). */
class DatabaseDynamicFilterListener
{
public:
    virtual ~DatabaseDynamicFilterListener() = default;
    virtual void dynamicFilterChanged (DatabaseDynamicTableFilter& filter, int reason) = 0;
};

/** A filter whose tree is built once and whose values follow state models: the tree's providers
    read the models at each rendering; a change of a watched model drops the cached texts and tells
    the listeners, which query again. The last statement (for the last table and column list), the
    condition and the suffix are cached until then. Message thread only. */
class DatabaseDynamicTableFilter : public DatabaseTableFilter,
                                   public AbstractBroadcaster<DatabaseDynamicFilterListener>
{
public:
    DatabaseDynamicTableFilter() = default;
    ~DatabaseDynamicTableFilter() override;

    /** Builds the tree (`update`, then `createFilter`) and watches the models. Call once, after
        the subclass is constructed. */
    void init (const std::vector<std::reference_wrapper<const StateModel>>& models);

    SqlText toSelectQuery (const juce::String& tableName, const SqlText& columns) const override;
    SqlText getWhereClause() const override;
    SqlText getQuerySuffix() const override;
    bool appliesTo (const TableDescriptorBase* table) const override { return m_filter.appliesTo (table); }

    /** Drops the cached texts, calls `update` and tells every listener with the reason. */
    virtual void filterChanged (int reason);

protected:
    /** Called before the tree is built and before each notification; does nothing here. */
    virtual void update() {}
    /** The filter tree; the match-all filter here. */
    virtual DatabaseTableFilterWrapper createFilter() { return {}; }

private:
    std::unique_ptr<StateModel::ListenerBase> m_stateListener;
    DatabaseTableFilterWrapper m_filter;
    mutable std::optional<SqlText> m_statement, m_where, m_suffix;
    mutable juce::String m_table;
    mutable std::optional<SqlText> m_columns;
};

/** A dynamic filter over Row's table whose subclasses build their trees with Row's factory. */
template <class Row>
class DatabaseDynamicTableRowFilter : public DatabaseDynamicTableFilter,
                                      public DatabaseTableFilterFactory<Row>
{
};
} // namespace wr
