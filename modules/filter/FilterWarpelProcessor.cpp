#include "modules/filter/FilterWarpelProcessor.h"

#include "modules/filter/FilterWarpelConfig.h"

#include "state/context/DisplayData.h"
#include "state/document/PluginState.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
FilterWarpelProcessor::FilterWarpelProcessor (const WarpelProcessorSetup& setup)
    : BandRackWarpelProcessor (setup, WarpelId::Filter)
{
    auto* display = m_context != nullptr ? m_context->getDisplayData() : nullptr;
    auto* cells = display != nullptr ? &display->getFilterRanges() : nullptr;
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        auto& stereoOffset = getPorts().getBand (b)->own (FilterPort::stereoOffset);
        getValueSmoothers().addValue (stereoOffset, ValueSmoother::Parameters{});
        auto& band = *getDocument().filter.getTypedBand (b);
        setBandClient (b, std::make_unique<FilterWarpelModulation> (
                              m_context,
                              FilterWarpelModulation::Ports{getBandBlock (b), getSectionPort (0, b),
                                                            getSectionPort (1, b), stereoOffset.port,
                                                            band.typeWithoutBypass, band.safeResonance,
                                                            band.drive, band.clippingCurve},
                              b, getDocument(), cells));
    }
    buildRack (DryWetLaw::crossfade, false, Followers::inFront);
}

bool FilterWarpelProcessor::hasTail() const
{
    const auto& split = getDocument().filter.split;
    return (split.lowFrequencyParameter.m_value > 0.0f && getBandClient (0).hasTail()) ||
           getBandClient (1).hasTail() ||
           (split.highFrequencyParameter.m_value < 1.0f && getBandClient (2).hasTail());
}
} // namespace wr
