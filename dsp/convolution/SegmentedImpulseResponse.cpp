/*
 * Cuts a response's silent end, splits the rest into blocks of half the transform size and
 * transforms each in place; the stereo class does this per channel with one shared transform.
 */
#include "dsp/convolution/SegmentedImpulseResponse.h"

#include <algorithm>
#include <cmath>

namespace wr
{
SegmentedImpulseResponse::SegmentedImpulseResponse (Fft& fft_, const float* samples, int count)
    : fft (&fft_), blockSize (fft_.getSize() / 2), fftSize (fft_.getSize())
{
    int trimmed = std::max (0, count);
    // The negated comparison also trims NaN samples at the end, because NaN fails the >= test.
    while (trimmed > 1 && !(std::abs (samples[trimmed - 1]) >= silenceThreshold))
        --trimmed;
    trimmed = std::max (1, trimmed);

    // Rounds up: with a blockSize of 512, 513 samples give (513 + 511) / 512 = 2 partitions, the
    // second holding one sample.
    segmentCount = (trimmed + blockSize - 1) / blockSize;
    segments.reserve (static_cast<size_t> (segmentCount));
    spareBuffers.reserve (static_cast<size_t> (segmentCount));

    for (int i = 0; i < segmentCount; ++i)
    {
        SpectrumBuffer segment (fftSize);
        const int start = i * blockSize;
        // For a count of 0, trimmed is still 1 but available is 0, so one partition is built
        // without reading samples.
        const int available = std::min (blockSize, std::max (0, std::min (trimmed, count) - start));
        if (available > 0)
            std::copy (samples + start, samples + start + available, segment.data());
        fft->transform (segment.data(), segment.data(), 0, Fft::unordered);
        segments.push_back (std::move (segment));
        spareBuffers.push_back (std::make_shared<SpectrumBuffer> (fftSize));
    }
}

SegmentedImpulseResponseStereo::SegmentedImpulseResponseStereo (std::unique_ptr<Fft> fft_,
                                                                const juce::AudioBuffer<float>& source,
                                                                int length_, float gain_)
    : fft (std::move (fft_)), samples (source), gain (gain_), length (length_)
{
    const int count = source.getNumSamples();
    const int rightChannel = source.getNumChannels() > 1 ? 1 : 0;
    // Both channels keep a plain pointer to this transform, so it must live as long as they do.
    left = std::make_unique<SegmentedImpulseResponse> (*fft, source.getReadPointer (0), count);
    right = std::make_unique<SegmentedImpulseResponse> (*fft, source.getReadPointer (rightChannel), count);
}
} // namespace wr
