#pragma once

// The built Standalone application run as a program of its own, with a home of its own, on the tests'
// display.

#include <juce_core/juce_core.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace wr::standalone
{
constexpr int waitLimitMilliseconds = 60000;

inline juce::String environmentText (const char* name)
{
    const char* value = std::getenv (name);
    return value != nullptr ? juce::String::fromUTF8 (value) : juce::String();
}

/** The Standalone running with a home of its own. */
class Standalone
{
public:
    /** Started now; what it writes to its standard error goes to `errorOutput`, when given. `environment`
        holds variables ("NAME=value") set for it beyond HOME and DISPLAY: none of the XDG folders' is
        passed on from the test's own. */
    Standalone (const juce::File& program, const juce::File& home, const juce::String& display,
                const juce::File& errorOutput = {}, const std::vector<std::string>& environment = {})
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
        variables.insert (variables.end(), environment.begin(), environment.end());
        std::vector<char*> envp;
        for (auto& variable : variables)
            envp.push_back (variable.data());
        envp.push_back (nullptr);
        std::string path = program.getFullPathName().toStdString();
        char* argv[] = {path.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        const std::string errorPath = errorOutput.getFullPathName().toStdString();
        if (errorOutput != juce::File())
            posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, errorPath.c_str(),
                                              O_WRONLY | O_CREAT | O_TRUNC, 0644);
        m_started = posix_spawn (&m_pid, path.c_str(), &actions, nullptr, argv, envp.data()) == 0;
        posix_spawn_file_actions_destroy (&actions);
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
    pid_t getPid() const noexcept { return m_pid; }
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

/** Writes the settings file of the Standalone in `home` (in ~/.config) as holding its last session's state
    under `value`, as it keeps it ("<bytes>.<base64>"). */
inline bool writeLastSession (const juce::File& home, const juce::String& value)
{
    const auto settings = home.getChildFile (".config/WarpelRack 3.settings");
    if (!settings.getParentDirectory().createDirectory())
        return false;
    juce::XmlElement properties ("PROPERTIES");
    auto* entry = properties.createNewChildElement ("VALUE");
    entry->setAttribute ("name", "filterState");
    entry->setAttribute ("val", value);
    return properties.writeTo (settings);
}

inline bool waitUntil (const std::function<bool()>& done)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (waitLimitMilliseconds);
    while (!done())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::Thread::sleep (20);
    }
    return true;
}

/** Waits until the application started with `home` has built its plug-in, which makes its preset library
    there; false at the limit. */
inline bool waitUntilBuilt (const juce::File& home)
{
    return waitUntil (
        [&]
        {
            juce::Array<juce::File> found;
            home.findChildFiles (found, juce::File::findFiles, true, "presets.db");
            return !found.isEmpty();
        });
}

} // namespace wr::standalone
