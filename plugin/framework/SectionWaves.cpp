/*
 * Builds the set of renderable section waves from the document, then links it to the audio ports.
 * For a band and module id, a callback lists each section's wave state and wave data with flags
 * from its configuration. Connecting looks waves up by that same wave state, so the set must be
 * built first and from the same document.
 */
#include "plugin/framework/SectionWaves.h"

#include "plugin/framework/AllPorts.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/document/PluginState.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
std::unique_ptr<WaveProcessor> createSectionWaves (PluginState& document, AudioNodeContext* context)
{
    auto waves = std::make_unique<WaveProcessor> (context);
    createWaveStore (*waves,
                     [&document] (int band, WarpelId id)
                     {
                         std::vector<WaveStoreSection> list;
                         auto* module = document.getModuleState (id);
                         auto* bandState = module != nullptr ? module->getBand (band) : nullptr;
                         // A missing module or band gives an empty list, so it contributes no
                         // waves.
                         if (bandState == nullptr)
                             return list;
                         for (auto* section : bandState->m_sections)
                         {
                             const auto& config = getSectionConfig ({id, section->m_sectionIndex});
                             // The entries point into the document's section state rather than
                             // copying it.
                             list.push_back ({&section->lfo.wave, &section->lfo.waveData,
                                              config.zeroBreakpointMarks, config.collectsJumps,
                                              config.holdsEndAtOnce});
                         }
                         return list;
                     });
    return waves;
}

void connectSectionWaves (AllPorts& ports, PluginState& document, WaveProcessor& waves)
{
    for (auto* module : document.m_moduleStates)
    {
        auto* modulePorts = ports.getWarpelPorts (module->m_warpelId);
        if (modulePorts == nullptr)
            continue;
        for (int b = 0; b < Defs::kNumBands; ++b)
        {
            auto* band = modulePorts->getBand (b);
            // Ports are found by the section's own index, not its position in the band; a section
            // without ports is passed over.
            for (auto* section : module->getBand (b)->m_sections)
                if (auto* sectionPorts = band->getSection (section->m_sectionIndex))
                    sectionPorts->m_wave = waves.findWave (section->lfo.wave);
        }
    }
}
} // namespace wr
