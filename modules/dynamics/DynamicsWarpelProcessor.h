#pragma once

#include "modules/dynamics/DynamicsWarpelModulation.h"
#include "plugin/framework/BandRackWarpelProcessor.h"

namespace wr
{
/** The Dynamics module: per band a gain client behind the band's envelope follower, which pushes the band's
    gain down with the input level, in the band and dry/wet rack. No latency. */
class DynamicsWarpelProcessor : public BandRackWarpelProcessor<DynamicsWarpelModulation>
{
public:
    explicit DynamicsWarpelProcessor (const WarpelProcessorSetup& setup);
};
} // namespace wr
