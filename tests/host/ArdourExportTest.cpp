// A tempo-synced LFO in Ardour, as a user meets it: Ardour 7 (Debian's ardour, driven headless by ardour7-lua
// with ardour/export_tremolo.lua) makes a session at 97 BPM, puts the plug-in on a stereo audio track (strict
// I/O, no MIDI) that plays a steady tone, loads the tremolo state (TremoloState.h) and exports the session
// rolling. Ardour sends the transport to an audio track's plug-in only through an atom input that takes no
// MIDI. The LV2's export moves as the VST3's in the same session: the same spread of the output's level
// against the input's, the same period and the same phase, in 4/4 and in 6/8, with the tempo given in quarter
// notes (as a new session gives it) or in eighths (which Ardour's positions do not tell). Run by
// ardour/run_ardour_export.sh, which skips it where ardour7-lua is missing.

#include "TremoloState.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

namespace wr
{
namespace
{
    using test::environment;

    // Nothing here is shown, nor by Ardour (its display is none too).
    [[maybe_unused]] const bool noDisplay = test::nameNoDisplay();

    constexpr double rate = 48000.0;
    constexpr int seconds = 8;
    /** The windows the level is measured in (25 ms). */
    constexpr int window = 1200;

    /** What the export's level does: its spread, the tremolo's period and where it first rises through the
        middle of its range after the first second (in seconds). */
    struct Movement
    {
        double spread = 0.0, period = 0.0, firstRise = 0.0;
    };

