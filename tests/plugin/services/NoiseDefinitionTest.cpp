/*
 * Writes small WAV files and checks what NoiseWarpelNoiseDefinition makes of them: 16-bit samples,
 * a peak and a sample rate, or no definition at all when a file is refused. The first tests call
 * load directly with a resolver for a temporary folder. Others go through a whole product
 * instance, where setting a band's file makes the band load or drop its definition. For those, the
 * files must be written and the provider rescanned before the band's file is set, and the document
 * services must be attached for later changes to take effect.
 */
#include "plugin/context/ProductInstance.h"

#include "plugin/services/NoiseWarpelNoiseDefinition.h"
#include "support/TemporaryEnvironment.h"
#include "texts/Texts.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace wr
{
using wr::test::ProductInstance;

namespace
{
    using Definition = NoiseWarpelNoiseDefinition;
    using Frames = std::vector<std::vector<float>>; // channels of samples

    // Needs at least one channel, and each channel at least as long as the first, whose length
    // sizes the buffer. The assertions end only this helper and not the calling test. The file is
    // complete when the function returns, since destroying the writer finishes it.
    void writeWav (const juce::File& file, const Frames& channels, int bits, double rate)
    {
        file.getParentDirectory().createDirectory();
        // A JUCE FileOutputStream appends to an existing file, so writing the same name twice
        // would otherwise leave the old content in front.
        file.deleteFile();
        juce::AudioBuffer<float> buffer (static_cast<int> (channels.size()),
                                         static_cast<int> (channels[0].size()));
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (c, i, channels[(size_t)c][(size_t)i]);
        juce::WavAudioFormat wav;
        // The format's writer takes over the stream and deletes it.
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (
            new juce::FileOutputStream (file), rate, (unsigned)buffer.getNumChannels(), bits, {}, 0));
        ASSERT_NE (writer, nullptr);
        ASSERT_TRUE (writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples()));
    }

    /** Resolves path texts below one folder (library sounds in tests). */
    class FolderResolver : public FilePathProvider
    {
    public:
        explicit FolderResolver (juce::File folder) : FilePathProvider ("test"), m_folder (std::move (folder))
        {
        }
        // Joins the text to the folder without checking that the result stays inside; names that
        // leave the folder are therefore tested with the product's own provider.
        juce::File resolve (const juce::String& pathText) const override
        {
            return m_folder.getChildFile (pathText);
        }

    private:
        juce::File m_folder;
    };

    // The folder is declared before the resolver because the resolver is built from it.
    struct NoiseFiles
    {
        wr::test::TemporaryFolder folder{"noises"};
        FolderResolver resolver{folder.getFolder()};

        // Writes the file anew on every call, then loads it by name. The last argument of load is
        // a limit on the file size in bytes, and 0 sets none.
        std::shared_ptr<const Definition> load (const juce::String& name, const Frames& channels, int bits,
                                                double rate = 44100.0)
        {
            writeWav (folder.getFolder().getChildFile (name), channels, bits, rate);
            return Definition::load (name, &resolver, 0);
        }
    };

    // Copies one channel so that two loads can be compared by value. The definition must hold
    // samples: a generated one is not meant for this.
    std::vector<std::int16_t> samplesOf (const Definition& definition, int channel)
    {
        const auto& block = definition.getSamples()->channels[(size_t)channel];
        return {block.data(), block.data() + block.length};
    }
} // namespace

TEST (NoiseDefinition, GeneratedNamesGiveTheirKindWithTheBasicFlag)
{
    // No resolver is passed, as generated names need no file. A name of unknown kind still gives a
    // definition, with the kind "off", and not null.
    const struct
    {
        const char* reference;
        std::int32_t kind;
    } cases[] = {
        {"1 NOISE/1 Basic/1 White Noise 110.generated", Definition::whiteNoise},
        {"1 NOISE/1 Basic/0 Off 0.generated", Definition::off},
        {"2 OTHER/Something 7.generated", Definition::off},
    };
    for (const auto& c : cases)
    {
        const auto definition = Definition::load (c.reference, nullptr, 0);
        ASSERT_NE (definition, nullptr) << c.reference;
        EXPECT_TRUE (definition->isGenerated());
        EXPECT_EQ (definition->getGeneratedKind(), c.kind) << c.reference;
        EXPECT_TRUE (definition->isBasic());
    }
}

