// wr-render run as a user runs it, against the plug-in's processor built into this program. A state with
// every module on but Noise and Reverb (each split into three bands, every section's wave drawn) is saved as
// the plug-in saves it for a host and as a program file; noise rendered through it by the built bundles comes
// out bit for bit as it does through the processor here, at the same rate, block size and transport, and
// twice the same bytes, on every code path of the Time module's reads the processor has. A state the plug-in
// refuses fails the render and names the file. A render connects to no display.

#include "Rendering.h"

#include "app/Vst3StateChunk.h"
#include "dsp/delay/SincReader.h"
#include "plugin/processor/AudioProcessor.h"
#include "plugin/services/ProgramFileLayout.h"
#include "state/document/WarpelSlotOrder.h"
#include "state/document/PluginState.h"
#include "state/persist/StateContainer.h"
#include "texts/Texts.h"
#include "support/TemporaryEnvironment.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

namespace wr
{
namespace
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 480;
    constexpr int length = 2 * 48000;

    juce::String environment (const char* name)
    {
        const char* value = std::getenv (name);
        return value != nullptr ? juce::String::fromUTF8 (value) : juce::String();
    }

    /** Every module of the rack but Noise and Reverb on and split into three bands, every section's wave of
        every band drawn with a shape of its own. */
    juce::MemoryBlock everyModuleOn()
    {
        AudioProcessor processor;
        auto& document = processor.getUserDocument();
        const StateUpdateContext context (0);
        int n = 0;
        for (const auto id : WarpelSlotOrder::getDefaultModuleOrder())
        {
            // Two modules sound different in every instance, so a render through them is never the same
            // twice: the Noise module starts its noise at a point drawn from the clock and the instance's
            // address, and the Reverb's impulse responses are prepared in the background and arrive at some
            // block.
            if (id == WarpelId::Noise || id == WarpelId::Reverb)
                continue;
            auto& module = *document.getModuleState (id);
            module.VISIBLE.setValue (1, context);
            module.on.setValue (1, context);
            module.split.lowFrequencyParameter.setValue (0.3f, context);
            module.split.highFrequencyParameter.setValue (0.7f, context);
            for (int band = 0; band < 3; ++band)
                for (auto* section : module.getBand (band)->m_sections)
                {
                    auto& wave = section->lfo.wave.getWaveModifier();
                    wave.clear (context);
                    ++n;
                    wave.addPoint (0, -0.7f + 0.2f * static_cast<float> (n % 5), 3, context);
                    wave.addPoint (2000 + 700 * (n % 7), 0.9f - 0.3f * static_cast<float> (n % 3), 3,
                                   context);
                    wave.addPoint (8191, 0.1f * static_cast<float> (n % 4), 3, context);
                }
        }
        juce::MemoryBlock chunk;
        processor.getStateInformation (chunk);
        return chunk;
    }

