/*
 * Remembers paths with their modification times and examines each again later to decide whether a
 * rescan is needed. The wrapped filter records folders through `add` while it runs; `hasChanged`
 * compares the disk with those records but does not update them, so they need clearing and
 * collecting again after a rescan.
 */
#include "runtime/files/FilesChangeDetector.h"

#include <sys/stat.h>

namespace wr
{
bool FilesChangeDetector::getModificationTime (const juce::String& path, std::int64_t& milliseconds)
{
    if (path.isEmpty())
        return false;

    struct stat info
    {
    };

    if (::stat (path.toRawUTF8(), &info) != 0)
        return false;

    // Joins both parts into milliseconds: 5 s and 250000000 ns give 5250.
    milliseconds = static_cast<std::int64_t> (info.st_mtim.tv_sec) * 1000 +
                   static_cast<std::int64_t> (info.st_mtim.tv_nsec) / 1000000;
    return true;
}

void FilesChangeDetector::add (const juce::String& path)
{
    std::int64_t time = 0;

    if (!getModificationTime (path, time))
        time = 0;

    m_items.push_back ({path, time});
}

bool FilesChangeDetector::hasChanged() const
{
    if (m_items.empty())
        return true;

    for (const auto& item : m_items)
    {
        std::int64_t now = 0;
        const bool exists = getModificationTime (item.path, now);

        // An empty path is recorded with 0 and never exists, so it does not count as a change.
        if (item.path.isNotEmpty() && exists != (item.modificationTime != 0))
            return true;

        if (exists && now != item.modificationTime)
            return true;

        if (!exists && item.modificationTime != 0)
            return true;
    }

    return false;
}

FileScanFilePathProvider::Filter
FilesChangeDetector::directoryCollectorFilter (FileScanFilePathProvider::Filter inner)
{
    // The filter holds a pointer to this detector, which must outlive it.
    return [this, inner = std::move (inner)] (const FilePathProvider::Entry& parent, const juce::File& file,
                                              juce::String& name, bool& isFolder)
    {
        const auto result = inner (parent, file, name, isFolder);

        if (!result.exclude && isFolder)
            add (file.getFullPathName());

        return result;
    };
}
} // namespace wr
