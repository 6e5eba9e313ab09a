/*
 * Blends the processed signal with a latency-aligned dry copy when bypass is switched. For each
 * chunk takeDry must run while the channels still hold the input, and crossfade after processing;
 * m_target must not change between the two, because both decide from it whether the dry copy is
 * needed. The sample counts at either end of the fade tell them when the blend can be skipped.
 */
#include "plugin/processor/BypassProcessor.h"

#include "dsp/core/AudioMath.h"

#include <algorithm>
#include <cmath>

namespace wr
{
namespace
{
    // The result is strictly greater than n, so 512 gives 1024.
    int nextPowerOfTwoAbove (int n)
    {
        int p = 1;
        while (p <= n)
            p <<= 1;
        return p;
    }

    // An S-shaped curve with level ends: 0 gives 0, 0.5 gives 0.5 and 1 gives exactly 1, which the
    // comparisons of m_gain with 0 and 1 depend on.
    float fadeGain (float u) noexcept
    {
        return u * u * u * (10.0f + u * (-15.0f + 6.0f * u));
    }
} // namespace

BypassProcessor::BypassProcessor (AudioNodeContext* context) : AudioNode (context) {}

void BypassProcessor::sampleRateChanged (double sampleRate)
{
    m_bound = std::max (0, static_cast<int> (std::ceil (0.024 * sampleRate))) + 16;
    // A power of two lets positions wrap with a mask. At 44100 Hz the bound is 1059 + 16 = 1075,
    // and 1075 + 511 = 1586 leads to a ring of 2048.
    const int size = nextPowerOfTwoAbove (m_bound + 511);
    m_fadeRing.assign (static_cast<size_t> (size), 0.0f);
    m_fadeMask = size - 1;
    m_fadeWrite = 0;
    m_samplesAtOne = m_samplesAtZero = 0;
}

void BypassProcessor::delayDry (int latency, int count) noexcept
{
    m_delay.leftDelay = m_delay.rightDelay = std::clamp (latency, 0, m_delay.getRingSize());
    m_delay.process (count);
}

void BypassProcessor::takeDry (float* left, float* right, int latency, int count) noexcept
{
    // The same condition makes crossfade return false without reading m_dry, so the two tests must
    // stay alike.
    if (m_bound != 0 && !m_target && m_samplesAtOne >= m_bound)
    {
        // The history the delayed dry copy is read from, the channels left as they are.
        m_delay.record (left, right, count);
        return;
    }
    std::copy_n (left, count, m_dry.channel (0));
    std::copy_n (right, count, m_dry.channel (1));
    m_dry.perSample = true;
    if (m_bound != 0)
        delayDry (latency, count);
}

void BypassProcessor::reset() noexcept
{
    m_position = m_gain = m_target ? 0.0f : 1.0f;
    m_samplesAtOne = m_samplesAtZero = 0;
    m_delay.clear();
    // Filling the ring with the end position makes delayed reads agree with m_position at once.
    std::fill (m_fadeRing.begin(), m_fadeRing.end(), m_position);
}

void BypassProcessor::replaceByDry (float* const* channels, int numChannels, int start, int count) noexcept
{
    for (int c = 0; c < 2; ++c)
    {
        float* out = channels[std::min (c, numChannels - 1)] + start;
        std::copy (m_dry.channel (c), m_dry.channel (c) + count, out);
    }
}

bool BypassProcessor::crossfade (float* const* channels, int numChannels, int start, int count, int latency,
                                 double sampleRate) noexcept
{
    if (numChannels <= 0)
        return false;
    const int bound = m_bound;

    if (bound != 0)
    {
        // Reaching the end position is not enough, since the ring still returns older positions.
        // After `bound` samples there, any latency up to the bound reads only the end value.
        if (m_target && m_samplesAtZero >= bound)
        {
            replaceByDry (channels, numChannels, start, count);
            return true;
        }
        if (!m_target && m_samplesAtOne >= bound)
            return false;
    }
    else
    {
        if (m_target && m_gain == 0.0f)
        {
            replaceByDry (channels, numChannels, start, count);
            return true;
        }
        if (!m_target && m_gain == 1.0f)
            return false;
    }

    const float dir = m_target ? -1.0f : 1.0f;
    int length = static_cast<int> (sampleRate * 0.002);
    if (length == 0)
        length = 1;
    // The fade moves by a fixed step per sample: at 44100 Hz, 88 steps of 1/88. Reversing the
    // target midway continues from the current position without a jump.
    const float step = dir / static_cast<float> (length);
    float* left = channels[0] + start;
    float* right = channels[std::min (1, numChannels - 1)] + start;
    const float* dryLeft = m_dry.channel (0);
    const float* dryRight = m_dry.channel (1);
    for (int i = 0; i < count; ++i)
    {
        m_position = std::clamp (m_position + step, 0.0f, 1.0f);
        float u = m_position;
        if (bound != 0)
        {
            m_fadeRing[static_cast<size_t> (m_fadeWrite)] = m_position;
            // The position is written first, so a latency of 0 reads the current one. A negative
            // index wraps: write position 10 with latency 100 and mask 2047 reads entry 1958. The
            // latency must stay below the ring size.
            u = std::clamp (m_fadeRing[static_cast<size_t> ((m_fadeWrite - latency) & m_fadeMask)], 0.0f,
                            1.0f);
            m_fadeWrite = (m_fadeWrite + 1) & m_fadeMask;
            m_samplesAtOne = m_position == 1.0f ? m_samplesAtOne + 1 : 0;
            m_samplesAtZero = m_position == 0.0f ? m_samplesAtZero + 1 : 0;
        }
        const float g = fadeGain (u);
        m_gain = g;
        if (numChannels == 1)
        {
            // One channel: both dry channels land on it, the second last.
            left[i] = dryRight[i] + g * (left[i] - dryRight[i]);
            continue;
        }
        left[i] = dryLeft[i] + g * (left[i] - dryLeft[i]);
        right[i] = dryRight[i] + g * (right[i] - dryRight[i]);
    }
    // Capping at the bound keeps the counts from growing without end, and still satisfies the
    // tests above.
    m_samplesAtOne = std::min (m_samplesAtOne, bound);
    m_samplesAtZero = std::min (m_samplesAtZero, bound);
    return true;
}
} // namespace wr