TEST (NoiseDefinition, DeepFilesAreNormalisedAndDitheredReproducibly)
{
    NoiseFiles files;
    // The peak is one value for the file: 0.5 from the left channel, as the right one reaches only
    // 0.25.
    const Frames stereo{{0.5f, -0.25f, 0.1f, 0.0f}, {0.25f, 0.0f, -0.125f, 0.0f}};
    const auto first = files.load ("deep.wav", stereo, 24);
    ASSERT_NE (first, nullptr);
    const auto* samples = first->getSamples();
    ASSERT_NE (samples, nullptr);
    ASSERT_EQ (samples->channels.size(), 2u);
    EXPECT_FLOAT_EQ (samples->peak, 0.5f);
    EXPECT_EQ (samples->sampleRate, 44100.0);
    for (const auto& channel : samples->channels)
    {
        EXPECT_EQ (channel.length, 4);
        // The sample data must start on a 16-byte boundary, which aligned SIMD access needs.
        EXPECT_EQ (reinterpret_cast<std::uintptr_t> (channel.data()) % 16, 0u);
    }
    // Worked values: 0.5 scaled to full range less the first dither value, -0.25 to half range.
    const auto left = samplesOf (*first, 0);
    EXPECT_EQ (left[0], 32766);
    EXPECT_EQ (left[1], -16383);
    EXPECT_FALSE (first->isBasic());

    // The same content loaded again must give identical samples. A dither sequence that carried on
    // from the previous load would break this.
    const auto second = files.load ("deep.wav", stereo, 24);
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (samplesOf (*second, 0), left);
    EXPECT_EQ (samplesOf (*second, 1), samplesOf (*first, 1));

    // With a peak of 0 there is nothing to normalise by, and dividing by it would give NaN. The
    // result has to be exact zeros, with no trace of dither.
    const auto silent = files.load ("silent.wav", {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}, 24);
    ASSERT_NE (silent, nullptr);
    EXPECT_EQ (silent->getSamples()->peak, 0.0f);
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ (samplesOf (*silent, c), (std::vector<std::int16_t> (3, 0)));
}

TEST (NoiseDefinition, SixteenBitFilesAreScaledWithoutDither)
{
    NoiseFiles files;
    const auto definition = files.load ("plain.wav", {{16384.0f / 32768.0f, -1.0f, 100.0f / 32768.0f}}, 16);
    ASSERT_NE (definition, nullptr);
    EXPECT_EQ (definition->getSamples()->peak, 1.0f);
    ASSERT_EQ (definition->getSamples()->channels.size(), 1u); // a mono file gives one channel
    // s x 32767 truncated toward zero: 16383.5 -> 16383, -32767, 99.99 -> 99.
    EXPECT_EQ (samplesOf (*definition, 0), (std::vector<std::int16_t>{16383, -32767, 99}));
}

TEST (NoiseDefinition, LimitsOfChannelsLengthAndRate)
{
    NoiseFiles files;
    // Of four channels the first two are kept.
    const Frames four{{0.125f, 0.125f}, {0.25f, 0.25f}, {0.375f, 0.375f}, {0.5f, 0.5f}};
    const auto quad = files.load ("quad.wav", four, 16);
    ASSERT_NE (quad, nullptr);
    ASSERT_EQ (quad->getSamples()->channels.size(), 2u);
    // 0.25 x 32767 is 8191.75. This also shows that 16-bit files are not normalised: scaling by a
    // peak of 0.25 would give 32767, and by 0.5 would give 16383.
    EXPECT_EQ (samplesOf (*quad, 1)[0], 8191); // 0.25 x 32767, truncated

    // Each limit is tried on both sides: two samples are the shortest sound that loads, and 192000
    // Hz is the highest rate.
    const struct
    {
        const char* name;
        size_t length;
        double rate;
        bool loads;
    } cases[] = {
        {"two.wav", 2, 44100.0, true},
        {"one.wav", 1, 44100.0, false},
        {"top-rate.wav", 2, 192000.0, true},
        {"too-fast.wav", 2, 192001.0, false},
    };
    for (const auto& c : cases)
    {
        const auto definition = files.load (c.name, {std::vector<float> (c.length, 0.25f)}, 16, c.rate);
        EXPECT_EQ (definition != nullptr, c.loads) << c.name;
    }
}

