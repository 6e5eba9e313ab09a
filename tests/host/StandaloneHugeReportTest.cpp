// The built Standalone started with a last session whose load gives a report of millions of characters (a
// small preset whose waves hold a quarter of a million elements of an unknown kind): it opens its window,
// shows the report, and its message thread stays free to answer a quit.

#include "HostKit.h"
#include "StandaloneProcess.h"

#include <gtest/gtest.h>

#include <functional>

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

    constexpr int unknownElements = 262144;

    /** The lists of `tree` that hold a wave's points (empty in a fresh instance's rack). */
    void findWaves (const juce::ValueTree& tree, std::vector<juce::ValueTree>& waves)
    {
        if (tree.hasType ("enumeration") && tree["id"].toString() == "points")
            waves.push_back (tree);
        for (int i = 0; i < tree.getNumChildren(); ++i)
            findWaves (tree.getChild (i), waves);
    }
} // namespace

TEST (StandaloneHugeReport, ALastSessionOfAHugeReportOpensAndTheProgramStillAnswers)
{
    const juce::File program (environmentText ("WR_STANDALONE"));
    ASSERT_TRUE (program.existsAsFile()) << program.getFullPathName();
    const auto display = environmentText ("DISPLAY");
    ASSERT_TRUE (display.isNotEmpty()) << "no display: run under xvfb-run";
    const XConnection x (display);
    ASSERT_NE (x.get(), nullptr);

    juce::MemoryBlock chunk;
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        host::PluginLoader loader;
        juce::String error;
        auto instance = loader.load (host::Format::vst3, juce::File (environmentText ("WR_VST3_BUNDLE")), {},
                                     48000.0, 256, error);
        ASSERT_NE (instance, nullptr) << error;
        auto tree = host::readChunk (host::savedChunk (*instance));
        ASSERT_TRUE (tree.isValid());
        std::vector<juce::ValueTree> waves;
        findWaves (tree, waves);
        ASSERT_FALSE (waves.empty()) << "no wave's list of points";
        for (int i = 0; i < unknownElements; ++i)
            waves[(size_t)i % waves.size()].appendChild (juce::ValueTree ("Bogus"), nullptr);
        chunk = host::writeChunk (tree);
    }
    EXPECT_LT (chunk.getSize(), 64u * 1024u) << "a small preset";

    const auto home = juce::File::createTempFile ("wr-standalone-home");
    ASSERT_TRUE (home.createDirectory());
    ASSERT_TRUE (writeLastSession (home, chunk.toBase64Encoding()));

    {
        Standalone standalone (program, home, display);
        ASSERT_TRUE (standalone.isStarted());
        ASSERT_TRUE (waitUntilBuilt (home)) << "the Standalone never built its plug-in";
        ASSERT_TRUE (waitUntil ([&] { return x.findWindowOf (standalone.getPid()) != 0; }))
            << "the Standalone never showed its window";
        // The quit is answered on the message thread, after the report it was showing.
        standalone.signal (SIGTERM);
        int status = 0;
        ASSERT_TRUE (standalone.waitForEnd (status)) << "its message thread did not answer the quit";
        ASSERT_TRUE (WIFEXITED (status)) << "ended by a signal, status " << status;
        EXPECT_EQ (WEXITSTATUS (status), 0);
    }
    home.deleteRecursively();
}
} // namespace wr
