/*
 * Turns loaded impulse-response samples into partitions for convolution and forwards sample-rate
 * changes to the registered loaders. The preparation runs its stages in a fixed order on buffers
 * that the loader owns: the resampled samples stay there for the next request, while tone, cut and
 * envelope work on a second buffer copied from them. Two lengths travel through the later stages,
 * the size of the buffer and the effective length where the audible part ends, and the effective
 * one is held within the buffer before the partitions are built. Cancellation is polled between
 * stages, and an abandoned run returns no response.
 */
#include "dsp/ir/ImpulseResponseProcessor.h"

#include "dsp/fft/FftFftw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace wr
{
namespace
{
    constexpr float silenceThreshold = 9.5367431640625e-07f; // 2^-20
    constexpr double pi = 3.14159265358979323846;

    float peakOf (const juce::AudioBuffer<float>& buffer, int channels)
    {
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c)
            peak = std::max (peak, buffer.getMagnitude (c, 0, buffer.getNumSamples()));
        return peak;
    }

    int nearest (double value)
    {
        return static_cast<int> (std::lround (value));
    }

    float smoothStep (float m)
    {
        m = std::clamp (m, 0.0f, 1.0f);
        return (3.0f - 2.0f * m) * m * m;
    }
} // namespace

/** Forwards the instance's sample-rate changes to one loader. */
class ImpulseResponseProcessor::RateListener : public SamplerateBroadcaster::Listener
{
public:
    explicit RateListener (ThreadedImpulseResponseLoader& loader_) : loader (&loader_) {}
    void sampleRateChanged (double) override { loader->sampleRateChanged(); }

    ThreadedImpulseResponseLoader* loader;
};

ImpulseResponseProcessor::ImpulseResponseProcessor (AudioMath& math_) : math (&math_) {}

ImpulseResponseProcessor::~ImpulseResponseProcessor() = default;

float ImpulseResponseProcessor::getSampleRateFloat() const
{
    return math->getSampleRateFloat();
}

double ImpulseResponseProcessor::getSampleRate() const
{
    return math->getSampleRate();
}

void ImpulseResponseProcessor::addSampleRateListener (ThreadedImpulseResponseLoader& loader)
{
    // A loader that is already registered is left alone, so a second call neither adds a listener
    // nor triggers another immediate callback.
    for (auto& l : listeners)
        if (l->loader == &loader)
            return;
    // The listener is held by pointer, so its address stays the same when the vector grows while
    // the broadcaster still refers to it.
    listeners.push_back (std::make_unique<RateListener> (loader));
    math->addListener (*listeners.back()); // calls the loader at once
}

void ImpulseResponseProcessor::removeSampleRateListener (ThreadedImpulseResponseLoader& loader)
{
    listeners.erase (std::remove_if (listeners.begin(), listeners.end(),
                                     [&] (const auto& l) { return l->loader == &loader; }),
                     listeners.end());
}

int ImpulseResponseProcessor::partitionLengthFor (int loadedSamples, int processedSamples) noexcept
{
    // The second term rounds up so that the partitions cover the whole response in at most 512
    // pieces. For example, 200,000 loaded and 400,000 processed samples give max(1562, 782) =
    // 1562, which the loop raises to 2048. At the longest playable length, 512 * 8192 samples, the
    // second term is exactly 8192, so the cap still suffices.
    const int wanted = std::max (loadedSamples / 128, (processedSamples + 511) / 512);
    int b = 512;
    while (b < wanted && b < 8192)
        b <<= 1;
    return b;
}

void ImpulseResponseProcessor::resample (const juce::AudioBuffer<float>& loaded, double fileRate,
                                         double targetRate, juce::AudioBuffer<float>& resampled)
{
    const int channels = std::min (2, loaded.getNumChannels());
    const int length = loaded.getNumSamples();

    if (targetRate == fileRate)
    {
        resampled.setSize (2, length, false, false, true);
        // A mono file is copied to both sides, because the channel index is limited to the last
        // one loaded.
        for (int c = 0; c < 2; ++c)
            resampled.copyFrom (c, 0, loaded, std::min (c, channels - 1), 0, length);
        return;
    }

    // The ratio is the number of input samples consumed per output sample: from 44,100 to 88,200
    // Hz it is 0.5, so 1,000 samples become 2,000. The length stays in double until it has been
    // limited, since converting an oversized value to int would be undefined.
    const double ratio = fileRate / targetRate;
    const double wanted = std::ceil (static_cast<double> (length) / ratio);
    // A hostile combination (a long file at a low rate played stretched at a high one) must not decide
    // how much memory to take: the result is cut to what the convolution can play.
    const int outLength = static_cast<int> (std::min (wanted, static_cast<double> (maxLength)));
    resampled.setSize (2, outLength, false, false, true);

    for (int c = 0; c < 2; ++c)
    {
        juce::LagrangeInterpolator interpolator; // a cleared history per channel
        interpolator.process (ratio, loaded.getReadPointer (std::min (c, channels - 1)),
                              resampled.getWritePointer (c), outLength, length, 0);
    }
}

