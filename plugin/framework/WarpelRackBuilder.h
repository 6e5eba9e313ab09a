#pragma once

#include "dsp/bands/MultibandDryWetWarpelRack.h"
#include "plugin/framework/AllPorts.h"
#include "state/schema/base/WarpelId.h"

#include <memory>

namespace wr
{
class AudioNodeContext;
class PluginState;
class WarpelStateBase;
struct WarpelConfig;

/** Where a module's band clients work and what runs them: the band blocks, the section ports the LFOs
    render into, and the band and dry/wet rack over the module's ports. */
class WarpelRackBuilder
{
public:
    WarpelRackBuilder (AudioNodeContext* context, const WarpelConfig& config, WarpelId id, AllPorts& allPorts,
                       WarpelPorts& ports, WarpelStateBase& module, PluginState& document) noexcept;

    /** The band's stereo block that its band client works on in place. The mid band's is the working block
        itself: with the split off the module's signal is processed where it is, copied nowhere. */
    StereoBlock& getBandBlock (int band) const noexcept
    {
        return band == 1 ? m_allPorts.getStereo (AllPorts::moduleWorking) : m_allPorts.getAuxiliary (band);
    }
    /** The port of a section (configuration order) of a band, which its LFO renders into. */
    MonoPort& getSectionPort (int section, int band) const;
    /** The band and dry/wet rack over the module's ports, running `bandClients`. */
    std::unique_ptr<MultibandDryWetWarpelRack> makeRack (const PerBandClientProvider& bandClients,
                                                         DryWetLaw law, bool wholeSignalPerBand) const;

private:
    AudioNodeContext* m_context;
    const WarpelConfig& m_config;
    WarpelId m_warpelId;
    AllPorts& m_allPorts;
    WarpelPorts& m_ports;
    WarpelStateBase& m_module;
    PluginState& m_document;
};
} // namespace wr