    /** The export's level against the tone's (330 Hz and 440 Hz at half scale: an RMS of 0.5 / sqrt 2 on each
        channel), window by window from the first second on. */
    std::optional<Movement> movementOf (const juce::File& wav)
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (wav));
        if (reader == nullptr || reader->numChannels != 2)
            return std::nullopt;
        juce::AudioBuffer<float> audio (2, static_cast<int> (reader->lengthInSamples));
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
        const double toneRms = 0.5 / std::sqrt (2.0);
        std::vector<double> levels;
        for (int start = static_cast<int> (rate); start + window <= audio.getNumSamples(); start += window)
        {
            double sum = 0.0;
            for (int c = 0; c < 2; ++c)
                for (int i = start; i < start + window; ++i)
                    sum += std::pow (audio.getSample (c, i), 2.0);
            levels.push_back (std::sqrt (sum / (2.0 * window)) / toneRms);
        }
        if (levels.size() < 2)
            return std::nullopt;
        const auto [low, high] = std::minmax_element (levels.begin(), levels.end());
        const double middle = (*low + *high) / 2.0;
        std::vector<double> rises;
        for (size_t i = 1; i < levels.size(); ++i)
            if (levels[i - 1] < middle && levels[i] >= middle)
                rises.push_back (1.0 + (static_cast<double> (i - 1) +
                                        (middle - levels[i - 1]) / (levels[i] - levels[i - 1])) *
                                           window / rate);
        Movement movement;
        movement.spread = *high - *low;
        if (rises.size() >= 2)
        {
            movement.period = (rises.back() - rises.front()) / static_cast<double> (rises.size() - 1);
            movement.firstRise = rises.front();
        }
        return movement;
    }

    /** The preset Ardour finds for each format, and the tone generator among its scripts, under `home`. */
    void writePresets (const juce::File& folder, const juce::File& home, const juce::MemoryBlock& state)
    {
        const auto uri = juce::String (environment ("WR_LV2_URI"));
        // LV2: a preset bundle whose state holds the wrapper's state text.
        const auto bundle = folder.getChildFile ("lv2/wr-tremolo.lv2");
        ASSERT_TRUE (bundle.createDirectory());
        const juce::String prefixes = "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
                                      "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
                                      "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
                                      "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n";
        ASSERT_TRUE (bundle.getChildFile ("manifest.ttl")
                         .replaceWithText (prefixes + "<urn:wr:tremolo> a pset:Preset ; lv2:appliesTo <" +
                                           uri + "> ; rdfs:seeAlso <preset.ttl> .\n"));
        ASSERT_TRUE (bundle.getChildFile ("preset.ttl")
                         .replaceWithText (prefixes + "<urn:wr:tremolo> a pset:Preset ; lv2:appliesTo <" +
                                           uri + "> ; rdfs:label \"wr-tremolo\" ;\n\tstate:state [ <" + uri +
                                           ":StateString> \"" + state.toBase64Encoding() + "\" ] .\n"));
        // VST3: a preset file (the component's state, as the VST3 SDK's preset files hold it) in base64.
        const juce::String classId = "ABCDEF019182FAEB51766E6557727033";
        juce::MemoryOutputStream preset;
        preset.write ("VST3", 4);
        preset.writeInt (1);
        preset.write (classId.toRawUTF8(), 32);
        preset.writeInt64 (48 + static_cast<juce::int64> (state.getSize()));
        preset.write (state.getData(), state.getSize());
        preset.write ("List", 4);
        preset.writeInt (1);
        preset.write ("Comp", 4);
        preset.writeInt64 (48);
        preset.writeInt64 (static_cast<juce::int64> (state.getSize()));
        ASSERT_TRUE (folder.getChildFile ("vst3preset.b64")
                         .replaceWithText (juce::Base64::toBase64 (preset.getData(), preset.getDataSize())));
        // Ardour finds VST3 bundles in ~/.vst3 and scripts in its configuration folder.
        const auto vst3 = home.getChildFile (".vst3");
        ASSERT_TRUE (vst3.createDirectory());
        const juce::File built (environment ("WR_VST3_BUNDLE"));
        ASSERT_TRUE (built.createSymbolicLink (vst3.getChildFile (built.getFileName()), true));
        const auto scripts = home.getChildFile (".config/ardour7/scripts");
        ASSERT_TRUE (scripts.createDirectory());
        ASSERT_TRUE (juce::File (environment ("WR_ARDOUR_SCRIPTS"))
                         .getChildFile ("wr_steady_tone.lua")
                         .copyFileTo (scripts.getChildFile ("wr_steady_tone.lua")));
    }

    /** Runs the export script for `format`; true once it says it exported (ardour/export_tremolo.lua). Ardour
        is ended once it has, if it has not ended by itself within half a minute: Ardour 7.3's headless
       teardown may wait for ever for its dummy backend's threads. */
    bool exportThrough (const juce::String& format, const juce::String& meter, const juce::File& folder)
    {
        ::setenv ("WR_FORMAT", format.toRawUTF8(), 1);
        // The meter, and the tempo after it ("6/8 194,194,8").
        ::setenv ("WR_METER", meter.upToFirstOccurrenceOf (" ", false, false).toRawUTF8(), 1);
        ::setenv ("WR_TEMPO", meter.fromFirstOccurrenceOf (" ", false, false).toRawUTF8(), 1);
        ::setenv ("WR_OUT", folder.getFullPathName().toRawUTF8(), 1);
        const auto exported = folder.getChildFile (format + ".exported");
        const auto failed = folder.getChildFile (format + ".failed");
        juce::ChildProcess ardour;
        const auto script =
            juce::File (environment ("WR_ARDOUR_SCRIPTS")).getChildFile ("export_tremolo.lua");
        // Its output is not read (it may fill any pipe): the script says how it ended in a file.
        if (!ardour.start (juce::StringArray{"ardour7-lua", script.getFullPathName()}, 0))
            return false;
        const auto limit = juce::Time::getMillisecondCounter() + 900000u;
        while (!exported.exists() && ardour.isRunning() && juce::Time::getMillisecondCounter() < limit)
            juce::Thread::sleep (100);
        if (!ardour.waitForProcessToFinish (exported.exists() ? 30000 : 0))
            ardour.kill();
        if (!exported.exists())
            std::cout << "ardour7-lua (" << format << ", " << meter << ") failed: "
                      << (failed.exists() ? failed.loadFileAsString() : juce::String ("it said nothing"))
                      << "\n";
        return exported.exists();
    }

    class Ardour : public testing::TestWithParam<const char*>
    {
    protected:
        juce::ScopedJuceInitialiser_GUI m_juce;
    };

    TEST_P (Ardour, ABeatSyncedLfoMovesThroughTheLv2AsThroughTheVst3)
    {
        const juce::String meter = GetParam();
        const auto folder = juce::File::createTempFile ("wr-ardour");
        ASSERT_TRUE (folder.createDirectory());
        // Gone however the test ends.
        const std::unique_ptr<const juce::File, void (*) (const juce::File*)> removed (
            &folder, [] (const juce::File* f) { f->deleteRecursively(); });
        const auto home = folder.getChildFile ("home");
        ASSERT_TRUE (home.createDirectory());
        const auto state = test::tremoloState (rate, 1024);
        ASSERT_GT (state.getSize(), 0u);
        writePresets (folder, home, state);

        // Ardour's own home, and no display: the bundles' JUCE opens none.
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        ::unsetenv ("XDG_CONFIG_HOME");
        ::unsetenv ("XDG_CACHE_HOME");
        ::unsetenv ("XDG_DATA_HOME");
        ::setenv ("DISPLAY", "none", 1);
        const auto lv2Path =
            juce::File (environment ("WR_LV2_BUNDLE")).getParentDirectory().getFullPathName() + ":" +
            folder.getChildFile ("lv2").getFullPathName();
        ::setenv ("LV2_PATH", lv2Path.toRawUTF8(), 1);
        ::setenv ("WR_SECONDS", juce::String (seconds).toRawUTF8(), 1);
        ::setenv ("WR_PRESET", "wr-tremolo", 1);
        ::setenv ("WR_VST3_PRESET", folder.getChildFile ("vst3preset.b64").getFullPathName().toRawUTF8(), 1);

        // Ardour's Lua host finds a VST3 bundle once Ardour's scanner has described it in this home's cache.
        {
            const juce::String libs = environment ("WR_ARDOUR_LIBS");
            ::setenv ("LD_LIBRARY_PATH", libs.toRawUTF8(), 1);
            juce::ChildProcess scanner;
            ASSERT_TRUE (scanner.start (juce::StringArray{
                libs + "/ardour-vst3-scanner", "-f",
                home.getChildFile (".vst3")
                    .getChildFile (juce::File (environment ("WR_VST3_BUNDLE")).getFileName())
                    .getFullPathName()}));
            const auto said = scanner.readAllProcessOutput();
            ASSERT_TRUE (scanner.waitForProcessToFinish (600000));
            ASSERT_EQ (scanner.getExitCode(), 0u) << said;
        }

        std::optional<Movement> movements[2];
        const char* formats[] = {"VST3", "LV2"};
        for (int f = 0; f < 2; ++f)
        {
            ASSERT_TRUE (exportThrough (formats[f], meter, folder)) << formats[f];
            movements[f] = movementOf (folder.getChildFile (juce::String (formats[f]) + ".wav"));
            ASSERT_TRUE (movements[f].has_value()) << formats[f] << ": no stereo export";
            std::cout << meter << " " << formats[f] << ": output/input spread " << movements[f]->spread
                      << ", period " << movements[f]->period << " s, first rise at "
                      << movements[f]->firstRise << " s\n";
        }
        const auto& vst3 = *movements[0];
        const auto& lv2 = *movements[1];
        // The state is a tremolo, or the comparison shows nothing.
        ASSERT_GT (vst3.spread, 0.3);
        EXPECT_NEAR (lv2.spread, vst3.spread, 0.03 * vst3.spread);
        EXPECT_NEAR (lv2.period, vst3.period, 0.02 * vst3.period);
        EXPECT_NEAR (lv2.firstRise, vst3.firstRise, 0.03 * vst3.period) << "the tremolo's phase";
    }

    /** The name of a session's test: its meter, and its tempo's note value where that is no quarter. */
    std::string sessionName (const testing::TestParamInfo<const char*>& info)
    {
        const juce::String param (info.param);
        const auto meter = param.upToFirstOccurrenceOf (" ", false, false).replace ("/", "over");
        return (meter + (param.endsWith (",8") ? "TempoInEighths" : "")).toStdString();
    }

    // A session's meter and tempo: 97 quarter notes per minute, given in quarters or in eighths.
    INSTANTIATE_TEST_SUITE_P (Meters, Ardour, testing::Values ("4/4 97,97,4", "6/8 97,97,4", "6/8 194,194,8"),
                              sessionName);
} // namespace
} // namespace wr