TEST (NoiseDefinition, MissingHostileAndEscapingFilesGiveNoDefinition)
{
    NoiseFiles files;
    const auto folder = files.folder.getFolder();
    EXPECT_EQ (Definition::load ("", &files.resolver, 0), nullptr);
    EXPECT_EQ (Definition::load ("missing.wav", &files.resolver, 0), nullptr);

    folder.getChildFile ("text.wav").replaceWithText ("not audio at all");
    EXPECT_EQ (Definition::load ("text.wav", &files.resolver, 0), nullptr);

    // A header that claims far more frames than the file holds is refused before anything is allocated.
    writeWav (folder.getChildFile ("liar.wav"), {{0.1f, 0.2f, 0.3f, 0.4f}}, 16, 44100.0);
    juce::MemoryBlock bytes;
    folder.getChildFile ("liar.wav").loadFileAsData (bytes);
    auto* data = static_cast<char*> (bytes.getData());
    // The search starts behind the 12 bytes of "RIFF", size and "WAVE". The bound leaves room for
    // the chunk's name and the four-byte size that is overwritten.
    for (size_t i = 12; i + 8 <= bytes.getSize(); ++i)
        if (std::memcmp (data + i, "data", 4) == 0)
        {
            // As a byte count for 16-bit mono this claims 1,073,741,816 frames, where the file
            // holds four.
            const std::uint32_t claimed = 0x7ffffff0u;
            std::memcpy (data + i + 4, &claimed, 4);
            break;
        }
    folder.getChildFile ("liar.wav").replaceWithData (bytes.getData(), bytes.getSize());
    EXPECT_EQ (Definition::load ("liar.wav", &files.resolver, 0), nullptr);

    // Over the size limit: refused unread.
    writeWav (folder.getChildFile ("big.wav"), {std::vector<float> (1000, 0.1f)}, 16, 44100.0);
    EXPECT_EQ (Definition::load ("big.wav", &files.resolver, 1000), nullptr);
    EXPECT_NE (Definition::load ("big.wav", &files.resolver, 100000), nullptr);
}

TEST (NoiseDefinition, BandsFollowTheirFileInsideTheUserFolder)
{
    ProductInstance instance;
    auto& user = instance.user();
    auto& provider = instance.context->getWarpelRackContext().getNoiseFilePathProvider();
    const auto userFolder = provider.getSettings().userFolder;
    writeWav (userFolder.getChildFile ("Rain.wav"), {{0.5f, -0.5f, 0.25f}}, 16, 48000.0);
    // This file exists and could be loaded, so when the band gets no definition from it below, the
    // cause is the path and not a missing file.
    writeWav (userFolder.getParentDirectory().getChildFile ("Outside.wav"), {{0.5f, -0.5f}}, 16, 48000.0);
    provider.rescanFiles();

    auto& band = *user.noise.getTypedBand (1);
    // Set before the services are attached, so the definition checked next must come from
    // attaching itself.
    band.file.getSimpleModifier()->setValue (":custom/Rain.wav", StateUpdateContext (0));
    instance.context->attachDocumentServices (user);

    // Called at once: every band holds the definition of its stored file.
    ASSERT_NE (band.noiseDefinition.m_value, nullptr);
    EXPECT_EQ (band.noiseDefinition.m_value->getSamples()->sampleRate, 48000.0);
    ASSERT_NE (user.noise.getTypedBand (0)->noiseDefinition.m_value, nullptr);
    EXPECT_EQ (user.noise.getTypedBand (0)->noiseDefinition.m_value->getGeneratedKind(), Definition::off);

    // A rescan's re-notification (7 in bits 8 to 15) reloads nothing.
    const auto loaded = band.noiseDefinition.m_value;
    band.file.getSimpleModifier()->setValue (":custom/../Outside.wav", StateUpdateContext (7u << 8));
    EXPECT_EQ (band.noiseDefinition.m_value, loaded);

    // A name that leaves the user folder resolves to no file; so does an empty one.
    for (const char* reference : {":custom/../Outside.wav", ""})
    {
        // Gives the band a definition first, so that the null after the next change is the result
        // of that reference and not left over from the previous round.
        band.file.getSimpleModifier()->setValue ("1 NOISE/1 Basic/1 White Noise 110.generated",
                                                 StateUpdateContext (0));
        ASSERT_NE (band.noiseDefinition.m_value, nullptr);
        band.file.getSimpleModifier()->setValue (reference, StateUpdateContext (0));
        EXPECT_EQ (band.noiseDefinition.m_value, nullptr) << reference;
    }
    instance.drain();
}

} // namespace wr

