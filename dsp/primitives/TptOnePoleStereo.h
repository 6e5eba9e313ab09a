#pragma once

#include "dsp/core/AudioNode.h"
#include "dsp/block/AudioBlock.h"
#include "resources/constants/FrequencyScale.h"

namespace wr
{
/** A stereo first-order stage in topology-preserving (trapezoidal, zero-delay-feedback) form, low-pass or
    high-pass, filtering its block in place with the cutoff taken from a normalised frequency block:
    x stands for baseFrequency * 2^(x * octaves) Hz. The crossovers build their 6 and 12 dB slopes and their
    first-order all-pass from it. */
class TptOnePoleStereo : public AudioNode
{
public:
    static constexpr float defaultOctaves = 10.0f;

    TptOnePoleStereo (AudioNodeContext* context, StereoBlock& signal, const MonoPort& frequency,
                      float baseFrequency = wr::FrequencyScale::lowestHzFloat,
                      float octaves = defaultOctaves);

    void processLowPass (int numSamples) noexcept;
    void processHighPass (int numSamples) noexcept;
    /** Output 2l - u (low-pass kind) or u - 2l (high-pass kind): the first-order all-pass of the stage, with
        the high-pass form inverted so that low-pass + high-pass crossovers sum to an all-pass. */
    void processAllPass (int numSamples, bool invert) noexcept;
    /** Back to silence. */
    void clear() noexcept;

    /** The integrator gain G = g / (1 + g), g = tan(pi w), w = 2^(x octaves) base / sampleRate limited to
        0 ... 0.4999 (a NaN control acts as 0). */
    static float coefficient (float x, float baseFrequency, float octaves, float sampleRate) noexcept;

private:
    enum class Output
    {
        lowPass,
        highPass,
        allPass,
        invertedAllPass
    };
    template <Output output> void run (int numSamples) noexcept;

    struct Channel
    {
        float input = 0.0f, output = 0.0f, state = 0.0f;
    };

    StereoBlock& m_signal;
    const MonoPort& m_frequency;
    Channel m_channels[2];
    float m_baseFrequency;
    float m_octaves;
};
} // namespace wr
