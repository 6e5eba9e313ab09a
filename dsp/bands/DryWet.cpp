#include "dsp/bands/DryWet.h"

#include "dsp/core/BlockOperations.h"
#include "dsp/delay/SampleDelay.h"

#include <algorithm>

namespace wr
{
namespace
{
    struct Gains
    {
        float wet, dry;
    };

    template <DryWetLaw law> Gains gainsFor (float m) noexcept
    {
        if constexpr (law == DryWetLaw::crossfade)
            return {m, 1.0f - m};
        else
            return {m < 0.5f ? 2.0f * m : 1.0f, m > 0.5f ? 2.0f - 2.0f * m : 1.0f};
    }

    template <DryWetLaw law>
    void applyLaw (StereoBlock& wet, const StereoBlock& dry, const MonoPort& m, int n) noexcept
    {
        for (int c = 0; c < 2; ++c)
        {
            float* w = wet.channel (c);
            const float* d = dry.channel (c);
            if (!m.perSample)
            {
                const auto g = gainsFor<law> (m.channel()[0]);
                if (dry.perSample)
                    for (int i = 0; i < n; ++i)
                        w[i] = w[i] * g.wet + d[i] * g.dry;
                else
                    for (int i = 0; i < n; ++i)
                        w[i] = w[i] * g.wet + d[0] * g.dry;
                continue;
            }
            const float* mix = m.channel();
            for (int i = 0; i < n; ++i)
            {
                const auto g = gainsFor<law> (mix[i]);
                w[i] = w[i] * g.wet + (dry.perSample ? d[i] : d[0]) * g.dry;
            }
        }
    }
} // namespace

DryWet::DryWet (AudioNodeContext* context, AudioClient& client, StereoBlock& wet, const MonoPort& mix,
                const MonoPort& masterMix, DryWetLaw law)
    : AudioClient (context), m_client (client), m_mix (mix), m_masterMix (masterMix), m_wet (wet), m_law (law)
{
    if (client.hasLatency())
        m_dryDelay = std::make_unique<SampleDelay> (this, nullptr, maximumLatency);
}

DryWet::~DryWet() = default;

bool DryWet::isWetOnly() const noexcept
{
    // A master mix of 1 or more leaves the band's mix as it is.
    return !m_mix.perSample && m_mix.channel()[0] == 1.0f && !m_masterMix.perSample &&
           m_masterMix.channel()[0] >= 1.0f;
}

void DryWet::process (int n)
{
    // Fully wet, the dry input adds nothing: w * 1 + d * 0 is w (apart from the sign of a zero, and a
    // non-finite dry sample no longer spoiling the output). The dry delay still takes the input so that
    // its ring is current when the mix moves away from 1.
    const bool wetOnly = isWetOnly();
    if (wetOnly && m_dryDelay == nullptr)
    {
        m_client.process (n);
        return;
    }

    const int latency = m_client.getLatencySamples();
    BlockOperations::copy (m_dry, m_wet, n);
    if (m_dryDelay != nullptr)
    {
        // Never further back than the ring holds.
        const int d = std::clamp (latency, 0, m_dryDelay->getRingSize());
        m_dryDelay->leftDelay = m_dryDelay->rightDelay = d;
        m_dryDelay->process (m_dry, n);
    }
    m_client.process (n);
    if (!wetOnly)
        mix (m_dry, n);
}

void DryWet::mix (const StereoBlock& dry, int n) noexcept
{
    // The effective mix: the band's mix scaled by the master mix.
    const MonoPort* m = &m_mix;
    if (m_masterMix.perSample || m_masterMix.channel()[0] < 1.0f)
    {
        if (!m_masterMix.perSample && !m_mix.perSample)
            m_effectiveMix.setConstant (m_mix.channel()[0] * m_masterMix.channel()[0]);
        else
        {
            const float* a = m_mix.channel();
            const float* b = m_masterMix.channel();
            float* e = m_effectiveMix.channel();
            for (int i = 0; i < n; ++i)
                e[i] = (m_mix.perSample ? a[i] : a[0]) * (m_masterMix.perSample ? b[i] : b[0]);
            m_effectiveMix.perSample = true;
        }
        m = &m_effectiveMix;
    }

    // Two constant blocks under a constant mix stay one constant: the same law on their one value.
    if (!m_wet.perSample && !dry.perSample && !m->perSample)
    {
        const float mixValue = m->channel()[0];
        const auto g = m_law == DryWetLaw::crossfade ? gainsFor<DryWetLaw::crossfade> (mixValue)
                                                     : gainsFor<DryWetLaw::fullAtCentre> (mixValue);
        for (int c = 0; c < 2; ++c)
            m_wet.channel (c)[0] = m_wet.channel (c)[0] * g.wet + dry.channel (c)[0] * g.dry;
        return;
    }

    m_wet.expand (n);
    if (m_law == DryWetLaw::crossfade)
        applyLaw<DryWetLaw::crossfade> (m_wet, dry, *m, n);
    else
        applyLaw<DryWetLaw::fullAtCentre> (m_wet, dry, *m, n);
}

void DryWet::reset()
{
    m_client.reset();
    if (m_dryDelay != nullptr)
        m_dryDelay->clear();
}
} // namespace wr
