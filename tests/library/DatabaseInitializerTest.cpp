#include <gtest/gtest.h>

#include "LibraryTestSupport.h"
#include "library/DatabaseInitializer.h"
#include "state/context/BaseContext.h"
#include "runtime/events/CollectingEventFactory.h"
#include "resources/constants/PreferenceKeys.h"
#include "support/TemporaryEnvironment.h"

namespace wr
{
using namespace wr::test;

namespace
{
    /** A library database with liked presets and free pages that a vacuum removes. */
    juce::MemoryBlock libraryBytes()
    {
        return makeDatabaseBytes (
            [] (Database& db)
            {
                createLibraryTables (db);
                const DatabaseTableView<Preset> presets (db, true);
                presets.insert ({"a", "A", "", true, 71, ""});
                presets.insert ({"b", "B", "", true, 71, ""});
                presets.insert ({"", "Nameless", "", true, 71, ""});
                run (db, "CREATE TABLE filler(x TEXT);");
                run (db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                         "INSERT INTO filler SELECT hex(randomblob(64)) FROM n;");
                run (db, "DROP TABLE filler;");
            });
    }

    int freePages (Database& db)
    {
        int pages = -1;
        DatabaseSingleValueCollector<int> c (pages, DefaultDatabaseStringConverter<int>::get());
        db.execute (SqlText::raw ("PRAGMA freelist_count;"), &c);
        return pages;
    }

    juce::MemoryBlock text (const char* s)
    {
        return juce::MemoryBlock (s, std::strlen (s));
    }

