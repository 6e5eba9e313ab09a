/*
 * Keeps a tree of entries keyed by text and, for providers with several sources, turns a path text
 * into a file. The entries sit by value in a std::map, whose nodes stay put while others are
 * added, so the tree and the number table can point at them until a reset. Resolving does not
 * consult that tree: it splits the text into a source id and a relative path, looks up the folder
 * and leaves containment to getContainedChildFile.
 */
#include "runtime/files/FilePathProvider.h"

#include "runtime/files/ContainedPath.h"

namespace wr
{
FilePathProvider::FilePathProvider (juce::String name) : m_name (std::move (name))
{
    reset();
}

void FilePathProvider::reset()
{
    m_nextIndex = 0;
    m_entriesByIndex.clear();
    m_entries.clear();
    // Indexing the emptied map creates a default entry, which already has type root and index -1;
    // the empty key therefore belongs to the root.
    m_root = &m_entries[juce::String()];
}

FilePathProvider::Entry* FilePathProvider::addEntry (Entry& parent, bool isFolder, bool numbered,
                                                     const juce::String& name, const juce::String& key)
{
    // Finds or creates the entry; the fields are all set again below because the key may have been
    // there before.
    auto& entry = m_entries[key];
    const std::int32_t number = numbered ? m_nextIndex++ : -1;

    entry.index = number;
    entry.name = name;
    entry.key = key;
    entry.type = isFolder ? Entry::folder : Entry::file;
    entry.parent = &parent;
    entry.children.clear();
    // A file counts as itself; a folder starts at 0 and its total is added by whoever fills it.
    entry.fileCount = isFolder ? 0 : 1;

    parent.children.push_back (&entry);

    if (number >= 0)
        m_entriesByIndex[number] = &entry;

    return &entry;
}

const FilePathProvider::Entry* FilePathProvider::findEntry (const juce::String& key) const
{
    const auto found = m_entries.find (key);
    return found != m_entries.end() ? &found->second : nullptr;
}

FilePathProvider::Entry* FilePathProvider::findEntry (const juce::String& key)
{
    const auto found = m_entries.find (key);
    return found != m_entries.end() ? &found->second : nullptr;
}

const FilePathProvider::Entry* FilePathProvider::getEntryByIndex (std::int32_t index) const
{
    const auto found = m_entriesByIndex.find (index);
    return found != m_entriesByIndex.end() ? found->second : nullptr;
}

MultiSourceFilePathProvider::MultiSourceFilePathProvider (juce::String name, juce::juce_wchar prefix,
                                                          juce::juce_wchar separator)
    : FilePathProvider (std::move (name)), m_prefix (prefix), m_separator (separator)
{
}

juce::File MultiSourceFilePathProvider::resolve (const juce::String& pathText) const
{
    if (pathText.isEmpty())
        return {};

    juce::String sourceId;
    juce::String relativePath;

    if (pathText[0] == m_prefix)
    {
        // The search starts after the prefix: with the default characters, ":lib/a/b.wav" has its
        // separator at 4, which gives the id "lib" and the path "a/b.wav".
        const int separatorAt = pathText.indexOfChar (1, m_separator);

        if (separatorAt >= 0)
        {
            sourceId = pathText.substring (1, separatorAt);
            relativePath = pathText.substring (separatorAt + 1);
        }
        else
        {
            // ":lib" alone leaves the relative path empty, which resolves to the source's folder
            // itself.
            sourceId = pathText.substring (1);
        }
    }
    else
    {
        relativePath = pathText;
    }

    const auto source = m_sources.find (sourceId);

    if (source == m_sources.end())
        return {};

    // Path texts arrive in documents, presets and library rows: never let one leave its folder.
    return getContainedChildFile (source->second, relativePath);
}

void MultiSourceFilePathProvider::setSource (const juce::String& sourceId, const juce::File& folder)
{
    m_sources[sourceId] = folder;
}

bool MultiSourceFilePathProvider::hasSource (const juce::String& sourceId) const
{
    return m_sources.find (sourceId) != m_sources.end();
}

FilePathProvider::Entry* MultiSourceFilePathProvider::findSourceEntry (const juce::String& sourceId) const
{
    const auto found = m_entries.find (juce::String::charToString (m_prefix) + sourceId);
    return found != m_entries.end() ? const_cast<Entry*> (&found->second) : nullptr;
}
} // namespace wr
