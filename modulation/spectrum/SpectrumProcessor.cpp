#include "modulation/spectrum/SpectrumProcessor.h"

#include "dsp/core/AudioMath.h"
#include "dsp/fft/FftFftw.h"

#include <cmath>

namespace wr
{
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
    if (port.perSample)
    {
        for (int i = 0; i < n; ++i)
            feed ((port.left[i] + port.right[i]) * 0.5f);
        return;
    }
    // A constant block holds its value in the first sample only; whatever follows is stale.
    const float x = (port.left[0] + port.right[0]) * 0.5f;
    for (int i = 0; i < n; ++i)
        feed (x);
}

void SpectrumProcessor::feed (float x) noexcept
{
    const int p = m_writePosition;
    m_ringA[p] = x;
    m_ringB[(p + frameSize - hopSize) & (frameSize - 1)] = x;
    m_writePosition = (p + 1) & (frameSize - 1);
    if (m_writePosition == 0)
        analyse (m_ringA);
    else if (m_writePosition == hopSize)
        analyse (m_ringB);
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

    // Pair 0 holds the zero-frequency and Nyquist values, so bin 0's magnitude combines both.
    for (int k = 0; k < numBins; ++k)
    {
        const float a = out[2 * k];
        const float b = out[2 * k + 1];
        out[k] = std::sqrt (a * a + b * b);
    }

    // A new peak is shown at once; a lower value lets the shown one fall by 0.8 per frame.
    auto& spectrum = *m_spectrum;
    if (auto* context = getNodeContext())
        spectrum.setSampleRate (context->getAudioMath().getSampleRateFloat());
    for (int k = 0; k < numBins; ++k)
    {
        const float shown = spectrum.get (k);
        const float magnitude = out[k];
        spectrum.set (k, shown > magnitude ? 0.8f * shown + 0.2f * magnitude : magnitude);
    }
}
} // namespace wr
