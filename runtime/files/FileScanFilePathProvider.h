#pragma once

#include "runtime/files/FilePathProvider.h"

#include <functional>

namespace wr
{
/** Fills a provider's tree by scanning folders through a chain of filters. */
class FileScanFilePathProvider
{
public:
    /** What to do with one scanned item. */
    struct FilterResult
    {
        bool exclude = false;  ///< the item gets no entry
        bool numbered = false; ///< the item's entry gets a number
        bool descend = false;  ///< a folder item is scanned in turn
    };

    /** Called for each scanned item with its future parent entry, the item, its display name and
        whether it is a folder; may change the name and the folder flag. Outer filters call the
        inner one first and refine its result. */
    using Filter = std::function<FilterResult (const FilePathProvider::Entry& parent, const juce::File& file,
                                               juce::String& name, bool& isFolder)>;

    struct ScanContext
    {
        FilePathProvider* provider = nullptr;
        const juce::String* sourceId = nullptr;
        const Filter* filter = nullptr;
        std::int64_t maxFileSize = 0; ///< files of this many bytes or more are skipped
        std::int32_t depth = 0;
        std::int32_t maxDepth = 0;
        std::int32_t count = 0; ///< items seen so far
        std::int32_t maxCount = 0;
        std::int32_t whatToLookFor = 0; ///< juce::File::TypesOfFileToFind flags
    };

    /** Folders are kept and descended into; files matching one of the wildcards (case ignored)
        are numbered; every other file is excluded. */
    static Filter wildcardsFilesFilter (const juce::StringArray& wildcards);

    /** Scans one folder's direct children into the tree below the parent entry, folders first,
        then files, each group by name; descends as the filter says within the depth and count
        limits. Children whose real location leaves the scanned folder (links pointing elsewhere)
        are skipped: their path texts could not be resolved. */
    static void scanFolder (ScanContext& context, const juce::File& folder, FilePathProvider::Entry& parent);
};
} // namespace wr
