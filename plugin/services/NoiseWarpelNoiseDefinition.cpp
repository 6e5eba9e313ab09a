#include "plugin/services/NoiseWarpelNoiseDefinition.h"

#include "runtime/files/FilePathProvider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace wr
{
namespace
{
    const std::map<juce::String, std::int32_t>& generatedSounds()
    {
        static const std::map<juce::String, std::int32_t> table{
            {"1 NOISE/1 Basic/0 Off 0.generated", NoiseWarpelNoiseDefinition::off},
            {"1 NOISE/1 Basic/1 White Noise 110.generated", NoiseWarpelNoiseDefinition::whiteNoise},
        };
        return table;
    }

    NoiseWarpelNoiseDefinition::Channel allocateChannel (std::int32_t length)
    {
        // Rounded up to whole 16-byte units, as aligned_alloc requires.
        const auto bytes =
            (static_cast<std::size_t> (length) * sizeof (std::int16_t) + 15u) & ~std::size_t (15);
        NoiseWarpelNoiseDefinition::Channel channel;
        channel.samples.reset (static_cast<std::int16_t*> (std::aligned_alloc (16, bytes)));
        if (channel.samples == nullptr)
            throw std::bad_alloc();
        channel.length = length;
        return channel;
    }

    std::int16_t toSample (float value)
    {
        // Values stay inside the 16-bit range by construction; the limit only guards the conversion, and a
        // value that is no number (which no limit catches) is silence.
        if (!std::isfinite (value))
            return 0;
        const auto truncated = static_cast<std::int32_t> (juce::jlimit (-32768.0f, 32767.0f, value));
        return static_cast<std::int16_t> (truncated);
    }

    /** Float files may hold NaN or infinite samples: they become silence before the peak is measured, so that
        one of them cannot spoil the normalisation of the whole file. */
    void silenceNonFinite (juce::AudioBuffer<float>& buffer)
    {
        for (int c = 0; c < buffer.getNumChannels(); ++c)
        {
            float* samples = buffer.getWritePointer (c);
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (!std::isfinite (samples[i]))
                    samples[i] = 0.0f;
        }
    }

    /** The dither generator: a 32-bit linear congruential state from 0, each draw in [-1, 1). */
    class Dither
    {
    public:
        float draw() noexcept
        {
            m_state = m_state * 214013u + 2531011u;
            return static_cast<float> (static_cast<std::int32_t> (m_state)) * 4.656612873077393e-10f; // 2^-31
        }

    private:
        std::uint32_t m_state = 0;
    };
} // namespace

std::int32_t NoiseWarpelNoiseDefinition::getGeneratedKind() const noexcept
{
    const auto* kind = std::get_if<std::int32_t> (&m_sound);
    return kind != nullptr ? *kind : off;
}

std::shared_ptr<const NoiseWarpelNoiseDefinition>
NoiseWarpelNoiseDefinition::load (const juce::String& reference, const FilePathProvider* resolver,
                                  std::int64_t maxFileSize, Refusal* refusal)
{
    if (refusal != nullptr)
        *refusal = Refusal::none;
    if (reference.endsWith (generatedSuffix))
    {
        const auto& table = generatedSounds();
        const auto found = table.find (reference);
        return std::make_shared<const NoiseWarpelNoiseDefinition> (
            Sound (found != table.end() ? found->second : off), true);
    }

    if (reference.isEmpty() || resolver == nullptr)
        return nullptr;
    // Resolution keeps the reference inside its folder; anything else resolves to no file.
    const auto file = resolver->resolve (reference);
    if (file == juce::File() || !file.existsAsFile())
        return nullptr;
    const auto byteSize = file.getSize();
    if (maxFileSize > 0 && byteSize > maxFileSize)
        return nullptr;

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr)
        return nullptr;
    return decode (*reader, reference.startsWith (basicFolder), byteSize, refusal);
}

std::shared_ptr<const NoiseWarpelNoiseDefinition>
NoiseWarpelNoiseDefinition::decode (juce::AudioFormatReader& reader, bool basic, std::int64_t byteSize,
                                    Refusal* refusal)
{
    // Every sample frame takes at least one byte of the file, so a header claiming more frames than the file
    // holds bytes lies and would only make us allocate for it.
    const auto frames = reader.lengthInSamples;
    if (reader.numChannels == 0 || frames < minLength || frames > std::numeric_limits<std::int32_t>::max() ||
        (byteSize > 0 && frames > byteSize) || !(reader.sampleRate > 0.0) ||
        reader.sampleRate > maxSampleRate)
        return nullptr;
    if (static_cast<double> (frames) > maxLengthSeconds * reader.sampleRate)
    {
        if (refusal != nullptr)
            *refusal = Refusal::tooLong;
        return nullptr;
    }

    const int channels = static_cast<int> (std::min (reader.numChannels, 2u));
    const auto length = static_cast<std::int32_t> (frames);
    juce::AudioBuffer<float> buffer (channels, length);
    buffer.clear();
    if (!reader.read (&buffer, 0, length, 0, true, channels > 1))
        return nullptr;
    silenceNonFinite (buffer);

    Samples samples;
    samples.sampleRate = reader.sampleRate;
    samples.channels.reserve (static_cast<std::size_t> (channels));
    if (reader.bitsPerSample > 16)
    {
        // Normalised to the full 16-bit range and dithered; the dither restarts for every load, so the
        // same file always gives the same samples.
        const float peak = buffer.hasBeenCleared() ? 0.0f : buffer.getMagnitude (0, length);
        const float gain = peak != 0.0f ? 1.0f / peak : 1.0f;
        Dither dither;
        for (int c = 0; c < channels; ++c)
        {
            auto channel = allocateChannel (length);
            const float* in = buffer.getReadPointer (c);
            std::int16_t* out = channel.samples.get();
            for (std::int32_t i = 0; i < length; ++i)
            {
                const float u1 = dither.draw();
                const float u2 = dither.draw();
                const float d = (u2 + u1) * 0.5f * 0.5f + 0.5f;
                out[i] = toSample (((in[i] * gain) * 32767.0f) - d);
            }
            samples.channels.push_back (std::move (channel));
        }
        samples.peak = peak;
    }
    else
    {
        for (int c = 0; c < channels; ++c)
        {
            auto channel = allocateChannel (length);
            const float* in = buffer.getReadPointer (c);
            std::int16_t* out = channel.samples.get();
            for (std::int32_t i = 0; i < length; ++i)
                out[i] = toSample (in[i] * 32767.0f);
            samples.channels.push_back (std::move (channel));
        }
        samples.peak = 1.0f;
    }
    return std::make_shared<const NoiseWarpelNoiseDefinition> (Sound (std::move (samples)), basic);
}
} // namespace wr
