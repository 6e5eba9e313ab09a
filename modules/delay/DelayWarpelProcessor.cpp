#include "modules/delay/DelayWarpelProcessor.h"

#include "state/document/PluginState.h"

DelayWarpelProcessor::DelayWarpelProcessor (const WarpelProcessorSetup& setup)
    : WarpelProcessor (setup, WarpelId::Delay, true), m_scratch (std::make_unique<DelayWarpelModulation::Scratch>())
{
    for (int b = 0; b < 3; ++b)
    {
        auto& own = getPorts().getBand (b)->m_own;
        // The module has no host parameters in this build, so nothing else smooths its band mixes.
        m_valueSmoothers.addValue (getPorts().m_mix[static_cast<size_t> (b)], ValueSmoother::Parameters{});
        m_valueSmoothers.addValue (own[0], ValueSmoother::Parameters{});
        m_valueSmoothers.addValue (own[1], ValueSmoother::Parameters{});
        auto& band = *m_document.delay.getTypedBand (b);
        m_bands[static_cast<size_t> (b)] = std::make_unique<DelayWarpelModulation> (
            m_context,
            DelayWarpelModulation::Ports{getBandBlock (b), getSectionPort (0, b), getSectionPort (1, b),
                                         getSectionPort (2, b), own[0].port, own[1].port, band.delayTimeCenter,
                                         band.modulationIntensity, band.feedback, band.pingPong, band.stereoOffset,
                                         *m_scratch});
    }
    for (int b = 0; b < 3; ++b)
        createEnvelopeFollowers (b, *m_bands[static_cast<size_t> (b)]);
    m_rack = makeRack ([this] (Defs::Band b) -> AudioClient&
                       { return getBandChain (static_cast<int> (b), *m_bands[static_cast<size_t> (b)]); },
                       DryWetLaw::fullAtCentre, false);
}

// The rack goes first, then the band clients from High to Low.
DelayWarpelProcessor::~DelayWarpelProcessor()
{
    m_rack.reset();
    for (int b = 2; b >= 0; --b)
        m_bands[static_cast<size_t> (b)].reset();
}

void DelayWarpelProcessor::process (int numSamples)
{
    m_rack->process (numSamples);
}

void DelayWarpelProcessor::resetDsp()
{
    m_rack->reset();
}

bool DelayWarpelProcessor::hasTail() const
{
    for (int b = 0; b < 3; ++b)
        if (bandExists (b) && m_bands[static_cast<size_t> (b)]->hasTail())
            return true;
    return false;
}
