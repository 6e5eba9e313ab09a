#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <variant>
#include <vector>

namespace wr
{
class FilePathProvider;

/** What one band of the Noise module plays: a generated sound or decoded samples. Built once, complete before
    it is shared, and never changed afterwards; the audio side reads it through a shared pointer to const. */
class NoiseWarpelNoiseDefinition
{
public:
    /** The generated sounds. */
    enum GeneratedKind : std::int32_t
    {
        off = 0,
        whiteNoise = 1
    };

    /** One channel of 16-bit samples on a 16-byte boundary. */
    struct Channel
    {
        struct Free
        {
            void operator() (std::int16_t* block) const noexcept { std::free (block); }
        };

        std::unique_ptr<std::int16_t, Free> samples;
        std::int32_t length = 0;

        const std::int16_t* data() const noexcept { return samples.get(); }
    };

    /** Decoded samples: one or two channels of equal length. */
    struct Samples
    {
        std::vector<Channel> channels;
        double sampleRate = 0.0;
        /** The largest magnitude before normalisation (1 for files of 16 bits or fewer). */
        float peak = 1.0f;
    };

    using Sound = std::variant<std::int32_t, Samples>;

    NoiseWarpelNoiseDefinition (Sound sound, bool basic) : m_sound (std::move (sound)), m_basic (basic) {}

    const Sound& getSound() const noexcept { return m_sound; }
    bool isGenerated() const noexcept { return m_sound.index() == 0; }
    /** The generated kind; `off` for sampled sounds. */
    std::int32_t getGeneratedKind() const noexcept;
    /** The samples; null for generated sounds. */
    const Samples* getSamples() const noexcept { return std::get_if<Samples> (&m_sound); }
    /** True for generated sounds and for the files of the basic folder. */
    bool isBasic() const noexcept { return m_basic; }

    /** Folder of the basic sounds, and the suffix of generated names. */
    static constexpr const char* basicFolder = "1 NOISE/1 Basic/";
    static constexpr const char* generatedSuffix = ".generated";

    /** Decoding limits. A file is decoded whole on the thread that sets it, so its length is capped. */
    static constexpr double maxSampleRate = 192000.0;
    static constexpr int minLength = 2;
    static constexpr double maxLengthSeconds = 120.0;

    /** Why a file gave no definition, for the cases the user is told about. */
    enum class Refusal
    {
        none,
        tooLong ///< longer than `maxLengthSeconds`
    };

    /** The definition a "file" reference names. Generated names come from the table of generated sounds;
        any other reference is resolved through `resolver` (which keeps it inside its folder) and decoded.
        Null for an empty reference and for a file that is missing, too large, unreadable or outside the
        limits. Files above `maxFileSize` bytes (0: no limit) are refused before they are opened. `refusal`,
        when given, tells a file refused for its length from the other failures. */
    static std::shared_ptr<const NoiseWarpelNoiseDefinition> load (const juce::String& reference,
                                                                   const FilePathProvider* resolver,
                                                                   std::int64_t maxFileSize,
                                                                   Refusal* refusal = nullptr);

    /** Decodes what a reader delivers (see `load`). `basic`: the definition's basic flag. `byteSize`: the
       size of the data behind the reader, which bounds the sample count a header may claim (0: unknown).
        Non-finite samples are read as silence. */
    static std::shared_ptr<const NoiseWarpelNoiseDefinition>
    decode (juce::AudioFormatReader& reader, bool basic, std::int64_t byteSize, Refusal* refusal = nullptr);

private:
    Sound m_sound;
    bool m_basic;
};
} // namespace wr
