// States from a host's project whose size fields lie, restored through the built bundles as a host restores
// them: the VST3 chunk's trailer (the private data JUCE's VST3 wrapper appends after the plug-in's state,
// with its size in a 64-bit field) and the LV2 state text's length ("<bytes>.<base64>"). Whatever the field
// says, the instance goes on, reads nothing past the bytes it was given (the VST3 wrapper's copy of the
// host's chunk ends right before a page that cannot be read) and either loads the state whole or keeps its
// document; wr-render and the plug-in's verdict it prints agree on which, and a refusal says why (a cut chunk
// is damaged). So too with a host's VST3 stream whose read counts or told size lie, or that never ends: the
// wrapper takes no count outside what it asked for and no more than a state holds, and no exception reaches
// the host. And with what a project may hold in the state's place (a damaged or cut state, garbage, another
// product's state). In every case setState answers success only for a state loaded.

#include "GuardedHeap.h"
#include "HostHarness.h"
#include "HostKit.h"
#include "Vst3HostStream.h"
#include "app/Vst3StateChunk.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>

namespace wr
{
namespace
{
    // Nothing here is shown, as wr-render shows nothing.
    [[maybe_unused]] const bool noDisplay = test::nameNoDisplay();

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
            loader.load (format, juce::File (test::environment (vst3 ? "WR_VST3_BUNDLE" : "WR_LV2_BUNDLE")),
                         test::environment ("WR_LV2_URI"), rate, blockSize, error);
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

    /** The chunk the bundle itself saves for a document named "restored" (its state and the wrapper's
        trailer); then the instance's own document is named "before". Empty when either could not be done. */
    juce::MemoryBlock savedAsRestored (juce::AudioPluginInstance& instance)
    {
        auto tree = host::readChunk (host::savedChunk (instance));
        tree.setProperty (programName, "restored", nullptr);
        host::applyChunk (instance, host::writeChunk (tree));
        auto chunk = host::savedChunk (instance);
        if (programNameOf (instance) != "restored" || !nameBefore (instance))
            return {};
        return chunk;
    }

    /** Whether the instance still plays a block, and then saves a state that reads. */
    bool playsAndSaves (juce::AudioPluginInstance& instance)
    {
        juce::AudioBuffer<float> buffer (
            std::max (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels()), blockSize);
        juce::MidiBuffer midi;
        buffer.clear();
        instance.processBlock (buffer, midi);
        return host::readChunk (host::savedChunk (instance)).isValid();
    }

    // ---------------------------------------------------------------------------------------------------
    // The VST3 chunk's trailer

    using host::ChunkStream;
    using host::componentOf;
    using host::Count;
    using host::StreamTelling;
    using host::trueCount;
    using host::trueSize;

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
        Steinberg::tresult answer = Steinberg::kInternalError;
        {
            ChunkStream stream (m_chunk, std::numeric_limits<Steinberg::int32>::max());
            const host::GuardedBlock guard (m_chunk.getSize());
            answer = component->setState (&stream);
            ASSERT_TRUE (guard.wasHandedOut()) << "the wrapper made no copy of the chunk to guard";
        }
        EXPECT_EQ (programNameOf (*m_instance),
                   GetParam().refusal == nullptr ? m_name : juce::String ("before"));
        // The host hears whether the state was loaded.
        EXPECT_EQ (answer == Steinberg::kResultTrue, GetParam().refusal == nullptr)
            << "setState answered " << answer;
        EXPECT_TRUE (playsAndSaves (*m_instance));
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

    // The largest chunk a host's stream may hold is taken whether or not the stream tells its size, and one
    // byte more is refused either way. The chunk is the bundle's own state with JUCE's private data in its
    // trailer padded with zeros (which its reader leaves unread) to the length wanted.
    TEST (Vst3Stream, OfTheLargestChunkIsTakenWithOrWithoutItsSize)
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        host::PluginLoader loader;
        auto instance = loadInstance (loader, host::Format::vst3);
        ASSERT_NE (instance, nullptr);
        const auto saved = savedAsRestored (*instance);
        ASSERT_FALSE (saved.isEmpty()) << "the instance's own state could not be named";
        const auto parts = vst3::splitStateChunk (saved.getData(), saved.getSize());
        ASSERT_GT (parts.privateOffset, parts.pluginBytes) << "the bundle saved no trailer";
        auto* component = componentOf (*instance);
        ASSERT_NE (component, nullptr);

