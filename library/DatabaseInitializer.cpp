#include "library/DatabaseInitializer.h"

#include "library/LibraryTables.h"
#include "library/database/DatabaseTableView.h"
#include "resources/constants/PreferenceKeys.h"
#include "resources/embedded/BinaryObject.h"
#include "state/context/BaseContext.h"
#include "runtime/events/CollectingEventFactory.h"
#include "runtime/events/Event.h"
#include "texts/Texts.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace wr
{
namespace
{
    const char* const databaseFileName = "presets.db";

    /** How many fresh libraries may be tried beside a damaged one before the library is given up. */
    constexpr int maxFreshLibraries = 20;

    /** The file of the k-th fresh library made beside a damaged "presets.db". */
    juce::File freshLibraryFile (const juce::File& folder, int k)
    {
        return folder.getChildFile ("presets-fresh-" + juce::String (k) + ".db");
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

    /** One value (by its column) of every result row. */
    class ColumnCollector final : public DatabaseResultCollector
    {
    public:
        explicit ColumnCollector (int column) : m_column (column) {}
        void reset() override { rows.clear(); }
        void handleRow (int count, const char* const* values, const char* const*) override
        {
            rows.add (decode (count > m_column ? values[m_column] : nullptr));
        }
        juce::StringArray rows;

    private:
        int m_column;
    };

    bool isDatabaseFile (const juce::File& file)
    {
        juce::FileInputStream in (file);
        char header[16] = {};
        return in.openedOk() && in.read (header, 16) == 16 &&
               std::memcmp (header, "SQLite format 3", 16) == 0;
    }

    /** Creates the folder and its parents. Unlike `juce::File::createDirectory`, a folder that another
        instance creates at the same moment counts as created. */
    bool makeFolder (const juce::File& folder)
    {
        std::error_code error;
        std::filesystem::create_directories (folder.getFullPathName().toStdString(), error);
        return folder.isDirectory();
    }

    /** Puts `from` at `to` unless `to` exists. False when `to` exists (it is left alone) or the move
        failed; `from` is left for the caller to delete either way. */
    bool moveIfAbsent (const juce::File& from, const juce::File& to)
    {
        const auto source = from.getFullPathName();
        const auto target = to.getFullPathName();

        // A hard link never replaces: of several processes that unpack at once exactly one wins.
        if (::link (source.toRawUTF8(), target.toRawUTF8()) == 0)
            return true;

        if (errno == EEXIST)
            return false;

        // File systems without hard links: a plain rename, when the target is still missing.
        return !to.exists() && ::rename (source.toRawUTF8(), target.toRawUTF8()) == 0;
    }

    /** Moves every file of `from` to the same relative path under `to`, each replacing atomically (library
        files are named by their content, so a file already there is the same file); the database file
        comes last and never replaces one. */
    DatabaseInitializer::UnpackResult moveContent (const juce::File& from, const juce::File& to,
                                                   const juce::String& databaseName)
    {
        auto files = from.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no);
        const auto database = from.getChildFile (databaseFileName);
        files.removeFirstMatchingValue (database);

        for (auto& file : files)
        {
            const auto target = to.getChildFile (file.getRelativePathFrom (from));

            if (!makeFolder (target.getParentDirectory()) ||
                ::rename (file.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
                return DatabaseInitializer::UnpackResult::failed;
        }

        if (moveIfAbsent (database, to.getChildFile (databaseName)))
            return DatabaseInitializer::UnpackResult::unpacked;

        return to.getChildFile (databaseName).existsAsFile()
                   ? DatabaseInitializer::UnpackResult::foundExisting
                   : DatabaseInitializer::UnpackResult::failed;
    }
} // namespace

DatabaseInitializer::UnpackResult DatabaseInitializer::unpackArchive (const void* data, size_t size,
                                                                      const juce::File& libraryFolder,
                                                                      const juce::String& databaseName)
{
    juce::MemoryInputStream stream (data, size, false);
    juce::ZipFile zip (stream);
    // One staging folder per attempt, so that instances that start at once never share one.
    const auto staging = libraryFolder.getChildFile (".presets-unpacking-" + juce::Uuid().toString());

    const bool ok = [&]
    {
        if (zip.getNumEntries() == 0 || !makeFolder (staging))
            return false;

        for (int i = 0; i < zip.getNumEntries(); ++i)
            if (zip.uncompressEntry (i, staging, true).failed())
                return false;

        const auto database = staging.getChildFile (databaseFileName);

        if (!isDatabaseFile (database))
            return false;

        // The staged file must open and read as a database before anything is moved.
        Database check (database.getFullPathName(), false);

        if (!check.execute (SqlText::raw ("SELECT COUNT(*) FROM sqlite_master;")).isOk())
            return false;

        return true;
    }();

    const auto result = ok ? moveContent (staging, libraryFolder, databaseName) : UnpackResult::failed;
    staging.deleteRecursively();
    return result;
}

DatabaseInitializer::DatabaseInitializer (BaseContext* context, const juce::File& libraryFolder,
                                          UpgradeHook hook, const BinaryObject* archive)
    : BaseContextCarrier (context), m_libraryFolder (libraryFolder), m_upgradeHook (std::move (hook))
{
    initialise (archive,
                [context] (const juce::String& text)
                {
                    if (context != nullptr && context->getCollectingEventFactory() != nullptr)
                        context->getCollectingEventFactory()->postEvent (StringEvent (reportActionId, text));
                });
}

DatabaseInitializer::DatabaseInitializer (const juce::File& libraryFolder, UpgradeHook hook,
                                          const BinaryObject* archive, ErrorListener listener)
    : m_libraryFolder (libraryFolder), m_upgradeHook (std::move (hook))
{
    initialise (archive, std::move (listener));
}

DatabaseInitializer::~DatabaseInitializer()
{
    m_upgradeHook = nullptr;
    m_database.reset();
}

void DatabaseInitializer::initialise (const BinaryObject* archive, ErrorListener listener)
{
    m_databaseFile = m_libraryFolder.getFullPathName().isNotEmpty()
                         ? m_libraryFolder.getChildFile (databaseFileName)
                         : juce::File();
    if (!open (archive, listener))
        return;

    // A library that opens may still be damaged (cut short, its pages broken, its presets table of another
    // shape): every later statement would fail or read nonsense. It is kept exactly as it is, for the user
    // or a later program to rescue, and the plug-in works from a fresh library beside it.
    if (const auto damage = findDamage(); damage.isNotEmpty() && m_databaseFile != juce::File())
    {
        m_damagedFile = m_databaseFile;
        m_database.reset();
        if (!openFreshLibrary (archive, listener))
            return;
        TextCatalogue::initialiseFromPreferences(); // loads once; a no-op afterwards
        if (listener)
            listener (
                Texts::get().libraryDamagedTitle.text + "\n" +
                Texts::get().libraryDamagedMessage.format ({{"damaged", m_damagedFile.getFullPathName()},
                                                            {"fresh", m_databaseFile.getFullPathName()}}) +
                "\n(" + damage + ")");
    }

    const bool changed = m_upgradeHook ? m_upgradeHook (*m_database) : false;

    if (m_created)
    {
        PreferenceKeys::downloadFileDialog.setValue ({});
        resetLikes();
    }

    if (m_created || changed)
        DatabaseMetaView (*m_database, true).vacuum();
}

bool DatabaseInitializer::open (const BinaryObject* archive, const ErrorListener& listener)
{
    m_created = m_databaseFile == juce::File() || !m_databaseFile.existsAsFile();
    m_unpacked = false;
    m_readable = true;

    bool usable = true;

    if (m_created && m_databaseFile != juce::File())
    {
        makeFolder (m_libraryFolder);

        if (archive != nullptr)
        {
            const auto result =
                unpackArchive (archive->data, static_cast<size_t> (std::max (0, archive->size)),
                               m_libraryFolder, m_databaseFile.getFileName());
            m_unpacked = result == UnpackResult::unpacked;
            usable = result != UnpackResult::failed;

            // Another instance unpacked the library meanwhile: it is that instance's fresh library.
            if (result == UnpackResult::foundExisting)
                m_created = false;
        }
    }

    provideDatabase (usable, listener);

    if (!usable)
    {
        m_readable = false;
        m_database->reportError ("Can't Open Database\nThe default library could not be unpacked into " +
                                 m_libraryFolder.getFullPathName() + "\n");
        return false;
    }

    // A file that is no database (or cannot be opened) is reported once, here, and left as it is: it may
    // be the user's library, damaged or from a newer program. The owner works on without the library
    // (every later statement fails and reports through the same listener).
    if (const auto error = DatabaseMetaView (*m_database, false)
                               .executeWithRetry (SqlText::raw ("SELECT COUNT(*) FROM sqlite_master;"));
        !error.isOk())
    {
        const juce::String prefix ("Can't Open Database\n");
        const auto reason =
            error.message.startsWith (prefix) ? error.message.substring (prefix.length()) : error.message;
        m_readable = false;
        m_database->reportError (prefix + m_databaseFile.getFullPathName() + "\n" + reason.trimEnd() + "\n");
        return false;
    }
    return true;
}

bool DatabaseInitializer::openFreshLibrary (const BinaryObject* archive, const ErrorListener& listener)
{
    // A fresh library made at an earlier start is taken again while it is sound, so that what the user saved
    // into it stays.
    for (int k = 1; k <= maxFreshLibraries; ++k)
    {
        m_databaseFile = freshLibraryFile (m_libraryFolder, k);
        if (open (archive, listener) && findDamage().isEmpty())
            return true;
    }
    m_readable = false;
    m_database->reportError ("Can't Open Database\nNo preset library could be made in " +
                             m_libraryFolder.getFullPathName() + "\n");
    return false;
}

juce::String DatabaseInitializer::findDamage() const
{
    const DatabaseMetaView meta (*m_database, false);
    ColumnCollector check (0);
    if (const auto error = meta.executeWithRetry (SqlText::raw ("PRAGMA quick_check;"), &check);
        !error.isOk())
        return error.message.trim();
    if (check.rows != juce::StringArray ("ok"))
        return check.rows.joinIntoString ("; ");

    // The quick check reads the pages that the file still has: a file cut short (its last page partly gone)
    // passes it. The file holds every page the database counts, unless a write-ahead log holds the rest.
    ColumnCollector pageSize (0), pageCount (0);
    meta.executeWithRetry (SqlText::raw ("PRAGMA page_size;"), &pageSize);
    meta.executeWithRetry (SqlText::raw ("PRAGMA page_count;"), &pageCount);
    const auto expectedSize = pageSize.rows[0].getLargeIntValue() * pageCount.rows[0].getLargeIntValue();
    if (m_databaseFile.getSize() < expectedSize &&
        !m_databaseFile.getSiblingFile (m_databaseFile.getFileName() + "-wal").exists())
        return "The file holds " + juce::String (m_databaseFile.getSize()) + " bytes of the " +
               juce::String (expectedSize) + " its pages take.";

    // The presets table, where there is one, holds every column the library reads, each of its type.
    ColumnCollector names (1), types (2);
    const auto tableInfo =
        SqlText::format ("PRAGMA table_info({:});", {SqlText::identifier (LibraryConstants::presetTable)});
    if (const auto error = meta.executeWithRetry (tableInfo, &names); !error.isOk())
        return error.message.trim();
    if (names.rows.isEmpty())
        return {};
    meta.executeWithRetry (tableInfo, &types);
    for (const auto* column : TableDescriptor<Preset>::get().getColumns())
    {
        const auto index = names.rows.indexOf (column->getName());
        if (index < 0)
            return "The presets table has no column \"" + column->getName() + "\".";
        if (affinityOf (types.rows[index]) != affinityOf (column->getSqlType()))
            return "The presets table's column \"" + column->getName() + "\" is of the type \"" +
                   types.rows[index] + "\", not \"" + column->getSqlType() + "\".";
    }
    return {};
}

void DatabaseInitializer::provideDatabase (bool mayCreate, ErrorListener listener)
{
    m_database = std::make_unique<Database> (m_databaseFile.getFullPathName(), mayCreate);
    m_database->setCloseOnError (true);
    m_database->setErrorListener (
        [listener = std::move (listener)] (const juce::String& message)
        {
            if (listener)
                listener ("SQL Error\n" + message);
        });
}

void DatabaseInitializer::resetLikes()
{
    DatabaseMetaView (*m_database, true)
        .runInTransaction (
            [this]
            {
                const DatabaseTableView<Preset> presets (*m_database, true);
                presets.update (DatabaseTableFilterFactory<Preset>::compare (
                                    &Preset::hash, LibraryConstants::Relations::notEqual, {}),
                                {DatabaseColumnAssignment<Preset> (&Preset::liked, false)});
            });
}
} // namespace wr
