#pragma once

#include "state/document/WarpelSlotOrder.h"
#include "state/document/PluginState.h"

#include <cstddef>

namespace wr::moduleStates
{
/** Whether a module runs: shown in the rack and switched on. */
inline bool isRunning (const WarpelStateBase& state)
{
    return state.VISIBLE.m_value && state.on.m_value;
}

/** The bands of a module that exist: the low one when the low split is above 0, the high one when the high
    split is below 1, the middle one always. */
inline bool bandExists (const WarpelStateBase& state, int band)
{
    if (band == 0)
        return state.split.lowFrequencyParameter.m_value > 0.0f;
    if (band == 2)
        return state.split.highFrequencyParameter.m_value < 1.0f;
    return true;
}

/** Calls `f (id, module, band, section)` for every section of the enabled modules, band by band within each
    section. */
template <class F> void forEachSection (PluginState& document, F&& f)
{
    for (auto id : WarpelSlotOrder::getDefaultModuleOrder())
    {
        auto& module = *document.getModuleState (id);
        const auto numSections = module.getBand (1)->m_sections.size();
        for (size_t s = 0; s < numSections; ++s)
            for (int b = 0; b < Defs::kNumBands; ++b)
                f (id, module, b, *module.getBand (b)->m_sections[s]);
    }
}

/** Calls `f (module, band, lfo)` for every section LFO of the enabled modules, in the same order. */
template <class F> void forEachSectionLfo (PluginState& document, F&& f)
{
    forEachSection (document, [&f] (WarpelId, WarpelStateBase& module, int band, WarpelSectionState& section)
                    { f (module, band, section.lfo); });
}
} // namespace wr::moduleStates
