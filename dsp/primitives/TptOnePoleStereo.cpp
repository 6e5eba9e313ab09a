/*
 * Runs a one-pole filter over both channels of a block in place, with a single integrator state
 * per channel carried from call to call. The four outputs come from the same recursion and differ
 * only in how input and low-pass value are combined, a choice made at compile time so the sample
 * loop has no branch for it.
 */
#include "dsp/primitives/TptOnePoleStereo.h"

#include "dsp/core/AudioMath.h"

#include <cmath>

namespace wr
{
TptOnePoleStereo::TptOnePoleStereo (AudioNodeContext* context, StereoBlock& signal, const MonoPort& frequency,
                                    float baseFrequency, float octaves)
    : AudioNode (context), m_signal (signal), m_frequency (frequency), m_baseFrequency (baseFrequency),
      m_octaves (octaves)
{
}

float TptOnePoleStereo::coefficient (float x, float baseFrequency, float octaves, float sampleRate) noexcept
{
    float w = std::exp2 (x * octaves) * baseFrequency / sampleRate;
    // Written so that a NaN falls to 0: the stage then holds its state instead of filling it with NaN.
    w = w > 0.4999f ? 0.4999f : (w >= 0.0f ? w : 0.0f);
    // The limit on w stays below 0.5, where the tangent has its pole and beyond which it turns
    // negative. With w = 0.25, g is 1 and the result 0.5; the result stays below 1.
    float g = std::tan (juce::MathConstants<float>::pi * w);
    if (g < 0.0f)
        g = 0.0f;
    return g / (1.0f + g);
}

template <TptOnePoleStereo::Output output> void TptOnePoleStereo::run (int n) noexcept
{
    const float sampleRate = m_context->getAudioMath().getSampleRateFloat();
    // The block is written per sample from here on; a constant input is written out first.
    m_signal.expand (n);

    const bool perSample = m_frequency.perSample;
    const float fixedG = coefficient (m_frequency.channel()[0], m_baseFrequency, m_octaves, sampleRate);

    for (int c = 0; c < 2; ++c)
    {
        float* x = m_signal.channel (c);
        Channel& ch = m_channels[c];
        float s = ch.state;
        float u = ch.input;
        float l = ch.output;
        for (int i = 0; i < n; ++i)
        {
            const float G =
                perSample ? coefficient (m_frequency.channel()[i], m_baseFrequency, m_octaves, sampleRate)
                          : fixedG;
            u = x[i];
            // The state moves by 2v per sample, the output by v. With G = 0.5, s = 0 and a
            // constant input of 1, the first sample gives v = 0.5, l = 0.5, s = 1, and the second
            // v = 0, l = 1.
            const float v = G * (u - s);
            l = s + v;
            s = l + v;
            if constexpr (output == Output::lowPass)
                x[i] = l;
            else if constexpr (output == Output::highPass)
                x[i] = u - l;
            else if constexpr (output == Output::allPass)
                x[i] = 2.0f * l - u;
            else
                x[i] = u - 2.0f * l;
        }
        ch.state = s;
        ch.input = u;
        ch.output = l;
    }
}

void TptOnePoleStereo::processLowPass (int n) noexcept
{
    run<Output::lowPass> (n);
}

void TptOnePoleStereo::processHighPass (int n) noexcept
{
    run<Output::highPass> (n);
}

void TptOnePoleStereo::processAllPass (int n, bool invert) noexcept
{
    if (invert)
        run<Output::invertedAllPass> (n);
    else
        run<Output::allPass> (n);
}

void TptOnePoleStereo::clear() noexcept
{
    m_channels[0] = {};
    m_channels[1] = {};
}
} // namespace wr
