#pragma once

#include "dsp/fft/AlignedBuffer.h"
#include "dsp/fft/Fft.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>
#include <vector>

namespace wr
{
using SpectrumBuffer = AlignedBuffer<float, 16>;

/** One channel of an impulse response cut into partitions of B samples, each transformed (B samples
    followed by B zeros, N = 2B points, unordered layout). Built off the audio thread, never changed
    afterwards. */
class SegmentedImpulseResponse
{
public:
    /** Silence threshold for trimming the end of the response: 2^-20. */
    static constexpr float silenceThreshold = 9.5367431640625e-07f;

    /** Trims the channel after its last sample of magnitude at least the threshold (keeping at least
        one sample) and cuts it into partitions of fft size / 2. */
    SegmentedImpulseResponse (Fft& fft, const float* samples, int count);

    Fft* fft;
    int blockSize;
    int fftSize;
    int segmentCount;
    std::vector<SpectrumBuffer> segments;

    /** Zeroed spectra that a convolution takes over for its delay line when it grows, so that a change of
        response never allocates on the audio thread. */
    std::vector<std::shared_ptr<SpectrumBuffer>> spareBuffers;
};

/** A stereo impulse response ready for the convolution, with the processed samples for display. */
class SegmentedImpulseResponseStereo
{
public:
    /** Takes the transform; builds both channels from `samples` (channel 0 again for a mono buffer). */
    SegmentedImpulseResponseStereo (std::unique_ptr<Fft> fft, const juce::AudioBuffer<float>& samples,
                                    int length, float gain);

    std::unique_ptr<Fft> fft;
    std::unique_ptr<SegmentedImpulseResponse> left;
    std::unique_ptr<SegmentedImpulseResponse> right;
    juce::AudioBuffer<float> samples;
    float gain = 1.0f;
    std::int32_t length = 0;
};
} // namespace wr
