#include "app/StandaloneSettings.h"

#include "app/SettingsFile.h"
#include "runtime/files/FileReplacement.h"
#include "runtime/files/XdgFolders.h"
#include "runtime/text/OutsideText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace wr
{
namespace
{
    /** How long after a change the settings are written, as JUCE's PropertiesFile waits by default. */
    constexpr int writeDelayMs = 3000;

    /** The file's bytes, at most SettingsFile::maxBytes of them; why they could not be read, in `problem`. */
    juce::MemoryBlock readBytes (const juce::File& file, juce::String& problem)
    {
        juce::MemoryBlock bytes;
        if (file.isDirectory())
        {
            problem = "it is a folder";
            return bytes;
        }
        juce::FileInputStream in (file);
        if (!in.openedOk())
        {
            problem = "it could not be opened (" + in.getStatus().getErrorMessage() + ")";
            return bytes;
        }
        const auto tooLarge = "it is larger than " +
                              juce::String (static_cast<juce::int64> (SettingsFile::maxBytes >> 20)) + " MiB";
        if (in.getTotalLength() > static_cast<juce::int64> (SettingsFile::maxBytes))
        {
            problem = tooLarge;
            return bytes;
        }
        in.readIntoMemoryBlock (bytes, static_cast<ssize_t> (SettingsFile::maxBytes + 1));
        if (in.getStatus().failed())
            problem = "it could not be read (" + in.getStatus().getErrorMessage() + ")";
        else if (bytes.getSize() > SettingsFile::maxBytes)
            problem = tooLarge;
        return bytes;
    }

    /** Moves the file to the first of "<name>.unreadable", "<name>.unreadable-2" ... beside it that nothing
        has, never replacing what is there (not even a file made there between the look and the move);
       nothing, with why in `error`, where it cannot be moved. */
    juce::File keepAside (const juce::File& file, juce::String& error)
    {
        constexpr int namesTried = 1000;
        const auto from = file.getFullPathName();
        for (int k = 1; k <= namesTried; ++k)
        {
            const auto target = file.getSiblingFile (file.getFileName() + ".unreadable" +
                                                     (k > 1 ? "-" + juce::String (k) : juce::String()));
            const auto to = target.getFullPathName();
            if (::renameat2 (AT_FDCWD, from.toRawUTF8(), AT_FDCWD, to.toRawUTF8(), RENAME_NOREPLACE) == 0)
                return target;
            if (errno == EINVAL || errno == ENOSYS)
            {
                // A file system without that kind of move: a second name, which is never made over another
                // file, and then the first one taken away.
                if (::link (from.toRawUTF8(), to.toRawUTF8()) == 0)
                {
                    if (::unlink (from.toRawUTF8()) == 0)
                        return target;
                    error = std::strerror (errno);
                    ::unlink (to.toRawUTF8());
                    return {};
                }
            }
            if (errno != EEXIST)
            {
                error = std::strerror (errno);
                return {};
            }
        }
        error = "the first " + juce::String (namesTried) + " names for it are taken";
        return {};
    }
} // namespace

StandaloneSettings::StandaloneSettings (const juce::File& file, const juce::String& product,
                                        const juce::File& former)
    : juce::PropertySet (false), m_file (file)
{
    const bool fromFormer = !file.exists() && former != juce::File() && former != file && former.exists();
    const auto& source = fromFormer ? former : file;
    if (!source.exists())
        return;
    juce::String problem;
    const auto bytes = readBytes (source, problem);
    if (problem.isEmpty())
    {
        const auto reading = SettingsFile::read (bytes.getData(), bytes.getSize());
        if (reading.isRead())
        {
            getAllProperties().addArray (reading.values);
            // Written where they are kept from now on, even if nothing changes them.
            m_needsWriting = fromFormer;
            return;
        }
        problem = reading.problem;
    }

    juce::String error;
    m_keptAside = keepAside (source, error);
    m_note = "The settings file " + OutsideText::quoted (source.getFullPathName()) +
             " could not be read: " + problem + ".";
    if (m_keptAside != juce::File())
    {
        m_note << " It was kept as " << OutsideText::quoted (m_keptAside.getFullPathName()) << ", and "
               << product << " starts with default settings.";
    }
    else if (fromFormer)
    {
        // The settings are written to another file: nothing is written over this one.
        m_note << " It could not be kept aside under another name (" << error << "), and " << product
               << " starts with default settings.";
    }
    else
    {
        m_mayWrite = false;
        m_note << " It could not be kept aside under another name (" << error << "), so " << product
               << " starts with default settings and writes none over it.";
    }
}

juce::File StandaloneSettings::fileOf (const juce::String& product)
{
    return XdgFolders::getConfigHome().getChildFile (product + ".settings");
}

juce::File StandaloneSettings::formerFileOf (const juce::String& product)
{
    return XdgFolders::getHome().getChildFile (".config").getChildFile (product + ".settings");
}

StandaloneSettings::~StandaloneSettings()
{
    saveIfNeeded();
}

bool StandaloneSettings::saveIfNeeded()
{
    const juce::ScopedLock lock (getLock());
    return !m_needsWriting || save();
}

void StandaloneSettings::propertyChanged()
{
    m_needsWriting = true;
    startTimer (writeDelayMs);
}

void StandaloneSettings::timerCallback()
{
    saveIfNeeded();
}

bool StandaloneSettings::save()
{
    const juce::ScopedLock lock (getLock());
    stopTimer();
    // The file holds the old settings or the whole new ones, never a part.
    if (!m_mayWrite || !replaceFileContent (m_file, SettingsFile::write (getAllProperties())))
        return false;
    m_needsWriting = false;
    return true;
}
} // namespace wr