    struct Reports
    {
        DatabaseInitializer::ErrorListener listener()
        {
            return [this] (const juce::String& m) { list.add (m); };
        }
        juce::StringArray list;
    };
} // namespace

TEST (DatabaseInitializer, UnpacksAMissingLibraryOnceResetsLikesAndCompacts)
{
    TemporaryConfigHome prefs;
    TemporaryFolder root;
    const auto folder = root.getChildFile ("data/WarpelRack 3");
    const TestArchive archive ({{"presets.db", libraryBytes()}, {"a/b/preset.dat", text ("bytes")}});
    PreferenceKeys::downloadFileDialog.setValue ("12345");
    Reports reports;
    int hookCalls = 0;

    {
        DatabaseInitializer init (
            folder,
            [&] (Database&)
            {
                ++hookCalls;
                return false;
            },
            &archive.get(), reports.listener());
        EXPECT_TRUE (init.wasCreated());
        EXPECT_TRUE (init.wasUnpacked());
        EXPECT_EQ (hookCalls, 1);
        EXPECT_EQ (folder.getChildFile ("a/b/preset.dat").loadFileAsString(), "bytes");
        EXPECT_EQ (folder.findChildFiles (juce::File::findDirectories, false, ".*").size(), 0)
            << "staging folder left behind";
        EXPECT_EQ (PreferenceKeys::downloadFileDialog.getValue(), "");
        EXPECT_EQ (freePages (init.getDatabase()), 0);

        const auto rows = DatabaseTableView<Preset> (init.getDatabase(), true)
                              .getRows (DatabaseTableFilterWrapper(), 0, 10)
                              .getValue();
        ASSERT_EQ (rows.size(), 3u);
        EXPECT_FALSE (rows[0].liked);
        EXPECT_FALSE (rows[1].liked);
        EXPECT_TRUE (rows[2].liked) << "the row with the empty hash is left alone";

        DatabaseRowView<Preset> (init.getDatabase(), true, "a").setColumn (&Preset::liked, true);
    }

    // Second start: the file exists; nothing is unpacked or reset and the file is left as it is.
    const auto file = folder.getChildFile ("presets.db");
    juce::MemoryBlock before;
    file.loadFileAsData (before);
    PreferenceKeys::downloadFileDialog.setValue ("67890");
    folder.getChildFile ("a/b/preset.dat").replaceWithText ("changed");

    {
        DatabaseInitializer init (folder, {}, &archive.get(), reports.listener());
        EXPECT_FALSE (init.wasCreated());
        EXPECT_TRUE (DatabaseTableView<Preset> (init.getDatabase(), true)
                         .getRow (DatabaseTableColumnFilter<Preset, juce::String> (juce::String ("a")), 0)
                         .getValue()
                         .liked);
    }

    juce::MemoryBlock after;
    file.loadFileAsData (after);
    EXPECT_EQ (before, after);
    EXPECT_EQ (folder.getChildFile ("a/b/preset.dat").loadFileAsString(), "changed");
    EXPECT_EQ (PreferenceKeys::downloadFileDialog.getValue(), "67890");
    EXPECT_TRUE (reports.list.isEmpty()) << reports.list.joinIntoString ("|");
}

TEST (DatabaseInitializer, AHookThatChangedTheLibraryCompactsIt)
{
    TemporaryConfigHome prefs;
    TemporaryFolder folder;
    folder.getChildFile ("presets.db").replaceWithData (libraryBytes().getData(), libraryBytes().getSize());

    DatabaseInitializer init (folder.getFolder(), [] (Database& db) { return freePages (db) > 0; }, nullptr,
                              {});
    EXPECT_EQ (freePages (init.getDatabase()), 0);
}

TEST (DatabaseInitializer, AFailedUnpackLeavesNothingAndTheNextStartUnpacks)
{
    TemporaryConfigHome prefs;
    TemporaryFolder folder;
    const auto file = folder.getChildFile ("presets.db");

    const TestArchive notAZip (text ("this is not a zip archive"));
    const TestArchive withoutDatabase ({{"readme.txt", text ("no database here")}});
    const TestArchive notADatabase ({{"presets.db", text ("SQLite format 3 but garbage afterwards")}});
    const TestArchive escaping ({{"presets.db", libraryBytes()}, {"../escaped.txt", text ("outside")}});

    for (auto* archive : {&notAZip, &withoutDatabase, &notADatabase, &escaping})
    {
        Reports reports;
        {
            DatabaseInitializer init (
                folder.getFolder(), [] (Database&) { return true; }, &archive->get(), reports.listener());
            EXPECT_FALSE (init.wasUnpacked());
            EXPECT_FALSE (
                DatabaseView (init.getDatabase(), true).execute (SqlText::raw ("SELECT 1;")).isOk());
        }
        EXPECT_FALSE (file.exists()) << "an empty library file would block the next start";
        EXPECT_EQ (folder.getFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories |
                                                             juce::File::ignoreHiddenFiles),
                   0);
        EXPECT_EQ (folder.getFolder().findChildFiles (juce::File::findDirectories, false, ".*").size(), 0);
        EXPECT_FALSE (folder.getFolder().getSiblingFile ("escaped.txt").exists());
        ASSERT_GE (reports.list.size(), 1);
        EXPECT_TRUE (reports.list[0].startsWith ("SQL Error\nCan't Open Database\n")) << reports.list[0];
    }

    const TestArchive good ({{"presets.db", libraryBytes()}});
    DatabaseInitializer init (folder.getFolder(), {}, &good.get(), {});
    EXPECT_TRUE (init.wasUnpacked());
    EXPECT_EQ (
        DatabaseTableView<Preset> (init.getDatabase(), true).count (DatabaseTableFilterWrapper()).getValue(),
        3);
}

TEST (DatabaseInitializer, ReportsGoToTheContextAsErrorReports)
{
    TemporaryConfigHome prefs;
    TemporaryFolder folder;
    BaseContext context (std::make_unique<BaseContextData>());
    const TestArchive broken (text ("not an archive"));

    DatabaseInitializer init (&context, folder.getFolder(), {}, &broken.get());
    EXPECT_EQ (init.getBaseContext(), &context);
    EXPECT_EQ (context.getCollectingEventFactory()->getNumCollected(), 1);
}
} // namespace wr

namespace wr
{
namespace
{
    /** A library of two presets whose presets table is created by the statement given. */
    juce::MemoryBlock libraryWithPresetsTable (const juce::String& createStatement)
    {
        return makeDatabaseBytes (
            [&] (Database& db)
            {
                run (db, createStatement);
                run (db, "INSERT INTO presets(hash, name) VALUES ('a', 'A'), ('b', 'B');");
            });
    }

