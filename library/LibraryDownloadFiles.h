#pragma once

#include "library/LibraryTables.h"
#include "library/database/DatabaseTableView.h"
#include "state/context/WarpelRackFilePathProvider.h"

#include <map>

namespace wr
{
/** The library's table of downloadable sound files ("files1") as the modules' file path providers read
    it: the rows of a kind, and the folder in the data folder where that kind's downloads lie. */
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

private:
    bool select (const DatabaseTableFilterWrapper& filter, int limit, std::vector<Row>& rows) const;

    DatabaseTableView<DownloadableFile> m_files;
    std::map<juce::String, juce::File> m_folders;
};
} // namespace wr
