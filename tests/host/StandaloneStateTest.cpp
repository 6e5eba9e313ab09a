// The built Standalone application started with the plug-in's state in its settings file under a length field
// that lies ("<bytes>.<base64>", as the Standalone keeps it): it starts, loads the bytes the text holds, and
// quits and saves as always.

#include "HostKit.h"
#include "StandaloneProcess.h"

#include <gtest/gtest.h>

// After the test framework: X11's macros (None, Bool) would rename its names.
#include "StandaloneDisplay.h"

namespace wr
{
namespace
{
    using standalone::environmentText;
    using standalone::Standalone;
    using standalone::waitUntil;
    using standalone::waitUntilBuilt;
    using standalone::writeLastSession;
    using standalone::XConnection;

    struct StateField
    {
        const char* name;
        const char* field;
    };

    const StateField stateFields[] = {
        {"MinusOne", "-1"},
        {"TwoTo31Less1", "2147483647"},
        {"TwoTo32", "4294967296"},
    };

    void PrintTo (const StateField& field, std::ostream* os)
    {
        *os << field.name;
    }

    class StandaloneState : public ::testing::TestWithParam<StateField>
    {
    };

    /** The settings file's "filterState", empty when there is none. */
    juce::String savedState (const juce::File& settings)
    {
        const auto xml = juce::parseXML (settings);
        if (xml == nullptr)
            return {};
        for (const auto* value : xml->getChildIterator())
            if (value->getStringAttribute ("name") == "filterState")
                return value->getStringAttribute ("val");
        return {};
    }

    TEST_P (StandaloneState, StartsAndLoadsTheBytesTheSettingsHold)
    {
        const juce::File program (environmentText ("WR_STANDALONE"));
        ASSERT_TRUE (program.existsAsFile()) << program.getFullPathName();
        const auto display = environmentText ("DISPLAY");
        ASSERT_TRUE (display.isNotEmpty()) << "no display: run under xvfb-run";
        const XConnection x (display);
        ASSERT_NE (x.get(), nullptr);

        // A state of the plug-in's own, named so that its load shows, from an instance of the VST3 bundle.
        juce::MemoryBlock chunk;
        {
            const juce::ScopedJuceInitialiser_GUI juce;
            host::PluginLoader loader;
            juce::String error;
            auto instance = loader.load (host::Format::vst3, juce::File (environmentText ("WR_VST3_BUNDLE")),
                                         {}, 48000.0, 256, error);
            ASSERT_NE (instance, nullptr) << error;
            auto tree = host::readChunk (host::savedChunk (*instance));
            ASSERT_TRUE (tree.isValid());
            tree.setProperty ("ProgramName", "from the settings", nullptr);
            chunk = host::writeChunk (tree);
        }

        const auto home = juce::File::createTempFile ("wr-standalone-home");
        ASSERT_TRUE (home.createDirectory());
        const auto settings = home.getChildFile (".config/WarpelRack 3.settings");
        ASSERT_TRUE (
            writeLastSession (home, juce::String (GetParam().field) + "." +
                                        chunk.toBase64Encoding().fromFirstOccurrenceOf (".", false, false)));

        {
            Standalone standalone (program, home, display);
            ASSERT_TRUE (standalone.isStarted());
            ASSERT_TRUE (waitUntilBuilt (home)) << "the Standalone never built its plug-in";
            // Past the start: its window is shown once the state has been loaded.
            ASSERT_TRUE (waitUntil ([&] { return x.findWindowOf (standalone.getPid()) != 0; }))
                << "the Standalone never showed its window";
            standalone.signal (SIGTERM);
            int status = 0;
            ASSERT_TRUE (standalone.waitForEnd (status)) << "still running after the signal";
            ASSERT_TRUE (WIFEXITED (status)) << "ended by a signal, status " << status;
            EXPECT_EQ (WEXITSTATUS (status), 0);
        }

        juce::MemoryBlock saved;
        ASSERT_TRUE (saved.fromBase64Encoding (savedState (settings))) << "no state among the settings";
        EXPECT_EQ (host::readChunk (saved).getProperty ("ProgramName").toString(), "from the settings");
        home.deleteRecursively();
    }

    INSTANTIATE_TEST_SUITE_P (Fields, StandaloneState, ::testing::ValuesIn (stateFields),
                              [] (const auto& info) { return std::string (info.param.name); });
} // namespace
} // namespace wr
