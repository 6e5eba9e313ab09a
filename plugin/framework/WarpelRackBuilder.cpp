/*
 * Resolves a module's section ports and assembles the port set its band and dry/wet rack runs on.
 * The builder copies no audio and keeps references to the ports, module state and document it was
 * given, so those must outlive it. The split parameters come from the module's state, while the
 * working block and the sidechain copy come from the ports shared by the whole rack.
 */
#include "plugin/framework/WarpelRackBuilder.h"

#include "plugin/registry/WarpelConfig.h"
#include "state/document/PluginState.h"

namespace wr
{
WarpelRackBuilder::WarpelRackBuilder (AudioNodeContext* context, const WarpelConfig& config, WarpelId id,
                                      AllPorts& allPorts, WarpelPorts& ports, WarpelStateBase& module,
                                      PluginState& document) noexcept
    : m_context (context), m_config (config), m_warpelId (id), m_allPorts (allPorts), m_ports (ports),
      m_module (module), m_document (document)
{
}

MonoPort& WarpelRackBuilder::getSectionPort (int section, int band) const
{
    // `section` is a position in the configuration's list, whereas the band's port is looked up by
    // that entry's own `sectionIndex`, so the two numbers must not be interchanged. A position
    // outside the list makes `at` throw.
    const auto& config = m_config.sections.at (static_cast<size_t> (section));
    return m_ports.getBand (band)->getSection (config.sectionIndex)->m_lfoOutput;
}

std::unique_ptr<MultibandDryWetWarpelRack>
WarpelRackBuilder::makeRack (const PerBandClientProvider& bandClients, DryWetLaw law,
                             bool wholeSignalPerBand) const
{
    auto& split = m_module.split;
    auto& working = m_allPorts.getStereo (AllPorts::moduleWorking);
    // The initialiser is positional. `working` and `getBandBlock (1)` are the same block, so
    // writing the mid band overwrites the split's input.
    const BandsplitPorts splitPorts{
        m_ports.m_split.m_low,  split.lowSlope, m_ports.m_split.m_high, split.highSlope,  split.selectedBand,
        split.soloSelectedBand, working,        getBandBlock (0),       getBandBlock (1), getBandBlock (2)};
    const MultibandDryWetWarpelRack::Ports ports{
        splitPorts,
        {&m_ports.m_mix[0].port, &m_ports.m_mix[1].port, &m_ports.m_mix[2].port},
        m_ports.m_masterMix,
        m_allPorts.getStereo (AllPorts::moduleSidechainCopy)};
    return std::make_unique<MultibandDryWetWarpelRack> (m_context, ports, bandClients, m_warpelId, law,
                                                        wholeSignalPerBand, m_document);
}
} // namespace wr
