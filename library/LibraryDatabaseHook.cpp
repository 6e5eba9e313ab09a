#include "library/LibraryDatabaseHook.h"

#include "library/LibraryDownloads.h"
#include "library/LibraryTables.h"
#include "library/database/DatabaseTableView.h"

namespace wr
{
namespace
{
    using Files = DatabaseTableFilterFactory<DownloadableFile>;

    bool exists (const DatabaseMetaView& meta, const juce::String& table)
    {
        const auto result = meta.tableExists (table);
        return result.hasValue() && result.getValue();
    }

    /** The count, or -1 when it failed or gave no row. */
    int countRows (const DatabaseTableView<DownloadableFile>& files, const DatabaseTableFilter& filter)
    {
        const auto result = files.count (filter);
        return result.hasValue() ? result.getValue() : -1;
    }

    void insertAll (const DatabaseTableView<DownloadableFile>& files, const juce::String& kind,
                    const juce::StringArray& paths)
    {
        for (auto& path : paths)
            files.insert ({kind, path, LibraryDownloads::isGenerated (path)});
    }
} // namespace

bool upgradeLibraryDatabase (Database& database, const juce::String& noiseKind,
                             const juce::String& reverbKind)
{
    bool changed = false;

    try
    {
        const DatabaseMetaView meta (database, true);
        const DatabaseTableView<DownloadableFile> files (database, true);

        if (exists (meta, LibraryConstants::oldDownloadTable) &&
            !exists (meta, LibraryConstants::downloadTable))
        {
            const DatabaseTableView<DownloadableFileOld> oldFiles (database, true);
            const auto oldRows = oldFiles.getRows (DatabaseTableFilterWrapper(), 0,
                                                   DatabaseTableView<DownloadableFileOld>::allRows);

            if (oldRows.hasValue())
                changed |= meta.runInTransaction (
                                   [&]
                                   {
                                       meta.createTable (LibraryConstants::downloadTable,
                                                         TableDescriptor<DownloadableFile>::get());

                                       for (auto& row : oldRows.getValue())
                                           files.insert ({noiseKind, row.path, row.downloaded});
                                   })
                               .isNoValue();
        }

        if (!exists (meta, LibraryConstants::downloadTable))
            return changed;

        const auto noise = Files::columnEquals (&DownloadableFile::kind, noiseKind);
        const auto reverb = Files::columnEquals (&DownloadableFile::kind, reverbKind);

        if (countRows (files, noise) == static_cast<int> (LibraryDownloads::getOriginalNoisePaths().size()))
            changed |= meta.runInTransaction (
                               [&] { insertAll (files, noiseKind, LibraryDownloads::getAddedNoisePaths()); })
                           .isNoValue();

        bool outdated = false;

        for (auto& marker : LibraryDownloads::getOutdatedImpulseResponseMarkers())
        {
            const int count =
                countRows (files, reverb && Files::columnEquals (&DownloadableFile::path, marker));

            if (count < 0)
                return changed;

            outdated = outdated || count == 1;
        }

        if (outdated)
            return changed |
                   meta.runInTransaction (
                           [&]
                           {
                               files.execute (SqlText::format (
                                   "DELETE FROM {:} WHERE {:};",
                                   {SqlText::identifier (files.getTableName()), reverb.getWhereClause()}));
                               insertAll (files, reverbKind, LibraryDownloads::getImpulseResponsePaths());
                           })
                       .isNoValue();

        if (countRows (files, reverb) == 0)
            changed |=
                meta.runInTransaction (
                        [&] { insertAll (files, reverbKind, LibraryDownloads::getImpulseResponsePaths()); })
                    .isNoValue();
    }
    catch (...)
    {
    }

    return changed;
}

DatabaseInitializer::UpgradeHook makeLibraryDatabaseHook (juce::String noiseKind, juce::String reverbKind)
{
    return [noiseKind = std::move (noiseKind), reverbKind = std::move (reverbKind)] (Database& database)
    { return upgradeLibraryDatabase (database, noiseKind, reverbKind); };
}
} // namespace wr
