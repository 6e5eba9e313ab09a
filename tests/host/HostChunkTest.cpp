// States from a host's project whose size fields lie, restored through the built bundles as a host restores
// them: the VST3 chunk's trailer (the private data JUCE's VST3 wrapper appends after the plug-in's state,
// with its size in a 64-bit field) and the LV2 state text's length ("<bytes>.<base64>"). Whatever the field
// says, the instance goes on, reads nothing past the bytes it was given (the VST3 wrapper's copy of the
// host's chunk ends right before a page that cannot be read) and either loads the state whole or keeps its
// document; wr-render and the plug-in's verdict it prints agree on which, and a refusal says why (a cut chunk
// is damaged).

#include "GuardedHeap.h"
#include "HostKit.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace wr
{
namespace
{
    juce::String environment (const char* name)
    {
        const char* value = std::getenv (name);
        return value != nullptr ? juce::String::fromUTF8 (value) : juce::String();
    }

    // Nothing here is shown, and the bundles' JUCE opens the display DISPLAY names as they load: none is
    // named (a name without ':' fails at once), as wr-render does, so that no display server is needed or
    // reached.
    [[maybe_unused]] const bool noDisplay = ::setenv ("DISPLAY", "none", 1) == 0;

    constexpr double rate = 48000.0;
    constexpr int blockSize = 256;
    const juce::Identifier programName ("ProgramName");

    /** The plug-in's refusals, as its status line says them. */
    constexpr const char* damaged = "status: The preset could not be loaded: its data is damaged.";
    constexpr const char* empty = "status: The preset could not be loaded: the data is empty.";

    std::unique_ptr<juce::AudioPluginInstance> loadInstance (host::PluginLoader& loader, host::Format format)
    {
        const bool vst3 = format == host::Format::vst3;
        juce::String error;
        auto instance =
            loader.load (format, juce::File (environment (vst3 ? "WR_VST3_BUNDLE" : "WR_LV2_BUNDLE")),
                         environment ("WR_LV2_URI"), rate, blockSize, error);
        EXPECT_NE (instance, nullptr) << error;
        if (instance != nullptr)
            instance->prepareToPlay (rate, blockSize);
        return instance;
    }

    juce::String programNameOf (juce::AudioPluginInstance& instance)
    {
        return host::readChunk (host::savedChunk (instance)).getProperty (programName).toString();
    }

    /** Gives the instance its own state under the name "before", so that a later load shows by its name. */
    bool nameBefore (juce::AudioPluginInstance& instance)
    {
        auto own = host::readChunk (host::savedChunk (instance));
        if (!own.isValid())
            return false;
        own.setProperty (programName, "before", nullptr);
        host::applyChunk (instance, host::writeChunk (own));
        return programNameOf (instance) == "before";
    }

    // ---------------------------------------------------------------------------------------------------
    // The VST3 chunk's trailer

    /** A host's stream over a chunk that tells its size (as most hosts' streams do, unlike JUCE's hosting's):
        JUCE's wrapper then copies the chunk into a block of exactly its size, the one guarded below. Gives at
        most `piece` bytes a read. */
    class ChunkStream : public Steinberg::IBStream, public Steinberg::ISizeableStream
    {
    public:
        ChunkStream (const juce::MemoryBlock& chunk, Steinberg::int32 piece)
            : m_chunk (chunk), m_piece (piece)
        {
        }
        virtual ~ChunkStream() = default;

        Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** object) override
        {
            if (Steinberg::FUnknownPrivate::iidEqual (iid, Steinberg::FUnknown::iid) ||
                Steinberg::FUnknownPrivate::iidEqual (iid, Steinberg::IBStream::iid))
            {
                addRef();
                *object = static_cast<Steinberg::IBStream*> (this);
                return Steinberg::kResultOk;
            }
            if (Steinberg::FUnknownPrivate::iidEqual (iid, Steinberg::ISizeableStream::iid))
            {
                addRef();
                *object = static_cast<Steinberg::ISizeableStream*> (this);
                return Steinberg::kResultOk;
            }
            *object = nullptr;
            return Steinberg::kNoInterface;
        }
        // Lives on the test's stack, longer than any call that holds it.
        Steinberg::uint32 PLUGIN_API addRef() override { return ++m_references; }
        Steinberg::uint32 PLUGIN_API release() override { return --m_references; }

        Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 count,
                                            Steinberg::int32* done) override
        {
            const auto left = static_cast<Steinberg::int64> (m_chunk.getSize()) - m_position;
            const auto n = static_cast<Steinberg::int32> (
                std::max<Steinberg::int64> (0, std::min<Steinberg::int64> ({left, count, m_piece})));
            std::memcpy (buffer, static_cast<const char*> (m_chunk.getData()) + m_position,
                         static_cast<size_t> (n));
            m_position += n;
            if (done != nullptr)
                *done = n;
            return Steinberg::kResultOk;
        }
        Steinberg::tresult PLUGIN_API write (void*, Steinberg::int32, Steinberg::int32*) override
        {
            return Steinberg::kNotImplemented;
        }
        Steinberg::tresult PLUGIN_API seek (Steinberg::int64 position, Steinberg::int32 mode,
                                            Steinberg::int64* result) override
        {
            const auto base = mode == kIBSeekSet   ? 0
                              : mode == kIBSeekCur ? m_position
                                                   : static_cast<Steinberg::int64> (m_chunk.getSize());
            if (base + position < 0 || base + position > static_cast<Steinberg::int64> (m_chunk.getSize()))
                return Steinberg::kInvalidArgument;
            m_position = base + position;
            if (result != nullptr)
                *result = m_position;
            return Steinberg::kResultTrue;
        }
        Steinberg::tresult PLUGIN_API tell (Steinberg::int64* position) override
        {
            *position = m_position;
            return Steinberg::kResultOk;
        }
        Steinberg::tresult PLUGIN_API getStreamSize (Steinberg::int64& size) override
        {
            size = static_cast<Steinberg::int64> (m_chunk.getSize());
            return Steinberg::kResultOk;
        }
        Steinberg::tresult PLUGIN_API setStreamSize (Steinberg::int64) override
        {
            return Steinberg::kNotImplemented;
        }

    private:
        const juce::MemoryBlock& m_chunk;
        const Steinberg::int32 m_piece;
        Steinberg::int64 m_position = 0;
        std::atomic<Steinberg::uint32> m_references{1};
    };

    /** The VST3 component of an instance of JUCE's hosting. */
    Steinberg::Vst::IComponent* componentOf (juce::AudioPluginInstance& instance)
    {
        struct Finder : juce::ExtensionsVisitor
        {
            void visitVST3Client (const VST3Client& client) override
            {
                component = client.getIComponentPtr();
            }
            Steinberg::Vst::IComponent* component = nullptr;
        } finder;
        instance.getExtensions (finder);
        return finder.component;
    }

    constexpr char magic[] = "JUCEPrivateData";
    constexpr size_t magicBytes = sizeof (magic) - 1;
    /** The eight zero bytes before the private data, its size field and the magic. */
    constexpr size_t framing = 8 + 8 + magicBytes;

    struct TrailerSize
    {
        const char* name;
        /** The size field, from the chunk's length and the size the bundle itself writes. */
        std::uint64_t (*field) (std::uint64_t chunk, std::uint64_t trueSize);
        /** None when the chunk holds the plug-in's state whole (the trailer is one, or is none at all), else
            the plug-in's status as its verdict prints it. */
        const char* refusal;
    };

    const TrailerSize trailerSizes[] = {
        {"Zero", [] (std::uint64_t, std::uint64_t) -> std::uint64_t { return 0; }, nullptr},
        {"TheTrueSize", [] (std::uint64_t, std::uint64_t trueSize) { return trueSize; }, nullptr},
        // The plug-in's part is then the first half of its state, less the trailer's framing: cut.
        {"HalfTheChunk", [] (std::uint64_t chunk, std::uint64_t) { return chunk / 2; }, damaged},
        // All of the chunk before the trailer's framing: the plug-in's part is empty.
        {"AllBeforeTheFraming", [] (std::uint64_t chunk, std::uint64_t) { return chunk - framing; }, empty},
        // One byte more than that: no trailer, and the whole chunk is the plug-in's (as a trailer, the part
        // before it would end a byte before the chunk's start).
        {"OneMoreThanFits", [] (std::uint64_t chunk, std::uint64_t) { return chunk - framing + 1; }, nullptr},
        {"TheChunksLength", [] (std::uint64_t chunk, std::uint64_t) { return chunk; }, nullptr},
        {"TheChunkAnd64KiB", [] (std::uint64_t chunk, std::uint64_t) { return chunk + (1u << 16); }, nullptr},
        {"TheChunkAnd1MiB", [] (std::uint64_t chunk, std::uint64_t) { return chunk + (1u << 20); }, nullptr},
        {"TwoTo31Less1", [] (std::uint64_t, std::uint64_t) -> std::uint64_t { return (1ull << 31) - 1; },
         nullptr},
        {"TwoTo31", [] (std::uint64_t, std::uint64_t) -> std::uint64_t { return 1ull << 31; }, nullptr},
        {"TwoTo63", [] (std::uint64_t, std::uint64_t) -> std::uint64_t { return 1ull << 63; }, nullptr},
        {"TwoTo64Less1", [] (std::uint64_t, std::uint64_t) -> std::uint64_t { return ~0ull; }, nullptr},
        // A negative size, as a signed field reads: the size taken away from the chunk grows it.
        {"Less64KiB", [] (std::uint64_t, std::uint64_t) -> std::uint64_t { return 0 - (1ull << 16); },
         nullptr},
        {"Less1MiB", [] (std::uint64_t, std::uint64_t) -> std::uint64_t { return 0 - (1ull << 20); },
         nullptr},
    };

    void PrintTo (const TrailerSize& size, std::ostream* os)
    {
        *os << size.name;
    }

    class Vst3Trailer : public ::testing::TestWithParam<TrailerSize>
    {
    protected:
        void SetUp() override
        {
            m_instance = loadInstance (m_loader, host::Format::vst3);
            ASSERT_NE (m_instance, nullptr);
            ASSERT_TRUE (nameBefore (*m_instance));

            // The trailer the bundle writes, and the size it gives its private data.
            const auto saved = host::savedChunk (*m_instance);
            const auto* bytes = static_cast<const unsigned char*> (saved.getData());
            ASSERT_GE (saved.getSize(), framing);
            ASSERT_EQ (std::memcmp (bytes + saved.getSize() - magicBytes, magic, magicBytes), 0);
            for (size_t i = 0; i < 8; ++i)
                m_trueSize |= std::uint64_t (bytes[saved.getSize() - magicBytes - 8 + i]) << (8 * i);
            ASSERT_LE (m_trueSize, saved.getSize() - framing);
            const juce::MemoryBlock privateData (bytes + saved.getSize() - magicBytes - 8 - m_trueSize,
                                                 static_cast<size_t> (m_trueSize));

            // The state, under a name padded until the chunk's length is a multiple of 16: the guarded copy
            // of it then ends exactly where the unreadable page begins.
            auto tree = host::readChunk (saved);
            ASSERT_TRUE (tree.isValid());
            juce::Random letters (16);
            m_name = "restored ";
            for (int padding = 0; padding < 400 && (m_state.isEmpty() || m_chunk.getSize() % 16 != 0);
                 ++padding)
            {
                // Letters that do not repeat: each one lengthens the packed state by about a byte.
                m_name << juce::String::charToString (
                    static_cast<juce::juce_wchar> ('a' + letters.nextInt (26)));
                tree.setProperty (programName, m_name, nullptr);
                m_state = host::writeChunk (tree);
                m_chunk = m_state;
                m_chunk.append ("\0\0\0\0\0\0\0\0", 8);
                m_chunk.append (privateData.getData(), privateData.getSize());
                std::uint64_t field = GetParam().field (m_state.getSize() + framing + m_trueSize, m_trueSize);
                unsigned char le[8];
                for (int i = 0; i < 8; ++i)
                    le[i] = static_cast<unsigned char> (field >> (8 * i));
                m_chunk.append (le, 8);
                m_chunk.append (magic, magicBytes);
            }
            ASSERT_EQ (m_chunk.getSize() % 16, 0u);
        }

        host::PluginLoader m_loader;
        std::unique_ptr<juce::AudioPluginInstance> m_instance;
        std::uint64_t m_trueSize = 0;
        juce::String m_name;
        juce::MemoryBlock m_state, m_chunk;

    private:
        juce::ScopedJuceInitialiser_GUI m_juce;
    };

    TEST_P (Vst3Trailer, LoadsWholeOrRefusesWithoutReadingPastTheChunk)
    {
        auto* component = componentOf (*m_instance);
        ASSERT_NE (component, nullptr);
        {
            ChunkStream stream (m_chunk, std::numeric_limits<Steinberg::int32>::max());
            const host::GuardedBlock guard (m_chunk.getSize());
            component->setState (&stream);
            ASSERT_TRUE (guard.wasHandedOut()) << "the wrapper made no copy of the chunk to guard";
        }
        EXPECT_EQ (programNameOf (*m_instance),
                   GetParam().refusal == nullptr ? m_name : juce::String ("before"));
        // The instance still plays and saves.
        juce::AudioBuffer<float> buffer (
            std::max (m_instance->getTotalNumInputChannels(), m_instance->getTotalNumOutputChannels()),
            blockSize);
        juce::MidiBuffer midi;
        buffer.clear();
        m_instance->processBlock (buffer, midi);
        EXPECT_TRUE (host::readChunk (host::savedChunk (*m_instance)).isValid());
    }

    // A host's stream may give its bytes in several reads: the wrapper reads on where the last read ended.
    TEST (Vst3Stream, AChunkReadInPiecesLoadsWhole)
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        host::PluginLoader loader;
        auto instance = loadInstance (loader, host::Format::vst3);
        ASSERT_NE (instance, nullptr);
        ASSERT_TRUE (nameBefore (*instance));
        auto tree = host::readChunk (host::savedChunk (*instance));
        tree.setProperty (programName, "read in pieces", nullptr);
        const auto chunk = host::writeChunk (tree);
        ASSERT_GT (chunk.getSize(), 1000u);
        auto* component = componentOf (*instance);
        ASSERT_NE (component, nullptr);
        ChunkStream stream (chunk, 333);
        component->setState (&stream);
        EXPECT_EQ (programNameOf (*instance), "read in pieces");
    }

    TEST_P (Vst3Trailer, TheRenderToolAndThePluginsVerdictAgree)
    {
        const juce::File render (environment ("WR_RENDER"));
        ASSERT_TRUE (render.existsAsFile());
        const auto folder = juce::File::createTempFile ("wr-trailer");
        ASSERT_TRUE (folder.createDirectory());
        const auto in = folder.getChildFile ("in.wav");
        const auto out = folder.getChildFile ("out.wav");
        const auto state = folder.getChildFile ("state.bin");
        {
            juce::AudioBuffer<float> silence (2, 2400);
            silence.clear();
            juce::WavAudioFormat wav;
            auto stream = std::make_unique<juce::FileOutputStream> (in);
            std::unique_ptr<juce::AudioFormatWriter> writer (
                wav.createWriterFor (stream.get(), rate, 2, 32, {}, 0));
            ASSERT_NE (writer, nullptr);
            stream.release();
            ASSERT_TRUE (writer->writeFromAudioSampleBuffer (silence, 0, silence.getNumSamples()));
        }
        ASSERT_TRUE (state.replaceWithData (m_chunk.getData(), m_chunk.getSize()));

        juce::ChildProcess process;
        ASSERT_TRUE (process.start (juce::StringArray{render.getFullPathName(), "--plugin",
                                                      environment ("WR_VST3_BUNDLE"), "--format", "vst3",
                                                      "--state", state.getFullPathName(), "--in",
                                                      in.getFullPathName(), "--out", out.getFullPathName()}));
        const auto text = process.readAllProcessOutput();
        ASSERT_TRUE (process.waitForProcessToFinish (120000)) << text;
        if (GetParam().refusal == nullptr)
        {
            EXPECT_EQ (process.getExitCode(), 0u) << text;
            EXPECT_TRUE (text.contains ("checksum")) << text;
        }
        else
        {
            EXPECT_EQ (process.getExitCode(), 1u) << text;
            EXPECT_TRUE (text.contains ("the plug-in refused it")) << text;
            EXPECT_TRUE (text.contains (GetParam().refusal)) << text;
        }
        folder.deleteRecursively();
    }

    INSTANTIATE_TEST_SUITE_P (Sizes, Vst3Trailer, ::testing::ValuesIn (trailerSizes),
                              [] (const auto& info) { return std::string (info.param.name); });

    // ---------------------------------------------------------------------------------------------------
    // The LV2 state text's length field

    struct LengthField
    {
        const char* name;
        /** The field, from the true number of bytes. */
        juce::String (*field) (juce::int64 bytes);
        /** Whether the field lets the state be read whole (it names no fewer bytes than the text holds). */
        bool loads;
    };

    const LengthField lengthFields[] = {
        {"TheTrueSize", [] (juce::int64 bytes) { return juce::String (bytes); }, true},
        {"Zero", [] (juce::int64) { return juce::String ("0"); }, false},
        {"Half", [] (juce::int64 bytes) { return juce::String (bytes / 2); }, false},
        {"TheSizeAnd64KiB", [] (juce::int64 bytes) { return juce::String (bytes + 65536); }, true},
        {"TwoTo31Less1", [] (juce::int64) { return juce::String ("2147483647"); }, true},
        {"TwoTo31", [] (juce::int64) { return juce::String ("2147483648"); }, true},
        {"TwoTo63", [] (juce::int64) { return juce::String ("9223372036854775808"); }, true},
        {"TwoTo64Less1", [] (juce::int64) { return juce::String ("18446744073709551615"); }, true},
        {"MinusOne", [] (juce::int64) { return juce::String ("-1"); }, true},
        {"None", [] (juce::int64) { return juce::String(); }, true},
    };

    void PrintTo (const LengthField& field, std::ostream* os)
    {
        *os << field.name;
    }

    class Lv2StateLength : public ::testing::TestWithParam<LengthField>
    {
    protected:
        juce::ScopedJuceInitialiser_GUI m_juce;
        host::PluginLoader m_loader;
    };

    TEST_P (Lv2StateLength, LoadsWholeOrRefusesAllocatingOnlyWhatTheTextHolds)
    {
        auto instance = loadInstance (m_loader, host::Format::lv2);
        ASSERT_NE (instance, nullptr);
        ASSERT_TRUE (nameBefore (*instance));
        auto tree = host::readChunk (host::savedChunk (*instance));
        tree.setProperty (programName, "restored", nullptr);
        const auto chunk = host::writeChunk (tree);
        const auto encoded = chunk.toBase64Encoding();
        const auto text = GetParam().field (static_cast<juce::int64> (chunk.getSize())) + "." +
                          encoded.fromFirstOccurrenceOf (".", false, false);
        size_t largest = 0;
        {
            const host::GuardedBlock watch (0);
            host::applyLv2StateText (*instance, text);
            largest = watch.largestPluginBlock();
        }
        EXPECT_EQ (programNameOf (*instance), GetParam().loads ? "restored" : "before");
        // Far above what loading a state of a few kilobytes asks for, far below what a field can claim.
        EXPECT_LT (largest, size_t (16) << 20);
    }

    INSTANTIATE_TEST_SUITE_P (Fields, Lv2StateLength, ::testing::ValuesIn (lengthFields),
                              [] (const auto& info) { return std::string (info.param.name); });
} // namespace
} // namespace wr
