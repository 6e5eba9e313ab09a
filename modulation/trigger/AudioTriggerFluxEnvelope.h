#pragma once

#include "dsp/block/AudioBlock.h"
#include "dsp/core/AudioNode.h"
#include "state/document/AudioTriggerState.h"

namespace wr
{
/** Turns the conditioned trigger signal into a detection function: per sample a non-negative value that
    jumps at the start of a sound event and falls back quickly. Per band a fast envelope is compared with a
    slower, adaptively rising one. Three analyses: Drums (two bands split at 500 Hz), General (three bands)
    and Complex (eight bands); their states coexist, so switching allocates nothing.

    Audio thread only. */
class AudioTriggerFluxEnvelope : public AudioNode
{
public:
    /** The blocks stay owned by the caller. */
    AudioTriggerFluxEnvelope (AudioNode* parent, const StereoBlock* audio, MonoPort* detection);

    /** Writes numSamples detection values (a constant audio block counts as copies of its first sample). */
    void process (int numSamples, AudioTriggerProcessorAlgorithm algorithm) noexcept;

    /** Clears the Drums state and the output smoother; the band filters of General and Complex carry over. */
    void reset() noexcept;

    /** The band edges of General (4 values) or Complex (9 values) in hertz, before the sample-rate clamp. */
    static float bandEdge (int k, AudioTriggerProcessorAlgorithm algorithm) noexcept;

private:
    struct Envelope
    {
        float e[4] = {};
        float s[4] = {};
        float out = 0.0f;
    };

    /** Four bands side by side: per lane the band's envelope and, per channel, its four filter stages. */
    struct alignas (16) Group
    {
        alignas (16) float e[4][4] = {};
        alignas (16) float s[4][4] = {};
        alignas (16) float out[4] = {};
        alignas (16) float ic1[2][4][4] = {}; // channel, stage, lane
        alignas (16) float ic2[2][4][4] = {};
        alignas (16) float gLo[4] = {}, gHi[4] = {}, A[4] = {}, Z[4] = {}, D[4] = {};
        int lanes = 4;
    };

    float smooth (float raw, float c400) noexcept;
    void runDrums (int numSamples, float fs) noexcept;
    void runBands (int numSamples, float fs, AudioTriggerProcessorAlgorithm algorithm) noexcept;
    void prepareGroup (Group& group, int firstBand, int numBands, float fs,
                       AudioTriggerProcessorAlgorithm algorithm) noexcept;
    void clearAll() noexcept;

    const StereoBlock* m_audio;
    MonoPort* m_detection;
    float m_drumsState[2] = {};
    Envelope m_low, m_high;
    Group m_groups[2];
    float m_smoother[4] = {};
};
} // namespace wr
