#include "app/StandaloneSettings.h"

#include "app/SettingsFile.h"
#include "runtime/files/FileReplacement.h"
#include "runtime/files/XdgFolders.h"
#include "runtime/text/MarkupEscape.h"
#include "runtime/text/OutsideText.h"
#include "texts/Texts.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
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

    /** What became of one try at a name. */
    enum class Try
    {
        made,
        nameTaken,
        failed
    };

    /** Tries `make` at "<name><suffix>", "<name><suffix>-2" ... beside `file` in turn, until one is made or
        fails for another reason than its name being taken: the file made, or nothing, with why in `error`
        (the first names all taken, where they are). */
    juce::File firstFreeSibling (const juce::File& file, const juce::String& suffix,
                                 const std::function<Try (const juce::File&, juce::String&)>& make,
                                 juce::String& error)
    {
        constexpr int namesTried = 1000;
        for (int k = 1; k <= namesTried; ++k)
        {
            const auto target = file.getSiblingFile (file.getFileName() + suffix +
                                                     (k > 1 ? "-" + juce::String (k) : juce::String()));
            switch (make (target, error))
            {
            case Try::made:
                error.clear();
                return target;
            case Try::failed:
                return {};
            case Try::nameTaken:
                break;
            }
        }
        error = "the first " + juce::String (namesTried) + " names for it are taken";
        return {};
    }

    /** Moves the file to the first of "<name>.unreadable", "<name>.unreadable-2" ... beside it that nothing
        has, never replacing what is there (not even a file made there between the look and the move);
       nothing, with why in `error`, where it cannot be moved. */
    juce::File moveAside (const juce::File& file, juce::String& error)
    {
        const auto from = file.getFullPathName();
        return firstFreeSibling (
            file, ".unreadable",
            [&from] (const juce::File& target, juce::String& problem)
            {
                const auto to = target.getFullPathName();
                if (::renameat2 (AT_FDCWD, from.toRawUTF8(), AT_FDCWD, to.toRawUTF8(), RENAME_NOREPLACE) == 0)
                    return Try::made;
                if (errno == EINVAL || errno == ENOSYS)
                {
                    // A file system without that kind of move: a second name, which is never made over
                    // another file, and then the first one taken away.
                    if (::link (from.toRawUTF8(), to.toRawUTF8()) == 0)
                    {
                        if (::unlink (from.toRawUTF8()) == 0)
                            return Try::made;
                        problem = std::strerror (errno);
                        ::unlink (to.toRawUTF8());
                        return Try::failed;
                    }
                }
                if (errno != EEXIST)
                {
                    problem = std::strerror (errno);
                    return Try::failed;
                }
                return Try::nameTaken;
            },
            error);
    }

    juce::String systemError()
    {
        return juce::String::fromUTF8 (std::strerror (errno));
    }

    /** Writes the bytes to a file made at `target`, never over one that is there: false, with why in `error`
        (nothing left behind), where it cannot; `exists` where the name was taken. */
    bool writeNew (const juce::File& target, const juce::MemoryBlock& bytes, bool& exists,
                   juce::String& error)
    {
        exists = false;
        const auto path = target.getFullPathName();
        const int fd = ::open (path.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
        {
            exists = errno == EEXIST;
            error = systemError();
            return false;
        }
        const auto* at = static_cast<const char*> (bytes.getData());
        size_t left = bytes.getSize();
        bool written = true;
        while (left > 0 && written)
        {
            const auto n = ::write (fd, at, left);
            if (n < 0 && errno == EINTR)
                continue;
            written = n > 0;
            if (written)
            {
                at += n;
                left -= static_cast<size_t> (n);
            }
        }
        // The copy is the one place the session is kept: on the disk before the file it came from is written.
        if (!written || ::fsync (fd) != 0)
        {
            error = systemError();
            ::close (fd);
            ::unlink (path.toRawUTF8());
            return false;
        }
        if (::close (fd) != 0)
        {
            error = systemError();
            ::unlink (path.toRawUTF8());
            return false;
        }
        return true;
    }

    /** Why the settings cannot be written in `folder` (made where it is missing, as the write would make
        it), empty where they can: a file is made there and taken away again, as the write makes its
        temporary file, which says more than the permission bits (a read-only mount, a full disk's inodes). */
    juce::String folderProblem (const juce::File& folder)
    {
        if (folder.existsAsFile())
            return "it is a file, not a folder";
        if (!folder.isDirectory())
        {
            const auto made = folder.createDirectory();
            if (made.failed() || !folder.isDirectory())
                return "it could not be made (" + made.getErrorMessage() + ")";
        }
        auto probe = (folder.getFullPathName() + "/.settings-XXXXXX").toStdString();
        const int fd = ::mkstemp (probe.data());
        if (fd < 0)
            return "nothing can be written in it (" + systemError() + ")";
        ::close (fd);
        ::unlink (probe.c_str());
        return {};
    }
} // namespace