namespace wr
{
TEST (NoiseDefinition, NonFiniteSamplesOfAFloatFileAreSilenceAndDoNotSpoilTheNormalisation)
{
    NoiseFiles files;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Saved with 32 bits, which JUCE writes as floating point; integer samples could not hold NaN
    // or infinity.
    const auto definition = files.load ("nan.wav", {{nan, 0.5f, -inf, -0.25f, inf}}, 32);
    ASSERT_NE (definition, nullptr);
    // If an infinity counted towards the peak, dividing by it would turn the finite samples into
    // zeros.
    EXPECT_FLOAT_EQ (definition->getSamples()->peak, 0.5f);
    const auto samples = samplesOf (*definition, 0);
    // The finite samples are normalised by their own peak (less a dither below one step, as for any deep
    // file); the others are silence, less the same dither, never an arbitrary conversion of a NaN.
    EXPECT_NEAR (samples[1], 32767, 1);
    // -0.25 divided by the peak of 0.5 is -0.5, and -0.5 x 32767 is -16383.5.
    EXPECT_NEAR (samples[3], -16383.5, 1);
    for (size_t i : {size_t (0), size_t (2), size_t (4)})
        EXPECT_LE (std::abs (samples[i]), 1) << i;
}

TEST (NoiseDefinition, AFileLongerThanTheCapIsRefusedAndTheUserIsTold)
{
    ProductInstance instance;
    auto& user = instance.user();
    auto& provider = instance.context->getWarpelRackContext().getNoiseFilePathProvider();
    const auto userFolder = provider.getSettings().userFolder;
    // At 1 kHz the cap is a small file: exactly the cap loads, one frame more does not.
    const double rate = 1000.0;
    // The cap is a duration, so the number of frames allowed grows with the rate.
    const auto cap = static_cast<size_t> (NoiseWarpelNoiseDefinition::maxLengthSeconds * rate);
    writeWav (userFolder.getChildFile ("Long.wav"), {std::vector<float> (cap, 0.25f)}, 16, rate);
    writeWav (userFolder.getChildFile ("Longer.wav"), {std::vector<float> (cap + 1, 0.25f)}, 16, rate);
    provider.rescanFiles();
    // With the services attached, each later change of a band's file loads at once.
    instance.context->attachDocumentServices (user);
    // Discards whatever attaching may have reported, so the checks below see only the reports of
    // the two files.
    instance.takeReports();

    auto& band = *user.noise.getTypedBand (2);
    band.file.getSimpleModifier()->setValue (":custom/Long.wav", StateUpdateContext (0));
    ASSERT_NE (band.noiseDefinition.m_value, nullptr);
    // The full length shows that a sound of exactly the cap is neither refused nor cut short.
    EXPECT_EQ (band.noiseDefinition.m_value->getSamples()->channels[0].length,
               static_cast<std::int32_t> (cap));
    EXPECT_TRUE (instance.takeReports().empty());

    band.file.getSimpleModifier()->setValue (":custom/Longer.wav", StateUpdateContext (0));
    EXPECT_EQ (band.noiseDefinition.m_value, nullptr);
    const auto reports = instance.takeReports();
    ASSERT_EQ (reports.size(), 1u);
    // The first member is the event id, and 1 is the status line's.
    EXPECT_EQ (reports[0].first, 1);
    // The message names the file alone, without the ":custom/" prefix of the stored reference.
    EXPECT_EQ (reports[0].second, Texts::get().warpelRackNoiseFileTooLong.format ({{"file", "Longer.wav"}}));
    EXPECT_TRUE (reports[0].second.contains ("Longer.wav"));
    instance.drain();
}
} // namespace wr
