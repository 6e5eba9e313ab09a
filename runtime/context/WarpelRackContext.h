#pragma once

#include "runtime/context/BaseContextCarrier.h"
#include "runtime/context/QuickPresetDescriptor.h"

#include <cstdint>
#include <vector>

/** The product's file and wave context: among other things it keeps one group of quick presets per
    module, indexed by the module's id. Filled once while the product context is built; the module screen
    keeps references to the groups, so they never move afterwards. Message thread only. */
class WarpelRackContext : public BaseContextCarrier
{
public:
    /** The number of registered modules: one group each, disabled modules included. */
    static constexpr int numModules = 14;

    /** `transmitter`: the base context's state transmitter, carried by every descriptor (not owned). */
    WarpelRackContext (BaseContext* baseContext, WarpelRackStateTransmitter* transmitter);
    ~WarpelRackContext() override = default;

    /** Appends the group of module `moduleId`, which must be the next one (0, 1, ... 13 in this order);
        an empty list still appends a group so that later modules keep their indices. */
    void addQuickPresets (std::int32_t moduleId, const std::vector<QuickPresetEntry>& entries);

    const QuickPresetGroup& getQuickPresets (std::int32_t moduleId) const
    {
        return m_quickPresets[static_cast<size_t> (moduleId)];
    }

    int getNumGroups() const noexcept { return static_cast<int> (m_quickPresets.size()); }

    std::vector<QuickPresetGroup> m_quickPresets;

private:
    WarpelRackStateTransmitter* m_transmitter = nullptr;
};
