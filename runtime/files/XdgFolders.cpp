#include "runtime/files/XdgFolders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace wr
{
namespace
{
    juce::String environmentValue (const char* name)
    {
        if (const char* value = std::getenv (name))
            return juce::String (juce::CharPointer_UTF8 (value));

        return {};
    }

    /** An XDG variable only counts when it holds an absolute path, one that starts at "/": JUCE's
        isAbsolutePath also takes "~" and "~user" (which it expands), which the base-directory rules call
        relative and so ignore. */
    bool isAbsolute (const juce::String& path)
    {
        return path.startsWithChar ('/');
    }

    juce::File absoluteFolderOr (const juce::String& value, const juce::File& fallback)
    {
        if (isAbsolute (value))
            return juce::File (value);

        return fallback;
    }

    juce::String unquote (juce::String text)
    {
        text = text.trim();

        if (text.length() >= 2 && text.startsWithChar ('"') && text.endsWithChar ('"'))
            text = text.substring (1, text.length() - 1);

        return text;
    }
} // namespace

namespace XdgFolders
{
    juce::File getHome()
    {
        const auto home = environmentValue ("HOME");

        if (home.isNotEmpty() && juce::File::isAbsolutePath (home))
            return juce::File (home);

        // No usable HOME: ask the password database, as the XDG convention's defaults do.
        struct passwd entry
        {
        };
        struct passwd* result = nullptr;
        char buffer[4096];

        if (getpwuid_r (getuid(), &entry, buffer, sizeof (buffer), &result) == 0 && result != nullptr &&
            result->pw_dir != nullptr && juce::File::isAbsolutePath (result->pw_dir))
            return juce::File (juce::CharPointer_UTF8 (result->pw_dir));

        return juce::File ("/tmp");
    }

    juce::File getConfigHome()
    {
        return absoluteFolderOr (environmentValue ("XDG_CONFIG_HOME"), getHome().getChildFile (".config"));
    }

    juce::File getDataHome()
    {
        return absoluteFolderOr (environmentValue ("XDG_DATA_HOME"), getHome().getChildFile (".local/share"));
    }

    juce::File getDocumentsFolder()
    {
        const auto home = getHome();
        const auto fallback = home.getChildFile ("Documents");

        juce::StringArray lines;
        getConfigHome().getChildFile ("user-dirs.dirs").readLines (lines);

        for (const auto& rawLine : lines)
        {
            const auto line = rawLine.trim();

            if (!line.startsWith ("XDG_DOCUMENTS_DIR="))
                continue;

            auto value = unquote (line.fromFirstOccurrenceOf ("=", false, false));

            // The file allows only "$HOME/..." or an absolute path.
            if (value == "$HOME" || value.startsWith ("$HOME/"))
                value = home.getFullPathName() + value.substring (5);

            if (isAbsolute (value))
            {
                const juce::File folder (value);

                // A documents entry equal to the home folder means "not set up".
                if (folder != home)
                    return folder;
            }
        }

        return fallback;
    }
} // namespace XdgFolders
} // namespace wr
