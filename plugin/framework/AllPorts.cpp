/*
 * Connects the document's values to the ports the DSP reads. AllPorts owns the shared blocks and
 * builds one WarpelPorts per module state, which holds references to those blocks and points its
 * value ports at the band, envelope and module values. The crossover frequencies take a detour
 * through clamped copies that listeners keep up to date. The ports hold plain pointers into the
 * document, so it must outlive them.
 */
#include "plugin/framework/AllPorts.h"

#include "plugin/registry/WarpelRegistry.h"
#include "state/document/PluginState.h"
#include "state/schema/split/BandSplitEnums.h"

#include <algorithm>
#include <initializer_list>

namespace wr
{
BandSplitPorts::BandSplitPorts (const StateValue<float>& lowFrequency, const StateValue<float>& highFrequency)
    : m_highFrequency (highFrequency)
{
    // The ports point at members of this same object, which is why it can't be copied.
    m_low.source = &m_clampedLow;
    m_high.source = &m_clampedHigh;
    auto& low = const_cast<StateValue<float>&> (lowFrequency);
    auto& high = const_cast<StateValue<float>&> (highFrequency);
    // The low listener is added first because the high one reads the clamped low value. With low
    // 0.6 and high 0.5 the clamped high is 0.65; when low returns to 0.3 it is 0.5 again, since
    // the unclamped high is read each time.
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
    // The callbacks capture this object, so they go before the values they write.
    m_lowListener.reset();
    m_highListener.reset();
}

WarpelPorts::WarpelPorts (WarpelStateBase& state, StereoBlock& inputCopy, StereoBlock& sidechainCopy,
                          MonoPort& masterMix, StereoBlock& working, StereoBlock& bandBlocks,
                          StereoBlock& auxiliary3)
    : m_warpelId (state.m_warpelId),
      m_split (state.split.lowFrequencyParameter, state.split.highFrequencyParameter),
      m_inputCopy (inputCopy), m_sidechainCopy (sidechainCopy), m_masterMix (masterMix), m_working (working),
      m_auxiliary0 (bandBlocks), m_auxiliary3 (auxiliary3)
{
    // The module declares its own ports beside its description, in the order its processor names them.
    const auto declaration = getWarpelConfig (m_warpelId).bandPorts;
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
                // A section without a follower still gets an entry, because getSection finds
                // sections by their position in this vector.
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

        if (declaration != nullptr)
        {
            const auto sources = declaration (*bandState);
            // A band has room for six own ports; the loop fills them from 0, so source i feeds
            // port i.
            jassert (sources.own.size() <= band.m_own.size());
            for (const auto* source : sources.own)
                band.m_own[static_cast<size_t> (band.m_numOwn++)].source = source;
            band.m_direct = sources.direct;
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
        // The table is read by module id, so the list index has to equal the id's number. A module
        // outside the range is still owned below but can't be looked up.
        if (position >= 0 && position < kNumWarpelIds)
            m_table[static_cast<size_t> (position)] = ports.get();
        m_modules.push_back (std::move (ports));
    }
    m_masterMix.source = &state.masterMix;
    for (auto* port : {&m_stereo[mainInput], &m_stereo[sidechainInput], &m_stereo[chain]})
        port->perSample = true;
}

// A vector promises no order for destroying its elements, so they are removed one by one from the
// back, in reverse order of construction.
AllPorts::~AllPorts()
{
    // Shift first, Time last.
    while (!m_modules.empty())
        m_modules.pop_back();
}
} // namespace wr
