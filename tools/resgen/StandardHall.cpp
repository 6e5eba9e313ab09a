#include "GeneratedContent.h"
#include "SeededRandom.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>

namespace wr
{
namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int numFrames = 147300; // about 3.07 s
    constexpr int bitsPerSample = 24;
    constexpr double reverbTimeSeconds = 2.4;  // time to fall by 60 dB
    constexpr double tailOnsetSeconds = 0.012; // the diffuse tail builds up over this time
    constexpr double endFadeSeconds = 0.1;     // the last samples fade to silence
    constexpr double peakLevel = 0.7;
    constexpr int numEarlyReflections = 14;

    /** One channel: a few early reflections, then exponentially decaying noise through a one-pole
        low-pass that darkens as the tail decays, as high frequencies die first in a hall. */
    void renderChannel (float* out, std::uint64_t seed)
    {
        SeededRandom random (seed);

        // Decay per sample so that the amplitude falls by 60 dB over the reverb time.
        const double decayPerSample = std::pow (10.0, -3.0 / (reverbTimeSeconds * sampleRate));
        const auto onsetFrames = static_cast<int> (tailOnsetSeconds * sampleRate);
        const auto fadeFrames = static_cast<int> (endFadeSeconds * sampleRate);

        double envelope = 1.0;
        double lowPassState = 0.0;

        for (int i = 0; i < numFrames; ++i)
        {
            const double progress = static_cast<double> (i) / numFrames;
            const double coefficient = 0.85 - 0.65 * progress; // bright at the start, dark at the end
            lowPassState += coefficient * (random.nextSigned() - lowPassState);

            double gain = envelope;

            if (i < onsetFrames)
                gain *= static_cast<double> (i) / onsetFrames;

            if (i >= numFrames - fadeFrames)
                gain *= static_cast<double> (numFrames - 1 - i) / fadeFrames;

            out[i] = static_cast<float> (lowPassState * gain);
            envelope *= decayPerSample;
        }

        // Direct sound and early reflections at seeded times between 4 and 80 ms.
        out[0] += 1.0f;

        for (int r = 0; r < numEarlyReflections; ++r)
        {
            const auto time = 0.004 + 0.076 * random.nextUnit();
            const auto frame = static_cast<int> (time * sampleRate);
            const auto level =
                0.6 * std::pow (10.0, -time * 3.0 / reverbTimeSeconds) * (0.5 + 0.5 * random.nextUnit());
            out[frame] += static_cast<float> (random.nextBits() & 1 ? level : -level);
        }
    }
} // namespace

juce::MemoryBlock generateStandardHallImpulseResponse()
{
    juce::AudioBuffer<float> buffer (2, numFrames);
    renderChannel (buffer.getWritePointer (0), 0x57A4DA2D4A11001Full);
    renderChannel (buffer.getWritePointer (1), 0x57A4DA2D4A110020ull);

    // Level: the peak at most peakLevel and, as the loader normalises the user's responses, the energy of
    // each channel at most 1, so that the hall passes white noise at no more than its own level. Scaled to
    // its peak alone, the long tail raised white noise by about 10 dB.
    const auto peak = buffer.getMagnitude (0, numFrames);
    double energy = 0.0;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        const float* x = buffer.getReadPointer (c);
        double sum = 0.0;
        for (int i = 0; i < numFrames; ++i)
            sum += static_cast<double> (x[i]) * x[i];
        energy = std::max (energy, sum);
    }
    buffer.applyGain (static_cast<float> (std::min (peakLevel / peak, 1.0 / std::sqrt (energy))));

    juce::MemoryBlock wav;
    juce::WavAudioFormat format;
    auto* stream = new juce::MemoryOutputStream (wav, false);
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (stream, sampleRate, 2, bitsPerSample, {}, 0));

    if (writer == nullptr)
    {
        delete stream;
        return {};
    }

    writer->writeFromAudioSampleBuffer (buffer, 0, numFrames);
    writer.reset(); // completes the header

    return wav;
}
} // namespace wr