void ImpulseResponseProcessor::normalise (juce::AudioBuffer<float>& samples)
{
    const int channels = std::min (2, samples.getNumChannels());
    const int length = samples.getNumSamples();
    float peak = 0.0f;
    double energy = 0.0;
    for (int c = 0; c < channels; ++c)
    {
        const float* x = samples.getReadPointer (c);
        double sum = 0.0;
        for (int i = 0; i < length; ++i)
        {
            peak = std::max (peak, std::abs (x[i]));
            sum += static_cast<double> (x[i]) * x[i];
        }
        energy = std::max (energy, sum);
    }

    // The gain is the smaller of 1 / peak and 1 / sqrt(energy), with floors that avoid division by
    // zero; energy is that of the louder channel. Two samples of 1.0 in one channel have peak 1
    // and energy 2, so the gain is about 0.707. One gain serves both channels, which keeps the
    // stereo balance.
    const double h = std::min (1.0 / std::max (static_cast<double> (peak), 1e-12),
                               0.125 / std::max (0.125 * std::sqrt (energy), 1e-8));
    if (h >= 1.0)
        return;
    // An infinite sample makes the gain exactly zero. The buffer is cleared then, because infinity
    // multiplied by zero is NaN.
    if (h == 0.0)
        samples.clear();
    else
        samples.applyGain (static_cast<float> (h));
}

void ImpulseResponseProcessor::shapeTone (juce::AudioBuffer<float>& samples, float g, float sr,
                                          double fileRate)
{
    const int length = samples.getNumSamples();
    const int channels = std::min (2, samples.getNumChannels());

    if (g < 1.0f)
    {
        // Low shelf: a gain of K below about 160 Hz, from a trapezoidal one-pole lowpass.
        const float K = std::exp2 (1.0f - g);
        const float t = static_cast<float> (std::tan (pi * std::clamp (160.0 / sr, 0.0, 0.4999)));
        const float G = t / (1.0f + t);
        float s = 0.0f; // runs on from the left channel into the right
        for (int c = 0; c < channels; ++c)
        {
            float* x = samples.getWritePointer (c);
            for (int i = 0; i < length; ++i)
            {
                // The lowpass output y is added back K - 1 times: low frequencies, where y follows
                // x, come out K times as loud, and high ones, where y is near zero, stay as they
                // were. With g = 0.5, K is about 1.41, a lift of 3 dB.
                const float v = (x[i] - s) * G;
                const float y = v + s;
                s = y + v;
                x[i] = x[i] + (K - 1.0f) * y;
            }
        }
        return;
    }

    // Stretched responses from files outside this range of rates keep their tone.
    if (fileRate < 44100.0 || fileRate > 48000.0)
        return;

    // High shelf in state-variable form: a gain of A² above about 15.4 kHz.
    const double k = std::sqrt (2.0);
    // The lift grows with the stretch: g = 1.5 gives A of about 2.48 and a high-frequency gain A *
    // A of about 6.1, or nearly 16 dB.
    const double A = std::exp2 ((static_cast<double> (g) - 1.0) * 15.72 / 6.0);
    const double G = std::tan (pi * std::min (0.499, 15435.0 / sr)) * std::sqrt (A);
    const double h = 1.0 / (1.0 + G * (G + k));
    double s1 = 0.0, s2 = 0.0;
    for (int c = 0; c < channels; ++c)
    {
        float* x = samples.getWritePointer (c);
        for (int i = 0; i < length; ++i)
        {
            // The high output is solved first from the input and the two stored states; the factor
            // h resolves the feedback loop, which would otherwise need the band and low values of
            // this same sample. The output then mixes the three with weights A * A, A * k and 1.
            const double high = (x[i] - (G + k) * s1 - s2) * h;
            const double band = G * high + s1;
            s1 = G * high + band;
            const double low = G * band + s2;
            s2 = G * band + low;
            x[i] = static_cast<float> (A * A * high + A * k * band + low);
        }
    }
}

