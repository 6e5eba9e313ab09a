/*
 * Gives each band a Crush client wired to the band's block, ports and stored switches, and builds
 * the rack once the loop has set them all. The three own ports are also registered with the value
 * smoothers.
 */
#include "modules/crush/CrushWarpelProcessor.h"

#include "modules/crush/CrushWarpelConfig.h"

#include "state/document/PluginState.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
CrushWarpelProcessor::CrushWarpelProcessor (const WarpelProcessorSetup& setup)
    : BandRackWarpelProcessor (setup, WarpelId::Crush)
{
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        auto& ports = *getPorts().getBand (b);
        for (auto port : {CrushPort::jitter, CrushPort::push, CrushPort::treble})
            getValueSmoothers().addValue (ports.own (port), ValueSmoother::Parameters{-0.25f});
        auto& band = *getDocument().crush.getTypedBand (b);
        // The Ports fields are filled by position and several share a type, so a swapped pair
        // would still compile. The band's damp value is what feeds preFilter.
        setBandClient (
            b, std::make_unique<CrushWarpelModulation> (
                   m_context, CrushWarpelModulation::Ports{
                                  getBandBlock (b), getSectionPort (0, b), ports.own (CrushPort::push).port,
                                  band.dither, getSectionPort (1, b), ports.own (CrushPort::jitter).port,
                                  band.damp, ports.own (CrushPort::treble).port}));
    }
    buildRack (DryWetLaw::crossfade, false, Followers::inFront);
}
} // namespace wr
