#include "dsp/core/AudioMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wr
{
namespace
{
    /** The samples before the read position that the rings keep filled: the longest latency and a margin. */
    int lookBehind (double sampleRate)
    {
        return std::max (0, static_cast<int> (std::ceil (0.024 * sampleRate))) + 16;
    }

    /** Sets the `count` entries of a ring from `write` on (wrapping) to `value (k)`, k counting from 0, in
        stretches without a wrap so that the loops vectorise. */
    template <class Value>
    void fillRing (std::vector<double>& ring, std::int32_t write, std::int32_t mask, int count,
                   Value value) noexcept
    {
        int k = 0;
        while (k < count)
        {
            const auto position = static_cast<size_t> ((write + k) & mask);
            const int stretch =
                std::min (count - k, static_cast<int> (static_cast<size_t> (mask) + 1 - position));
            double* out = ring.data() + position;
            for (int i = 0; i < stretch; ++i)
                out[i] = value (k + i);
            k += stretch;
        }
    }
} // namespace

AudioMath::AudioMath()
{
    setSampleRate (4096, 44100.0);
}

void AudioMath::addListener (SamplerateBroadcaster::AbstractListener& listener)
{
    if (!hasListener (&listener))
        SamplerateBroadcaster::addListener (&listener);
    listener.sampleRateChanged (sampleRate);
}

void AudioMath::removeListener (SamplerateBroadcaster::AbstractListener& listener)
{
    SamplerateBroadcaster::removeListener (&listener);
}

void AudioMath::setSampleRate (int newBlockSize, double newSampleRate)
{
    // A host that reports no usable rate keeps the last one: every rate-derived step would turn to NaN or
    // infinity, and the ring size computed from it would be meaningless.
    if (newSampleRate == sampleRate || !std::isfinite (newSampleRate) || newSampleRate <= 0.0)
        return;

    sampleRate = newSampleRate;
    sampleRateFloat = static_cast<float> (newSampleRate);
    inverseSampleRate = 1.0 / newSampleRate;
    inverseSampleRateFloat = static_cast<float> (inverseSampleRate);
    blockSize = static_cast<std::uint32_t> (newBlockSize);

    // Room for the look-behind of the longest latency, the block and its extrapolation.
    const auto lookBehind = std::max (0, static_cast<int> (std::ceil (0.024 * newSampleRate)));
    const std::int64_t s = static_cast<std::int64_t> (lookBehind) +
                           (newBlockSize < 4096 ? 12288 : 3 * static_cast<std::int64_t> (newBlockSize)) + 15;
    auto v =
        static_cast<std::uint32_t> (std::min<std::int64_t> (s, std::numeric_limits<std::int32_t>::max()));
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 3;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    std::int32_t mask = static_cast<std::int32_t> (v);
    size_t size = static_cast<size_t> (v) + 1;
    if (v >= static_cast<std::uint32_t> (std::numeric_limits<std::int32_t>::max()))
    {
        mask = 0;
        size = 1;
    }

    // k / rate for every offset a block fills (the same quotients as computed one by one, without the
    // divisions on the audio thread).
    timeOffsets.resize (size);
    for (size_t k = 0; k < size; ++k)
        timeOffsets[k] = static_cast<int> (k) / newSampleRate;
    timeOffsets.shrink_to_fit();

    pendingFirst = pendingCount = 0;
    pendingAdvance = 0;
    lastPpqIndex = -1;
    ppqRing.assign (size, 0.0);
    ppqRing.shrink_to_fit();
    timeRing.assign (size, 0.0);
    timeRing.shrink_to_fit();
    ppqMask = timeMask = mask;
    ppqWrite = ppqRead = timeWrite = timeRead = 0;

    const double rate = sampleRate;
    callListeners ([rate] (SamplerateListener& l) { l.sampleRateChanged (rate); });
}

void AudioMath::advance (int n) noexcept
{
    // A block with a non-finite tempo leaves the musical position where it was; taken in, it would stay NaN
    // for the rest of the session.
    const double ppqStep = n / sampleRate * tempo / 60.0;
    if (std::isfinite (ppqStep))
        ppqPosition += ppqStep;
    timePosition += n / sampleRate;
    ppqRead = (ppqRead + n) & ppqMask;
    timeRead = (timeRead + n) & timeMask;
}

void AudioMath::resetTransport() noexcept
{
    fillPending();
    lastPpqIndex = -1;
    auto& m = *this;
    m.ppqJump = m.ppqCorrection = m.ppqPosition = m.timePosition = 0.0;
    const int n = lookBehind (m.sampleRate);
    for (int k = 0; k <= n; ++k)
    {
        m.ppqRing[static_cast<size_t> ((-k) & m.ppqMask)] = -k * m.tempo / 60.0 / m.sampleRate;
        m.timeRing[static_cast<size_t> ((-k) & m.timeMask)] = -k / m.sampleRate;
    }
    m.ppqWrite = m.ppqRead = m.timeWrite = m.timeRead = 0;
    m.playing = false;
}

bool AudioMath::takeTransport (bool hostPlaying, double hostTempo, double hostPpq, double hostTime,
                               int numSamples) noexcept
{
    auto& m = *this;
    m.lastPpqIndex = -1;
    const bool wasPlaying = m.playing;
    m.playing = hostPlaying;
    m.tempo = hostTempo;
    m.ppqJump = m.ppqCorrection = 0.0;
    if (hostPlaying)
    {
        // A jump beyond a thousandth of a beat is a relocation; a tiny difference is the host's rounding.
        const double d = hostPpq - m.ppqPosition;
        if (std::abs (d) > 0.001)
        {
            m.ppqPosition = hostPpq;
            m.ppqJump = d;
        }
        else if (std::abs (d) < 1e-10)
        {
            m.ppqPosition = hostPpq;
            m.ppqCorrection = d;
        }
        m.timePosition = hostTime;
        if (!wasPlaying)
        {
            fillPending();
            const int n = lookBehind (m.sampleRate);
            for (int k = 0; k <= n; ++k)
            {
                m.ppqRing[static_cast<size_t> ((-k) & m.ppqMask)] =
                    m.ppqPosition - k * m.tempo / 60.0 / m.sampleRate;
                m.timeRing[static_cast<size_t> ((-k) & m.timeMask)] = m.timePosition - k / m.sampleRate;
            }
            m.ppqWrite = m.ppqRead = m.timeWrite = m.timeRead = 0;
        }
    }
    if (numSamples > 0)
    {
        m.ppqRead = m.ppqWrite;
        m.timeRead = m.timeWrite;
        addPendingFill ({m.ppqPosition, m.tempo / 60.0 / m.sampleRate, m.timePosition, m.ppqWrite,
                         m.timeWrite, 2 * numSamples, numSamples});
        m.ppqWrite = (m.ppqWrite + numSamples) & m.ppqMask;
        m.timeWrite = (m.timeWrite + numSamples) & m.timeMask;
    }
    else
    {
        fillPending();
        m.ppqRing[static_cast<size_t> (m.ppqWrite)] = m.ppqPosition;
        m.timeRing[static_cast<size_t> (m.timeWrite)] = m.timePosition;
    }
    return wasPlaying;
}

void AudioMath::addPendingFill (const PendingFill& fill) noexcept
{
    if (pendingCount == maxPendingFills)
    {
        const auto& oldest = pendingFills[static_cast<size_t> (pendingFirst)];
        applyFill (oldest);
        pendingAdvance -= oldest.advance;
        pendingFirst = (pendingFirst + 1) & pendingMask;
        --pendingCount;
    }
    pendingFills[static_cast<size_t> ((pendingFirst + pendingCount) & pendingMask)] = fill;
    ++pendingCount;
    pendingAdvance += fill.advance;

    // Each fill starts where the one before advanced to and reaches past it, so the fills after the oldest
    // cover one unbroken stretch; once that stretch is a whole ring, the oldest fill is overwritten entirely.
    const auto ringSize = static_cast<std::int64_t> (std::min (ppqRing.size(), timeRing.size()));
    while (pendingCount > 1)
    {
        const auto& oldest = pendingFills[static_cast<size_t> (pendingFirst)];
        const std::int64_t covered = pendingAdvance - oldest.advance - fill.advance + fill.count;
        if (covered < ringSize)
            break;
        pendingAdvance -= oldest.advance;
        pendingFirst = (pendingFirst + 1) & pendingMask;
        --pendingCount;
    }
}

void AudioMath::fillPending() const noexcept
{
    for (; pendingCount > 0; --pendingCount)
    {
        applyFill (pendingFills[static_cast<size_t> (pendingFirst)]);
        pendingFirst = (pendingFirst + 1) & pendingMask;
    }
    pendingAdvance = 0;
}

const AudioMath::PendingFill* AudioMath::newestFillAt (std::int32_t index, std::int32_t PendingFill::*write,
                                                       std::int32_t mask, std::int64_t& step) const noexcept
{
    const std::int64_t ringSize = static_cast<std::int64_t> (mask) + 1;
    for (int i = pendingCount - 1; i >= 0; --i)
    {
        const auto& fill = pendingFills[static_cast<size_t> ((pendingFirst + i) & pendingMask)];
        const std::int64_t offset = (index - fill.*write) & mask;
        if (offset < fill.count)
        {
            // A fill longer than the ring writes an entry more than once; the last write stays.
            step = offset + (fill.count - 1 - offset) / ringSize * ringSize;
            return &fill;
        }
    }
    return nullptr;
}

double AudioMath::ppqAtIndex (std::int32_t index) const noexcept
{
    std::int64_t step = 0;
    const auto* fill = newestFillAt (index, &PendingFill::ppqWrite, ppqMask, step);
    lastPpq = fill != nullptr ? fill->ppq + static_cast<int> (step) * fill->ppqStep
                              : ppqRing[static_cast<size_t> (index)];
    lastPpqIndex = index;
    return lastPpq;
}

double AudioMath::timeAt (int k) const noexcept
{
    const auto index = (timeRead - k) & timeMask;
    std::int64_t step = 0;
    if (const auto* fill = newestFillAt (index, &PendingFill::timeWrite, timeMask, step))
        return fill->time + static_cast<int> (step) / sampleRate;
    return timeRing[static_cast<size_t> (index)];
}

void AudioMath::applyFill (const PendingFill& fill) const noexcept
{
    const double ppq = fill.ppq, ppqStep = fill.ppqStep, time = fill.time;
    fillRing (ppqRing, fill.ppqWrite, ppqMask, fill.count,
              [ppq, ppqStep] (int k) { return ppq + k * ppqStep; });
    const auto* offsets = timeOffsets.data();
    if (fill.count <= static_cast<int> (timeOffsets.size()))
        fillRing (timeRing, fill.timeWrite, timeMask, fill.count,
                  [time, offsets] (int k) { return time + offsets[k]; });
    else
        fillRing (timeRing, fill.timeWrite, timeMask, fill.count,
                  [time, rate = sampleRate] (int k) { return time + k / rate; });
}
} // namespace wr
