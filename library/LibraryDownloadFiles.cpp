#include "library/LibraryDownloadFiles.h"

#include "library/LibraryFileStore.h"

namespace wr
{
namespace
{
    using Files = DatabaseTableFilterFactory<DownloadableFile>;
}

LibraryDownloadFiles::LibraryDownloadFiles (Database& database, std::map<juce::String, juce::File> folders)
    : m_files (database, false), m_folders (std::move (folders)),
      m_generated (std::make_shared<DatabaseTableColumnStringFilter<DownloadableFile>> (
          &DownloadableFile::path, LibraryConstants::Relations::like,
          []
          { return "%" + DatabaseBasicFilterFactory::escapeLike (LibraryConstants::generatedFileSuffix); }))
{
}

juce::File LibraryDownloadFiles::getTargetFile (const DownloadableFile& file) const
{
    return LibraryFileStore::getConfinedChild (getFolder (file.kind), file.path);
}

DatabaseTableFilterWrapper LibraryDownloadFiles::getPresentRealFilter() const
{
    return getRealFilter() && Files::columnEquals (&DownloadableFile::downloaded, true);
}

DatabaseTableFilterWrapper LibraryDownloadFiles::getMissingFilter() const
{
    return getRealFilter() && !Files::columnEquals (&DownloadableFile::downloaded, true);
}

bool LibraryDownloadFiles::beginPromptCheck()
{
    if (m_promptChecked)
        return false;
    m_promptChecked = true;
    checkPresentFiles (minimumFileBytes);
    return true;
}

void LibraryDownloadFiles::checkPresentFiles (juce::int64 minimumBytes) const
{
    const auto present =
        m_files.getRows (getPresentRealFilter(), 0, DatabaseTableView<DownloadableFile>::allRows);

    if (!present.hasValue())
        return;

    for (auto& row : present.getValue())
    {
        const auto target = getTargetFile (row);

        if (target.existsAsFile() && target.getSize() >= minimumBytes)
            continue;

        setDownloaded (row, false);

        if (target.existsAsFile())
            target.deleteFile();
    }
}

int LibraryDownloadFiles::countMissing() const
{
    const auto count = m_files.count (getMissingFilter());
    return count.hasValue() ? count.getValue() : 0;
}

std::optional<DownloadableFile> LibraryDownloadFiles::findFirstDownloadableFile() const
{
    const auto row = m_files.getRow (getMissingFilter(), 0);
    return row.hasValue() ? std::optional<DownloadableFile> (row.getValue()) : std::nullopt;
}

DatabaseResult<void> LibraryDownloadFiles::setDownloaded (const DownloadableFile& file, bool downloaded) const
{
    return m_files.update (
        Files::columnEquals (&DownloadableFile::kind, file.kind) &&
            Files::columnEquals (&DownloadableFile::path, file.path),
        {DatabaseColumnAssignment<DownloadableFile> (&DownloadableFile::downloaded, downloaded)});
}

juce::File LibraryDownloadFiles::getFolder (const juce::String& kind) const
{
    const auto found = m_folders.find (kind);
    return found != m_folders.end() ? found->second : juce::File();
}

juce::String LibraryDownloadFiles::getFolderForKind (const juce::String& kind) const
{
    const auto folder = getFolder (kind);
    return folder != juce::File() ? folder.getFullPathName() : juce::String();
}

bool LibraryDownloadFiles::countFiles (const juce::String& kind, int& count) const
{
    const auto result = m_files.count (Files::columnEquals (&DownloadableFile::kind, kind));

    if (!result.hasValue())
        return false;

    count = result.getValue();
    return true;
}

bool LibraryDownloadFiles::select (const DatabaseTableFilterWrapper& filter, int limit,
                                   std::vector<Row>& rows) const
{
    const auto result = m_files.getRows (filter, 0, limit);

    if (!result.hasValue())
        return false;

    rows.clear();

    for (auto& file : result.getValue())
        rows.push_back ({file.path, file.downloaded});

    return true;
}

bool LibraryDownloadFiles::selectFiles (const juce::String& kind, int limit, std::vector<Row>& rows) const
{
    return select (Files::columnEquals (&DownloadableFile::kind, kind), limit, rows);
}

bool LibraryDownloadFiles::findFile (const juce::String& kind, const juce::String& path, bool& found,
                                     Row& row) const
{
    std::vector<Row> rows;

    if (!select (Files::columnEquals (&DownloadableFile::kind, kind) &&
                     Files::columnEquals (&DownloadableFile::path, path),
                 1, rows))
        return false;

    found = !rows.empty();

    if (found)
        row = rows.front();

    return true;
}
} // namespace wr
