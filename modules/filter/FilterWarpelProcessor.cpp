#include "modules/filter/FilterWarpelProcessor.h"

#include "runtime/context/DisplayData.h"
#include "state/document/PluginState.h"

FilterWarpelProcessor::FilterWarpelProcessor (const WarpelProcessorSetup& setup)
    : WarpelProcessor (setup, WarpelId::Filter, true)
{
    auto* display = m_context != nullptr ? m_context->getDisplayData() : nullptr;
    auto* cells = display != nullptr ? &display->m_filterRanges : nullptr;
    for (int b = 0; b < 3; ++b)
    {
        auto& stereoOffset = getPorts().getBand (b)->m_own[0];
        m_valueSmoothers.addValue (stereoOffset, ValueSmoother::Parameters{});
        auto& band = *m_document.filter.getTypedBand (b);
        m_bands[static_cast<size_t> (b)] = std::make_unique<FilterWarpelModulation> (
            m_context,
            FilterWarpelModulation::Ports{getBandBlock (b), getSectionPort (0, b), getSectionPort (1, b),
                                          stereoOffset.port, band.typeWithoutBypass, band.safeResonance,
                                          band.drive, band.clippingCurve},
            b, m_document, cells);
    }
    for (int b = 0; b < 3; ++b)
        createEnvelopeFollowers (b, *m_bands[static_cast<size_t> (b)]);
    m_rack = makeRack ([this] (Defs::Band b) -> AudioClient&
                       { return getBandChain (static_cast<int> (b), *m_bands[static_cast<size_t> (b)]); },
                       DryWetLaw::crossfade, false);
}

// The rack goes first, then the band clients from High to Low.
FilterWarpelProcessor::~FilterWarpelProcessor()
{
    m_rack.reset();
    for (int b = 2; b >= 0; --b)
        m_bands[static_cast<size_t> (b)].reset();
}

void FilterWarpelProcessor::process (int numSamples)
{
    m_rack->process (numSamples);
}

void FilterWarpelProcessor::resetDsp()
{
    m_rack->reset();
}

void FilterWarpelProcessor::releaseResources()
{
    for (int b = 0; b < 3; ++b)
    {
        auto& client = *m_bands[static_cast<size_t> (b)];
        if (auto& chain = getBandChain (b, client); &chain != &client)
            chain.releaseResources();
    }
}

bool FilterWarpelProcessor::hasTail() const
{
    const auto& split = m_document.filter.split;
    return (split.lowFrequencyParameter.m_value > 0.0f && m_bands[0]->hasTail()) || m_bands[1]->hasTail() ||
           (split.highFrequencyParameter.m_value < 1.0f && m_bands[2]->hasTail());
}
