#pragma once

#include "library/LibraryTables.h"
#include "library/database/DatabaseDynamicTableFilter.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace wr
{
class PluginState;

/** What the product keeps in the library's product-specific preset column ("custom"): the text a saved
    preset gets, and the filter the preset lists select by it. */
class CustomPresetColumnHandler
{
public:
    virtual ~CustomPresetColumnHandler() = default;

    /** The column's text for a document that is saved as a library preset. */
    virtual juce::String getColumnValue (const PluginState& state) const = 0;

    /** A new filter on the column that tells `parent` (the preset list's filter, which outlives it) of
        every change of its own criteria. */
    virtual std::shared_ptr<DatabaseDynamicTableRowFilter<Preset>>
    createColumnFilter (DatabaseDynamicTableFilter& parent) = 0;
};
} // namespace wr
