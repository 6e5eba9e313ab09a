/*
 * Joins the keys of a state's visible modules into one comma-separated column value, and builds a
 * row filter over such values from two sets of module ids. Writing and matching use the same
 * separator and configuration keys, so both sides must change together.
 */
#include "plugin/context/WarpelRackCustomPresetColumnHandler.h"

#include "library/database/DatabaseTableColumnSeparatorListFilter.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/document/PluginState.h"

namespace wr
{
namespace
{
    const juce::String separator (",");
}

juce::String WarpelRackCustomPresetColumnHandler::getColumnValue (const PluginState& state) const
{
    juce::StringArray keys;

    for (auto id : getDefaultWarpelOrder())
        if (state.isModuleVisible (id))
            keys.add (getWarpelConfig (id).key);

    return keys.joinIntoString (separator);
}

std::shared_ptr<DatabaseDynamicTableRowFilter<Preset>>
WarpelRackCustomPresetColumnHandler::createColumnFilter (DatabaseDynamicTableFilter& parent)
{
    return std::make_shared<WarpelRackCustomPresetColumnFilter> (parent);
}

WarpelRackCustomPresetColumnFilter::WarpelRackCustomPresetColumnFilter (DatabaseDynamicTableFilter& parent)
    : m_parent (parent)
{
    init ({requiredWarpels, excludedWarpels});
}

void WarpelRackCustomPresetColumnFilter::filterChanged (int reason)
{
    DatabaseDynamicTableFilter::filterChanged (reason);
    m_parent.filterChanged (reason);
}

DatabaseTableFilterWrapper WarpelRackCustomPresetColumnFilter::createFilter()
{
    const DatabaseTableFilterWrapper none;
    std::vector<DatabaseTableFilterWrapper> required, excluded;

    for (auto id : getDefaultWarpelOrder())
    {
        const auto contains =
            DatabaseTableFilterWrapper (std::make_shared<DatabaseTableColumnSeparatorListFilter<Preset>> (
                &Preset::custom, makeProvider<juce::String> (getWarpelConfig (id).key),
                makeProvider<juce::String> (separator)));

        // Reads the set when the condition is evaluated, not when the filter is built, so later
        // changes to the set count. The set is held by reference: the filter must not be evaluated
        // after this object is gone.
        const auto in = [id] (const SimpleStateModel<WarpelIdSet>& set)
        { return std::function<bool()> ([&set, id] { return set.m_value.count (id) > 0; }); };
        // With A and B required and C excluded, a row must list A and B and not C; a module in
        // neither set adds no condition.
        required.push_back (selection<bool> ({{true, contains}, {std::nullopt, none}}, in (requiredWarpels)));
        excluded.push_back (
            selection<bool> ({{true, !contains}, {std::nullopt, none}}, in (excludedWarpels)));
    }

    auto anyRequired = std::function<bool()> ([this] { return !requiredWarpels.m_value.empty(); });
    return allOf (
        {selection<bool> ({{true, allOf (required)}, {std::nullopt, none}}, anyRequired), allOf (excluded)});
}
} // namespace wr
