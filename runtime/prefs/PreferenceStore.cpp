/*
 * Keeps each domain's preferences as name and value pairs in one XML file below the config home. A
 * write takes the process mutex, then a file lock, rereads the whole file, asks the caller's
 * condition, and replaces the file through a temporary one and a rename. Readers take no lock: the
 * rename is atomic, so they see either the old or the new complete file.
 */
#include "runtime/prefs/PreferenceStore.h"

#include "runtime/files/XdgFolders.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wr
{
namespace
{
    const char* const rootTag = "PREFERENCES";
    const char* const valueTag = "VALUE";
    const char* const nameAttribute = "name";
    const char* const valueAttribute = "value";

    /** Serialises this process's writers before they contend for the file lock. */
    std::mutex& writerMutex()
    {
        static std::mutex mutex;
        return mutex;
    }

    /** Holds an exclusive flock on a file for its lifetime. */
    class FileLock
    {
    public:
        explicit FileLock (const juce::File& lockFile)
        {
            // The descriptor is closed on exec, so a child program does not inherit it and keep
            // the lock alive.
            m_fd = ::open (lockFile.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);

            if (m_fd < 0)
                return;

            int result;

            // `flock` blocks until the lock is free, and a signal can interrupt that wait, so it
            // is retried.
            do
                result = ::flock (m_fd, LOCK_EX);
            while (result != 0 && errno == EINTR);

            if (result != 0)
            {
                ::close (m_fd);
                // Marks the lock as not held, so that `isLocked` is false and the destructor does
                // not close the descriptor again.
                m_fd = -1;
            }
        }

        ~FileLock()
        {
            if (m_fd >= 0)
            {
                ::flock (m_fd, LOCK_UN);
                ::close (m_fd);
            }
        }

        FileLock (const FileLock&) = delete;
        FileLock& operator= (const FileLock&) = delete;

        bool isLocked() const noexcept { return m_fd >= 0; }

    private:
        int m_fd = -1;
    };

    // Loops because `write` may take only part of the data: if 4096 of 10000 bytes are accepted,
    // the next round continues with the remaining 5904.
    bool writeAll (int fd, const char* data, size_t size)
    {
        while (size > 0)
        {
            const auto written = ::write (fd, data, size);

            if (written < 0)
            {
                if (errno == EINTR)
                    continue;

                return false;
            }

            data += written;
            size -= static_cast<size_t> (written);
        }

        return true;
    }

    // Flushes the folder's own entries: syncing a file does not by itself make a rename in its
    // folder durable.
    bool syncFolder (const juce::File& folder)
    {
        const int fd = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

        if (fd < 0)
            return false;

        const bool ok = ::fsync (fd) == 0;
        ::close (fd);
        return ok;
    }
} // namespace

PreferenceStore::PreferenceStore (juce::File file) : m_file (std::move (file)) {}

juce::File PreferenceStore::getFileForDomain (const juce::String& domain)
{
    // A domain is a reverse-domain identifier; anything that could name another folder is replaced.
    const auto safeName = juce::File::createLegalFileName (domain).replaceCharacter ('/', '_');
    return XdgFolders::getConfigHome().getChildFile (safeName + ".xml");
}

PreferenceStore PreferenceStore::forDomain (const juce::String& domain)
{
    return PreferenceStore (getFileForDomain (domain));
}

PreferenceStore::ReadResult PreferenceStore::readFile (const juce::File& file, Values& values)
{
    values.clear();

    if (!file.existsAsFile())
        return ReadResult::missing;

    juce::MemoryBlock bytes;

    // The file can vanish between the check above and this load, so a failed load counts as
    // corrupt only if the file is still there.
    if (!file.loadFileAsData (bytes))
        return file.existsAsFile() ? ReadResult::corrupt : ReadResult::missing;

    // An empty file is a store without values, not a damaged one, so a later write does not set it
    // aside.
    if (bytes.getSize() == 0)
        return ReadResult::ok;

    const auto root = juce::parseXML (bytes.toString());

    if (root == nullptr || !root->hasTagName (rootTag))
        return ReadResult::corrupt;

    for (auto* child : root->getChildWithTagNameIterator (valueTag))
        if (child->hasAttribute (nameAttribute))
            values[child->getStringAttribute (nameAttribute)] = child->getStringAttribute (valueAttribute);

    return ReadResult::ok;
}

juce::String PreferenceStore::getValue (const juce::String& key) const
{
    Values values;

    if (readFile (m_file, values) != ReadResult::ok)
        return {};

    const auto found = values.find (key);
    return found != values.end() ? found->second : juce::String();
}

bool PreferenceStore::setValue (const juce::String& key, const juce::String& value) const
{
    return setValueIf (
               key, [] (const juce::String&) { return true; }, value)
        .written;
}

PreferenceStore::ConditionalWrite
PreferenceStore::setValueIf (const juce::String& key,
                             const std::function<bool (const juce::String& stored)>& accept,
                             const juce::String& value) const
{
    // Used when no file lock can be had: the condition still gets its answer from the stored
    // value, but nothing is written.
    const auto decideUnlocked = [&] { return ConditionalWrite{accept (getValue (key)), false}; };

    // The mutex is not recursive and is held while `accept` runs, so `accept` must not write a
    // preference itself. Being declared before the file lock, it is released after it.
    std::lock_guard<std::mutex> processLock (writerMutex());

    const auto folder = m_file.getParentDirectory();

    if (!folder.isDirectory() && !folder.createDirectory())
        return decideUnlocked();

    // The lock sits on a sibling file because each write replaces the store by rename; a lock on
    // the store would stay with the old file while another process locked the new one.
    FileLock fileLock (m_file.getSiblingFile (m_file.getFileName() + ".lock"));

    if (!fileLock.isLocked())
        return decideUnlocked();

    Values values;
    // Read only once the lock is held, since the whole map is written back: values another process
    // stored earlier would otherwise be lost.
    const auto read = readFile (m_file, values);
    const auto stored = values.find (key);

    // An unreadable store reads as empty, as `getValue` reads it.
    if (!accept (read == ReadResult::ok && stored != values.end() ? stored->second : juce::String()))
        return {};

    if (read == ReadResult::corrupt)
    {
        // Keep the unreadable bytes for the user rather than overwriting them.
        const auto aside = m_file.getSiblingFile (m_file.getFileName() + ".corrupt");
        aside.deleteFile();

        // If the damaged file cannot be moved, it stays in place and the write is given up,
        // reported as accepted but not written.
        if (!m_file.moveFileTo (aside))
            return {true, false};

        values.clear();
    }

    // An empty value is kept as an entry, which `getValue` reads the same as a missing one.
    values[key] = value;
    return {true, writeLocked (values)};
}

bool PreferenceStore::writeLocked (const Values& values) const
{
    juce::XmlElement root (rootTag);

    for (const auto& [name, text] : values)
    {
        auto* child = root.createNewChildElement (valueTag);
        child->setAttribute (nameAttribute, name);
        child->setAttribute (valueAttribute, text);
    }

    const auto text = root.toString();
    const auto* utf8 = text.toRawUTF8();
    const auto size = std::strlen (utf8);

    const auto folder = m_file.getParentDirectory();
    auto pattern = folder.getChildFile (m_file.getFileName() + ".XXXXXX").getFullPathName().toStdString();
    // `mkstemp` fills in the X characters with a unique name. The temporary file is in the store's
    // folder because a rename is atomic only within one file system.
    const int fd = ::mkstemp (pattern.data());

    if (fd < 0)
        return false;

    // The data must reach the disk before the rename, or a crash could leave the store's name on
    // incomplete contents.
    const bool written = writeAll (fd, utf8, size) && ::fsync (fd) == 0;
    const bool closed = ::close (fd) == 0;

    if (!written || !closed || ::rename (pattern.c_str(), m_file.getFullPathName().toRawUTF8()) != 0)
    {
        ::unlink (pattern.c_str());
        return false;
    }

    // The result is not used: the new file is already in place and visible to readers.
    syncFolder (folder);
    return true;
}
} // namespace wr
