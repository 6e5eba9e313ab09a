#include "dsp/bands/MultibandDryWetWarpelRack.h"

#include "dsp/core/AudioNode.h"
#include "dsp/core/BlockOperations.h"
#include "state/document/PluginState.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
namespace
{
    /** out = sum + (processed − dry): what the chain changed, rounded before it is added; `out` may be `sum`
       or `processed`. All three per-sample, one pass does it. Otherwise the change is formed in `processed`
       first and added to `sum` (a constant change as the constant it stands for), `out` left alone: false. */
    bool addChange (StereoBlock& out, StereoBlock& sum, StereoBlock& processed, const StereoBlock& dry,
                    int n) noexcept
    {
        if (!sum.perSample || !processed.perSample || !dry.perSample)
        {
            BlockOperations::subtract (processed, dry, n);
            BlockOperations::add (sum, processed, n);
            return false;
        }
        for (int c = 0; c < 2; ++c)
        {
            float* o = out.channel (c);
            const float* s = sum.channel (c);
            const float* p = processed.channel (c);
            const float* d = dry.channel (c);
            for (int i = 0; i < n; ++i)
            {
                const float change = p[i] - d[i];
                o[i] = s[i] + change;
            }
        }
        out.perSample = true;
        return true;
    }
} // namespace

MultibandDryWetWarpelRack::MultibandDryWetWarpelRack (AudioNodeContext* context, const Ports& ports,
                                                      const PerBandClientProvider& provider,
                                                      WarpelId warpelId, DryWetLaw law,
                                                      bool wholeSignalPerBand, const PluginState& state)
    : AudioNode (context), m_split (ports.split), m_state (state), m_warpelId (warpelId),
      m_wholeSignalPerBand (wholeSignalPerBand)
{
    StereoBlock* bands[3] = {&m_split.lowBand, &m_split.midBand, &m_split.highBand};
    for (size_t b = 0; b < static_cast<size_t> (Defs::kNumBands); ++b)
        m_mixers[b] = std::make_unique<DryWet> (context, provider (static_cast<Defs::Band> (b)), *bands[b],
                                                *ports.mix[b], ports.masterMix, law);
    for (size_t b = 0; b < static_cast<size_t> (Defs::kNumBands); ++b)
        m_scopeClients[b] =
            std::make_unique<OscilloscopeClient> (context, *bands[b], ports.scopeSide, *m_mixers[b],
                                                  context != nullptr ? context->getOscilloscope() : nullptr);
    m_multiband = std::make_unique<Multiband> (context, m_split,
                                               [this] (Defs::Band b) -> AudioClient&
                                               { return *m_scopeClients[static_cast<size_t> (b)]; });
    if (wholeSignalPerBand)
        m_recombiner = std::make_unique<Bandsplit> (context, m_split, Bandsplit::recombine);
}

MultibandDryWetWarpelRack::~MultibandDryWetWarpelRack()
{
    m_recombiner.reset();
    m_multiband.reset();
    for (auto& m : m_mixers)
        m.reset();
    for (auto& s : m_scopeClients)
        s.reset();
}

void MultibandDryWetWarpelRack::selectScopeBand() noexcept
{
    const SectionId selected = m_state.selectedSection.m_value;
    int shown = -1;
    if (selected.warpelId == m_warpelId)
        if (const auto* module = m_state.getModuleState (m_warpelId))
            shown = module->split
                        .getShownBand(); // a missing band is shown as the mid band, which holds its signal
    // The clients are touched only when the tapped band changes: only this rack sets their taps.
    if (shown == m_tappedBand)
        return;
    m_tappedBand = shown;
    for (int b = 0; b < Defs::kNumBands; ++b)
        m_scopeClients[static_cast<size_t> (b)]->setTaps (b == shown);
}

void MultibandDryWetWarpelRack::process (int n)
{
    selectScopeBand();
    auto& p = m_split;
    if (!p.isLowActive() && !p.isHighActive())
    {
        // The split off, both ways come down to the mid chain on the whole signal, heard whatever the solo
        // switch says, and no crossover stage runs: the stages start from silence at their next use.
        BlockOperations::copy (p.midBand, p.signal, n);
        m_scopeClients[1]->process (n);
        BlockOperations::copy (p.signal, p.midBand, n);
        if (!m_stagesClear)
            (m_wholeSignalPerBand ? *m_recombiner : m_multiband->getBandsplit()).clearStageFlags();
        m_stagesClear = true;
        return;
    }
    m_stagesClear = false;
    if (!m_wholeSignalPerBand)
    {
        m_multiband->process (n);
        return;
    }

    const bool low = p.isLowActive();
    const bool high = p.isHighActive();
    const auto selected = p.selectedBand.m_value;
    const bool solo = p.solo.m_value;

    // Every existing band chain gets the whole signal, a soloed-away one silence; the mid chain always runs.
    // All bands are fed before any chain runs, as the mid band may be the signal block itself.
    const auto feed = [&] (StereoBlock& block, bool heard)
    {
        if (heard)
            BlockOperations::copy (block, p.signal, n);
        else
            BlockOperations::zero (block, n);
    };
    if (low)
        feed (p.lowBand, !solo || selected == Defs::Band::Low);
    feed (p.midBand, true);
    if (high)
        feed (p.highBand, !solo || selected == Defs::Band::High);
    const bool exists[3] = {low, true, high};
    for (size_t b = 0; b < static_cast<size_t> (Defs::kNumBands); ++b)
        if (exists[b])
            m_scopeClients[b]->process (n);
    m_recombiner->process (n);
}

bool MultibandDryWetWarpelRack::addsBandChanges() const noexcept
{
    const auto& p = m_split;
    return !p.solo.m_value && !(p.lowSlope.m_value == CrossoverFilterSlope::FirstOrder &&
                                p.highSlope.m_value == CrossoverFilterSlope::FirstOrder);
}

void MultibandDryWetWarpelRack::processAdditive (int n)
{
    if (!addsBandChanges())
    {
        process (n);
        return;
    }
    auto& p = m_split;

    selectScopeBand();
    // Where the mid band is the signal block itself, the split overwrites the input: the sum starts from a
    // copy of it instead.
    StereoBlock& sum = &p.midBand == &p.signal ? m_unsplit : p.signal;
    BlockOperations::copy (sum, p.signal, n);
    m_stagesClear = false;
    m_multiband->getBandsplit().process (n);

    const bool exists[3] = {p.isLowActive(), true, p.isHighActive()};
    StereoBlock* bands[3] = {&p.lowBand, &p.midBand, &p.highBand};
    // The last band's change goes straight into the signal, every band being done by then.
    const size_t last = exists[2] ? 2 : 1;
    bool inSignal = false;
    for (size_t b = 0; b < static_cast<size_t> (Defs::kNumBands); ++b)
    {
        if (!exists[b])
            continue;
        StereoBlock& band = *bands[b];
        BlockOperations::copy (m_dry, band, n);
        m_scopeClients[b]->process (n);
        inSignal = addChange (b == last ? p.signal : sum, sum, band, m_dry, n) && b == last;
    }
    if (!inSignal)
        BlockOperations::copy (p.signal, sum, n);
}

void MultibandDryWetWarpelRack::reset()
{
    m_multiband->reset();
    if (m_recombiner != nullptr)
        m_recombiner->clearStageFlags();
}
} // namespace wr
