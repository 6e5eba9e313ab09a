#include "dsp/delay/Delay.h"

#include "dsp/core/AudioMath.h"
#include "resources/tables/SincTable.h"

#include <algorithm>
#include <cmath>

namespace wr
{
namespace
{
    constexpr int tapCount = 63;
    constexpr int tapCentre = 31;
    constexpr float pi = 3.14159265358979323846f;
    constexpr float windowScale = pi / 31.5f;

    /** S(a): the delay line's sinc table at |a| · inverseStep, interpolated linearly between neighbours. */
    inline float sincAt (const SincTable& table, float a) noexcept
    {
        const float* entries = table.getTable();
        float position = std::abs (a) * table.getInverseStep();
        const auto last = static_cast<float> (table.getCount() - 2);
        if (!(position < last))
            position = last; // beyond the span (never reached by the reads): the last entries
        const auto i = static_cast<int> (position);
        const float f = position - static_cast<float> (i);
        return entries[i] + (entries[i + 1] - entries[i]) * f;
    }

    /** The windowed-sinc weights of one read at fractional position f with cutoff h. */
    struct Taps
    {
        float weight[tapCount];

        Taps (float f, float h) noexcept
        {
            const SincTable& table = SincTables::delayLine;
            const float ph = pi * h;
            for (int k = 0; k < tapCount; ++k)
            {
                const float x = static_cast<float> (k - tapCentre) - f;
                const float w = static_cast<float> (k - tapCentre + 1) - f; // the window is one tap later
                weight[k] = h * sincAt (table, ph * x) * std::max (0.0f, sincAt (table, windowScale * w));
            }
        }
    };

    /** Integer part and fraction of a read position relative to the write position, and the cutoff for the
        speed at which it moves. */
    struct ReadPosition
    {
        std::int64_t whole;
        float fraction;
        float cutoff;

