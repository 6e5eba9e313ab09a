#pragma once

#include "runtime/files/FileScanFilePathProvider.h"

#include <cstdint>
#include <vector>

namespace wr
{
/** The folders whose change makes a rescan necessary, each with the modification time it had
    when it was recorded (milliseconds since 1970, 0 when it did not exist). */
class FilesChangeDetector
{
public:
    struct Item
    {
        juce::String path;
        std::int64_t modificationTime = 0;
    };

    /** Records a path with its current modification time, or 0 when it is empty or missing. */
    void add (const juce::String& path);

    /** True before anything was recorded, and when a recorded path appeared, disappeared or
        changed its modification time since. */
    bool hasChanged() const;

    void clear() { m_items.clear(); }
    const std::vector<Item>& getItems() const noexcept { return m_items; }

    /** A filter that calls the inner one and records every folder it keeps. */
    FileScanFilePathProvider::Filter directoryCollectorFilter (FileScanFilePathProvider::Filter inner);

    /** The modification time of an existing path in milliseconds (with sub-second precision),
        or nothing when it cannot be examined. */
    static bool getModificationTime (const juce::String& path, std::int64_t& milliseconds);

private:
    std::vector<Item> m_items;
};
} // namespace wr
