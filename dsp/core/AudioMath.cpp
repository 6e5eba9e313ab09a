#include "dsp/core/AudioMath.h"

#include <cmath>

namespace wr
{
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
} // namespace wr
