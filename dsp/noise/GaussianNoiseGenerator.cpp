/*
 * Turns a 32-bit integer recurrence into normally distributed samples for a stereo block.
 * `process` draws single values through a one-value cache for mono and whole pairs for stereo;
 * above 44,100 Hz it pushes them into four-value histories and interpolates between the middle
 * two. The state, phase, cache and histories carry over from call to call, so consecutive blocks
 * join without a seam.
 */
#include "dsp/noise/GaussianNoiseGenerator.h"

#include "dsp/core/AudioMath.h"

#include <cmath>

namespace wr
{
GaussianNoiseGenerator::GaussianNoiseGenerator (AudioNode* node, StereoBlock* ports_, std::int32_t seed,
                                                float amplitude_)
    : AudioNode (node != nullptr ? node->getNodeContext() : nullptr, node), ports (ports_),
      amplitude (amplitude_)
{
    reset (seed);
}

float GaussianNoiseGenerator::nextUniform() noexcept
{
    // Unsigned arithmetic makes the overflow wrap instead of being undefined. From state 0 the
    // next state is 2,531,011, which scales to about 0.00118.
    const auto next = 214013u * static_cast<std::uint32_t> (state) + 2531011u; // modulo 2^32
    state = static_cast<std::int32_t> (next);
    return static_cast<float> (state) * (1.0f / 2147483648.0f);
}

GaussianNoiseGenerator::Pair GaussianNoiseGenerator::nextPair() noexcept
{
    float u1, u2, s;
    // Keeps only points strictly inside the unit circle. s = 0 is redrawn as well, since the
    // logarithm and the division below need s > 0.
    do
    {
        u1 = nextUniform();
        u2 = nextUniform();
        s = u1 * u1 + u2 * u2;
    } while (s >= 1.0f || s == 0.0f);

    const float r = std::sqrt (-2.0f * std::log (s) / s);
    return {u1 * amplitude * r, u2 * amplitude * r};
}

float GaussianNoiseGenerator::nextGaussian() noexcept
{
    if (hasCachedValue)
    {
        hasCachedValue = false;
        return cachedValue;
    }
    const Pair pair = nextPair();
    cachedValue = pair.second;
    hasCachedValue = true;
    return pair.first;
}

void GaussianNoiseGenerator::reset (std::int32_t seed) noexcept
{
    state = seed;
    phase = 0.0f;
    for (float& v : leftHistory)
        v = nextGaussian();
    for (float& v : rightHistory)
        v = nextGaussian();
    hasCachedValue = false;
}

void GaussianNoiseGenerator::push (float* history, float value) noexcept
{
    // Oldest first: a slot is overwritten only after its value has moved down.
    history[0] = history[1];
    history[1] = history[2];
    history[2] = history[3];
    history[3] = value;
}

float GaussianNoiseGenerator::interpolate (const float* y, float t) noexcept
{
    const float c1 = 0.5f * (y[2] - y[0]);
    const float c2 = y[0] - 2.5f * y[1] + 2.0f * y[2] - 0.5f * y[3];
    const float c3 = 0.5f * (y[3] - y[0]) + 1.5f * (y[1] - y[2]);
    return ((c3 * t + c2) * t + c1) * t + y[1];
}

void GaussianNoiseGenerator::process (bool mono, int count) noexcept
{
    const float rate = getNodeContext()->getAudioMath().getSampleRateFloat();
    float* left = ports->left;
    float* right = ports->right;
    ports->perSample = true;

    if (rate <= 44100.0f)
    {
        for (int i = 0; i < count; ++i)
        {
            if (mono)
                left[i] = right[i] = nextGaussian();
            else
            {
                // A stereo frame bypasses the cache, so a pending value waits for the next mono
                // draw.
                const Pair pair = nextPair();
                left[i] = pair.first;
                right[i] = pair.second;
            }
        }
        return;
    }

    const float step = 44100.0f / rate;
    for (int i = 0; i < count; ++i)
    {
        // The step is below 1 here, so one push per output sample is enough to bring the phase
        // back under 1. At 88,200 Hz the step is 0.5 and a new value enters on every second
        // sample.
        if (phase >= 1.0f)
        {
            if (mono)
                push (leftHistory, nextGaussian());
            else
            {
                const Pair pair = nextPair();
                push (leftHistory, pair.first);
                push (rightHistory, pair.second);
            }
            phase -= 1.0f;
        }

        left[i] = interpolate (leftHistory, phase);
        right[i] = mono ? left[i] : interpolate (rightHistory, phase);
        phase += step;
    }
}
} // namespace wr