        ReadPosition (double delay, double previous, int offset) noexcept
        {
            const double r = static_cast<double> (offset) - delay;
            const double w = std::floor (r);
            whole = static_cast<std::int64_t> (w);
            fraction = static_cast<float> (r - w);

            const auto speed = static_cast<float> (previous + 1.0 - delay);
            float h = 0.9f / std::max (std::abs (speed), 1.0f);
            if (h < 0.03125f)
                h = 1.0f;
            cutoff = h;
        }
    };
} // namespace

Delay::Delay (AudioNode* node, Settings settings_)
    : AudioClient (node != nullptr ? node->getNodeContext() : nullptr, node), settings (settings_)
{
}

void Delay::setRing (std::shared_ptr<RingBuffer> newRing, Disposer* disposer) noexcept
{
    std::shared_ptr<void> old = std::move (ring);
    ring = std::move (newRing);
    if (disposer != nullptr && old != nullptr)
        disposer->dispose (old);
}

bool Delay::hasTail() const
{
    return ring != nullptr && ring->silentCount < static_cast<std::uint32_t> (ring->size);
}

void Delay::pushInput (int count) noexcept
{
    if (ring == nullptr)
        return;

    StereoBlock& in = *settings.ports;
    if (settings.pingPong != nullptr && settings.pingPong->m_value && settings.pingPongInput != nullptr)
    {
        StereoBlock& pp = *settings.pingPongInput;
        for (int i = 0; i < count; ++i)
        {
            const int at = in.perSample ? i : 0;
            pp.left[i] = 0.0f;
            pp.right[i] = (in.left[at] + in.right[at]) / 2.0f;
        }
        pp.perSample = true;
        ring->write (pp, count);
        return;
    }

    ring->write (in, count);
}

void Delay::feedBack (std::uint32_t position, float gain, bool crossed, float l, float r) noexcept
{
    const auto at = position & static_cast<std::uint32_t> (ring->mask);
    if (crossed)
    {
        ring->left[static_cast<int> (at)] += gain * r;
        ring->right[static_cast<int> (at)] += gain * l;
    }
    else
    {
        ring->left[static_cast<int> (at)] += gain * l;
        ring->right[static_cast<int> (at)] += gain * r;
    }
}

float Delay::readChannel (const float* channel, double delay, double previous, int offset,
                          std::uint32_t p) const noexcept
{
    const auto mask = static_cast<std::uint32_t> (ring->mask);

    if (delay <= static_cast<double> (shortDelay))
        return channel[(p + static_cast<std::uint32_t> (offset - static_cast<int> (delay))) & mask];

    const ReadPosition read (delay, previous, offset);
    const Taps taps (read.fraction, read.cutoff);

    float sum = 0.0f;
    float last = 0.0f;
    for (int k = 0; k < tapCount; ++k)
    {
        const std::int64_t j = read.whole - tapCentre + k;
        if (j < 0) // not yet written from 0 on: keep the last sample read
            last = channel[(p + static_cast<std::uint32_t> (j)) & mask];
        sum += taps.weight[k] * last;
    }
    return sum;
}

Delay::Frame Delay::readBoth (double delay, double previous, int offset, std::uint32_t p) const noexcept
{
    const float* l = ring->left.data();
    const float* r = ring->right.data();
    const auto mask = static_cast<std::uint32_t> (ring->mask);

    if (delay <= static_cast<double> (shortDelay))
    {
        const auto at = (p + static_cast<std::uint32_t> (offset - static_cast<int> (delay))) & mask;
        return {l[at], r[at]};
    }

    const ReadPosition read (delay, previous, offset);
    const Taps taps (read.fraction, read.cutoff);

    Frame sum{0.0f, 0.0f};
    Frame last{0.0f, 0.0f};
    for (int k = 0; k < tapCount; ++k)
    {
        const std::int64_t j = read.whole - tapCentre + k;
        if (j < 0)
        {
            const auto at = (p + static_cast<std::uint32_t> (j)) & mask;
            last = {l[at], r[at]};
        }
        sum.left += taps.weight[k] * last.left;
        sum.right += taps.weight[k] * last.right;
    }
    return sum;
}

void Delay::processConstant (int count, std::uint32_t p, float gain, bool spread, bool crossed, float* outL,
                             float* outR) noexcept
{
    const double rate = getNodeContext()->getAudioMath().getSampleRate();
    const auto delay =
        static_cast<std::int64_t> (static_cast<double> (settings.delayTime->values[0][0]) * rate);
    std::int64_t dl = delay, dr = delay;
    if (spread)
    {
        dl = static_cast<std::int64_t> ((static_cast<double> (settings.spreadLeft->m_value) + 1.0) * delay);
        dr = static_cast<std::int64_t> ((static_cast<double> (settings.spreadRight->m_value) + 1.0) * delay);
    }

    const std::int64_t limit = delayLimitFor (*ring);
    const bool leftSilent = dl > limit || dl < 0;
    const bool rightSilent = dr > limit || dr < 0;
    const auto mask = static_cast<std::uint32_t> (ring->mask);
    const std::uint32_t start = p - static_cast<std::uint32_t> (count);

    for (int i = 0; i < count; ++i)
    {
        const std::uint32_t here = start + static_cast<std::uint32_t> (i);
        outL[i] = leftSilent ? 0.0f
                             : ring->left[static_cast<int> ((here - static_cast<std::uint32_t> (dl)) & mask)];
        outR[i] = rightSilent
                      ? 0.0f
                      : ring->right[static_cast<int> ((here - static_cast<std::uint32_t> (dr)) & mask)];
        if (gain != 0.0f)
            feedBack (here, gain, crossed, outL[i], outR[i]);
    }
}

void Delay::processPerSample (int count, std::uint32_t p, float gain, bool spread, bool crossed, float* outL,
                              float* outR) noexcept
{
    const double rate = getNodeContext()->getAudioMath().getSampleRate();
    const auto limit = static_cast<double> (delayLimitFor (*ring));
    const float* time = settings.delayTime->values[0];
    const std::uint32_t start = p - static_cast<std::uint32_t> (count);

    for (int i = 0; i < count; ++i)
    {
        const double d = std::max (0.0, static_cast<double> (time[i]) * rate);
        const int offset = i - count;

        if (!spread)
        {
            if (!(d <= limit))
                outL[i] = outR[i] = 0.0f;
            else
            {
                const Frame frame = readBoth (d, previousLeftDelay, offset, p);
                outL[i] = frame.left;
                outR[i] = frame.right;
                previousLeftDelay = previousRightDelay = d;
            }
        }
        else
        {
            const double dl = (static_cast<double> (settings.spreadLeft->m_value) + 1.0) * d;
            const double dr = (static_cast<double> (settings.spreadRight->m_value) + 1.0) * d;

            if (!(dl <= limit))
                outL[i] = 0.0f;
            else
            {
                outL[i] = readChannel (ring->left.data(), dl, previousLeftDelay, offset, p);
                previousLeftDelay = dl;
            }

            if (!(dr <= limit))
                outR[i] = 0.0f;
            else
            {
                outR[i] = readChannel (ring->right.data(), dr, previousRightDelay, offset, p);
                previousRightDelay = dr;
            }
        }

        if (gain != 0.0f)
            feedBack (start + static_cast<std::uint32_t> (i), gain, crossed, outL[i], outR[i]);
    }
}

void Delay::process (int count)
{
    if (ring == nullptr)
        return;

    const std::uint32_t p = ring->writePosition;
    const bool feedbackActive = settings.feedback != nullptr && settings.feedback->m_value != 0.0f;
    const float gain = feedbackActive ? settings.feedback->m_value : 0.0f;
    const bool spread = settings.spreadLeft != nullptr && settings.spreadRight != nullptr &&
                        (settings.spreadLeft->m_value > 0.0f || settings.spreadRight->m_value > 0.0f);
    const bool crossed = settings.pingPong != nullptr && settings.pingPong->m_value;

    StereoBlock& out = *settings.ports;
    const bool throughClient =
        feedbackActive && settings.feedbackClient != nullptr && settings.feedbackBlock != nullptr;
    StereoBlock& target = throughClient ? *settings.feedbackBlock : out;

    // With a feedback client the whole block is read first and fed back after the client ran.
    const float inlineGain = throughClient ? 0.0f : gain;
    if (settings.delayTime->perSample)
        processPerSample (count, p, inlineGain, spread, crossed, target.left, target.right);
    else
        processConstant (count, p, inlineGain, spread, crossed, target.left, target.right);
    target.perSample = true;

    if (!throughClient)
        return;

    settings.feedbackClient->process (count);
    const StereoBlock& wet = *settings.feedbackBlock;
    if (&wet != &out)
        out.copyFrom (wet, count);

    const std::uint32_t start = p - static_cast<std::uint32_t> (count);
    for (int i = 0; i < count; ++i)
    {
        const int at = wet.perSample ? i : 0;
        feedBack (start + static_cast<std::uint32_t> (i), gain, crossed, wet.left[at], wet.right[at]);
    }
}
} // namespace wr
