// The built Standalone application keeps its settings file in the folder XDG_CONFIG_HOME names, as the
// plug-in keeps its preferences, and in "~/.config" where the variable holds no absolute path (on the test
// process's display, with a home of its own): a damaged file there is kept aside there, and the file earlier
// versions kept in "~/.config" is read while there is none in that folder.

#include "StandaloneRun.h"

#include <juce_data_structures/juce_data_structures.h>

#include <optional>
#include <string>
#include <vector>

namespace wr
{
namespace
{
    using standalone::XConnection;

    const juce::String fileName = "WarpelRack 3.settings";
    const juce::String alertTitle = "Settings not read";

    struct StandaloneRun
    {
        bool alertShown = false;
        juce::String errorOutput;
    };

    /** Starts the Standalone with XDG_CONFIG_HOME set to `configHome` (unset for none), waits for its window
        (and, if `alert`, the alert over it), and quits it. */
    void startAndQuit (const juce::File& home, const std::optional<juce::String>& configHome, bool alert,
                       StandaloneRun& run)
    {
        std::vector<std::string> environment;
        if (configHome.has_value())
            environment.push_back ("XDG_CONFIG_HOME=" + configHome->toStdString());
        run.alertShown = standalone::startAndQuit (
            home, environment,
            [alert] (const XConnection& x, pid_t pid, const juce::String&)
            { return !alert || x.findWindowOf (pid, alertTitle) != 0; },
            run.errorOutput);
        if (alert)
        {
            EXPECT_TRUE (run.alertShown) << "the user was not told";
        }
    }

    /** The settings in the file, as JUCE's PropertiesFile reads them. */
    juce::StringPairArray settingsIn (const juce::File& file)
    {
        juce::PropertiesFile::Options options;
        options.millisecondsBeforeSaving = -1;
        juce::PropertiesFile properties (file, options);
        return properties.getAllProperties();
    }

    class StandaloneHome : public ::testing::Test
    {
    protected:
        StandaloneHome() { m_home.createDirectory(); }
        ~StandaloneHome() override { m_home.deleteRecursively(); }

        const juce::File m_home = juce::File::createTempFile ("wr-standalone-home");
        const juce::File m_configHome = m_home.getChildFile ("config home");
        const juce::File m_dotConfig = m_home.getChildFile (".config");
    };

    struct ConfigHome
    {
        const char* name;
        /** XDG_CONFIG_HOME: a folder below the home, given as an absolute path where `absolute`. */
        const char* variable;
        bool absolute;
        /** Where the file lands, below the home. */
        const char* folder;
    };

    void PrintTo (const ConfigHome& home, std::ostream* os)
    {
        *os << home.name;
    }

    const ConfigHome configHomes[] = {
        {"Absolute", "config home", true, "config home"},
        // Relative to the folder the Standalone was started in, which is the test's.
        {"Relative", "wr-relative-config-home", false, ".config"},
        {"Empty", "", false, ".config"},
    };

    class StandaloneSettingsFolder : public StandaloneHome, public ::testing::WithParamInterface<ConfigHome>
    {
    };

    TEST_P (StandaloneSettingsFolder, TheFileLandsInTheFolderAnAbsoluteXdgConfigHomeNames)
    {
        const auto& c = GetParam();
        const auto relative = juce::File::getCurrentWorkingDirectory().getChildFile (c.variable);
        ASSERT_TRUE (c.absolute || juce::String (c.variable).isEmpty() || !relative.exists());
        const juce::String variable =
            c.absolute ? m_home.getChildFile (c.variable).getFullPathName() : c.variable;
        StandaloneRun run;
        startAndQuit (m_home, variable, false, run);

        const auto settings = m_home.getChildFile (c.folder).getChildFile (fileName);
        ASSERT_TRUE (settings.existsAsFile()) << run.errorOutput;
        EXPECT_TRUE (settingsIn (settings).containsKey ("filterState"));
        juce::Array<juce::File> found;
        m_home.findChildFiles (found, juce::File::findFiles, true, fileName + "*");
        EXPECT_EQ (found, juce::Array<juce::File> (settings));
        if (!c.absolute && juce::String (c.variable).isNotEmpty())
        {
            EXPECT_FALSE (relative.exists());
            relative.deleteRecursively();
        }
    }

    INSTANTIATE_TEST_SUITE_P (Variables, StandaloneSettingsFolder, ::testing::ValuesIn (configHomes),
                              [] (const auto& info) { return std::string (info.param.name); });

    TEST_F (StandaloneHome, ADamagedFileInTheConfigHomeIsKeptAsideThere)
    {
        const auto settings = m_configHome.getChildFile (fileName);
        ASSERT_TRUE (m_configHome.createDirectory());
        const std::string damaged = "<PROPERTIES><VALUE name=\"oldValue\" val=\"\xf0";
        ASSERT_TRUE (settings.replaceWithData (damaged.data(), damaged.size()));

        StandaloneRun run;
        startAndQuit (m_home, m_configHome.getFullPathName(), true, run);
        const auto kept = m_configHome.getChildFile (fileName + ".unreadable");
        juce::MemoryBlock bytes;
        ASSERT_TRUE (kept.loadFileAsData (bytes)) << run.errorOutput;
        EXPECT_EQ (bytes, juce::MemoryBlock (damaged.data(), damaged.size()));
        EXPECT_TRUE (run.errorOutput.contains ("\"" + kept.getFullPathName() + "\"")) << run.errorOutput;
        const auto fresh = settingsIn (settings);
        EXPECT_TRUE (fresh.containsKey ("filterState"));
        EXPECT_FALSE (fresh.containsKey ("oldValue"));
        EXPECT_FALSE (m_dotConfig.getChildFile (fileName).exists());
    }

    TEST_F (StandaloneHome, TheFileEarlierVersionsKeptInDotConfigIsReadAndLeftAsItIs)
    {
        const auto former = m_dotConfig.getChildFile (fileName);
        ASSERT_TRUE (m_dotConfig.createDirectory());
        {
            juce::PropertiesFile::Options options;
            options.millisecondsBeforeSaving = -1;
            juce::PropertiesFile properties (former, options);
            properties.setValue ("oldValue", "kept by an earlier version");
            ASSERT_TRUE (properties.save());
        }
        const auto before = former.loadFileAsString();

        StandaloneRun run;
        startAndQuit (m_home, m_configHome.getFullPathName(), false, run);
        EXPECT_FALSE (run.errorOutput.contains ("could not be read")) << run.errorOutput;
        const auto settings = settingsIn (m_configHome.getChildFile (fileName));
        EXPECT_EQ (settings["oldValue"], "kept by an earlier version");
        EXPECT_TRUE (settings.containsKey ("filterState"));
        EXPECT_EQ (former.loadFileAsString(), before);
    }
} // namespace
} // namespace wr
