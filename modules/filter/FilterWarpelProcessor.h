#pragma once

#include "modules/filter/FilterWarpelModulation.h"
#include "plugin/framework/BandRackWarpelProcessor.h"

namespace wr
{
/** The Filter module: per band a Filter band client (cutoff from section 0, resonance from section 1, the
    smoothed stereo offset) in the band and dry/wet rack. */
class FilterWarpelProcessor : public BandRackWarpelProcessor<FilterWarpelModulation>
{
public:
    explicit FilterWarpelProcessor (const WarpelProcessorSetup& setup);

    /** Lets the bands' envelope followers drop what they can do without (the filters keep theirs). */
    void releaseResources() override { releaseBandChains(); }
    /** A band's filter keeps the module awake only while that band exists. */
    bool hasTail() const override;
};
} // namespace wr
