#include "plugin/framework/AllPorts.h"

#include "state/document/PluginState.h"
#include "state/schema/split/BandSplitEnums.h"

#include <algorithm>
#include <initializer_list>

namespace wr
{
BandSplitPorts::BandSplitPorts (const StateValue<float>& lowFrequency, const StateValue<float>& highFrequency)
    : m_highFrequency (highFrequency)
{
    m_low.source = &m_clampedLow;
    m_high.source = &m_clampedHigh;
    auto& low = const_cast<StateValue<float>&> (lowFrequency);
    auto& high = const_cast<StateValue<float>&> (highFrequency);
    m_lowListener.reset (low.addValueListener (
        true,
        [this] (float f)
        {
            m_clampedLow.setValue (std::min (f, 0.95f));
            m_clampedHigh.setValue (std::max (m_highFrequency.m_value, m_clampedLow.m_value + 0.05f));
        }));
    m_highListener.reset (high.addValueListener (
        true, [this] (float f) { m_clampedHigh.setValue (std::max (f, m_clampedLow.m_value + 0.05f)); }));
}

BandSplitPorts::~BandSplitPorts()
{
    m_lowListener.reset();
    m_highListener.reset();
}

namespace
{
    template <class Band> Band& as (WarpelBandStateBase& band)
    {
        return static_cast<Band&> (band);
    }

    /** The module's own value ports of one band, in record order. */
    std::vector<const FloatState*> ownPortSources (WarpelId id, WarpelBandStateBase& band)
    {
        switch (id)
        {
        case WarpelId::Crush:
        {
            auto& b = as<CrushWarpelBandState> (band);
            return {&b.jitter, &b.bitsDcOffset, &b.treble};
        }
        case WarpelId::Filter:
            return {&as<FilterWarpelBandState> (band).stereoOffset};
        case WarpelId::Pan:
            return {&as<PanWarpelBandState> (band).haasMix};
        case WarpelId::Reverb:
            return {&as<ReverbWarpelBandState> (band).width};
        case WarpelId::Volume:
            return {&as<VolumeWarpelBandState> (band).gain};
        case WarpelId::Delay:
        {
            auto& b = as<DelayWarpelBandState> (band);
            return {&b.feedbackLp, &b.feedbackHp};
        }
        case WarpelId::Noise:
        {
            auto& b = as<NoiseWarpelBandState> (band);
            return {&b.gain, &b.hpCutoff, &b.lpCutoff};
        }
        case WarpelId::Drive:
        {
            auto& b = as<DriveWarpelBandState> (band);
            return {&b.push, &b.grip, &b.inputGain, &b.outputGain, &b.accent, &b.tone};
        }
        case WarpelId::Liquid:
            return {&as<LiquidWarpelBandState> (band).stereoOffset};
        case WarpelId::Shift:
            return {&as<ShiftWarpelBandState> (band).spread};
        case WarpelId::Time:
        case WarpelId::Width:
        case WarpelId::Dynamics:
        case WarpelId::Oscilloscope:
        case WarpelId::None:
            break;
        }
        return {};
    }
} // namespace

WarpelPorts::WarpelPorts (WarpelStateBase& state, StereoBlock& inputCopy, StereoBlock& sidechainCopy,
                          MonoPort& masterMix, StereoBlock& working, StereoBlock& bandBlocks,
                          StereoBlock& auxiliary3)
    : m_warpelId (state.m_warpelId),
      m_split (state.split.lowFrequencyParameter, state.split.highFrequencyParameter),
      m_inputCopy (inputCopy), m_sidechainCopy (sidechainCopy), m_masterMix (masterMix), m_working (working),
      m_auxiliary0 (bandBlocks), m_auxiliary3 (auxiliary3)
{
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        auto* bandState = state.getBand (b);
        jassert (bandState != nullptr);
        m_mix[static_cast<size_t> (b)].source = &bandState->mix;

        auto& band = m_bands[static_cast<size_t> (b)];
        for (auto* section : bandState->m_sections)
        {
            auto* envelope = section->getEnvelopeFollowerState();
            if (envelope == nullptr)
            {
                band.m_sections.push_back (std::make_unique<SectionPorts> (section->m_sectionIndex));
                continue;
            }
            auto ports = std::make_unique<SectionEnvPorts> (section->m_sectionIndex);
            ports->m_envPorts[0].source = &envelope->threshold;
            ports->m_envPorts[1].source = &envelope->amount;
            ports->m_envPorts[2].source = &envelope->offset;
            ports->m_envPorts[3].source = &envelope->makeup;
            band.m_sections.push_back (std::move (ports));
        }

        const auto own = ownPortSources (m_warpelId, *bandState);
        jassert (own.size() <= band.m_own.size());
        for (const auto* source : own)
            band.m_own[static_cast<size_t> (band.m_numOwn++)].source = source;

        if (m_warpelId == WarpelId::Filter)
        {
            auto& filter = as<FilterWarpelBandState> (*bandState);
            band.m_direct = {&filter.safeResonance, &filter.drive, &filter.clippingCurve};
        }
    }
}

AllPorts::AllPorts (PluginState& state)
{
    for (auto* module : state.m_moduleStates)
    {
        auto ports = std::make_unique<WarpelPorts> (
            *module, getStereo (moduleInputCopy), getStereo (moduleSidechainCopy), m_masterMix.port,
            getStereo (moduleWorking), m_auxiliary[0], m_auxiliary[3]);
        const int position = module->m_moduleListIndex;
        if (position >= 0 && position < kNumWarpelIds)
            m_table[static_cast<size_t> (position)] = ports.get();
        m_modules.push_back (std::move (ports));
    }
    m_masterMix.source = &state.masterMix;
    for (auto* port : {&m_stereo[mainInput], &m_stereo[sidechainInput], &m_stereo[chain]})
        port->perSample = true;
}

AllPorts::~AllPorts()
{
    // Shift first, Time last.
    while (!m_modules.empty())
        m_modules.pop_back();
}
} // namespace wr
