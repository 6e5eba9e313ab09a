#pragma once

#include "dsp/core/AudioNode.h"
#include "dsp/block/AudioBlock.h"
#include "dsp/delay/SampleDelay.h"
#include "dsp/core/SamplerateListener.h"

#include <cstdint>
#include <vector>

namespace wr
{
/** The dry copy and the fade state of the 2 ms bypass crossfade. The dry copy is delayed by the reported
    latency so that it lines up with the processed signal; the fade position is delayed the same way through
    a ring, so that the fade reaches the output when the processed signal does. */
class BypassProcessor : public AudioNode, public SamplerateBroadcaster::Listener
{
public:
    explicit BypassProcessor (AudioNodeContext* context);

    void sampleRateChanged (double sampleRate) override;

    /** Fade position and gain from the target, counts 0, delay and ring cleared. */
    void reset() noexcept;

    /** max (0, ceil (0.024 sr)) + 16 once a rate is known; 0 before. */
    int getDelayBound() const noexcept { return m_bound; }
    int getFadeRingSize() const noexcept { return static_cast<int> (m_fadeRing.size()); }

    /** Whether the chunk needs a dry copy. */
    bool needsDryCopy() const noexcept { return m_bound != 0 || m_target || m_gain != 1.0f; }

    /** Delays the dry copy by the latency (at most the delay's ring). */
    void delayDry (int latency, int count) noexcept;

    /** Takes the chunk's dry input (`left`, `right`: the host's channels, unchanged) when the chunk needs a
       dry copy: into `m_dry`, delayed by the latency where the delay is bounded. Fully processed and staying
       so, the crossfade reads no dry copy: then only the delay's history takes the chunk, so that a later
       fade finds the dry signal it needs. */
    void takeDry (float* left, float* right, int latency, int count) noexcept;

    /** Crossfades the processed chunk (in the host buffer) with the dry copy; `latency` is the processor's
        reported latency. False when the chunk was left as it was. */
    bool crossfade (float* const* channels, int numChannels, int start, int count, int latency,
                    double sampleRate) noexcept;

    bool m_target = false;
    float m_position = 1.0f;
    float m_gain = 1.0f;
    int m_samplesAtOne = 0;
    int m_samplesAtZero = 0;
    StereoBlock m_dry;
    /** Delays the dry copy by the reported latency. */
    LatencyCompensationDelay m_delay{this, &m_dry};

private:
    void replaceByDry (float* const* channels, int numChannels, int start, int count) noexcept;

    int m_bound = 0;
    std::vector<float> m_fadeRing = std::vector<float> (2, 0.0f);
    int m_fadeMask = 1;
    int m_fadeWrite = 0;
};
} // namespace wr
