/*
 * Turns a stereo block into its delayed copy by reading back from a ring that already holds the
 * block. `pushInput` has to run first, because `process` takes the ring's write position as the
 * end of the current block, so sample i sits at that position - count + i. `process` then picks
 * whole-sample reads for a constant delay time or interpolated reads for a varying one. Feedback
 * is added onto samples already in the ring, either sample by sample during the reads or in a
 * second pass once a feedback client has run. The last delay of each channel is carried between
 * interpolated reads, since its change decides how far their band narrows.
 */
#include "dsp/delay/Delay.h"

#include "dsp/core/AudioMath.h"

#include <algorithm>
#include <cmath>

namespace wr
{
namespace
{
    /** An interpolated read at `delay` samples before the sample `offset` from the ring's end (negative), its
        cutoff set by the speed at which the read position moved since the last read at `previous`. */
    SincReader::Read interpolatedRead (double delay, double previous, int offset, int index) noexcept
    {
        const double r = static_cast<double> (offset) - delay;
        // `r` is negative here, so floor is needed to keep the fraction in 0 ... 1: offset -4 with
        // delay 2.25 gives r = -6.25, w = -7 and fraction 0.75, where truncation would give -0.25.
        const double w = std::floor (r);

        // The position moves by one sample per sample, less the growth of the delay: a delay
        // falling from 100 to 99 gives speed 2 and a cutoff of 0.45. Beyond a speed of 28.8 the
        // cutoff goes back to 1, which also covers a first read after the previous delays were
        // reset to 0 (delay 1000 gives speed -999).
        const auto speed = static_cast<float> (previous + 1.0 - delay);
        float h = 0.9f / std::max (std::abs (speed), 1.0f);
        if (h < 0.03125f)
            h = 1.0f;

        // Within the ring's length: an int32 holds it.
        return {static_cast<std::int32_t> (w), static_cast<float> (r - w), h, index};
    }
} // namespace

Delay::Delay (AudioNode* node, Settings settings_)
    : AudioClient (node != nullptr ? node->getNodeContext() : nullptr, node), settings (settings_)
{
}

void Delay::setRing (std::shared_ptr<RingBuffer> newRing, Disposer* disposer) noexcept
{
    // The old ring is held in a local until the new one is in place. Without a disposer this
    // reference is dropped on return, which frees the ring here if it was the last owner.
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
    // Without a scratch block the input goes in unchanged, even with ping-pong on.
    if (settings.pingPong != nullptr && settings.pingPong->m_value && settings.pingPongInput != nullptr)
    {
        StereoBlock& pp = *settings.pingPongInput;
        for (int i = 0; i < count; ++i)
        {
            const int at = in.perSample ? i : 0;
            pp.left[i] = 0.0f;
            // Only the right channel gets the mono mix (0.6 and 0.2 give 0.4); the crossed
            // feedback then moves each repeat to the other side.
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
    // Positions are unsigned and may wrap below zero; with a power-of-two ring the mask still
    // lands right: in a ring of 8, position 0 - 4 becomes index 4.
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

    // Up to `shortDelay` the cast gives 0, so this is the sample at `offset` itself, with no
    // filtering.
    if (delay <= static_cast<double> (shortDelay))
        return channel[(p + static_cast<std::uint32_t> (offset - static_cast<int> (delay))) & mask];

    const SincReader::Read read = interpolatedRead (delay, previous, offset, 0);
    float value = 0.0f, unused = 0.0f;
    // The reader works on channel pairs, so the same channel is passed twice and the second result
    // dropped.
    SincReader::read (readWidth, {channel, channel, mask, p}, &read, 1, &value, &unused);
    return value;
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

    const SincReader::Read read = interpolatedRead (delay, previous, offset, 0);
    Frame frame{0.0f, 0.0f};
    SincReader::read (readWidth, {l, r, mask, p}, &read, 1, &frame.left, &frame.right);
    return frame;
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
        // The spread scales the delay already cut to whole samples: 0.25 s at 44100 Hz is 11025,
        // and a spread of 0.5 gives 16537.5, cut to 16537.
        dl = static_cast<std::int64_t> ((static_cast<double> (settings.spreadLeft->m_value) + 1.0) * delay);
        dr = static_cast<std::int64_t> ((static_cast<double> (settings.spreadRight->m_value) + 1.0) * delay);
    }

    // At the limit, the first sample of a full block reads exactly one ring length before the
    // write position, the oldest sample still held.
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
        // Feeding back inside the loop lets a delay shorter than the block repeat within it: with
        // delay 100, sample 100 reads sample 0 with its feedback already added.
        if (gain != 0.0f)
            feedBack (here, gain, crossed, outL[i], outR[i]);
    }
}

void Delay::readBlock (int count, std::uint32_t p, double rate, double limit, const float* time, float* outL,
                       float* outR) noexcept
{
    const float* l = ring->left.data();
    const float* r = ring->right.data();
    const auto mask = static_cast<std::uint32_t> (ring->mask);

    // Nothing is fed back while the block is read, so no read sees another's output: the interpolated ones
    // are listed here and done together.
    int n = 0;
    for (int i = 0; i < count; ++i)
    {
        // With 0.0 as the first argument, a negative or NaN time becomes 0.
        const double d = std::max (0.0, static_cast<double> (time[i]) * rate);
        const int offset = i - count;
        if (!(d <= limit))
        {
            // A silent sample leaves the previous delays alone, so the next audible one measures
            // its speed from the last delay that was read.
            outL[i] = outR[i] = 0.0f;
            continue;
        }

        if (d <= static_cast<double> (shortDelay))
        {
            const auto at = (p + static_cast<std::uint32_t> (offset - static_cast<int> (d))) & mask;
            outL[i] = l[at];
            outR[i] = r[at];
        }
        else
            reads[static_cast<size_t> (n++)] = interpolatedRead (d, previousLeftDelay, offset, i);
        previousLeftDelay = previousRightDelay = d;
    }
    // Each listed read carries its sample index, so its result lands in its own slot between the
    // samples already written above.
    SincReader::read (readWidth, {l, r, mask, p}, reads.data(), n, outL, outR);
}

void Delay::processPerSample (int count, std::uint32_t p, float gain, bool spread, bool crossed, float* outL,
                              float* outR) noexcept
{
    const double rate = getNodeContext()->getAudioMath().getSampleRate();
    const auto limit = static_cast<double> (delayLimitFor (*ring));
    const float* time = settings.delayTime->values[0];
    const std::uint32_t start = p - static_cast<std::uint32_t> (count);

    // Batching needs both conditions: feedback can change what later samples read, and spread
    // gives the two channels different positions.
    if (!spread && gain == 0.0f)
        return readBlock (count, p, rate, limit, time, outL, outR);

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

            // The negated comparison also sends a NaN from the spread value to silence.
            if (!(dl <= limit))
                outL[i] = 0.0f;
            else
            {
                outL[i] = readChannel (ring->left.data(), dl, previousLeftDelay, offset, p);
                // Each channel keeps its own previous delay, as the spreads make them move at
                // different speeds.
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
    // With a feedback value of 0 the client is not run, and the output is the plain delayed
    // signal.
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

    // This pass comes after all reads, so a delay shorter than the block picks up the feedback
    // only from the next block on.
    const std::uint32_t start = p - static_cast<std::uint32_t> (count);
    for (int i = 0; i < count; ++i)
    {
        // The client may leave its block constant, in which case only the first sample counts.
        const int at = wet.perSample ? i : 0;
        feedBack (start + static_cast<std::uint32_t> (i), gain, crossed, wet.left[at], wet.right[at]);
    }
}
} // namespace wr
