#pragma once

#include "modules/reverb/ReverbWarpelModulation.h"
#include "plugin/framework/BandRackWarpelProcessor.h"

#include <memory>

namespace wr
{
/** The Reverb module: per band a convolution reverb between the Send and Volume waves. Every band reverb
    hears the whole module input; the crossover confines each band's output (and so its tail) to its band
    afterwards, and the band's "mix" blends it with the dry signal. */
class ReverbWarpelProcessor : public BandRackWarpelProcessor<ReverbWarpelModulation>
{
public:
    explicit ReverbWarpelProcessor (const WarpelProcessorSetup& setup);
    /** The band reverbs go before the disposer they hand what they let go to. */
    ~ReverbWarpelProcessor() override { destroyBands(); }

    void releaseResources() override { releaseBandChains(); }
    bool hasTail() const override;

private:
    std::unique_ptr<NodeZoneDisposer> m_disposer;
};
} // namespace wr
