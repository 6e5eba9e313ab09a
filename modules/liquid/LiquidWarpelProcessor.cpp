#include "modules/liquid/LiquidWarpelProcessor.h"

#include "modules/liquid/LiquidWarpelConfig.h"

#include "state/document/PluginState.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
LiquidWarpelProcessor::LiquidWarpelProcessor (const WarpelProcessorSetup& setup)
    : BandRackWarpelProcessor (setup, WarpelId::Liquid)
{
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        auto& stereoOffset = getPorts().getBand (b)->own (LiquidPort::stereoOffset);
        getValueSmoothers().addValue (stereoOffset, ValueSmoother::Parameters{});
        auto& band = *getDocument().liquid.getTypedBand (b);
        setBandClient (
            b, std::make_unique<LiquidWarpelModulation> (
                   m_context, LiquidWarpelModulation::Ports{
                                  getBandBlock (b), getSectionPort (0, b), getSectionPort (1, b),
                                  stereoOffset.port, band.typeWithBypass, band.mode, band.phaserStages}));
    }
    buildRack (DryWetLaw::crossfade, false, Followers::inFront);
}
} // namespace wr
