/*
 * Scales a band's audio by its volume modulation and its gain, and delays the module's signal when
 * trigger smoothing needs lead time. The processor's constructor gives the bands their clients,
 * which hold references to ports and blocks, then builds the rack and creates the two delays. In a
 * block the delays come first and the base class runs after them, so the rack works on the delayed
 * signal.
 */
#include "modules/volume/VolumeWarpelProcessor.h"

#include "modules/volume/VolumeWarpelConfig.h"

#include "dsp/core/AudioMath.h"
#include "dsp/delay/SampleDelay.h"
#include "modules/volume/VolumeWarpelConfig.h"
#include "state/document/PluginState.h"
#include "state/schema/split/BandSplitEnums.h"

#include <cmath>

namespace wr
{
VolumeWarpelModulation::VolumeWarpelModulation (AudioNodeContext* context, StereoBlock& audio,
                                                const MonoPort& volume, const MonoPort& gain)
    : AudioClient (context), m_audio (audio), m_volume (volume), m_gain (gain)
{
}

float VolumeWarpelModulation::gainFactor (float gain) noexcept
{
    // Six decibels count as one doubling: a setting of 0.5 gives 0 dB and exactly 1, 0.75 gives 12
    // dB and about 4, 1 gives 24 dB and about 16.
    return std::exp2 ((gain * 48.0f - 24.0f) * 0.16666667f);
}

void VolumeWarpelModulation::process (int n)
{
    if (!m_audio.perSample)
        return; // a constant band block carries no signal
    float* left = m_audio.left;
    float* right = m_audio.right;
    const float* v = m_volume.channel();
    const float* g = m_gain.channel();

    if (!m_gain.perSample)
    {
        const float a = gainFactor (g[0]);
        if (!m_volume.perSample)
        {
            const float f = a * v[0];
            // Reached exactly at gain 0.5 with volume 1, where multiplying would change nothing.
            if (f == 1.0f)
                return;
            for (int i = 0; i < n; ++i)
            {
                left[i] *= f;
                right[i] *= f;
            }
            return;
        }
        // With a steady gain the exponential is computed once for the block, and the loop follows
        // the volume alone.
        for (int i = 0; i < n; ++i)
        {
            const float f = a * v[i];
            left[i] *= f;
            right[i] *= f;
        }
        return;
    }
    for (int i = 0; i < n; ++i)
    {
        // A port that is not per-sample is read at index 0, whatever the sample.
        const float f = gainFactor (g[i]) * (m_volume.perSample ? v[i] : v[0]);
        left[i] *= f;
        right[i] *= f;
    }
}

// ---------------------------------------------------------------------------------------------------------

VolumeWarpelProcessor::VolumeWarpelProcessor (const WarpelProcessorSetup& setup)
    : BandRackWarpelProcessor (setup, WarpelId::Volume)
{
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        auto& gain = getPorts().getBand (b)->own (VolumePort::gain);
        // The client below reads this smoothed port, not the raw setting.
        getValueSmoothers().addValue (gain, ValueSmoother::Parameters{});
        setBandClient (b, std::make_unique<VolumeWarpelModulation> (m_context, getBandBlock (b),
                                                                    getSectionPort (0, b), gain.port));
    }
    buildRack (DryWetLaw::crossfade, false, Followers::none);
    m_workingDelay =
        std::make_unique<LatencyCompensationDelay> (this, &getAllPorts().getStereo (AllPorts::moduleWorking));
    m_sidechainDelay = std::make_unique<LatencyCompensationDelay> (
        this, &getAllPorts().getStereo (AllPorts::moduleSidechainCopy));
}

// The latency delays go first (the sidechain's, then the working one), then the rack and the band clients.
VolumeWarpelProcessor::~VolumeWarpelProcessor() = default;

int VolumeWarpelProcessor::getLatencySamples() const
{
    return triggerSmoothingLatency();
}

void VolumeWarpelProcessor::process (int n)
{
    if (const int latency = getLatencySamples(); latency > 0)
    {
        for (auto* delay : {m_workingDelay.get(), m_sidechainDelay.get()})
        {
            // The delay may not exceed the ring that holds its past samples.
            delay->leftDelay = delay->rightDelay = std::min (latency, delay->getRingSize());
            delay->process (n);
        }
        markSidechainCopyWritten();
    }
    BandRackWarpelProcessor::process (n);
}

void VolumeWarpelProcessor::resetDsp()
{
    // The delay lines hold past audio too, so they are cleared along with the base class's state.
    BandRackWarpelProcessor::resetDsp();
    m_workingDelay->clear();
    m_sidechainDelay->clear();
}
} // namespace wr
