#pragma once

// Temporary folders and environment variables for tests that touch the user's folders (preferences, product
// data): every change is undone when the object goes, so no test reads or writes the real home.

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace wr::test
{
/** Sets environment variables for the object's lifetime and restores them afterwards (a variable that was
    not set is unset again). An empty value unsets the variable. */
class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ScopedEnvironment (const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator= (const ScopedEnvironment&) = delete;

    ~ScopedEnvironment()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
        {
            if (it->existed)
                ::setenv (it->name.toRawUTF8(), it->value.toRawUTF8(), 1);
            else
                ::unsetenv (it->name.toRawUTF8());
        }
    }

    void set (const char* name, const juce::String& value)
    {
        const char* old = std::getenv (name);
        m_saved.push_back ({name, old != nullptr, old != nullptr ? juce::String (old) : juce::String()});

        if (value.isEmpty())
            ::unsetenv (name);
        else
            ::setenv (name, value.toRawUTF8(), 1);
    }

private:
    struct Saved
    {
        juce::String name;
        bool existed;
        juce::String value;
    };

    std::vector<Saved> m_saved;
};

/** A new empty folder in the temporary folder, deleted with its content at the end of the object's life. */
class TemporaryFolder
{
public:
    explicit TemporaryFolder (const juce::String& prefix = "wr-test")
        : m_folder (juce::File::createTempFile (prefix))
    {
        m_folder.createDirectory();
    }

    ~TemporaryFolder() { m_folder.deleteRecursively(); }

    TemporaryFolder (const TemporaryFolder&) = delete;
    TemporaryFolder& operator= (const TemporaryFolder&) = delete;

    const juce::File& getFolder() const noexcept { return m_folder; }
    juce::File getChildFile (const juce::String& path) const { return m_folder.getChildFile (path); }

private:
    juce::File m_folder;
};

/** Points HOME, the XDG user folders (configuration, data, cache, state) and the temporary folder (TMPDIR) at
    a new empty folder, for the rest of the process: whatever the code under test, or a library under it,
    keeps in the user's folders (the preset library, preferences, documents, font caches) lands there and
    never in the real home, and whatever a test or a program it starts makes in the temporary folder, under
    whatever name, is seen by no other test process running at the same time.

    The variables stay set when the object goes, and only the folder is removed: code that still runs after it
    (static destructors at exit) must not reach the real home either. */
class TemporaryUserHome
{
public:
    TemporaryUserHome()
    {
        // Made atomically under a name no other process has, as parallel test processes start at once.
        const auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);
        auto pattern = temp.getChildFile ("wr-test-home-XXXXXX").getFullPathName().toStdString();
        if (::mkdtemp (pattern.data()) == nullptr)
            return;

        m_folder = juce::File (pattern);
        const std::pair<const char*, juce::File> variables[] = {
            {"HOME", m_folder},
            {"XDG_CONFIG_HOME", m_folder.getChildFile (".config")},
            {"XDG_DATA_HOME", m_folder.getChildFile (".local/share")},
            {"XDG_CACHE_HOME", m_folder.getChildFile (".cache")},
            {"XDG_STATE_HOME", m_folder.getChildFile (".local/state")},
            {"TMPDIR", m_folder.getChildFile ("tmp")},
        };
        for (const auto& [name, folder] : variables)
            ::setenv (name, folder.getFullPathName().toRawUTF8(), 1);
        m_folder.getChildFile ("tmp").createDirectory();
    }

    ~TemporaryUserHome() { m_folder.deleteRecursively(); }

    TemporaryUserHome (const TemporaryUserHome&) = delete;
    TemporaryUserHome& operator= (const TemporaryUserHome&) = delete;

    /** False when the folder could not be made (and the environment was left as it was). */
    bool isReady() const { return m_folder.isDirectory(); }

private:
    juce::File m_folder;
};

/** Points the preferences (XDG_CONFIG_HOME) at an empty temporary folder for the object's lifetime. */
class TemporaryConfigHome
{
public:
    explicit TemporaryConfigHome (const juce::String& prefix = "prefs") : m_folder (prefix)
    {
        m_environment.set ("XDG_CONFIG_HOME", m_folder.getFolder().getFullPathName());
    }

    const juce::File& getFolder() const noexcept { return m_folder.getFolder(); }

private:
    TemporaryFolder m_folder;
    ScopedEnvironment m_environment;
};
} // namespace wr::test
