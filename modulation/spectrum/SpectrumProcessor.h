#pragma once

#include "dsp/block/AudioBlock.h"
#include "dsp/core/AudioNode.h"
#include "dsp/fft/AlignedBuffer.h"
#include "dsp/fft/Fft.h"
#include "state/context/SpectrumArray.h"

#include <array>
#include <cstdint>
#include <memory>

namespace wr
{
/** The audio side of the spectrum views: mixes the chain's stereo signal to mono and, every 1024 samples,
    takes a 2048-point FFT of the last 2048 samples under a periodic Hann window and publishes the 1024
    magnitudes (scaled by 1/2048, so a full-scale sine at a bin's centre reads 0.25) into the shared array. A
    magnitude rises at once and falls by 0.8 per frame.

    Two rings of 2048 samples are written side by side, the second lagging the first by half its length, so
    that each hop one of them holds a whole frame in order and can be windowed in place.

    `process` runs on the audio thread only: it allocates nothing, takes no lock and never fails. */
class SpectrumProcessor : public AudioNode
{
public:
    static constexpr int frameSize = 2048;
    static constexpr int hopSize = frameSize / 2;
    static constexpr int numBins = frameSize / 2;

    /** Shares the parent's node context. Computes the window, allocates the rings and the transform, and
        zeroes the whole of `spectrum`, which must outlive this object and which nothing else writes. Throws
        when the transform cannot be made. */
    SpectrumProcessor (AudioNode* parent, SpectrumArray& spectrum);
    ~SpectrumProcessor() override;

    /** Feeds `numSamples` (at most 512) samples of the mono mix of `port`, analysing a frame at every hop.
        A constant port feeds its one value per channel (a silent chain is a constant 0). */
    void process (const StereoBlock& port, int numSamples) noexcept;

    const SpectrumArray& getSpectrum() const noexcept { return *m_spectrum; }

private:
    void feed (const float* x, int n) noexcept;
    void analyse (AlignedBuffer<float, 64>& ring) noexcept;

    std::int32_t m_writePosition = 0;
    /** Written at the write position; whole when the position wraps to 0. */
    AlignedBuffer<float, 64> m_ringA{frameSize};
    /** Written 1024 places behind; whole when the position reaches 1024. */
    AlignedBuffer<float, 64> m_ringB{frameSize};
    /** The transform's output. */
    AlignedBuffer<float, 64> m_fftBuffer{frameSize};
    SpectrumArray* m_spectrum;
    std::unique_ptr<Fft> m_fft;
    alignas (64) std::array<float, frameSize> m_window{};
    /** The magnitudes published last (the shared array's first `numBins` values, which only this writes). */
    alignas (64) std::array<float, numBins> m_shown{};
};
} // namespace wr