int ImpulseResponseProcessor::effectiveEnd (const juce::AudioBuffer<float>& samples)
{
    const int channels = samples.getNumChannels();
    // The scan runs backwards and stops at the first index where either channel is audible. Index
    // 0 is not tested, so even a silent response keeps a length of 1.
    for (int i = samples.getNumSamples(); --i > 0;)
        for (int c = 0; c < channels; ++c)
            if (std::abs (samples.getSample (c, i)) >= silenceThreshold)
                return i + 1;
    return 1;
}

int ImpulseResponseProcessor::shape (juce::AudioBuffer<float>& samples, int effective,
                                     const ThreadedImpulseResponseLoaderInput& input)
{
    const double sr = input.sampleRateFloat;
    const int channels = samples.getNumChannels();
    auto scaleSample = [&] (int i, float factor)
    {
        for (int c = 0; c < channels; ++c)
            samples.getWritePointer (c)[i] *= factor;
    };
    auto zeroFrom = [&] (int from, int to)
    {
        for (int c = 0; c < channels; ++c)
            std::fill (samples.getWritePointer (c) + from, samples.getWritePointer (c) + to, 0.0f);
    };

    // Fade-in.
    int faded = 0;
    if (input.fadeIn != 0.0f)
    {
        const float f = input.fadeIn;
        // The setting is cubed for finer control of short times and spans up to four seconds at
        // 1.0: 0.5 gives 0.5 s, or 24,000 samples at 48 kHz. The ramp divides by the full S even
        // when the response is shorter, so a short response ends before reaching full level.
        const int S = nearest (static_cast<double> (f * f * f * 4.0f) * sr);
        faded = std::min (std::max (0, S), effective);
        for (int k = 0; k < faded; ++k)
            scaleSample (k, static_cast<float> (k) / static_cast<float> (S));
    }

    if (input.gatedMode)
    {
        const int fade = std::max (1, nearest (0.2 * sr));
        // The gate closes after 0.2 s at decay 0 and after 2 s at decay 1, counted from the end of
        // the fade-in. The closing fade takes the last 0.2 s of that: at 48 kHz and decay 0.5 the
        // gate is 52,800 samples and the fade starts 43,200 after the fade-in.
        const int gate = nearest ((static_cast<double> (input.decayTime) * 1.8 + 0.2) * sr);
        const int limit = std::min (nearest (2.0 * sr), effective);
        int i = faded + std::max (0, gate - fade);
        float m = 1.0f;
        const float step = 1.0f / static_cast<float> (fade);
        for (; i < limit && m > 0.0f; ++i)
        {
            scaleSample (i, smoothStep (m));
            m -= step;
        }
        if (i < limit)
            zeroFrom (i, limit);
        // The buffer is cut to the limit, and the limit is also the length returned, so zeros
        // written after the gate has closed still count towards it.
        samples.setSize (channels, std::max (1, limit), true, false, true);
        return std::max (1, limit);
    }

    if (input.decayTime < 1.0f)
    {
        // The floor j is the share of the response that 0.1 s takes up, so a low decay setting
        // cannot push M to zero, where 1 / M would blow up. A response of 0.1 s or less gets j = 1
        // and M = 1, which makes the factor below 1 throughout.
        const double j = std::clamp (0.1 * sr / effective, 0.0, 1.0);
        const double M = std::pow (std::max (j, static_cast<double> (input.decayTime)), 2.0);
        const int start = static_cast<int> (std::max (0.012 * sr, 0.2 * M * effective));
        const double V = std::max (1.0, static_cast<double> (effective - start));
        const double exponent = 2.0 * M + 1.0;
        const int from = std::max (faded, std::min (start, effective));
        for (int i = from; i < effective; ++i)
        {
            const double k = i - from;
            // At 48 kHz with 96,000 effective samples, no fade-in and decay 0.5, M is 0.25, the
            // start 4,800, V 91,200 and the exponent 1.5. At k = 34,200 the tangent is 1, so the
            // factor is 2^-3 = 0.125. The limit of 1.5 keeps the angle below a quarter turn, past
            // which the tangent turns negative and the power becomes NaN.
            const double factor = std::exp2 (
                -(1.0 / M - 1.0) * std::pow (std::tan (std::min (1.5, k * pi / (exponent * V))), exponent));
            if (factor < static_cast<double> (silenceThreshold))
            {
                zeroFrom (i, effective);
                return std::max (1, i);
            }
            scaleSample (i, static_cast<float> (factor));
        }
    }
    return effective;
}

