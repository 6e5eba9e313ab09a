#pragma once

#include "runtime/files/FileScanFilePathProvider.h"
#include "runtime/files/FilesChangeDetector.h"

#include <functional>
#include <vector>

namespace wr
{
class FileStateModel;

/** The file path provider of a module that plays files (noise recordings, impulse responses).

    Merges two sources into one tree: the files the preset library downloaded for the module (listed
    in the library's table of downloadable files, stored as plain relative paths) and the audio files
    the user keeps in a user folder (path texts ":" + the user source id + "/..."). Rescans only when
    a recorded folder or the number of library rows changed. Message thread only.
*/
class WarpelRackFilePathProvider : public MultiSourceFilePathProvider
{
public:
    struct Settings
    {
        bool enabled = false;
        juce::String providerId;
        juce::String kind;
        juce::String userSourceId;
        juce::String userFolderTitle;
        juce::String generatedSuffix;
        juce::File userFolder;
        juce::StringArray wildcards;
        std::int64_t maxFileSize = 0;
    };

    /** The preset library's table of downloadable files, as this provider reads it. The library
        implements it; every query answers false on a database error. */
    class LibraryFiles
    {
    public:
        struct Row
        {
            juce::String path;
            bool downloaded = false;
        };

        virtual ~LibraryFiles() = default;

        /** The folder where the library keeps downloaded files of a kind; empty when the kind is unknown. */
        virtual juce::String getFolderForKind (const juce::String& kind) const = 0;

        /** The number of rows of a kind. */
        virtual bool countFiles (const juce::String& kind, int& count) const = 0;

        /** Up to `limit` rows of a kind from offset 0, in the table's order. */
        virtual bool selectFiles (const juce::String& kind, int limit, std::vector<Row>& rows) const = 0;

        /** The row of a kind and path; `found` tells whether there is one. */
        virtual bool findFile (const juce::String& kind, const juce::String& path, bool& found,
                               Row& row) const = 0;

        /** True while the library is still opening: no query answers yet (each lists or finds nothing), and
            what asked is to ask again once it has opened. */
        virtual bool isOpening() const { return false; }
    };

    /** The settings of the Noise module's provider. */
    static Settings makeNoiseSettings (bool enabled);

    /** The settings of the Reverb module's provider. */
    static Settings makeReverbSettings (bool enabled);

    /** An empty provider named by the settings' provider id. `library` may be null (no library rows). */
    WarpelRackFilePathProvider (const LibraryFiles* library, const Settings& settings);
    ~WarpelRackFilePathProvider() override = default;

    /** Rebuilds the tree when something changed; true when it did. */
    bool rescanFiles();

    /** Whether the file a file state names can be played. */
    bool isAvailable (const FileStateModel& state) const;

    /** True while the library's rows cannot be read yet (see `LibraryFiles::isOpening`): a library file then
        reads as not available, which is no answer yet. */
    bool isLibraryOpening() const { return m_context != nullptr && m_context->isOpening(); }

    /** The text shown for a file state: the path inside the user folder for user files, otherwise the
        short name. */
    juce::String getDisplayName (const FileStateModel& state) const;

    /** The short name of a path text, also the text of a missing file in menus. */
    static juce::String getShortName (const juce::String& pathText);

    /** True when the path text starts with ":" and names the given source id. */
    bool hasOwnPrefix (const juce::String& pathText, const juce::String& sourceId) const;

    /** A filter that replaces the inner filter's display names by their nice form. */
    FileScanFilePathProvider::Filter niceFileNameFilter (bool userNames,
                                                         FileScanFilePathProvider::Filter inner) const;

    /** Display names: user files lose their extension; library names lose their leading sort number and, for
        files, their trailing word. */
    static juce::String niceName (bool userNames, bool isFolder, const juce::String& name);

    const Settings& getSettings() const noexcept { return m_settings; }
    const juce::String& getLibraryFolder() const noexcept { return m_libraryFolder; }

private:
    struct ListContext
    {
        juce::String sourceId;
        juce::String title;
        bool createParents = true;
        std::function<juce::String (const Entry& parent, bool isFolder, const juce::String& key)> nameMaker;
    };

    Entry* addListedPath (const ListContext& context, bool isFolder, bool numbered,
                          const juce::String& pathText, int length);
    juce::String listKey (const ListContext& context, const juce::String& pathText, int length) const;

    const LibraryFiles* m_context;
    Settings m_settings;
    juce::String m_libraryFolder;
    std::int32_t m_lastLibraryCount = 0;
    FilesChangeDetector m_changeDetector;
};
} // namespace wr