        struct Case
        {
            bool sized;
            size_t beyond;
            bool loads;
        };
        for (const auto& [sized, beyond, loads] :
             {Case{true, 0, true}, Case{false, 0, true}, Case{true, 1, false}, Case{false, 1, false}})
        {
            const auto* bytes = static_cast<const char*> (saved.getData());
            const auto length = vst3::maxChunkBytes + beyond;
            const auto privateBytes = length - parts.privateOffset - 8 - magicBytes;
            juce::MemoryBlock chunk (bytes, parts.privateOffset + parts.privateBytes);
            chunk.setSize (parts.privateOffset + privateBytes, true);
            for (int i = 0; i < 8; ++i)
            {
                const auto byte = static_cast<char> (static_cast<std::uint64_t> (privateBytes) >> (8 * i));
                chunk.append (&byte, 1);
            }
            chunk.append (magic, magicBytes);
            ASSERT_EQ (chunk.getSize(), length);

            ChunkStream stream (chunk, std::numeric_limits<Count>::max(), StreamTelling{sized});
            const auto answer = component->setState (&stream);
            EXPECT_EQ (answer == Steinberg::kResultTrue, loads)
                << (sized ? "sized" : "unsized") << ", " << beyond << " beyond: setState answered " << answer;
            EXPECT_EQ (programNameOf (*instance), loads ? "restored" : "before")
                << (sized ? "sized" : "unsized") << ", " << beyond << " beyond";
            ASSERT_TRUE (nameBefore (*instance));
        }
    }

    // ---------------------------------------------------------------------------------------------------
    // What a host's project holds for the instance

    struct HostChunk
    {
        const char* name;
        /** The chunk, from the one the bundle saves for a document named "restored" (its state and the
            wrapper's trailer). */
        juce::MemoryBlock (*chunk) (const juce::MemoryBlock& saved);
        /** Whether the plug-in takes it; setState answers that it did exactly then. */
        bool loads;
    };

    juce::MemoryBlock theSavedChunk (const juce::MemoryBlock& saved)
    {
        return saved;
    }
    /** The saved chunk with 64 bytes early in its state overwritten, its length and trailer kept. */
    juce::MemoryBlock aDamagedState (const juce::MemoryBlock& saved)
    {
        auto chunk = saved;
        auto* bytes = static_cast<char*> (chunk.getData());
        for (size_t i = 64; i < 128 && i + framing < chunk.getSize(); ++i)
            bytes[i] = static_cast<char> (0xa5 ^ i);
        return chunk;
    }
    juce::MemoryBlock theFirstHalf (const juce::MemoryBlock& saved)
    {
        return juce::MemoryBlock (saved.getData(), saved.getSize() / 2);
    }
    juce::MemoryBlock garbage (const juce::MemoryBlock&)
    {
        juce::Random random (93);
        juce::MemoryBlock bytes (4096);
        random.fillBitsRandomly (bytes.getData(), bytes.getSize());
        return bytes;
    }
    /** The state another JUCE plug-in keeps: its XML in JUCE's binary form. */
    juce::MemoryBlock anotherProductsState (const juce::MemoryBlock&)
    {
        juce::XmlElement state ("OtherSynthState");
        state.setAttribute ("gain", 0.5);
        state.setAttribute ("ProgramName", "restored");
        juce::MemoryBlock chunk;
        juce::AudioProcessor::copyXmlToBinary (state, chunk);
        return chunk;
    }

    const HostChunk hostChunks[] = {
        {"TheSavedChunk", theSavedChunk, true},
        {"ADamagedState", aDamagedState, false},
        {"TheFirstHalf", theFirstHalf, false},
        {"Garbage", garbage, false},
        {"AnotherProductsState", anotherProductsState, false},
    };

    void PrintTo (const HostChunk& chunk, std::ostream* os)
    {
        *os << chunk.name;
    }

    /** A table's test that loads the bundles through JUCE's hosting. */
    template <class Row> class HostedTest : public ::testing::TestWithParam<Row>
    {
    protected:
        juce::ScopedJuceInitialiser_GUI m_juce;
        host::PluginLoader m_loader;
    };

    using Vst3Restore = HostedTest<HostChunk>;

