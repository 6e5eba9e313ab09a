/*
 * Lists a folder, sorts its children, asks the filter about them and adds the accepted ones to the
 * provider's tree, recursing into subfolders. One ScanContext travels through the whole recursion,
 * so the item count limits the entire scan, while the depth rises and falls with the nesting. File
 * counts are summed on the way back up, and keys are built in the form that
 * MultiSourceFilePathProvider::resolve() parses.
 */
#include "runtime/files/FileScanFilePathProvider.h"

#include "runtime/files/ContainedPath.h"

#include <algorithm>

namespace wr
{
FileScanFilePathProvider::Filter
FileScanFilePathProvider::wildcardsFilesFilter (const juce::StringArray& wildcards)
{
    // The wildcards are captured by value because the returned filter outlives this call.
    return [wildcards] (const FilePathProvider::Entry&, const juce::File&, juce::String& name, bool& isFolder)
    {
        FilterResult result;
        result.descend = true;

        if (isFolder)
            return result;

        for (const auto& wildcard : wildcards)
        {
            if (name.matchesWildcard (wildcard, true))
            {
                result.numbered = true;
                return result;
            }
        }

        result.exclude = true;
        return result;
    };
}

void FileScanFilePathProvider::scanFolder (ScanContext& context, const juce::File& folder,
                                           FilePathProvider::Entry& parent)
{
    // With a depth starting at 0 and a maxDepth of 1, the starting folder and its direct
    // subfolders are listed; a folder below those arrives with depth 2 and returns here, before
    // the increment that the last line undoes.
    if (context.count >= context.maxCount || context.depth > context.maxDepth)
        return;

    ++context.depth;

    struct Child
    {
        juce::File file;
        bool iteratorSaysFolder = false;
    };

    std::vector<Child> children;

    for (const auto& item : juce::RangedDirectoryIterator (folder, false, "*", context.whatToLookFor))
    {
        // Counted before the size test, so files that are too large use up the limit as well.
        ++context.count;

        if (item.isDirectory() || item.getFileSize() < context.maxFileSize)
            children.push_back ({item.getFile(), item.isDirectory()});

        if (context.count >= context.maxCount)
            break;
    }

    std::stable_sort (children.begin(), children.end(),
                      [] (const Child& a, const Child& b)
                      {
                          if (a.iteratorSaysFolder != b.iteratorSaysFolder)
                              return a.iteratorSaysFolder;

                          return a.file.getFileName().compare (b.file.getFileName()) < 0;
                      });

    auto& provider = *context.provider;
    const auto* multiSource = dynamic_cast<const MultiSourceFilePathProvider*> (&provider);
    const auto separator =
        juce::String::charToString (multiSource != nullptr ? multiSource->getSeparator() : '/');
    const auto prefix = juce::String::charToString (multiSource != nullptr ? multiSource->getPrefix() : ':');
    const auto sourceId = context.sourceId != nullptr ? *context.sourceId : juce::String();

    for (const auto& child : children)
    {
        // A link inside the folder that points elsewhere would give a path text that resolves to
        // nothing; leave it out.
        if (child.file.isSymbolicLink() && !isRealPathInside (child.file, folder))
            continue;

        // The filter may change this display name; the key below is built from the real file name,
        // so it still resolves.
        auto name = child.file.getFileName();
        bool isFolder = child.file.isDirectory();

        const auto result = (*context.filter) (parent, child.file, name, isFolder);

        if (result.exclude)
            continue;

        juce::String key;

        // With the default characters and the source "lib", a top-level folder gets ":lib/drums",
        // and a file in it gets ":lib/drums/kick.wav" from its parent's key.
        if (parent.type == FilePathProvider::Entry::root && sourceId.isNotEmpty())
            key = prefix + sourceId + separator + child.file.getFileName();
        else if (parent.key.isEmpty())
            key = child.file.getFileName(); // a leading separator would make the text absolute
        else
            key = parent.key + separator + child.file.getFileName();

        auto* entry = provider.addEntry (parent, isFolder, result.numbered, name, key);

        if (result.descend && child.iteratorSaysFolder && context.count <= context.maxCount)
            scanFolder (context, child.file, *entry);

        // Any recursion has finished by now, so the entry's count covers its scanned subtree.
        parent.fileCount += entry->fileCount;
    }

    --context.depth;
}
} // namespace wr
