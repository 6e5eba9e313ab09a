#include "modules/delay/DelayWarpelProcessor.h"

#include "state/document/PluginState.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
DelayWarpelProcessor::DelayWarpelProcessor (const WarpelProcessorSetup& setup)
    : BandRackWarpelProcessor (setup, WarpelId::Delay),
      m_scratch (std::make_unique<DelayWarpelModulation::Scratch>())
{
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        auto& own = getPorts().getBand (b)->m_own;
        // The module has no host parameters in this build, so nothing else smooths its band mixes.
        m_valueSmoothers.addValue (getPorts().m_mix[static_cast<size_t> (b)], ValueSmoother::Parameters{});
        m_valueSmoothers.addValue (own[0], ValueSmoother::Parameters{});
        m_valueSmoothers.addValue (own[1], ValueSmoother::Parameters{});
        auto& band = *m_document.delay.getTypedBand (b);
        setBandClient (b, std::make_unique<DelayWarpelModulation> (
                              m_context, DelayWarpelModulation::Ports{
                                             getBandBlock (b), getSectionPort (0, b), getSectionPort (1, b),
                                             getSectionPort (2, b), own[0].port, own[1].port,
                                             band.delayTimeCenter, band.modulationIntensity, band.feedback,
                                             band.pingPong, band.stereoOffset, *m_scratch}));
    }
    buildRack (DryWetLaw::fullAtCentre, false, Followers::inFront);
}
} // namespace wr
