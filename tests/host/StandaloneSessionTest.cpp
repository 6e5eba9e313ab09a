// The built Standalone started with a settings file that reads but holds a last session the plug-in cannot
// restore, or restores with errors: the file is kept aside as it was before anything is written over it, the
// user is told where, and at quit the fresh settings land beside the copy. And started where no settings can
// be kept (XDG_CONFIG_HOME names a file): it says so at once, with where it tried, and says again at quit
// that nothing was kept.

#include "HostKit.h"
#include "StandaloneRun.h"

#include <functional>
#include <string>
#include <vector>

namespace wr
{
namespace
{
    using standalone::environmentText;
    using standalone::writeLastSession;
    using standalone::XConnection;

    const juce::String fileName = "WarpelRack 3.settings";

    /** A fresh instance's state, as the VST3 bundle saves it. */
    juce::MemoryBlock aFreshState()
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        host::PluginLoader loader;
        juce::String error;
        auto instance = loader.load (host::Format::vst3, juce::File (environmentText ("WR_VST3_BUNDLE")), {},
                                     48000.0, 256, error);
        EXPECT_NE (instance, nullptr) << error;
        return instance != nullptr ? host::savedChunk (*instance) : juce::MemoryBlock();
    }

    struct Session
    {
        const char* name;
        juce::MemoryBlock (*make) (const juce::MemoryBlock& fresh);
        /** Restored, with errors, rather than refused. */
        bool restored = false;
    };

    void PrintTo (const Session& session, std::ostream* os)
    {
        *os << session.name;
    }

    const Session sessions[] = {
        {"CutToHalf", [] (const juce::MemoryBlock& fresh)
         { return juce::MemoryBlock (fresh.getData(), fresh.getSize() / 2); }},
        {"ThreeBytes", [] (const juce::MemoryBlock&) { return juce::MemoryBlock ("abc", 3); }},
        {"OfALaterVersion",
         [] (const juce::MemoryBlock& fresh)
         {
             auto tree = host::readChunk (fresh);
             EXPECT_TRUE (tree.hasProperty ("version"));
             tree.setProperty ("version", "999", nullptr);
             return host::writeChunk (tree);
         }},
        // Restored, with errors: what it could not read would be lost at quit.
        {"RestoredWithErrors",
         [] (const juce::MemoryBlock& fresh)
         {
             auto tree = host::readChunk (fresh);
             tree.setProperty ("version", "30", nullptr);
             auto version =
                 tree.getChildWithProperty ("id", "metaData").getChildWithProperty ("id", "version");
             EXPECT_TRUE (version.isValid());
             version.setProperty ("value", "30", nullptr);
             return host::writeChunk (tree);
         },
         true},
    };

    /** The Standalone run with a home of its own on the test's display: its standard error once it ended. */
    class StandaloneRun
    {
    public:
        StandaloneRun() { m_home.createDirectory(); }
        ~StandaloneRun() { m_home.deleteRecursively(); }

        const juce::File& home() const noexcept { return m_home; }

        /** Starts it, waits for its window and until `ready` holds (its standard error so far), and quits it.
         */
        void startAndQuit (const std::vector<std::string>& environment,
                           const std::function<bool (const XConnection&, pid_t, const juce::String&)>& ready)
        {
            EXPECT_TRUE (standalone::startAndQuit (m_home, environment, ready, m_errorOutput))
                << m_errorOutput;
        }

        const juce::String& errorOutput() const noexcept { return m_errorOutput; }

    private:
        const juce::File m_home = juce::File::createTempFile ("wr-standalone-home");
        juce::String m_errorOutput;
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

    juce::String quoted (const juce::File& file)
    {
        return "\"" + file.getFullPathName() + "\"";
    }

    class StandaloneSession : public ::testing::TestWithParam<Session>
    {
    };