    juce::MemoryBlock contentOf (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes;
    }
} // namespace

TEST (DatabaseInitializer, ADamagedLibraryIsKeptAsItIsAndAFreshOneMadeBesideIt)
{
    const auto sound = libraryBytes();
    juce::MemoryBlock cut (sound.getData(), sound.getSize() - 1);
    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
    };
    const Case cases[] = {
        {"cut short by one byte", cut},
        {"a column of another type",
         libraryWithPresetsTable ("CREATE TABLE presets(hash TEXT, name TEXT, author TEXT, liked TEXT, "
                                  "version BLOB, custom TEXT);")},
        {"a column missing",
         libraryWithPresetsTable ("CREATE TABLE presets(hash TEXT, name TEXT, author TEXT, liked TEXT, "
                                  "version NUM, extra TEXT);")},
    };
    const TestArchive archive ({{"presets.db", libraryBytes()}});
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TemporaryConfigHome prefs;
        TemporaryFolder folder;
        const auto damaged = folder.getChildFile ("presets.db");
        damaged.replaceWithData (c.bytes.getData(), c.bytes.getSize());
        const auto modified = damaged.getLastModificationTime();
        Reports reports;
        {
            DatabaseInitializer init (folder.getFolder(), {}, &archive.get(), reports.listener());
            EXPECT_TRUE (init.isReadable());
            EXPECT_EQ (init.getDamagedFile(), damaged);
            const auto fresh = folder.getChildFile ("presets-fresh-1.db");
            EXPECT_EQ (init.getDatabaseFile(), fresh);
            EXPECT_TRUE (fresh.existsAsFile());
            // The fresh library is the default one, and works.
            EXPECT_EQ (DatabaseTableView<Preset> (init.getDatabase(), true)
                           .count (DatabaseTableFilterWrapper())
                           .getValue(),
                       3);
            ASSERT_EQ (reports.list.size(), 1) << reports.list.joinIntoString ("|");
            EXPECT_TRUE (reports.list[0].contains (damaged.getFullPathName())) << reports.list[0];
            EXPECT_TRUE (reports.list[0].contains (fresh.getFullPathName())) << reports.list[0];
            EXPECT_FALSE (reports.list[0].startsWith ("SQL Error")) << reports.list[0];
        }
        EXPECT_EQ (contentOf (damaged), c.bytes);
        EXPECT_EQ (damaged.getLastModificationTime(), modified);

        // The next start works from the same fresh library again, and says so again.
        {
            Reports again;
            DatabaseInitializer init (folder.getFolder(), {}, &archive.get(), again.listener());
            EXPECT_EQ (init.getDatabaseFile(), folder.getChildFile ("presets-fresh-1.db"));
            EXPECT_FALSE (init.wasCreated());
            EXPECT_EQ (again.list.size(), 1);
        }
        EXPECT_EQ (contentOf (damaged), c.bytes);
    }
}

TEST (DatabaseInitializer, ASoundLibraryIsNotCalledDamaged)
{
    // Columns declared with other names of the same type, and columns of the library's own, are sound.
    TemporaryConfigHome prefs;
    TemporaryFolder folder;
    const auto bytes =
        libraryWithPresetsTable ("CREATE TABLE presets(hash VARCHAR(64), name TEXT, author CLOB, "
                                 "liked TEXT, version NUMERIC, custom TEXT, mine INTEGER);");
    folder.getChildFile ("presets.db").replaceWithData (bytes.getData(), bytes.getSize());
    Reports reports;
    DatabaseInitializer init (folder.getFolder(), {}, nullptr, reports.listener());
    EXPECT_EQ (init.getDamagedFile(), juce::File());
    EXPECT_EQ (init.getDatabaseFile(), folder.getChildFile ("presets.db"));
    EXPECT_TRUE (reports.list.isEmpty()) << reports.list.joinIntoString ("|");
}
} // namespace wr
