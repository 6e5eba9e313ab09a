#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <vector>

namespace wr
{
/** Turns the path texts that file settings store into files, and keeps the tree of entries
    (folders, files, display names and numbers) that file menus show.

    Entries live until the next reset; numbers are handed out in the order entries are added and
    only numbered entries can be chosen. Filled and read on the message thread only.
*/
class FilePathProvider
{
public:
    struct Entry
    {
        enum Type : std::uint8_t
        {
            root = 0,
            file = 1,
            folder = 2
        };

        std::uint8_t type = root;
        std::int32_t index = -1;
        juce::String name;
        juce::String key;
        Entry* parent = nullptr;
        std::int32_t fileCount = 0;
        std::vector<Entry*> children;
    };

    explicit FilePathProvider (juce::String name);
    virtual ~FilePathProvider() = default;

    FilePathProvider (const FilePathProvider&) = delete;
    FilePathProvider& operator= (const FilePathProvider&) = delete;

    /** The file a path text denotes, or an empty juce::File when it denotes none. */
    virtual juce::File resolve (const juce::String& pathText) const = 0;

    /** Adds the entry of a key below a parent, or re-initialises it when the key exists already.
        A number is handed out when `numbered` is set, also for an existing key. The caller adds
        the entry's file count to the ancestors where it needs that. */
    Entry* addEntry (Entry& parent, bool isFolder, bool numbered, const juce::String& name,
                     const juce::String& key);

    /** Forgets every entry and number and starts again from a fresh root. */
    void reset();

    const juce::String& getName() const noexcept { return m_name; }
    std::int32_t getNextIndex() const noexcept { return m_nextIndex; }
    Entry& getRoot() noexcept { return *m_root; }
    const Entry& getRoot() const noexcept { return *m_root; }

    /** The entry of a key (exact, case-sensitive), or null. */
    const Entry* findEntry (const juce::String& key) const;
    Entry* findEntry (const juce::String& key);

    /** The entry with a number, or null. */
    const Entry* getEntryByIndex (std::int32_t index) const;

protected:
    juce::String m_name;
    std::int32_t m_nextIndex = 0;
    std::map<juce::String, Entry> m_entries;
    std::map<std::int32_t, Entry*> m_entriesByIndex;
    Entry* m_root = nullptr;
};

/** A provider whose path texts point into one of several registered folders.

    ":id/relative/path" names the folder registered as source "id"; a text without the prefix
    belongs to the source with the empty id. A path text only ever resolves inside its source's
    folder: texts that try to leave it resolve to nothing (see getContainedChildFile).
*/
class MultiSourceFilePathProvider : public FilePathProvider
{
public:
    explicit MultiSourceFilePathProvider (juce::String name, juce::juce_wchar prefix = ':',
                                          juce::juce_wchar separator = '/');
    ~MultiSourceFilePathProvider() override = default;

    juce::File resolve (const juce::String& pathText) const override;

    /** Registers (or replaces) the folder of a source id. */
    void setSource (const juce::String& sourceId, const juce::File& folder);
    bool hasSource (const juce::String& sourceId) const;

    /** The folder entry of a source: the entry whose key is the prefix and the source id. */
    Entry* findSourceEntry (const juce::String& sourceId) const;

    juce::juce_wchar getPrefix() const noexcept { return m_prefix; }
    juce::juce_wchar getSeparator() const noexcept { return m_separator; }

protected:
    std::map<juce::String, juce::File> m_sources;
    juce::juce_wchar m_prefix;
    juce::juce_wchar m_separator;
};
} // namespace wr
