// The built Standalone application as a session manager, a desktop logout or a terminal ends it: by a signal.
// It must take SIGTERM and SIGINT as a quit request that saves the plug-in's state, as closing its window
// does.

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <csignal>
#include <functional>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace wr
{
namespace
{
    constexpr int waitLimitMilliseconds = 60000;

    juce::String environmentText (const char* name)
    {
        const char* value = std::getenv (name);
        return value != nullptr ? juce::String::fromUTF8 (value) : juce::String();
    }

    /** The Standalone running with a home of its own. */
    class Standalone
    {
    public:
        Standalone (const juce::File& program, const juce::File& home, const juce::String& display)
        {
            std::vector<std::string> variables;
            for (char** entry = environ; *entry != nullptr; ++entry)
            {
                const std::string text (*entry);
                const auto name = text.substr (0, text.find ('='));
                if (name != "HOME" && name != "DISPLAY" && name.rfind ("XDG_", 0) != 0)
                    variables.push_back (text);
            }
            variables.push_back ("HOME=" + home.getFullPathName().toStdString());
            variables.push_back ("DISPLAY=" + display.toStdString());
            std::vector<char*> envp;
            for (auto& variable : variables)
                envp.push_back (variable.data());
            envp.push_back (nullptr);
            std::string path = program.getFullPathName().toStdString();
            char* argv[] = {path.data(), nullptr};
            m_started = posix_spawn (&m_pid, path.c_str(), nullptr, nullptr, argv, envp.data()) == 0;
        }

        ~Standalone()
        {
            if (m_started && !m_ended)
            {
                ::kill (m_pid, SIGKILL);
                ::waitpid (m_pid, nullptr, 0);
            }
        }

        bool isStarted() const noexcept { return m_started; }
        void signal (int number) { ::kill (m_pid, number); }

        /** Waits for the end; false when it still runs at the limit (or ended without us seeing how). */
        bool waitForEnd (int& status)
        {
            const auto end =
                juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (waitLimitMilliseconds);
            while (juce::Time::getMillisecondCounter() < end)
            {
                const auto result = ::waitpid (m_pid, &status, WNOHANG);
                if (result == m_pid)
                    return m_ended = true;
                if (result < 0)
                    return false;
                juce::Thread::sleep (10);
            }
            return false;
        }

    private:
        pid_t m_pid = 0;
        bool m_started = false;
        bool m_ended = false;
    };

    bool waitUntil (const std::function<bool()>& done)
    {
        const auto end =
            juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (waitLimitMilliseconds);
        while (!done())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            juce::Thread::sleep (20);
        }
        return true;
    }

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
            ASSERT_TRUE (waitUntil (
                [&]
                {
                    juce::Array<juce::File> found;
                    home.findChildFiles (found, juce::File::findFiles, true, "presets.db");
                    return !found.isEmpty();
                }))
                << "the Standalone never built its plug-in";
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
