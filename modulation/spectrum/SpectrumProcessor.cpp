#include "modulation/spectrum/SpectrumProcessor.h"

#include "dsp/core/AudioMath.h"
#include "dsp/fft/FftFftw.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE__)
#include <immintrin.h>
#endif

namespace wr
{
namespace
{
    /** Replaces each of the `SpectrumProcessor::numBins` values (none negative) by its square root, four at a
        time where the processor has the instruction: the same correctly rounded roots as `std::sqrt`. */
    void squareRoots (float* x) noexcept
    {
        constexpr int n = SpectrumProcessor::numBins;
#if defined(__SSE__)
        static_assert (n % 4 == 0);
        for (int k = 0; k < n; k += 4)
            _mm_store_ps (x + k, _mm_sqrt_ps (_mm_load_ps (x + k)));
#else
        for (int k = 0; k < n; ++k)
            x[k] = std::sqrt (x[k]);
#endif
    }

    /** shown = shown > magnitude ? 0.8 shown + 0.2 magnitude : magnitude, for each of the
        `SpectrumProcessor::numBins` bins: both values computed and one picked by a mask, four at a time where
        the processor has the instructions, since the compiler keeps the branch (which the data mispredicts
        half the time) rather than compute the falling value ahead of it. */
    void fallOff (float* shown, const float* magnitude) noexcept
    {
        constexpr int n = SpectrumProcessor::numBins;
#if defined(__SSE__)
        const __m128 down = _mm_set1_ps (0.8f), up = _mm_set1_ps (0.2f);
        for (int k = 0; k < n; k += 4)
        {
            const __m128 s = _mm_load_ps (shown + k), m = _mm_load_ps (magnitude + k);
            const __m128 falling = _mm_add_ps (_mm_mul_ps (down, s), _mm_mul_ps (up, m));
            const __m128 higher = _mm_cmpgt_ps (s, m);
            _mm_store_ps (shown + k, _mm_or_ps (_mm_and_ps (higher, falling), _mm_andnot_ps (higher, m)));
        }
#else
        for (int k = 0; k < n; ++k)
            shown[k] = shown[k] > magnitude[k] ? 0.8f * shown[k] + 0.2f * magnitude[k] : magnitude[k];
#endif
    }
} // namespace

SpectrumProcessor::SpectrumProcessor (AudioNode* parent, SpectrumArray& spectrum)
    : AudioNode (parent != nullptr ? parent->getNodeContext() : nullptr, parent), m_spectrum (&spectrum)
{
    // The periodic Hann window, computed in double and kept in single precision.
    const double step = 6.283185307179586 / static_cast<double> (frameSize);
    for (int n = 0; n < frameSize; ++n)
        m_window[static_cast<size_t> (n)] = static_cast<float> (0.5 - 0.5 * std::cos (step * n));
    m_spectrum->clear();
    m_fft = std::make_unique<FftFftw> (frameSize);
}

SpectrumProcessor::~SpectrumProcessor() = default;

void SpectrumProcessor::process (const StereoBlock& port, int numSamples) noexcept
{
    const int n = std::min (std::max (numSamples, 0), maxBlockSize);
    alignas (64) float mono[maxBlockSize];
    if (port.perSample)
    {
        for (int i = 0; i < n; ++i)
            mono[i] = (port.left[i] + port.right[i]) * 0.5f;
    }
    else
    {
        // A constant block holds its value in the first sample only; whatever follows is stale.
        std::fill (mono, mono + n, (port.left[0] + port.right[0]) * 0.5f);
    }
    feed (mono, n);
}

void SpectrumProcessor::feed (const float* x, int n) noexcept
{
    // In stretches that end at the next hop, so that each ring's stretch is one piece and a frame is analysed
    // after exactly the sample that completes it.
    for (int i = 0; i < n;)
    {
        const int p = m_writePosition;
        const int count = std::min (n - i, (p < hopSize ? hopSize : frameSize) - p);
        std::copy_n (x + i, count, m_ringA.data() + p);
        std::copy_n (x + i, count, m_ringB.data() + ((p + frameSize - hopSize) & (frameSize - 1)));
        i += count;
        m_writePosition = (p + count) & (frameSize - 1);
        if (m_writePosition == 0)
            analyse (m_ringA);
        else if (m_writePosition == hopSize)
            analyse (m_ringB);
    }
}

void SpectrumProcessor::analyse (AlignedBuffer<float, 64>& ring) noexcept
{
    float* __restrict r = ring.data();
    const float* __restrict w = m_window.data();
    for (int j = 0; j < frameSize; ++j)
        r[j] = r[j] * w[j];

    float* out = m_fftBuffer.data();
    m_fft->transform (r, out, 0, Fft::ordered);
    m_fft->scale (out, out);

    // Pair 0 holds the zero-frequency and Nyquist values, so bin 0's magnitude combines both. The squares go
    // to a buffer of their own and the fall-off is computed apart from the shared array: loops the compiler
    // can run four or eight bins at a time, and no branch on the data.
    alignas (64) float magnitude[numBins];
    for (int k = 0; k < numBins; ++k)
    {
        const float a = out[2 * k];
        const float b = out[2 * k + 1];
        magnitude[k] = a * a + b * b;
    }
    squareRoots (magnitude);

    // A new peak is shown at once; a lower value lets the shown one fall by 0.8 per frame. Only this analyser
    // writes the shared array, so it falls off from its own copy of what it published last instead of loading
    // the shared values back one by one.
    auto& spectrum = *m_spectrum;
    if (auto* context = getNodeContext())
        spectrum.setSampleRate (context->getAudioMath().getSampleRateFloat());
    float* shown = m_shown.data();
    fallOff (shown, magnitude);
    for (int k = 0; k < numBins; ++k)
        spectrum.set (k, shown[k]);
}
} // namespace wr