    TEST_P (Vst3Restore, AnswersSuccessOnlyForAStateLoaded)
    {
        auto instance = loadInstance (m_loader, host::Format::vst3);
        ASSERT_NE (instance, nullptr);
        const auto saved = savedAsRestored (*instance);
        ASSERT_FALSE (saved.isEmpty()) << "the instance's own state could not be named";

        auto* component = componentOf (*instance);
        ASSERT_NE (component, nullptr);
        const auto chunk = GetParam().chunk (saved);
        ChunkStream stream (chunk, std::numeric_limits<Count>::max());
        const auto answer = component->setState (&stream);
        EXPECT_EQ (programNameOf (*instance), GetParam().loads ? "restored" : "before");
        EXPECT_EQ (answer == Steinberg::kResultTrue, GetParam().loads) << "setState answered " << answer;
        EXPECT_TRUE (playsAndSaves (*instance));
    }

    INSTANTIATE_TEST_SUITE_P (States, Vst3Restore, ::testing::ValuesIn (hostChunks),
                              [] (const auto& info) { return std::string (info.param.name); });

    TEST_P (Vst3Trailer, TheRenderToolAndThePluginsVerdictAgree)
    {
        const juce::File render (test::environment ("WR_RENDER"));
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
                                                      test::environment ("WR_VST3_BUNDLE"), "--format",
                                                      "vst3", "--state", state.getFullPathName(), "--in",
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
    // The counts a host's stream reports

    /** A host's stream that misreports in one way, and what the bundle makes of it. */
    struct StreamLie
    {
        const char* name;
        StreamTelling telling;
        /** The block before the unreadable page: the wrapper's buffer for a stream without a size (4,096
            bytes), or (0) the block of the size the stream tells. */
        std::size_t guarded;
        /** Whether the wrapper reads the stream into that block. */
        bool readsIntoGuarded;
        /** Whether setState answers that it took the state, and whether the plug-in then holds the chunk's
            document (else it keeps its own). */
        bool taken;
        bool loads;
    };

    Count moreThanAsked (Count asked, Count, bool)
    {
        return asked + 16;
    }
    /** A told size above the chunk's, a multiple of 16: the block of it ends right at the unreadable page. */
    std::int64_t above (std::int64_t chunk, std::int64_t more)
    {
        return (chunk + more + 15) / 16 * 16;
    }
    std::int64_t twoTo40 (std::int64_t)
    {
        return std::int64_t{1} << 40;
    }
    constexpr std::size_t unsizedBuffer = 4096;

    const StreamLie streamLies[] = {
        // No read's count can be taken, so nothing is (a wrapper that takes it copies 16 bytes past its
        // buffer).
        {"UnsizedClaimsMore", {false, trueSize, moreThanAsked}, unsizedBuffer, true, false, false},
        // The chunk, read with true counts, loads whatever the read after its end claims.
        {"UnsizedClaimsMoreAtItsEnd",
         {false, trueSize, [] (Count asked, Count given, bool ended) { return ended ? asked + 16 : given; }},
         unsizedBuffer,
         true,
         true,
         true},
        // Refused at its first read, the stream is not read again as one without a size: the buffer of that
        // read is never made.
        {"SizedClaimsMore", {true, trueSize, moreThanAsked}, unsizedBuffer, false, false, false},
        // A negative count at once (a wrapper that adds it to the length asks for a block of a negative
        // size).
        {"SizedCountsMinusOne",
         {true, trueSize, [] (Count, Count, bool) -> Count { return -1; }},
         0,
         true,
         false,
         false},
        {"SizedCountsTheLeast",
         {true, trueSize, [] (Count, Count, bool) { return std::numeric_limits<Count>::min(); }},
         0,
         true,
         false,
         false},
        // A stream that says -1 where it has nothing more, after telling more than it holds: the chunk loads.
        {"SizedEndsWithMinusOne",
         {true, [] (std::int64_t chunk) { return above (chunk, 4096); },
          [] (Count, Count given, bool ended) { return ended ? -1 : given; }},
         0,
         true,
         true,
         true},
        // Never an end: no state is that large, and none is taken.
        {"UnsizedNeverEnds", {false, trueSize, trueCount, true}, unsizedBuffer, true, false, false},
        {"SizedNeverEndsTellingTwoTo40", {true, twoTo40, trueCount, true}, unsizedBuffer, true, false, false},
        // Sizes that lie, with true counts: a state is read whole, within the most a state can hold, or cut
        // where the size says (the plug-in then refuses it as damaged, and the host hears so).
        {"SizedTellsMoreThanItHolds",
         {true, [] (std::int64_t chunk) { return above (chunk, 1 << 16); }},
         0,
         true,
         true,
         true},
        {"SizedTellsJustBelow100MiB",
         {true, [] (std::int64_t) { return std::int64_t{100 << 20} - 16; }},
         unsizedBuffer,
         true,
         true,
         true},
        {"SizedTellsTwoTo40", {true, twoTo40}, unsizedBuffer, true, true, true},
        {"SizedTellsMinusOne",
         {true, [] (std::int64_t) -> std::int64_t { return -1; }},
         unsizedBuffer,
         true,
         true,
         true},
        {"SizedTellsHalf",
         {true, [] (std::int64_t chunk) { return chunk / 2 / 16 * 16; }},
         0,
         true,
         false,
         false},
    };

    void PrintTo (const StreamLie& lie, std::ostream* os)
    {
        *os << lie.name;
    }

    /** Restores a state through a stream that lies as `lie` says, in this process, and ends it: exit status 0
        when the instance answered as the case says, else 1, with what it did on stderr. */
    [[noreturn]] void restoreThroughStream (const StreamLie& lie)
    {
        juce::StringArray wrong;
        {
            const juce::ScopedJuceInitialiser_GUI juce;
            host::PluginLoader loader;
            auto instance = loadInstance (loader, host::Format::vst3);
            auto* component = instance != nullptr ? componentOf (*instance) : nullptr;
            juce::MemoryBlock chunk;
            if (component != nullptr)
            {
                chunk = savedAsRestored (*instance);
                if (chunk.isEmpty())
                    wrong.add ("the instance's own state could not be named");
            }
            else
                wrong.add ("the bundle's component could not be loaded");
            if (chunk.getSize() == unsizedBuffer)
                wrong.add ("the chunk is as large as the buffer guarded in its place");

            if (wrong.isEmpty())
            {
                ChunkStream stream (chunk, std::numeric_limits<Count>::max(), lie.telling);
                Steinberg::tresult result = Steinberg::kInternalError;
                bool threw = false, guarded = false;
                std::size_t largest = 0;
                Steinberg::int64 told = 0;
                stream.getStreamSize (told);
                const auto guardedBytes = lie.guarded != 0 ? lie.guarded : static_cast<std::size_t> (told);
                {
                    const host::GuardedBlock guard (guardedBytes);
                    try
                    {
                        result = component->setState (&stream);
                    }
                    catch (...)
                    {
                        threw = true;
                    }
                    guarded = guard.wasHandedOut();
                    largest = guard.largestPluginBlock();
                }
                if (threw)
                    wrong.add ("an exception left setState");
                else if ((result == Steinberg::kResultTrue) != lie.taken)
                    wrong.add ("setState answered " + juce::String (result));
                if (guarded != lie.readsIntoGuarded)
                    wrong.add (juce::String (guarded ? "the" : "no") + " block of " +
                               juce::String (guardedBytes) + " bytes was made for the stream");
                // What one state can take, far below what a stream can claim.
                if (largest > 2 * vst3::maxChunkBytes)
                    wrong.add ("the bundle asked for a block of " + juce::String (largest) + " bytes");
                const auto name = programNameOf (*instance);
                if (name != (lie.loads ? "restored" : "before"))
                    wrong.add ("the instance's document is named \"" + name + "\"");

                if (!playsAndSaves (*instance))
                    wrong.add ("the instance no longer plays, or saves a state that reads");
            }
        }
        std::cerr << wrong.joinIntoString ("\n") << std::endl;
        std::_Exit (wrong.isEmpty() ? 0 : 1);
    }

    class Vst3StreamCounts : public ::testing::TestWithParam<StreamLie>
    {
    };

    // Each case in a process of its own, started afresh (the bundle's threads are not forked), so that a read
    // past the guarded block ends that case alone.
    TEST_P (Vst3StreamCounts, TakesOnlyCountsWithinWhatWasAskedAndNoMoreThanAStateHolds)
    {
        GTEST_FLAG_SET (death_test_style, "threadsafe");
        EXPECT_EXIT (restoreThroughStream (GetParam()), ::testing::ExitedWithCode (0), "");
    }

    INSTANTIATE_TEST_SUITE_P (Streams, Vst3StreamCounts, ::testing::ValuesIn (streamLies),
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

    using Lv2StateLength = HostedTest<LengthField>;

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