std::shared_ptr<SegmentedImpulseResponseStereo> ImpulseResponseProcessor::prepare (Preparation& work)
{
    const auto& input = work.input;
    const juce::AudioBuffer<float>& loaded = work.loadedSamples;
    if (loaded.getNumSamples() == 0 || loaded.getNumChannels() == 0 || work.cancelled())
        return {};

    // Target rate for the sample rate and the stretch.
    const float g = input.stretchFactor != 0.5f ? std::exp2 (2.0f * input.stretchFactor - 1.0f) : 1.0f;
    // A stretch setting of 0 gives g = 0.5, and 1 gives g = 2. Resampling to g times the host rate
    // and playing at the host rate makes the response last g times as long.
    const double target = static_cast<double> (g) * input.sampleRate;
    if (!(target > 0.0) || !std::isfinite (target))
        return {};

    juce::AudioBuffer<float>& resampled = work.resampledSamples;
    // A change to the cut, fade or decay alone passes this test by and reuses the resampled
    // samples.
    if (work.forceResampling || target != work.resampledRate || resampled.getNumSamples() == 0)
    {
        work.resampledRate = target;
        resample (loaded, work.fileSampleRate, target, resampled);
        if (work.cancelled())
            return {};

        // Convolution sums over the samples, so a response with more samples per second would
        // sound louder. Scaling by 44100 / target offsets this: a target of 88,200 Hz halves the
        // level.
        const float e = static_cast<float> (44100.0 / target);
        if (std::abs (1.0f - e) > 0.0001f)
            resampled.applyGain (e);

        if (work.userFile && input.normalizeUserFiles)
            normalise (resampled);
        if (work.cancelled())
            return {};
    }

    juce::AudioBuffer<float>& processed = work.preparedSamples;
    // The stages below alter samples in place, so they get a copy; otherwise a later request would
    // shape samples that were already shaped.
    processed.makeCopyOf (resampled);
    const float sr = input.sampleRateFloat;

    if (std::abs (g - 1.0f) >= 0.0001f)
        shapeTone (processed, g, sr, work.fileSampleRate);
    if (work.cancelled())
        return {};

    if (input.startCut != 0.0f && processed.getNumSamples() > 0)
    {
        const float c = input.startCut;
        const int cut = std::min (std::max (0, nearest (static_cast<double> (c * c * c * 4.0f) * sr)),
                                  processed.getNumSamples());
        const int rest = processed.getNumSamples() - cut;
        // Source and destination overlap when the cut is shorter than what remains, which memmove
        // allows and memcpy does not. A cut as long as the response leaves nothing, and the
        // request then ends without a response.
        for (int ch = 0; ch < processed.getNumChannels(); ++ch)
            std::memmove (processed.getWritePointer (ch), processed.getReadPointer (ch) + cut,
                          sizeof (float) * static_cast<size_t> (rest));
        processed.setSize (processed.getNumChannels(), std::max (rest, 0), true, false, true);
    }
    if (processed.getNumSamples() == 0)
        return {};

    int effective = effectiveEnd (processed);
    if (input.fadeIn != 0.0f || input.decayTime != 1.0f || input.gatedMode)
        effective = shape (processed, effective, input);
    if (work.cancelled())
        return {};

    const int blockSize =
        partitionLengthFor (loaded.getNumSamples(), std::min (processed.getNumSamples(), maxLength));
    if (processed.getNumSamples() > maxLength)
        processed.setSize (processed.getNumChannels(), maxLength, true, false, true);
    effective = std::min (effective, processed.getNumSamples());
    work.length = effective;

    // The peak is taken before tone, cut and envelope, so changing the decay or fade does not
    // alter this gain. Silence gets a gain of 1 rather than a division by zero.
    const float peak = peakOf (resampled, resampled.getNumChannels());
    const float gain = peak > 0.0f ? 1.0f / peak : 1.0f;

    // The transform is twice the partition length because a block of B samples convolved with a
    // partition of B gives 2B - 1 samples, which must fit without wrapping round.
    auto response = std::make_shared<SegmentedImpulseResponseStereo> (
        std::make_unique<FftFftw> (2 * blockSize), processed, effective, gain);
    return work.cancelled() ? nullptr : response;
}
} // namespace wr
