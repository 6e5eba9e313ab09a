#include "library/LibraryRepair.h"

#include "library/LibraryCommandTable.h"
#include "library/LibraryTables.h"
#include "library/database/DatabaseTableView.h"
#include "runtime/text/OutsideText.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace wr
{
namespace
{
    /** Every result row, each value as text, and as the bytes SQLite gave (which a report quotes: they are
        the file's, and need not be UTF-8). */
    class TextRowsCollector final : public DatabaseResultCollector
    {
    public:
        void reset() override
        {
            rows.clear();
            bytes.clear();
        }
        void handleRow (int count, const char* const* values, const char* const*) override
        {
            juce::StringArray row;
            std::vector<std::string> stored;
            for (int i = 0; i < count; ++i)
            {
                row.add (decode (values[i]));
                stored.emplace_back (values[i] != nullptr ? values[i] : "");
            }
            rows.push_back (row);
            bytes.push_back (std::move (stored));
        }
        std::vector<juce::StringArray> rows;
        std::vector<std::vector<std::string>> bytes;
    };

    /** Bytes the file holds as a report quotes them. */
    juce::String quoted (const std::string& bytes)
    {
        return OutsideText::describeBytes (bytes.data(), bytes.size());
    }

    /** Codes by which SQLite says that the file's content is broken, rather than that it cannot get at it. */
    bool isDamage (const DatabaseError& error)
    {
        const int primary = error.code & 0xff;
        return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
    }

    /** SQLite's type affinity of a declared column type (its rules, in their order). */
    juce::String affinityOf (const juce::String& declaredType)
    {
        const auto type = declaredType.toUpperCase();
        if (type.contains ("INT"))
            return "INTEGER";
        if (type.contains ("CHAR") || type.contains ("CLOB") || type.contains ("TEXT"))
            return "TEXT";
        if (type.isEmpty() || type.contains ("BLOB"))
            return "BLOB";
        if (type.contains ("REAL") || type.contains ("FLOA") || type.contains ("DOUB"))
            return "REAL";
        return "NUMERIC";
    }

    struct TableColumns
    {
        juce::StringArray names, types;
        std::vector<std::string> storedTypes;
    };

    /** The declared columns of a table (none when there is no such table), or the error of the question. */
    DatabaseError readColumns (Database& db, const juce::String& table, TableColumns& columns)
    {
        TextRowsCollector info;
        const auto error =
            db.execute (SqlText::format ("PRAGMA table_info({:});", {SqlText::identifier (table)}), &info);
        for (size_t i = 0; i < info.rows.size(); ++i)
        {
            columns.names.add (info.rows[i][1]);
            columns.types.add (info.rows[i][2]);
            columns.storedTypes.push_back (info.bytes[i].size() > 2 ? info.bytes[i][2] : std::string());
        }
        return error;
    }

    /** Why a table of the library is not as the library reads it; empty when it is. */
    juce::String findTableDamage (const TableColumns& found, const TableDescriptorBase& descriptor)
    {
        const auto& table = descriptor.getTableName();
        if (found.names.isEmpty())
            return "there is no table \"" + table + "\"";
        for (const auto* column : descriptor.getColumns())
        {
            const auto index = found.names.indexOf (column->getName());
            if (index < 0)
                return "the table \"" + table + "\" has no column \"" + column->getName() + "\"";
            if (affinityOf (found.types[index]) != affinityOf (column->getSqlType()))
                return "the column \"" + column->getName() + "\" of the table \"" + table +
                       "\" is of the type " + quoted (found.storedTypes[static_cast<size_t> (index)]) +
                       ", not \"" + column->getSqlType() + "\"";
        }
        return {};
    }

    /** The rows of one table of a damaged file that could be read, by rowid. */
    template <class Row> struct ReadRows
    {
        std::map<std::int64_t, Row> rows;
        /** When the read from the first row up stopped at damage: the last rowid it reached. Rows after it
           and before the first one read from the last row down may be missing. */
        std::optional<std::int64_t> gapAfter;
    };

    template <class Row> class RowidRowsCollector final : public DatabaseResultCollector
    {
    public:
        RowidRowsCollector (std::map<std::int64_t, Row>& target,
                            std::vector<const DatabaseTableColumnRowBase<Row>*> columns)
            : m_target (target), m_columns (std::move (columns))
        {
        }

        void reset() override {}

        void handleRow (int count, const char* const* values, const char* const*) override
        {
            if (count != static_cast<int> (m_columns.size()) + 1 || values[0] == nullptr)
                return;
            Row row;
            for (size_t i = 0; i < m_columns.size(); ++i)
                m_columns[i]->setFromText (row, decode (values[i + 1]));
            last = juce::String (values[0]).getLargeIntValue();
            m_target.emplace (last, std::move (row));
        }

        std::int64_t last = std::numeric_limits<std::int64_t>::min();

    private:
        std::map<std::int64_t, Row>& m_target;
        std::vector<const DatabaseTableColumnRowBase<Row>*> m_columns;
    };

    /** Reads what can be read of the row type's table: the columns the damaged table has (the others keep
        their defaults), from the first row up and, where that stops at damage, from the last row down. */
    template <class Row> ReadRows<Row> readRows (Database& from)
    {
        const auto& descriptor = TableDescriptor<Row>::get();
        TableColumns found;
        readColumns (from, descriptor.getTableName(), found);

        std::vector<const DatabaseTableColumnRowBase<Row>*> columns;
        std::vector<SqlText> names{SqlText::raw ("rowid")};
        for (const auto* column : descriptor.getRowColumns())
            if (found.names.contains (column->getName()))
            {
                columns.push_back (column);
                names.push_back (SqlText::identifier (column->getName()));
            }

        ReadRows<Row> read;
        if (columns.empty())
            return read;

        const auto select = [&] (const char* order)
        {
            return SqlText::format ("SELECT {:} FROM {:} ORDER BY rowid {:};",
                                    {SqlText::join (names, ", "),
                                     SqlText::identifier (descriptor.getTableName()), SqlText::raw (order)});
        };
        RowidRowsCollector<Row> collector (read.rows, columns);
        if (!from.execute (select ("ASC"), &collector).isOk())
        {
            read.gapAfter = collector.last;
            from.execute (select ("DESC"), &collector);
        }
        return read;
    }

    /** The waiting changes worth sending: single commands, and a new row's commands only when all of them
        were read (its first and last, and nothing of it lost in a gap of the read). */
    std::vector<LibraryCommand> wholeCommands (const ReadRows<LibraryCommand>& read)
    {
        std::vector<LibraryCommand> kept, group;
        std::int64_t groupStart = 0;
        const auto spansGap = [&read] (std::int64_t first, std::int64_t last)
        { return read.gapAfter.has_value() && first <= *read.gapAfter && *read.gapAfter < last; };

        for (const auto& [rowid, row] : read.rows)
        {
            auto command = row;
            command.state = false;
            if (command.command == LibraryConstants::commandNewBegin)
            {
                group = {command};
                groupStart = rowid;
            }
            else if (command.command == LibraryConstants::commandNewPart ||
                     command.command == LibraryConstants::commandNewEnd)
            {
                if (group.empty())
                    continue;
                group.push_back (command);
                if (command.command == LibraryConstants::commandNewEnd)
                {
                    if (!spansGap (groupStart, rowid))
                        kept.insert (kept.end(), group.begin(), group.end());
                    group.clear();
                }
            }
            else
            {
                group.clear(); // a new row's commands are never interrupted: that one lost its end
                kept.push_back (command);
            }
        }
        return kept;
    }

    /** Every row of a table of the new library (inside the carrying transaction, whose views throw). */
    template <class Row> std::vector<Row> allRowsOf (const DatabaseTableView<Row>& view)
    {
        auto rows = view.getRows (DatabaseTableFilterWrapper(), 0, DatabaseTableView<Row>::allRows);
        if (!rows.hasValue())
            throw DatabaseException (rows.isError() ? rows.getError() : DatabaseError{-1, "no rows"});
        return std::move (rows.getValue());
    }

    bool moveWithoutReplacing (const juce::File& from, const juce::File& to)
    {
        const auto source = from.getFullPathName();
        const auto target = to.getFullPathName();
        if (::link (source.toRawUTF8(), target.toRawUTF8()) == 0)
        {
            if (::unlink (source.toRawUTF8()) == 0)
                return true;
            ::unlink (target.toRawUTF8());
            return false;
        }
        if (errno == EEXIST)
            return false;
        // File systems without hard links: a plain rename, when the target is still missing.
        return !to.exists() && ::rename (source.toRawUTF8(), target.toRawUTF8()) == 0;
    }
} // namespace

juce::String LibraryRepair::findDamage (const juce::File& file)
{
    Database db (file.getFullPathName(), false);

    TextRowsCollector check;
    if (const auto error = db.execute (SqlText::raw ("PRAGMA quick_check(5);"), &check); !error.isOk())
        return isDamage (error) ? error.message.trim() : juce::String();
    if (check.rows.size() != 1 || check.rows[0][0] != "ok")
    {
        juce::StringArray findings;
        for (const auto& row : check.bytes)
            findings.add (quoted (row.empty() ? std::string() : row[0]));
        return findings.joinIntoString ("; ");
    }

    // The quick check reads the pages that the file still has: a file cut short (its last page partly gone)
    // passes it. The file holds every page the database counts, unless a write-ahead log holds the rest.
    TextRowsCollector pageSize, pageCount;
    db.execute (SqlText::raw ("PRAGMA page_size;"), &pageSize);
    db.execute (SqlText::raw ("PRAGMA page_count;"), &pageCount);
    if (!pageSize.rows.empty() && !pageCount.rows.empty())
    {
        const auto expected =
            pageSize.rows[0][0].getLargeIntValue() * pageCount.rows[0][0].getLargeIntValue();
        if (file.getSize() < expected && !file.getSiblingFile (file.getFileName() + "-wal").exists())
            return "the file holds " + juce::String (file.getSize()) + " bytes of the " +
                   juce::String (expected) + " its pages take";
    }

    const TableDescriptorBase* required[] = {&TableDescriptor<Preset>::get(),
                                             &TableDescriptor<PackInfo>::get(),
                                             &TableDescriptor<PresetPackPosition>::get()};
    for (const auto* descriptor : required)
    {
        TableColumns found;
        if (const auto error = readColumns (db, descriptor->getTableName(), found); !error.isOk())
            return isDamage (error) ? error.message.trim() : juce::String();
        if (const auto damage = findTableDamage (found, *descriptor); damage.isNotEmpty())
            return damage;
    }

    // The queue is made where it is missing, but one of another shape would fail every synchronisation.
    TableColumns queue;
    if (const auto error = readColumns (db, LibraryConstants::commandQueueTable, queue); !error.isOk())
        return isDamage (error) ? error.message.trim() : juce::String();
    if (!queue.names.isEmpty())
        return findTableDamage (queue, TableDescriptor<LibraryCommand>::get());
    return {};
}

juce::File LibraryRepair::moveAside (const juce::File& file, juce::Time now)
{
    const auto stem = file.getFileNameWithoutExtension() + "-damaged-" + now.formatted ("%Y%m%d-%H%M%S");
    for (int n = 1; n <= 100; ++n)
    {
        const auto target = file.getSiblingFile (stem + (n > 1 ? "-" + juce::String (n) : juce::String()) +
                                                 file.getFileExtension());
        if (target.exists())
            continue;
        if (!moveWithoutReplacing (file, target))
        {
            if (target.exists() && file.existsAsFile())
                continue; // taken meanwhile
            return {};
        }
        // A journal or log left beside the file belongs to it: it goes along, so the file reads as it did.
        for (const char* suffix : {"-wal", "-journal"})
            if (const auto journal = file.getSiblingFile (file.getFileName() + suffix);
                journal.existsAsFile())
                moveWithoutReplacing (journal, target.getSiblingFile (target.getFileName() + suffix));
        return target;
    }
    return {};
}

LibraryRepair::Carried LibraryRepair::carryRows (const juce::File& from, Database& into)
{
    Database old (from.getFullPathName(), false);
    // Only read. SQLite refuses to read a file shorter than the pages its header counts unless the schema is
    // "writable"; so it reads the pages that are left, as its own recovery does.
    old.execute (SqlText::raw ("PRAGMA query_only = ON;"));
    old.execute (SqlText::raw ("PRAGMA writable_schema = ON;"));
    const auto oldPresets = readRows<Preset> (old);
    const auto oldPacks = readRows<PackInfo> (old);
    const auto oldPlaces = readRows<PresetPackPosition> (old);
    const auto oldCommands = wholeCommands (readRows<LibraryCommand> (old));
    const auto oldFiles = readRows<DownloadableFile> (old);

    Carried carried;
    const DatabaseMetaView meta (into, true);
    const auto done = meta.runInTransaction (
        [&]
        {
            carried = {};
            // A library made without the default archive has no tables yet.
            meta.createTable (LibraryConstants::presetTable, TableDescriptor<Preset>::get(), true);
            meta.createTable (LibraryConstants::packTable, TableDescriptor<PackInfo>::get(), true);
            meta.createTable (LibraryConstants::packPositionTable, TableDescriptor<PresetPackPosition>::get(),
                              true);

            const DatabaseTableView<Preset> presets (into, true);
            std::map<juce::String, bool> liked;
            for (const auto& row : allRowsOf (presets))
                liked[row.hash] = row.liked;
            for (const auto& [rowid, row] : oldPresets.rows)
            {
                if (row.hash.isEmpty())
                    continue;
                const auto held = liked.find (row.hash);
                if (held == liked.end())
                {
                    presets.insert (row);
                    liked[row.hash] = row.liked;
                    ++carried.presets;
                    carried.likes += row.liked ? 1 : 0;
                }
                else if (row.liked && !held->second)
                {
                    presets.update (DatabaseTableFilterFactory<Preset>::equals (&Preset::hash, row.hash),
                                    {DatabaseColumnAssignment<Preset> (&Preset::liked, true)});
                    held->second = true;
                    ++carried.likes;
                }
            }

            const DatabaseTableView<PackInfo> packs (into, true);
            std::set<juce::String> packNames;
            for (const auto& row : allRowsOf (packs))
                packNames.insert (row.name);
            for (const auto& [rowid, row] : oldPacks.rows)
                if (row.name.isNotEmpty() && packNames.insert (row.name).second)
                {
                    packs.insert (row);
                    ++carried.packs;
                }

            const DatabaseTableView<PresetPackPosition> places (into, true);
            std::set<std::pair<juce::String, juce::String>> placed;
            for (const auto& row : allRowsOf (places))
                placed.emplace (row.preset, row.pack);
            for (const auto& [rowid, row] : oldPlaces.rows)
                if (liked.count (row.preset) != 0 && packNames.count (row.pack) != 0 &&
                    placed.emplace (row.preset, row.pack).second)
                {
                    places.insert (row);
                    ++carried.packPlaces;
                }

            if (!oldCommands.empty())
            {
                meta.createTable (LibraryConstants::commandQueueTable, TableDescriptor<LibraryCommand>::get(),
                                  true);
                const DatabaseTableView<LibraryCommand> queue (into, true);
                for (const auto& command : oldCommands)
                    queue.insert (command);
                carried.commands = static_cast<int> (oldCommands.size());
            }

            const auto filesHeld = meta.tableExists (LibraryConstants::downloadTable);
            if (filesHeld.hasValue() && filesHeld.getValue())
            {
                using Files = DatabaseTableFilterFactory<DownloadableFile>;
                const DatabaseTableView<DownloadableFile> files (into, true);
                std::map<std::pair<juce::String, juce::String>, bool> downloaded;
                for (const auto& row : allRowsOf (files))
                    downloaded[{row.kind, row.path}] = row.downloaded;
                for (const auto& [rowid, row] : oldFiles.rows)
                {
                    const auto found = downloaded.find ({row.kind, row.path});
                    if (!row.downloaded || found == downloaded.end() || found->second)
                        continue;
                    files.update (
                        Files::equals (&DownloadableFile::kind, row.kind) &&
                            Files::equals (&DownloadableFile::path, row.path),
                        {DatabaseColumnAssignment<DownloadableFile> (&DownloadableFile::downloaded, true)});
                    found->second = true;
                    ++carried.downloads;
                }
            }
        });
    return done.isNoValue() ? carried : Carried();
}
} // namespace wr
