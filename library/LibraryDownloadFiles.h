#pragma once

#include "library/LibraryTables.h"
#include "library/database/DatabaseTableView.h"
#include "state/context/WarpelRackFilePathProvider.h"

#include <map>
#include <optional>

namespace wr
{
/** The library's table of downloadable sound files ("files1"): the rows of a kind and the folder of each
    kind's downloads for the modules' file path providers, and the bookkeeping of the synchronisation's
    sound-file stage (which files are present, which one to fetch next). Files whose path ends in
    ".generated" are made by the program and are never checked or fetched.

    A row's file is its path below its kind's folder; a path that would leave that folder (absolute,
    "..", empty segments, a backslash) names no file at all, so no row, whatever its origin, makes the
    synchronisation write or delete outside the folder. */
class LibraryDownloadFiles final : public WarpelRackFilePathProvider::LibraryFiles
{
public:
    /** `folders`: kind to its download folder. */
    LibraryDownloadFiles (Database& database, std::map<juce::String, juce::File> folders);

    juce::String getFolderForKind (const juce::String& kind) const override;
    bool countFiles (const juce::String& kind, int& count) const override;
    bool selectFiles (const juce::String& kind, int limit, std::vector<Row>& rows) const override;
    bool findFile (const juce::String& kind, const juce::String& path, bool& found, Row& row) const override;

    /** The download folder of a kind; none for an unknown kind. */
    juce::File getFolder (const juce::String& kind) const;

    /** The file of a row: its path below its kind's folder; none for an unknown kind or a path that
        would leave the folder. */
    juce::File getTargetFile (const DownloadableFile& file) const;

    /** Rows whose path ends in ".generated" / does not. */
    DatabaseTableFilterWrapper getGeneratedFilter() const { return m_generated; }
    DatabaseTableFilterWrapper getRealFilter() const { return !m_generated; }
    /** Real files marked downloaded / not downloaded. */
    DatabaseTableFilterWrapper getPresentRealFilter() const;
    DatabaseTableFilterWrapper getMissingFilter() const;

    /** Marks every present real file whose file is missing, a folder, or smaller than `minimumBytes`
        as not downloaded, and deletes such a too-small file. Errors are reported by the connection. */
    void checkPresentFiles (juce::int64 minimumBytes) const;
    /** The number of real files not downloaded; 0 on error. */
    int countMissing() const;
    /** The first real file not downloaded; none when there is none or on error. */
    std::optional<DownloadableFile> findFirstDownloadableFile() const;
    /** The smallest file that counts as downloaded. */
    static constexpr juce::int64 minimumFileBytes = 10240;
    /** True on the first call only (one per plug-in instance): the editor's first file check of the
        instance, before which the present files are checked again on disk. */
    bool beginPromptCheck();

    /** Sets the row's downloaded flag. */
    DatabaseResult<void> setDownloaded (const DownloadableFile& file, bool downloaded) const;

private:
    bool select (const DatabaseTableFilterWrapper& filter, int limit, std::vector<Row>& rows) const;

    DatabaseTableView<DownloadableFile> m_files;
    std::map<juce::String, juce::File> m_folders;
    DatabaseTableFilterWrapper m_generated;
    bool m_promptChecked = false;
};
} // namespace wr
