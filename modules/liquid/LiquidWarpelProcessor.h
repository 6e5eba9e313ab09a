#pragma once

#include "modules/liquid/LiquidWarpelModulation.h"
#include "plugin/framework/BandRackWarpelProcessor.h"

namespace wr
{
/** The Liquid module: per band a flanger or phaser (centre from section 0, feedback from section 1, the
    smoothed stereo offset) behind the band's envelope followers, in the band and dry/wet rack. */
class LiquidWarpelProcessor : public BandRackWarpelProcessor<LiquidWarpelModulation>
{
public:
    explicit LiquidWarpelProcessor (const WarpelProcessorSetup& setup);
};
} // namespace wr
