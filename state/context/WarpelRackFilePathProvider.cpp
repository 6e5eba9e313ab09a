/*
 * Builds the tree of playable files that the menus show and answers whether a chosen file is there
 * and what it is called. A rescan first compares the library's row count and the recorded folders
 * with the last run; only on a difference does it drop the tree, add the library rows through
 * addListedPath and then scan the user folder. Both sources pass their names through niceName,
 * which also serves the short name of a path text. Path texts starting with ":" belong to a named
 * source, while plain relative ones are looked up in the library.
 */
#include "state/context/WarpelRackFilePathProvider.h"

#include "runtime/files/HiddenFiles.h"
#include "runtime/files/ProductFolders.h"
#include "state/model/FileStateModel.h"

#include <limits>

namespace wr
{
namespace
{
    WarpelRackFilePathProvider::Settings makeSettings (bool enabled, const char* id, const char* kind,
                                                       const char* title, const char* userFolder,
                                                       std::int64_t maxFileSize)
    {
        WarpelRackFilePathProvider::Settings settings;
        settings.enabled = enabled;
        settings.providerId = id;
        settings.kind = kind;
        // This id is part of every user path text, as in ":custom/Rain.wav"; texts already holding
        // it stop matching if it changes.
        settings.userSourceId = "custom";
        settings.userFolderTitle = title;
        settings.generatedSuffix = ".generated";
        settings.userFolder = getMakerDocumentsFolder (userFolder);
        settings.wildcards = juce::StringArray ("*.wav", "*.aif", "*.aiff");
        settings.maxFileSize = maxFileSize;
        return settings;
    }
} // namespace

// The size limit is 100 * 1024 * 1024; the reverb settings use 30 * 1024 * 1024.
WarpelRackFilePathProvider::Settings WarpelRackFilePathProvider::makeNoiseSettings (bool enabled)
{
    return makeSettings (enabled, "NoiseFilePathProviderId", "noise", "Noises", "WarpelRack 3 User Noises",
                         104857600);
}

WarpelRackFilePathProvider::Settings WarpelRackFilePathProvider::makeReverbSettings (bool enabled)
{
    return makeSettings (enabled, "ReverbFilePathProviderId", "reverb", "Reverbs",
                         "WarpelRack 3 User Reverbs", 31457280);
}

// The library is held by plain pointer and not owned, so it must outlive the provider. Its folder
// for the kind is asked for once, here, and not again on a rescan.
WarpelRackFilePathProvider::WarpelRackFilePathProvider (const LibraryFiles* library, const Settings& settings)
    : MultiSourceFilePathProvider (settings.providerId, ':', '/'), m_context (library), m_settings (settings)
{
    if (m_context != nullptr)
        m_libraryFolder = m_context->getFolderForKind (m_settings.kind);
}

juce::String WarpelRackFilePathProvider::niceName (bool userNames, bool isFolder, const juce::String& name)
{
    if (userNames)
    {
        if (isFolder || !name.containsChar ('.'))
            return name;

        return name.upToLastOccurrenceOf (".", false, false);
    }

    // The library file "02 Old Hiss 44k.wav" becomes "Old Hiss 44k.wav" here and "Old Hiss" below.
    // With a single word left, as in "02 Hiss.wav", that word is kept whole, extension included.
    const auto afterNumber = name.fromFirstOccurrenceOf (" ", false, false);

    if (isFolder || !afterNumber.containsChar (' '))
        return afterNumber;

    return afterNumber.upToLastOccurrenceOf (" ", false, false);
}

juce::String WarpelRackFilePathProvider::getShortName (const juce::String& pathText)
{
    const auto last =
        pathText.containsChar ('/') ? pathText.fromLastOccurrenceOf ("/", false, false) : pathText;
    return niceName (pathText.startsWithChar (':'), false, last);
}

bool WarpelRackFilePathProvider::hasOwnPrefix (const juce::String& pathText,
                                               const juce::String& sourceId) const
{
    if (pathText.isEmpty() || pathText[0] != m_prefix)
        return false;

    // For ":custom/a.wav" the separator is at 7 and the id is characters 1 to 6, "custom".
    // Comparing the whole id keeps ":custom2/a.wav" from matching "custom"; without a separator,
    // all that follows the prefix is the id.
    const int separatorAt = pathText.indexOfChar (1, m_separator);
    const auto id = separatorAt >= 0 ? pathText.substring (1, separatorAt) : pathText.substring (1);
    return id == sourceId;
}

FileScanFilePathProvider::Filter
WarpelRackFilePathProvider::niceFileNameFilter (bool userNames, FileScanFilePathProvider::Filter inner) const
{
    return [userNames, inner = std::move (inner)] (const Entry& parent, const juce::File& file,
                                                   juce::String& name, bool& isFolder)
    {
        // The inner filter runs first because it may change both the name and isFolder, which
        // decide the nice form.
        const auto result = inner (parent, file, name, isFolder);

        if (!result.exclude)
            name = niceName (userNames, isFolder, name);

        return result;
    };
}

// Gives the tree key of the first `length` characters of a path. Length 0 means the top of the
// source: for the library, with neither id nor title, that is the empty key, under which top-level
// rows are placed.
juce::String WarpelRackFilePathProvider::listKey (const ListContext& context, const juce::String& pathText,
                                                  int length) const
{
    const auto base = context.sourceId.isNotEmpty() ? juce::String::charToString (m_prefix) + context.sourceId
                                                    : juce::String();

    if (length > 0)
        return base + (base.isNotEmpty() ? juce::String::charToString (m_separator) : juce::String()) +
               pathText.substring (0, length);

    return context.title.isNotEmpty() ? base : juce::String();
}

// Adds the first `length` characters of a path as one entry, creating absent parent folders by
// calling itself with the shorter length. For "Vinyl/Old/Hiss.wav" the parent length is 9, then 5,
// then 0. Returns null when the parent is absent or is a file.
FilePathProvider::Entry* WarpelRackFilePathProvider::addListedPath (const ListContext& context, bool isFolder,
                                                                    bool numbered,
                                                                    const juce::String& pathText, int length)
{
    const auto text = pathText.substring (0, length);
    const int parentLength = juce::jmax (0, text.lastIndexOfChar (m_separator));

    const auto parentKey = listKey (context, pathText, parentLength);

    if (findEntry (parentKey) == nullptr && context.createParents)
        addListedPath (context, true, false, pathText, parentLength);

    auto* parent = findEntry (parentKey);

    if (parent == nullptr || parent->type == Entry::file)
        return nullptr;

    const auto key = listKey (context, pathText, length);

    // Rows come from the library's database: a row whose key is that of the root (or of its own parent)
    // would make the tree cyclic.
    if (key == m_root->key || key == parentKey)
        return nullptr;

    const auto name = context.nameMaker (*parent, isFolder, key);
    auto* entry = addEntry (*parent, isFolder, numbered, name, key);

    // Menus skip folders whose file count is 0, so a new file has to be counted in every folder
    // above it.
    if (entry->fileCount > 0)
        for (auto* ancestor = entry->parent; ancestor != nullptr; ancestor = ancestor->parent)
            ancestor->fileCount += entry->fileCount;

    return entry;
}

bool WarpelRackFilePathProvider::rescanFiles()
{
    if (!m_settings.enabled)
        return false;

    int count = 0;

    // A failed query counts as no rows. While the library opens the count is therefore 0, and the
    // first successful count above 0 triggers a rebuild.
    if (m_context == nullptr || !m_context->countFiles (m_settings.kind, count))
        count = 0;

    if (!m_changeDetector.hasChanged() && count == m_lastLibraryCount)
        return false;

    m_lastLibraryCount = count;
    // Entry pointers and numbers obtained before this point no longer hold; callers tell their
    // listeners when true is returned.
    reset();
    m_changeDetector.clear();

    // Library files: plain relative paths below the library's folder for this kind.
    if (!hasSource ({}))
        setSource ({}, m_libraryFolder.isNotEmpty() ? juce::File (m_libraryFolder) : juce::File());

    std::vector<LibraryFiles::Row> rows;

    if (m_context != nullptr &&
        m_context->selectFiles (m_settings.kind, std::numeric_limits<int>::max(), rows))
    {
        ListContext library;
        library.nameMaker = [this] (const Entry&, bool isFolder, const juce::String& key)
        {
            const auto last =
                key.containsChar (m_separator) ? key.fromLastOccurrenceOf ("/", false, false) : key;
            return niceName (false, isFolder, last);
        };

        // Rows not downloaded yet are added without a number, which is why the menu shows them
        // disabled.
        for (const auto& row : rows)
            addListedPath (library, false, row.downloaded, row.path, row.path.length());
    }

    // The user's own files.
    const auto numberBeforeUser = m_nextIndex;
    const auto& userFolder = m_settings.userFolder;
    // Recorded before the folder is tested, so it is also on record when it is missing or hidden.
    m_changeDetector.add (userFolder.getFullPathName());

    if (userFolder.isDirectory() && !isHiddenFile (userFolder))
    {
        if (!hasSource (m_settings.userSourceId))
            setSource (m_settings.userSourceId, userFolder);

        auto* userEntry = addEntry (*m_root, true, false, m_settings.userFolderTitle,
                                    juce::String::charToString (m_prefix) + m_settings.userSourceId);

        // The scan keeps only the address of this filter, so it has to stay alive until scanFolder
        // returns.
        const auto filter = m_changeDetector.directoryCollectorFilter (
            niceFileNameFilter (true, FileScanFilePathProvider::wildcardsFilesFilter (m_settings.wildcards)));

        FileScanFilePathProvider::ScanContext scan;
        scan.provider = this;
        scan.sourceId = &m_settings.userSourceId;
        scan.filter = &filter;
        scan.maxFileSize = m_settings.maxFileSize;
        scan.depth = 0;
        scan.maxDepth = 1;
        scan.count = 0;
        scan.maxCount = 1000;
        scan.whatToLookFor = juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles;

        // Numbered files advance m_nextIndex. If it still equals the value taken before the scan,
        // nothing was found and the user entry, added last, is taken off the root again.
        FileScanFilePathProvider::scanFolder (scan, userFolder, *userEntry);

        // An empty user folder does not appear in menus.
        if (m_nextIndex == numberBeforeUser && !m_root->children.empty() &&
            m_root->children.back() == userEntry)
            m_root->children.pop_back();
    }

    return true;
}

bool WarpelRackFilePathProvider::isAvailable (const FileStateModel& state) const
{
    const auto& text = state.getPathText();

    // Tested before anything else: a generated text counts as available without any file or
    // library lookup.
    if (m_settings.generatedSuffix.isNotEmpty() && text.endsWith (m_settings.generatedSuffix))
        return true;

    if (text.startsWithChar (m_prefix))
    {
        // User files are resolved by the provider attached to the file state, and the disk is
        // asked each time rather than the tree.
        const auto* provider = state.getProvider();

        if (provider == nullptr)
            return false;

        return provider->resolve (text).existsAsFile();
    }

    if (m_context == nullptr)
        return false;

    bool found = false;
    LibraryFiles::Row row;

    // A failed query reads as unavailable, and so does a row that exists but is not downloaded.
    if (!m_context->findFile (m_settings.kind, text, found, row))
        return false;

    return found && row.downloaded;
}

juce::String WarpelRackFilePathProvider::getDisplayName (const FileStateModel& state) const
{
    const auto& text = state.getPathText();

    // ":custom/Rain/Drop.wav" shows as "Rain/Drop.wav", keeping subfolder and extension, where the
    // short name would be "Drop".
    if (hasOwnPrefix (text, m_settings.userSourceId))
        return text.fromFirstOccurrenceOf ("/", false, false);

    return getShortName (text);
}
} // namespace wr
