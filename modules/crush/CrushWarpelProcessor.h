#pragma once

#include "modules/crush/CrushWarpelModulation.h"
#include "plugin/framework/BandRackWarpelProcessor.h"

namespace wr
{
/** The Crush module: per band a Crush band client (bits from section 0, decimate from section 1, push,
    jitter and treble smoothed from the band's values) in the band and dry/wet rack. */
class CrushWarpelProcessor : public BandRackWarpelProcessor<CrushWarpelModulation>
{
public:
    explicit CrushWarpelProcessor (const WarpelProcessorSetup& setup);
};
} // namespace wr