StandaloneSettings::StandaloneSettings (const juce::File& file, const juce::String& product,
                                        const juce::File& former)
    : juce::PropertySet (false), m_file (file)
{
    const auto folder = file.getParentDirectory();
    if (const auto problem = folderProblem (folder); problem.isNotEmpty())
    {
        m_folderNote = "The settings folder " + OutsideText::quoted (folder.getFullPathName()) +
                       " cannot be used: " + problem + ". " + product +
                       " runs, but keeps neither its settings nor the session when it quits.";
    }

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
            m_readFrom = source;
            m_readBytes = bytes;
            // Written where they are kept from now on, even if nothing changes them.
            m_needsWriting = fromFormer;
            return;
        }
        problem = reading.problem;
    }

    juce::String error;
    m_keptAside = moveAside (source, error);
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

StandaloneSettings::KeptSession StandaloneSettings::keepReadFileAside()
{
    const juce::ScopedLock lock (getLock());
    KeptSession kept;
    if (m_readFrom == juce::File())
        return kept;
    kept.file = m_readFrom;
    kept.copy = firstFreeSibling (
        m_readFrom, ".unrestored",
        [this] (const juce::File& target, juce::String& problem)
        {
            bool exists = false;
            if (writeNew (target, m_readBytes, exists, problem))
                return Try::made;
            return exists ? Try::nameTaken : Try::failed;
        },
        kept.problem);
    // The session stays where it is: what would be written over it is the rack the user starts with.
    if (kept.copy == juce::File() && m_readFrom == m_file)
        m_mayWrite = false;
    return kept;
}

juce::String StandaloneSettings::keepAside (bool restored)
{
    const auto kept = keepReadFileAside();
    if (kept.file == juce::File())
        return {};
    const auto& texts = Texts::get();
    const auto quoted = [] (const juce::File& file) { return OutsideText::quoted (file.getFullPathName()); };
    // The terminal is told in the report's words, as text rather than markup, after the file they are of.
    const auto& verdict = restored ? texts.lastSessionRestoredWithErrors : texts.lastSessionNotRestored;
    const auto tell = [&] (const juce::String& words)
    {
        std::fprintf (stderr, "%s: %s %s\n", quoted (kept.file).toRawUTF8(), verdict.text.toRawUTF8(),
                      words.toRawUTF8());
    };
    if (kept.copy != juce::File())
    {
        tell (texts.lastSessionKeptAside.format ({{"path", quoted (kept.copy)}}));
        return texts.lastSessionKeptAside.format ({{"path", escapeTextMarkup (quoted (kept.copy))}});
    }
    tell (texts.lastSessionNotKeptAside.format ({{"reason", kept.problem}, {"path", quoted (kept.file)}}));
    return texts.lastSessionNotKeptAside.format (
        {{"reason", escapeTextMarkup (kept.problem)}, {"path", escapeTextMarkup (quoted (kept.file))}});
}

void StandaloneSettings::forgetReadFile()
{
    const juce::ScopedLock lock (getLock());
    m_readFrom = juce::File();
    m_readBytes.reset();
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
    if (!m_mayWrite)
    {
        m_saveError = "the file " + OutsideText::quoted (m_file.getFullPathName()) +
                      " holds what could not be kept aside, so nothing is written over it";
        return false;
    }
    if (!replaceFileContent (m_file, SettingsFile::write (getAllProperties())))
    {
        m_saveError = "they could not be written to " + OutsideText::quoted (m_file.getFullPathName());
        if (const auto problem = folderProblem (m_file.getParentDirectory()); problem.isNotEmpty())
            m_saveError << " (its folder: " << problem << ")";
        return false;
    }
    m_saveError.clear();
    m_needsWriting = false;
    return true;
}
} // namespace wr