    TEST_P (StandaloneSession, NotRestoredWholeIsKeptAsideAsItWasAndTheSettingsOfQuitLandBesideIt)
    {
        const auto fresh = aFreshState();
        ASSERT_FALSE (fresh.isEmpty());
        const auto session = GetParam().make (fresh);
        StandaloneRun run;
        ASSERT_TRUE (writeLastSession (run.home(), session.toBase64Encoding()));
        const auto settings = run.home().getChildFile (".config").getChildFile (fileName);
        juce::MemoryBlock original;
        ASSERT_TRUE (settings.loadFileAsData (original));
        const auto kept = settings.getSiblingFile (fileName + ".unrestored");

        run.startAndQuit ({}, [&] (const XConnection&, pid_t, const juce::String& errors)
                          { return errors.contains ("was kept as it was, as " + quoted (kept)); });

        juce::MemoryBlock copy;
        ASSERT_TRUE (kept.loadFileAsData (copy)) << run.errorOutput();
        EXPECT_EQ (copy, original);
        EXPECT_TRUE (run.errorOutput().contains (quoted (settings))) << run.errorOutput();
        EXPECT_TRUE (run.errorOutput().contains (GetParam().restored
                                                     ? "The last session was restored with errors:"
                                                     : "The last session could not be restored."))
            << run.errorOutput();
        // The file the Standalone writes at quit holds the rack it started with, beside the copy.
        const auto written = savedState (settings);
        EXPECT_TRUE (written.isNotEmpty());
        EXPECT_NE (written, session.toBase64Encoding());
        juce::Array<juce::File> found;
        run.home().findChildFiles (found, juce::File::findFiles, true, fileName + "*");
        found.sort();
        EXPECT_EQ (found, juce::Array<juce::File> (settings, kept));
    }

    INSTANTIATE_TEST_SUITE_P (Sessions, StandaloneSession, ::testing::ValuesIn (sessions),
                              [] (const auto& info) { return std::string (info.param.name); });

    // A session the plug-in restores is not kept aside.
    TEST (StandaloneSessionRestored, IsNotKeptAside)
    {
        const auto fresh = aFreshState();
        ASSERT_FALSE (fresh.isEmpty());
        StandaloneRun run;
        ASSERT_TRUE (writeLastSession (run.home(), fresh.toBase64Encoding()));
        run.startAndQuit ({}, [] (const XConnection&, pid_t, const juce::String&) { return true; });
        juce::Array<juce::File> found;
        run.home().findChildFiles (found, juce::File::findFiles, true, fileName + "*");
        EXPECT_EQ (found.size(), 1) << run.errorOutput();
        EXPECT_FALSE (run.errorOutput().contains ("kept")) << run.errorOutput();
    }

    TEST (StandaloneUnusableFolder, IsSaidAtStartWithWhereAndAgainAtQuit)
    {
        StandaloneRun run;
        const auto notAFolder = run.home().getChildFile ("config");
        ASSERT_TRUE (notAFolder.replaceWithText ("a file where the settings folder belongs"));
        run.startAndQuit ({"XDG_CONFIG_HOME=" + notAFolder.getFullPathName().toStdString()},
                          [] (const XConnection& x, pid_t pid, const juce::String&)
                          { return x.findWindowOf (pid, "Settings not kept") != 0; });
        const auto& errors = run.errorOutput();
        EXPECT_TRUE (errors.contains ("The settings folder " + quoted (notAFolder) + " cannot be used"))
            << errors;
        EXPECT_TRUE (errors.contains ("neither its settings nor the session")) << errors;
        EXPECT_TRUE (errors.contains ("The settings and the session were not kept")) << errors;
        EXPECT_EQ (notAFolder.loadFileAsString(), "a file where the settings folder belongs");
        juce::Array<juce::File> found;
        run.home().findChildFiles (found, juce::File::findFiles, true, fileName + "*");
        EXPECT_TRUE (found.isEmpty());
    }
} // namespace
} // namespace wr
