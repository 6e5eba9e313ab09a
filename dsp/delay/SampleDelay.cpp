#include "dsp/delay/SampleDelay.h"

#include "dsp/core/AudioMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace wr
{
SampleDelay::SampleDelay (AudioNode* node, StereoBlock* ports_, int maximumDelay)
    : AudioNode (node != nullptr ? node->getNodeContext() : nullptr, node), ports (ports_)
{
    resizeRings (maximumDelay);
}

void SampleDelay::resizeRings (int maximumDelay)
{
    const int size = ChannelRing::powerOfTwoAtLeast (maximumDelay);
    leftRing.resize (size);
    rightRing.resize (size);
    m_history.assign (static_cast<size_t> (std::max (size, 1)), 0.0f);
}

void SampleDelay::clear() noexcept
{
    leftRing.clear();
    rightRing.clear();
}

void SampleDelay::delayChannel (ChannelRing& ring, int delay, const float* in, float* out, int count) noexcept
{
    if (delay <= 0)
    {
        // Recorded all the same, so that a later delay finds the history it needs.
        ring.write (in, count);
        if (out != in)
            std::copy (in, in + count, out);
        return;
    }

    if (delay > ring.size)
    {
        // Outside what the owner promises: the history wraps and repeats, sample by sample.
        float* data = ring.data.data();
        const std::int32_t mask = ring.mask;
        std::int32_t w = ring.writePosition;
        for (int i = 0; i < count; ++i)
        {
            const float x = in[i]; // read before the output may overwrite it (in place)
            out[i] = data[(w - delay) & mask];
            data[w] = x;
            w = (w + 1) & mask;
        }
        ring.writePosition = w;
        return;
    }

    // The first outputs come from the history, the rest are the input moved by the delay. The history is
    // set aside before the input overwrites it (a ring at most as long as the block is overwritten whole).
    const int fromHistory = std::min (delay, count);
    ring.read (ring.writePosition - delay, m_history.data(), fromHistory);
    ring.write (in, count);
    if (count > delay)
        std::memmove (out + delay, in, static_cast<size_t> (count - delay) * sizeof (float));
    std::copy (m_history.data(), m_history.data() + fromHistory, out);
}

void SampleDelay::process (StereoBlock& block, int count) noexcept
{
    block.expand (count);
    delayChannel (leftRing, leftDelay, block.left, block.left, count);
    delayChannel (rightRing, rightDelay, block.right, block.right, count);
}

void SampleDelay::processTo (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                             int count) noexcept
{
    delayChannel (leftRing, leftDelay, inLeft, outLeft, count);
    delayChannel (rightRing, rightDelay, inRight, outRight, count);
}

LatencyCompensationDelay::LatencyCompensationDelay (AudioNode* node, StereoBlock* ports_)
    : SampleDelay (node, ports_, 0)
{
    getNodeContext()->getAudioMath().addListener (*this);
}

int LatencyCompensationDelay::ringSizeFor (double sampleRate) noexcept
{
    const double samples = std::ceil (sampleRate * 0.024);
    return samples < 0.0 ? 16 : static_cast<int> (samples) + 16;
}

void LatencyCompensationDelay::sampleRateChanged (double sampleRate)
{
    resizeRings (ringSizeFor (sampleRate));
}
} // namespace wr
