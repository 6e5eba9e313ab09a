// The built Standalone application as a session manager, a desktop logout or a terminal ends it: by a signal.
// It must take SIGTERM and SIGINT as a quit request that saves the plug-in's state, as closing its window
// does.

#include "StandaloneProcess.h"

#include <gtest/gtest.h>

namespace wr
{
namespace
{
    using standalone::environmentText;
    using standalone::Standalone;
    using standalone::waitUntilBuilt;

    class StandaloneQuit : public ::testing::TestWithParam<int>
    {
    };

    TEST_P (StandaloneQuit, TheSignalSavesTheStateAsClosingTheWindowDoes)
    {
        const juce::File program (environmentText ("WR_STANDALONE"));
        ASSERT_TRUE (program.existsAsFile()) << program.getFullPathName();
        const auto display = environmentText ("DISPLAY");
        ASSERT_TRUE (display.isNotEmpty()) << "no display: run under xvfb-run";
        const auto home = juce::File::createTempFile ("wr-standalone-home");
        ASSERT_TRUE (home.createDirectory());
        // The application keeps its window's settings, the plug-in's state among them, here.
        const auto settings = home.getChildFile (".config/WarpelRack 3.settings");

        {
            Standalone standalone (program, home, display);
            ASSERT_TRUE (standalone.isStarted());
            // The plug-in has been built once its preset library exists; the application answers signals
            // from before that on.
            ASSERT_TRUE (waitUntilBuilt (home)) << "the Standalone never built its plug-in";
            standalone.signal (GetParam());
            int status = 0;
            ASSERT_TRUE (standalone.waitForEnd (status)) << "still running after the signal";
            EXPECT_TRUE (WIFEXITED (status)) << "ended by the signal itself, status " << status;
            if (WIFEXITED (status))
            {
                EXPECT_EQ (WEXITSTATUS (status), 0);
            }
        }

        ASSERT_TRUE (settings.existsAsFile()) << "nothing saved";
        const auto xml = juce::parseXML (settings);
        ASSERT_NE (xml, nullptr);
        juce::String saved;
        for (const auto* value : xml->getChildIterator())
            if (value->getStringAttribute ("name") == "filterState")
                saved = value->getStringAttribute ("val");
        juce::MemoryBlock state;
        ASSERT_TRUE (state.fromBase64Encoding (saved)) << "no state among the settings";
        // The plug-in's own state: "#zip#", a zero byte and the packed document.
        ASSERT_GT (state.getSize(), 8u);
        EXPECT_EQ (juce::String (static_cast<const char*> (state.getData()), 5), "#zip#");
        home.deleteRecursively();
    }

    INSTANTIATE_TEST_SUITE_P (Signals, StandaloneQuit, ::testing::Values (SIGTERM, SIGINT),
                              [] (const ::testing::TestParamInfo<int>& info) {
                                  return info.param == SIGTERM ? std::string ("Sigterm")
                                                               : std::string ("Sigint");
                              });
} // namespace
} // namespace wr
