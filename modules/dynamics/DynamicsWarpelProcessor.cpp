/*
 * Gives each band a gain client fed by its section's value and its follower's ports, then builds
 * the rack with the followers in front of the clients.
 */
#include "modules/dynamics/DynamicsWarpelProcessor.h"

#include "state/document/PluginState.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
DynamicsWarpelProcessor::DynamicsWarpelProcessor (const WarpelProcessorSetup& setup)
    : BandRackWarpelProcessor (setup, WarpelId::Dynamics)
{
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        auto& followerPorts = *getPorts().getBand (b)->getSection (0)->getEnvPorts();
        // All the follower's ports are smoothed here, including the offset, which the gain client
        // itself does not read.
        for (auto& port : followerPorts)
            getValueSmoothers().addValue (port, ValueSmoother::Parameters{});
        setBandClient (b, std::make_unique<DynamicsWarpelModulation> (
                              m_context, getBandBlock (b), getSectionPort (0, b), followerPorts,
                              getDocument().dynamics.getTypedBand (b)->dynamics.envelopeFollower));
    }
    buildRack (DryWetLaw::crossfade, false, Followers::inFront);
}
} // namespace wr
