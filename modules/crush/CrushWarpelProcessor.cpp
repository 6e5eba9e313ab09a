#include "modules/crush/CrushWarpelProcessor.h"

#include "state/document/PluginState.h"

namespace
{
// The band's own value ports, in the order the ports record them.
constexpr int jitterPort = 0;
constexpr int pushPort = 1;
constexpr int treblePort = 2;
} // namespace

CrushWarpelProcessor::CrushWarpelProcessor (const WarpelProcessorSetup& setup)
    : WarpelProcessor (setup, WarpelId::Crush, true)
{
    for (int b = 0; b < 3; ++b)
    {
        auto& own = getPorts().getBand (b)->m_own;
        for (int port : {jitterPort, pushPort, treblePort})
            m_valueSmoothers.addValue (own[static_cast<size_t> (port)], ValueSmoother::Parameters{-0.25f});
        auto& band = *m_document.crush.getTypedBand (b);
        m_bands[static_cast<size_t> (b)] = std::make_unique<CrushWarpelModulation> (
            m_context, CrushWarpelModulation::Ports{getBandBlock (b), getSectionPort (0, b), own[pushPort].port,
                                                    band.dither, getSectionPort (1, b), own[jitterPort].port,
                                                    band.damp, own[treblePort].port});
    }
    for (int b = 0; b < 3; ++b)
        createEnvelopeFollowers (b, *m_bands[static_cast<size_t> (b)]);
    m_rack = makeRack ([this] (Defs::Band b) -> AudioClient&
                       { return getBandChain (static_cast<int> (b), *m_bands[static_cast<size_t> (b)]); },
                       DryWetLaw::crossfade, false);
}

// The rack goes first, then the band clients from High to Low.
CrushWarpelProcessor::~CrushWarpelProcessor()
{
    m_rack.reset();
    for (int b = 2; b >= 0; --b)
        m_bands[static_cast<size_t> (b)].reset();
}

void CrushWarpelProcessor::process (int numSamples)
{
    m_rack->process (numSamples);
}

void CrushWarpelProcessor::resetDsp()
{
    m_rack->reset();
}
