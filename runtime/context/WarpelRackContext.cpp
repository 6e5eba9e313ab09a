#include "runtime/context/WarpelRackContext.h"

WarpelRackContext::WarpelRackContext (BaseContext* baseContext, WarpelRackStateTransmitter* transmitter)
    : BaseContextCarrier (baseContext), m_transmitter (transmitter)
{
    // Readers keep references to the groups: reserve them all so that appending never moves them.
    m_quickPresets.reserve (numModules);
}

void WarpelRackContext::addQuickPresets (std::int32_t moduleId, const std::vector<QuickPresetEntry>& entries)
{
    // A call out of order would file the presets under another module's id.
    jassert (moduleId == getNumGroups());
    if (moduleId != getNumGroups())
        return;

    m_quickPresets.emplace_back();
    auto& group = m_quickPresets.back();
    group.reserve (entries.size());
    for (const auto& entry : entries)
        group.emplace_back (m_transmitter, moduleId, entry.m_name, &entry.m_bank, entry.m_text);
}
