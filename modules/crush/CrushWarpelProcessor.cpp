#include "modules/crush/CrushWarpelProcessor.h"

#include "state/document/PluginState.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
namespace
{
    // The band's own value ports, in the order the ports record them.
    constexpr int jitterPort = 0;
    constexpr int pushPort = 1;
    constexpr int treblePort = 2;
} // namespace

CrushWarpelProcessor::CrushWarpelProcessor (const WarpelProcessorSetup& setup)
    : BandRackWarpelProcessor (setup, WarpelId::Crush)
{
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        auto& own = getPorts().getBand (b)->m_own;
        for (int port : {jitterPort, pushPort, treblePort})
            m_valueSmoothers.addValue (own[static_cast<size_t> (port)], ValueSmoother::Parameters{-0.25f});
        auto& band = *m_document.crush.getTypedBand (b);
        setBandClient (b, std::make_unique<CrushWarpelModulation> (
                              m_context, CrushWarpelModulation::Ports{
                                             getBandBlock (b), getSectionPort (0, b), own[pushPort].port,
                                             band.dither, getSectionPort (1, b), own[jitterPort].port,
                                             band.damp, own[treblePort].port}));
    }
    buildRack (DryWetLaw::crossfade, false, Followers::inFront);
}
} // namespace wr