    juce::AudioBuffer<float> noise()
    {
        juce::AudioBuffer<float> buffer (2, length);
        std::mt19937 random (11);
        std::uniform_real_distribution<float> d (-0.5f, 0.5f);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < length; ++i)
                buffer.setSample (c, i, d (random));
        return buffer;
    }

    /** A host's message thread keeps denormals (the plug-in flushes them only in its blocks), and so do the
        threads it starts, which inherit the setting: wr-render's does. This program's main thread flushes
        them, so the processor built in is made and driven with them kept for the while. */
    class HostFloatingPoint
    {
    public:
        HostFloatingPoint() { juce::FloatVectorOperations::disableDenormalisedNumberSupport (false); }
        ~HostFloatingPoint() { juce::FloatVectorOperations::disableDenormalisedNumberSupport (m_flushed); }

    private:
        bool m_flushed = juce::FloatVectorOperations::areDenormalsDisabled();
    };

    /** The processor built in, as wr-render drives a bundle: offline, prepared, the state restored, then the
        blocks. */
    juce::AudioBuffer<float> renderHere (const juce::MemoryBlock& chunk,
                                         const juce::AudioBuffer<float>& input)
    {
        const HostFloatingPoint floatingPoint;
        AudioProcessor processor;
        processor.setNonRealtime (true);
        processor.prepareToPlay (rate, blockSize);
        processor.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
        host::SteadyPlayHead head (rate, 120.0, true);
        return host::render (processor, input, blockSize, &head);
    }

    struct Run
    {
        juce::uint32 exitCode = 1;
        juce::String text;
    };

    /** wr-render through the bundle of a format ("vst3" or "lv2") with the further arguments. */
    Run render (const juce::String& format, const juce::StringArray& arguments, bool giveUri = true)
    {
        juce::StringArray command{environment ("WR_RENDER"), "--format", format, "--block",
                                  juce::String (blockSize)};
        if (format == "lv2")
        {
            command.addArray ({"--plugin", environment ("WR_LV2_BUNDLE")});
            if (giveUri)
                command.addArray ({"--uri", environment ("WR_LV2_URI")});
        }
        else
            command.addArray ({"--plugin", environment ("WR_VST3_BUNDLE")});
        command.addArray (arguments);
        juce::ChildProcess process;
        Run run;
        if (!process.start (command))
            return run;
        run.text = process.readAllProcessOutput();
        process.waitForProcessToFinish (60000);
        run.exitCode = process.getExitCode();
        return run;
    }

    /** What wr-render-verdict, beside wr-render, prints for the arguments. */
    juce::String verdict (const juce::StringArray& arguments)
    {
        juce::StringArray command{
            juce::File (environment ("WR_RENDER")).getSiblingFile ("wr-render-verdict").getFullPathName()};
        command.addArray (arguments);
        juce::ChildProcess process;
        if (!process.start (command))
            return {};
        const auto text = process.readAllProcessOutput();
        process.waitForProcessToFinish (60000);
        return text;
    }

    juce::AudioBuffer<float> readWav (const juce::File& file)
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
        if (reader == nullptr)
            return {};
        juce::AudioBuffer<float> buffer (static_cast<int> (reader->numChannels),
                                         static_cast<int> (reader->lengthInSamples));
        reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, true);
        return buffer;
    }

    void writeWav (const juce::File& file, const juce::AudioBuffer<float>& buffer)
    {
        juce::WavAudioFormat wav;
        auto stream = std::make_unique<juce::FileOutputStream> (file);
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (
            stream.get(), rate, static_cast<unsigned> (buffer.getNumChannels()), 32, {}, 0));
        ASSERT_NE (writer, nullptr);
        stream.release();
        ASSERT_TRUE (writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples()));
    }

    /** How many samples differ in their bits, and the largest difference. */
    juce::String difference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
            return "shapes differ";
        int differing = 0;
        float largest = 0.0f;
        for (int c = 0; c < a.getNumChannels(); ++c)
            for (int i = 0; i < a.getNumSamples(); ++i)
                if (std::memcmp (a.getReadPointer (c) + i, b.getReadPointer (c) + i, sizeof (float)) != 0)
                {
                    ++differing;
                    largest = std::max (largest, std::abs (a.getSample (c, i) - b.getSample (c, i)));
                }
        return juce::String (differing) + " samples differ, by up to " + juce::String (largest);
    }

    /** An X display for DISPLAY to name, which counts the connections made to it: a listener on 127.0.0.1 at
        a port of X's range that was free (display n is port 6000 + n), closing each connection at once, so
        that a client gives up on it rather than wait for the server's greeting. */
    class CountingDisplay
    {
    public:
        CountingDisplay() : m_socket (::socket (AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
        {
            for (int display = 1000; display < 2000 && m_socket >= 0 && m_display < 0; ++display)
            {
                sockaddr_in address{};
                address.sin_family = AF_INET;
                address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
                address.sin_port = htons (static_cast<std::uint16_t> (6000 + display));
                if (::bind (m_socket, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) == 0 &&
                    ::listen (m_socket, 8) == 0)
                    m_display = display;
            }
            if (m_display >= 0)
                m_thread = std::thread ([this] { serve(); });
        }

        ~CountingDisplay()
        {
            m_stop = true;
            if (m_thread.joinable())
                m_thread.join();
            if (m_socket >= 0)
                ::close (m_socket);
        }

        CountingDisplay (const CountingDisplay&) = delete;
        CountingDisplay& operator= (const CountingDisplay&) = delete;

        bool isListening() const noexcept { return m_display >= 0; }
        /** The display's name, as DISPLAY gives it. */
        juce::String getName() const { return "127.0.0.1:" + juce::String (m_display); }
        int getConnections() const noexcept { return m_connections.load(); }

    private:
        void serve()
        {
            while (!m_stop.load())
            {
                pollfd waiting{m_socket, POLLIN, 0};
                if (::poll (&waiting, 1, 20) <= 0)
                    continue;
                const int connection = ::accept (m_socket, nullptr, nullptr);
                if (connection < 0)
                    continue;
                ++m_connections;
                ::close (connection);
            }
        }

        const int m_socket;
        int m_display = -1;
        std::atomic<bool> m_stop{false};
        std::atomic<int> m_connections{0};
        std::thread m_thread;
    };

    class RenderState : public ::testing::Test
    {
    protected:
        RenderState()
        {
            EXPECT_TRUE (juce::File (environment ("WR_RENDER")).existsAsFile());
            EXPECT_TRUE (m_folder.createDirectory());
            writeWav (in(), noise());
        }
        ~RenderState() override { m_folder.deleteRecursively(); }

        juce::File in() const { return m_folder.getChildFile ("in.wav"); }
        juce::File file (const char* name) const { return m_folder.getChildFile (name); }

        juce::ScopedJuceInitialiser_GUI m_juce;
        juce::File m_folder = juce::File::createTempFile ("wr-render-state");
    };

    TEST_F (RenderState, TheBundlesRenderAStateAsTheProcessorDoes)
    {
        const auto chunk = everyModuleOn();
        ASSERT_TRUE (file ("every-module-on.state").replaceWithData (chunk.getData(), chunk.getSize()));
        const auto program = ProgramFileLayout::makeFile (ProgramFileLayout::pluginId,
                                                          ProgramFileLayout::pluginVersion, chunk);
        ASSERT_TRUE (file ("every-module-on.fxp").replaceWithData (program.getData(), program.getSize()));

        const auto input = readWav (in());
        const auto expected = renderHere (chunk, input);
        const auto sum = host::checksum (expected);
        ASSERT_NE (sum, host::checksum (input)); // the modules change the sound
        ASSERT_GT (expected.getRMSLevel (0, 0, length), 0.01f);

        const struct
        {
            const char* format;
            const char* state;
            const char* out;
            /** LV2 only: whether --uri names the plug-in (without it, wr-render loads this plug-in's URI). */
            bool uri = true;
        } renders[] = {
            {"vst3", "every-module-on.state", "vst3.wav"},
            {"vst3", "every-module-on.state", "vst3-again.wav"},
            {"vst3", "every-module-on.fxp", "vst3-program.wav"},
            {"lv2", "every-module-on.state", "lv2.wav"},
            {"lv2", "every-module-on.state", "lv2-no-uri.wav", false},
        };
        for (const auto& r : renders)
        {
            SCOPED_TRACE (juce::String (r.format) + " " + r.state);
            const auto run =
                render (r.format,
                        {"--state", file (r.state).getFullPathName(), "--in", in().getFullPathName(), "--out",
                         file (r.out).getFullPathName(), "--rate", juce::String (rate)},
                        r.uri);
            ASSERT_EQ (run.exitCode, 0u) << run.text;
            EXPECT_TRUE (run.text.contains ("checksum " + sum))
                << run.text << "\n"
                << difference (expected, readWav (file (r.out)));
        }
        // Run to run the same bytes, the file's header included.
        EXPECT_TRUE (file ("vst3.wav").hasIdenticalContentTo (file ("vst3-again.wav")));
    }

    TEST_F (RenderState, EveryReadPathRendersTheSameBytes)
    {
        // The Time module's interpolated reads take the widest code path the processor has; each one the
        // processor has gives the same output as the baseline that every processor runs.
        struct WidthLimit
        {
            ~WidthLimit() { SincReader::limitWidth (SincReader::Width::avx512); }
        } restore;
        const auto chunk = everyModuleOn();
        const auto input = readWav (in());
        SincReader::limitWidth (SincReader::Width::baseline);
        const auto expected = renderHere (chunk, input);
        for (const auto width : {SincReader::Width::avx2, SincReader::Width::avx512})
        {
            SCOPED_TRACE (SincReader::getName (width));
            if (!SincReader::isAvailable (width))
            {
                std::cout << "[ SKIPPED  ] this processor has no " << SincReader::getName (width)
                          << std::endl;
                continue;
            }
            SincReader::limitWidth (width);
            const auto got = renderHere (chunk, input);
            EXPECT_EQ (host::checksum (got), host::checksum (expected)) << difference (expected, got);
        }
    }

    TEST_F (RenderState, AStateThePluginRefusesFailsTheRender)
    {
        // A state of a later build: a version this one does not know.
        auto newer = everyModuleOn();
        {
            juce::MemoryBlock tree;
            ASSERT_EQ (StateContainer::inflateZlib (static_cast<const char*> (newer.getData()) + 6,
                                                    newer.getSize() - 6, tree),
                       StateContainer::Unpacked::ok);
            auto root = juce::ValueTree::readFromData (tree.getData(), tree.getSize());
            ASSERT_TRUE (root.hasProperty ("version"));
            root.setProperty ("version", "999", nullptr);
            newer.reset();
            StateContainer::appendZip (root, newer);
        }
        const auto damagedProgram =
            ProgramFileLayout::makeFile (ProgramFileLayout::pluginId, ProgramFileLayout::pluginVersion,
                                         juce::MemoryBlock ("#zip#\0 no zlib stream here", 26));
        // A whole program behind a header whose sizes agree on a chunk of 0 bytes: the plug-in's reader
        // refuses it.
        auto claimsNoBytes =
            ProgramFileLayout::makeHeader (ProgramFileLayout::pluginId, ProgramFileLayout::pluginVersion, 0);
        {
            const auto chunk = everyModuleOn();
            claimsNoBytes.append (chunk.getData(), chunk.getSize());
        }
        // The saved state followed by zero bytes, `size` in all.
        const auto padded = [] (size_t size)
        {
            auto chunk = everyModuleOn();
            chunk.setSize (size, true);
            return chunk;
        };
        // An intact preset nested deeper than the reader takes.
        std::string nested = "<PluginState version=\"71\">";
        for (int d = 0; d < StateContainer::maxTreeDepth + 2; ++d)
            nested += "<a>";
        for (int d = 0; d < StateContainer::maxTreeDepth + 2; ++d)
            nested += "</a>";
        nested += "</PluginState>";
        const auto& texts = Texts::get();
        const struct
        {
            const char* name;
            juce::MemoryBlock bytes;
            const char* says;
            /** The plug-in's status line for it; none where wr-render refuses the file before the plug-in. */
            juce::String status;
        } states[] = {
            {"text.state", juce::MemoryBlock ("no state at all", 15), "refused",
             texts.loadPresetFailedNotAPreset.text},
            // No bytes: handed as both wrappers hand them, the plug-in says so.
            {"empty.state", juce::MemoryBlock(), "refused", texts.loadPresetFailedEmpty.text},
            // A state the plug-in would load, behind which the chunk goes on past the most the VST3 wrapper
            // reads: the bundle refuses it unread, and the verdict says what the wrapper made the plug-in
            // say.
            {"past-the-wrappers-bound.state", padded (vst3::maxChunkBytes + 1), "refused",
             texts.loadPresetFailedTooLarge.text},
            {"damaged.state", juce::MemoryBlock ("#zip#\0\1\2\3\4\5", 11), "refused",
             texts.loadPresetFailedDamaged.text},
            {"newer.state", newer, "refused", texts.loadPresetFailedNewerVersion.text},
            {"damaged.fxp", damagedProgram, "refused", texts.loadPresetFailedDamaged.text},
            {"nested-too-deeply.state", juce::MemoryBlock (nested.data(), nested.size()), "refused",
             texts.loadPresetFailedNestedTooDeeply.text},
            {"cut.fxp", juce::MemoryBlock (damagedProgram.getData(), 100), "holds no program", {}},
            {"claims-no-bytes.fxp", claimsNoBytes, "holds no program", {}},
        };
        for (const auto& s : states)
        {
            SCOPED_TRACE (s.name);
            // (Writing no bytes would delete the file.)
            ASSERT_TRUE (s.bytes.isEmpty()
                             ? file (s.name).create().wasOk()
                             : file (s.name).replaceWithData (s.bytes.getData(), s.bytes.getSize()));
            const auto run =
                render ("vst3", {"--state", file (s.name).getFullPathName(), "--in", in().getFullPathName(),
                                 "--out", file ("out.wav").getFullPathName()});
            EXPECT_NE (run.exitCode, 0u) << run.text;
            EXPECT_TRUE (run.text.contains (file (s.name).getFullPathName())) << run.text;
            EXPECT_TRUE (run.text.contains (s.says)) << run.text;
            if (s.status.isNotEmpty())
            {
                EXPECT_TRUE (run.text.contains ("status: " + s.status)) << run.text;
            }
            EXPECT_FALSE (file ("out.wav").exists());
        }

        // Up to the wrapper's bound the state is the plug-in's to read, and it loads it.
        ASSERT_TRUE (file ("at-the-bound.state")
                         .replaceWithData (padded (vst3::maxChunkBytes).getData(), vst3::maxChunkBytes));
        const auto atTheBound = verdict ({"--vst3", file ("at-the-bound.state").getFullPathName()});
        EXPECT_TRUE (atTheBound.contains ("status: " + texts.loadPresetSuccess.text)) << atTheBound;

        // Through LV2 as well, and a rate that is not the file's (no resampling).
        const auto lv2 =
            render ("lv2", {"--state", file ("text.state").getFullPathName(), "--in", in().getFullPathName(),
                            "--out", file ("out.wav").getFullPathName()});
        EXPECT_NE (lv2.exitCode, 0u);
        EXPECT_TRUE (lv2.text.contains ("refused")) << lv2.text;
        const auto otherRate = render ("vst3", {"--in", in().getFullPathName(), "--out",
                                                file ("out.wav").getFullPathName(), "--rate", "44100"});
        EXPECT_NE (otherRate.exitCode, 0u);
        EXPECT_TRUE (otherRate.text.contains ("does not resample")) << otherRate.text;
        EXPECT_FALSE (file ("out.wav").exists());
    }

    // An offline render shows nothing and needs no display: it connects to none, even where DISPLAY names one
    // (a display server that went away in the middle of a render ended it with an X I/O error), and renders
    // the bytes the processor does.
    TEST_F (RenderState, AnOfflineRenderConnectsToNoDisplay)
    {
        const CountingDisplay display;
        ASSERT_TRUE (display.isListening());
        const auto chunk = everyModuleOn();
        ASSERT_TRUE (file ("every-module-on.state").replaceWithData (chunk.getData(), chunk.getSize()));
        const auto sum = host::checksum (renderHere (chunk, readWav (in())));

        test::ScopedEnvironment variables;
        variables.set ("DISPLAY", display.getName());
        for (const juce::String format : {"vst3", "lv2"})
        {
            SCOPED_TRACE (format);
            const auto run = render (format, {"--state", file ("every-module-on.state").getFullPathName(),
                                              "--in", in().getFullPathName(), "--out",
                                              m_folder.getChildFile (format + ".wav").getFullPathName()});
            ASSERT_EQ (run.exitCode, 0u) << run.text;
            EXPECT_TRUE (run.text.contains ("checksum " + sum)) << run.text;
        }
        EXPECT_EQ (display.getConnections(), 0);
    }
} // namespace
} // namespace wr
