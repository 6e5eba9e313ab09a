#pragma once

#include "library/CustomPresetColumnHandler.h"
#include "state/context/BaseContextCarrier.h"
#include "state/schema/base/WarpelId.h"

#include <set>

namespace wr
{
using WarpelIdSet = std::set<WarpelId>;

/** The module sets of the browser's module filter live only while the library runs: stored nowhere. */
template <> struct SimpleStateModelDescriptorProvider<WarpelIdSet>
{
    static const TypeDescriptor& get()
    {
        static const EmptyTypeDescriptor descriptor;
        return descriptor;
    }
};

/** The library's preset column in this product: the modules a preset shows. Its text is the
    configuration keys of the visible modules, in the default rack order, joined by ","
   ("time,filter,volume"); presets synchronised from the library service carry the same text. */
class WarpelRackCustomPresetColumnHandler : public BaseContextCarrier, public CustomPresetColumnHandler
{
public:
    explicit WarpelRackCustomPresetColumnHandler (BaseContext* context) : BaseContextCarrier (context) {}

    /** Every module of the default order that is shown in the rack, switched on or not. */
    juce::String getColumnValue (const PluginState& state) const override;

    std::shared_ptr<DatabaseDynamicTableRowFilter<Preset>>
    createColumnFilter (DatabaseDynamicTableFilter& parent) override;
};

/** Selects the presets that use every required module and none of the excluded ones. The sets are edited
    by the browser's module filter; each change drops the cached query and tells the parent filter. Ids
    outside the default order (the switched-off modules) have no effect. */
class WarpelRackCustomPresetColumnFilter final : public DatabaseDynamicTableRowFilter<Preset>
{
public:
    explicit WarpelRackCustomPresetColumnFilter (DatabaseDynamicTableFilter& parent);
    ~WarpelRackCustomPresetColumnFilter() override = default;

    void filterChanged (int reason) override;

    SimpleStateModel<WarpelIdSet> requiredWarpels;
    SimpleStateModel<WarpelIdSet> excludedWarpels;

protected:
    DatabaseTableFilterWrapper createFilter() override;

private:
    DatabaseDynamicTableFilter& m_parent;
};
} // namespace wr
