#include <gtest/gtest.h>

#include "FlockFaults.h"
#include "LibraryTestSupport.h"
#include "library/DatabaseInitializer.h"
#include "library/LibraryCommandTable.h"
#include "library/LibraryRepair.h"
#include "texts/Texts.h"
#include "state/context/BaseContext.h"
#include "runtime/events/CollectingEventFactory.h"
#include "resources/constants/PreferenceKeys.h"
#include "support/TemporaryEnvironment.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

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
                run (db, "CREATE TABLE packs(name TEXT, teaser TEXT, image_hash TEXT);");
                run (db, "CREATE TABLE pack_positions(preset TEXT, pack TEXT, position INT);");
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

/** The default library of these tests, and a user's copy of it: one preset saved, one of the defaults liked,
   a pack of their own, changes waiting for the sync and a sound file downloaded. The tables come first in the
    file; a large table of sound files fills its second half, as the library's long lists of files do. */
juce::MemoryBlock defaultLibrary (bool user, const juce::String& presetsTable = {})
{
    return makeDatabaseBytes (
        [&] (Database& db)
        {
            if (presetsTable.isEmpty())
                run (
                    db,
                    "CREATE TABLE presets(hash TEXT, name TEXT, author TEXT, liked TEXT, version NUM, custom "
                    "TEXT);");
            else
                run (db, presetsTable);
            run (db, "CREATE TABLE packs(name TEXT, teaser TEXT, image_hash TEXT);");
            run (db, "CREATE TABLE pack_positions(preset TEXT, pack TEXT, position INT);");
            run (db, "CREATE TABLE files1(kind TEXT, path TEXT, downloaded TEXT);");
            run (db, "INSERT INTO presets(hash, name, author, liked, version) VALUES ('a', 'A', 'Maker', "
                     "'0', 71), "
                     "('b', 'B', 'Maker', '0', 71);");
            run (db, "INSERT INTO packs VALUES ('Showcase', 'The best', '');");
            run (db, "INSERT INTO pack_positions VALUES ('a', 'Showcase', 0), ('b', 'Showcase', 1);");
            run (db, "INSERT INTO files1 VALUES ('noise', 'Rain/Soft/rain.wav', '0');");
            if (user)
            {
                run (db,
                     "INSERT INTO presets(hash, name, author, liked, version) VALUES ('u', 'Mine', '', '1', "
                     "71);");
                run (db, "UPDATE presets SET liked = '1' WHERE hash = 'a';");
                run (db, "INSERT INTO packs VALUES ('My pack', '', '');");
                run (db, "INSERT INTO pack_positions VALUES ('u', 'My pack', 0), ('a', 'My pack', 1);");
                run (db, "UPDATE files1 SET downloaded = '1';");
                run (db, "CREATE TABLE queue(command TEXT, table_name TEXT, row_key TEXT, row_subkey TEXT, "
                         "column TEXT, value TEXT, state NUM);");
                run (db, "INSERT INTO queue VALUES ('new__begin', 'presets', 'u', '', '', '', 0), "
                         "('new__part', 'presets', 'u', '', 'name', 'Mine', 1), "
                         "('new__end', 'presets', 'u', '', '', '', 0), "
                         "('update', 'presets', 'a', '', 'liked', '1', 0);");
            }
            run (db, "CREATE TABLE sounds(x TEXT);");
            run (db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                     "INSERT INTO sounds SELECT hex(randomblob(64)) FROM n;");
        });
}

juce::MemoryBlock randomBytes (size_t size, juce::MemoryBlock bytes = {})
{
    juce::Random random (76);
    const auto start = bytes.getSize();
    bytes.setSize (size, true);
    for (auto i = start; i < size; ++i)
        static_cast<char*> (bytes.getData())[i] = static_cast<char> (random.nextInt (256));
    return bytes;
}

juce::MemoryBlock firstBytes (const juce::MemoryBlock& bytes, size_t count)
{
    return juce::MemoryBlock (bytes.getData(), count);
}

template <class Row> std::vector<Row> rowsOf (Database& db)
{
    return DatabaseTableView<Row> (db, true)
        .getRows (DatabaseTableFilterWrapper(), 0, DatabaseTableView<Row>::allRows)
        .getValue();
}

TEST (DatabaseInitializer, ADamagedLibraryIsMovedAsideRebuiltWithTheUsersRowsAndReportedOnce)
{
    const auto user = defaultLibrary (true);
    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
        /** Whether the user's rows can still be read from it. */
        bool readable;
    };
    const Case cases[] = {
        {"cut to half", firstBytes (user, user.getSize() / 2), true},
        {"cut short by one byte", firstBytes (user, user.getSize() - 1), true},
        {"64 KiB of random bytes", randomBytes (65536), false},
        {"its first page, then random bytes", randomBytes (user.getSize(), firstBytes (user, 4096)), false},
        {"a column missing",
         defaultLibrary (true,
                         "CREATE TABLE presets(hash TEXT, name TEXT, author TEXT, liked TEXT, version NUM);"),
         true},
        {"a column of another type",
         defaultLibrary (true,
                         "CREATE TABLE presets(hash TEXT, name TEXT, author TEXT, liked TEXT, version BLOB, "
                         "custom TEXT);"),
         true},
        {"no bytes", {}, false},
        {"a database without tables",
         makeDatabaseBytes ([] (Database& db) { run (db, "PRAGMA user_version = 3;"); }), false},
        {"text", text ("this is not a database, but it may be the user's"), false},
    };
    const TestArchive archive ({{"presets.db", defaultLibrary (false)}});

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TemporaryConfigHome prefs;
        TemporaryFolder folder;
        const auto library = folder.getChildFile ("presets.db");
        ASSERT_TRUE (c.bytes.isEmpty() ? library.create().wasOk()
                                       : library.replaceWithData (c.bytes.getData(), c.bytes.getSize()));
        ASSERT_TRUE (LibraryRepair::findDamage (library).isNotEmpty());
        Reports reports;
        juce::File aside;
        {
            DatabaseInitializer init (folder.getFolder(), {}, &archive.get(), reports.listener());
            EXPECT_TRUE (init.isReadable());
            EXPECT_EQ (init.getDatabaseFile(), library);
            aside = init.getDamagedFile();
            EXPECT_EQ (aside.getParentDirectory(), folder.getFolder());
            EXPECT_TRUE (aside.getFileName().startsWith ("presets-damaged-")) << aside.getFileName();
            // Compared by size first: JUCE compares two empty blocks by handing memcmp null pointers.
            const auto kept = contentOf (aside);
            EXPECT_EQ (kept.getSize(), c.bytes.getSize()) << "the old library is kept as it was";
            EXPECT_TRUE (kept.getSize() == 0 || kept == c.bytes) << "the old library is kept as it was";

            // One message, no SQL error: what was kept and where the old library is.
            ASSERT_EQ (reports.list.size(), 1) << reports.list.joinIntoString ("|");
            const auto& message = reports.list[0];
            EXPECT_TRUE (message.startsWith (Texts::get().libraryDamagedTitle.text + "\n")) << message;
            // The path in lines a dialog can show: the file name on one of its own.
            EXPECT_TRUE (message.endsWith ("/\n" + aside.getFileName())) << message;
            EXPECT_EQ (message.fromLastOccurrenceOf (":\n", false, false).removeCharacters ("\n"),
                       aside.getFullPathName())
                << message;
            EXPECT_EQ (message.contains (Texts::get().libraryDamagedNothingKept.text), !c.readable)
                << message;

            auto& db = init.getDatabase();
            const auto presets = rowsOf<Preset> (db);
            std::map<juce::String, Preset> byHash;
            for (const auto& p : presets)
                byHash[p.hash] = p;
            EXPECT_EQ (presets.size(), byHash.size()) << "no preset twice";
            ASSERT_EQ (byHash.count ("a") + byHash.count ("b"), 2u) << "the default presets";
            EXPECT_EQ (byHash.count ("u"), c.readable ? 1u : 0u);
            if (!c.readable)
            {
                EXPECT_TRUE (init.getCarried().isEmpty());
                continue;
            }
            EXPECT_EQ (byHash["u"].name, "Mine");
            EXPECT_TRUE (byHash["u"].liked);
            EXPECT_TRUE (byHash["a"].liked) << "a like of a default preset";
            EXPECT_FALSE (byHash["b"].liked);
            EXPECT_EQ (rowsOf<PackInfo> (db).size(), 2u);
            EXPECT_EQ (rowsOf<PresetPackPosition> (db).size(), 4u);
            EXPECT_TRUE (rowsOf<DownloadableFile> (db).at (0).downloaded);
            const auto queue = rowsOf<LibraryCommand> (db);
            ASSERT_EQ (queue.size(), 4u);
            EXPECT_EQ (queue[0].command, "new__begin");
            EXPECT_EQ (queue[3].command, "update");
            EXPECT_FALSE (queue[1].state) << "a change a sync had taken waits again";
            const auto& carried = init.getCarried();
            EXPECT_EQ (carried.presets, 1);
            EXPECT_EQ (carried.likes, 2);
            EXPECT_EQ (carried.packs, 1);
            EXPECT_EQ (carried.packPlaces, 2);
            EXPECT_EQ (carried.commands, 4);
            EXPECT_EQ (carried.downloads, 1);
        }

        // The next start finds a sound library: nothing is moved or said again, the rows stay.
        Reports again;
        DatabaseInitializer init (folder.getFolder(), {}, &archive.get(), again.listener());
        EXPECT_TRUE (again.list.isEmpty()) << again.list.joinIntoString ("|");
        EXPECT_EQ (init.getDamagedFile(), juce::File());
        EXPECT_FALSE (init.wasCreated());
        EXPECT_EQ (DatabaseTableView<Preset> (init.getDatabase(), true)
                       .count (DatabaseTableFilterWrapper())
                       .getValue(),
                   c.readable ? 3 : 2);
        EXPECT_EQ (contentOf (aside), c.bytes);
        EXPECT_EQ (
            folder.getFolder().findChildFiles (juce::File::findFiles, false, "presets-damaged-*").size(), 1);
    }
}

TEST (DatabaseInitializer, InstancesThatFindTheDamageAtOnceRebuildTheLibraryOnce)
{
    const auto user = defaultLibrary (true);
    const auto damaged = firstBytes (user, user.getSize() / 2);
    const TestArchive archive ({{"presets.db", defaultLibrary (false)}});
    TemporaryConfigHome prefs;

    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE (round);
        TemporaryFolder folder;
        folder.getChildFile ("presets.db").replaceWithData (damaged.getData(), damaged.getSize());
        constexpr int instances = 4;
        std::atomic<int> readable{0};
        std::atomic<bool> go{false};
        std::mutex lock;
        juce::StringArray messages;
        std::vector<std::thread> threads;
        for (int i = 0; i < instances; ++i)
            threads.emplace_back (
                [&]
                {
                    while (!go)
                        std::this_thread::yield();
                    DatabaseInitializer init (folder.getFolder(), {}, &archive.get(),
                                              [&] (const juce::String& m)
                                              {
                                                  const std::lock_guard<std::mutex> guard (lock);
                                                  messages.add (m);
                                              });
                    readable += init.isReadable() ? 1 : 0;
                });
        go = true;
        for (auto& t : threads)
            t.join();

        EXPECT_EQ (readable.load(), instances);
        EXPECT_EQ (messages.size(), 1) << messages.joinIntoString ("|");
        EXPECT_EQ (
            folder.getFolder().findChildFiles (juce::File::findFiles, false, "presets-damaged-*").size(), 1);
        Database db (folder.getChildFile ("presets.db").getFullPathName(), false);
        std::map<juce::String, bool> liked;
        for (const auto& p : rowsOf<Preset> (db))
            liked[p.hash] = p.liked;
        EXPECT_EQ (liked.size(), 3u);
        EXPECT_TRUE (liked["u"]);
        EXPECT_TRUE (liked["a"]) << "no instance reset the likes after they were carried";
    }
}

namespace
{
    /** What an instance started while another one makes the library did: pause for its turn, or get through
        without one. */
    class TurnSeen
    {
    public:
        /** The pause of the instance's wait: seen, then slept when `sleeps`. By default the wait outlasts
            any test, so that however slow the machine, its end is never what a test sees. */
        DatabaseInitializer::TurnWait wait (bool sleeps,
                                            std::chrono::milliseconds longest = std::chrono::minutes (10))
        {
            DatabaseInitializer::TurnWait wait;
            wait.longest = longest;
            wait.sleep = [this, sleeps] (int milliseconds)
            {
                mark (m_waiting, milliseconds);
                if (sleeps)
                    std::this_thread::sleep_for (std::chrono::milliseconds (milliseconds));
            };
            return wait;
        }
        void markDone() { mark (m_done, 0); }

        /** True once the instance paused for its turn; false when it got through without pausing. */
        bool waitedBeforeDone()
        {
            std::unique_lock<std::mutex> guard (m_lock);
            m_changed.wait (guard, [this] { return m_waiting || m_done; });
            return m_waiting;
        }
        int pausedMilliseconds()
        {
            const std::lock_guard<std::mutex> guard (m_lock);
            return m_paused;
        }

    private:
        void mark (bool& flag, int milliseconds)
        {
            {
                const std::lock_guard<std::mutex> guard (m_lock);
                flag = true;
                m_paused += milliseconds;
            }
            m_changed.notify_all();
        }

        std::mutex m_lock;
        std::condition_variable m_changed;
        bool m_waiting = false, m_done = false;
        int m_paused = 0;
    };
} // namespace

TEST (DatabaseInitializer, AnInstanceThatFindsTheLibraryBeingMadeWaitsForItAndFindsItMade)
{
    // A second instance starts while the first is in the middle of making the library: the new file is in
    // place (the first one's hook runs), or the user's rows have been carried into it and it is not compacted
    // yet (the first one reports the damage). It neither reads the file nor makes a library of its own before
    // the first is done, and then finds the library made.
    enum class Pause
    {
        hook,
        report
    };
    struct Case
    {
        const char* what;
        bool damaged;
        Pause pause;
    };
    const Case cases[] = {{"a missing library, in the hook", false, Pause::hook},
                          {"a damaged library, in the hook", true, Pause::hook},
                          {"a damaged library, as the damage is reported", true, Pause::report}};
    const auto user = defaultLibrary (true);
    const auto damaged = firstBytes (user, user.getSize() / 2);
    const TestArchive archive ({{"presets.db", defaultLibrary (false)}});

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TemporaryConfigHome prefs;
        TemporaryFolder folder;
        if (c.damaged)
            folder.getChildFile ("presets.db").replaceWithData (damaged.getData(), damaged.getSize());

        TurnSeen seen;
        Reports laterReports;
        std::unique_ptr<DatabaseInitializer> later;
        std::thread other;
        const auto startTheOther = [&]
        {
            other = std::thread (
                [&]
                {
                    later = std::make_unique<DatabaseInitializer> (
                        folder.getFolder(), DatabaseInitializer::UpgradeHook{}, &archive.get(),
                        laterReports.listener(), seen.wait (true));
                    seen.markDone();
                });
            EXPECT_TRUE (seen.waitedBeforeDone()) << "the other instance went on while the library was made";
        };

        Reports reports;
        {
            DatabaseInitializer init (
                folder.getFolder(),
                [&] (Database&)
                {
                    if (c.pause == Pause::hook)
                        startTheOther();
                    return false;
                },
                &archive.get(),
                [&] (const juce::String& m)
                {
                    reports.list.add (m);
                    if (c.pause == Pause::report)
                        startTheOther();
                });
            EXPECT_TRUE (init.isReadable());
        }
        ASSERT_TRUE (other.joinable());
        other.join();

        EXPECT_EQ (reports.list.size(), c.damaged ? 1 : 0) << reports.list.joinIntoString ("|");
        EXPECT_TRUE (laterReports.list.isEmpty()) << laterReports.list.joinIntoString ("|");
        ASSERT_NE (later, nullptr);
        EXPECT_TRUE (later->isReadable());
        EXPECT_FALSE (later->wasCreated());
        EXPECT_EQ (later->getDamagedFile(), juce::File());
        EXPECT_EQ (
            folder.getFolder().findChildFiles (juce::File::findFiles, false, "presets-damaged-*").size(),
            c.damaged ? 1 : 0);
        std::map<juce::String, bool> liked;
        for (const auto& p : rowsOf<Preset> (later->getDatabase()))
            liked[p.hash] = p.liked;
        EXPECT_EQ (liked.size(), c.damaged ? 3u : 2u);
        EXPECT_EQ (liked["u"], c.damaged);
        EXPECT_EQ (liked["a"], c.damaged) << "the likes as the first instance left them";
        EXPECT_EQ (freePages (later->getDatabase()), 0) << "compacted before the other instance's turn";
    }
}

TEST (DatabaseInitializer, AnInstanceWhoseTurnDoesNotComeSaysSoAndLeavesTheLibraryAlone)
{
    // The other instance is still making the library when this one's wait ends: this one is not readable,
    // says why once, and leaves the file to the other, which makes the library as if alone.
    const auto user = defaultLibrary (true);
    const auto damaged = firstBytes (user, user.getSize() / 2);
    const TestArchive archive ({{"presets.db", defaultLibrary (false)}});
    TemporaryConfigHome prefs;
    TemporaryFolder folder;
    const auto library = folder.getChildFile ("presets.db");
    library.replaceWithData (damaged.getData(), damaged.getSize());

    TurnSeen seen;
    Reports laterReports;
    std::unique_ptr<DatabaseInitializer> later;
    Reports reports;
    {
        DatabaseInitializer init (
            folder.getFolder(),
            [&] (Database&)
            {
                // The wait's pauses are not slept: its end comes at once, while this instance holds its turn.
                std::thread other (
                    [&]
                    {
                        later = std::make_unique<DatabaseInitializer> (
                            folder.getFolder(), DatabaseInitializer::UpgradeHook{}, &archive.get(),
                            laterReports.listener(), seen.wait (false, std::chrono::seconds (2)));
                        seen.markDone();
                    });
                other.join();
                return false;
            },
            &archive.get(), reports.listener());
        EXPECT_TRUE (init.isReadable());
    }

    ASSERT_NE (later, nullptr);
    EXPECT_TRUE (seen.waitedBeforeDone());
    EXPECT_GE (seen.pausedMilliseconds(), 1) << "the wait paused between looks";
    EXPECT_FALSE (later->isReadable()) << "a library it could not check is never reported opened";
    EXPECT_FALSE (later->wasCreated());
    EXPECT_FALSE (later->wasUnpacked());
    EXPECT_EQ (later->getDamagedFile(), juce::File());
    ASSERT_EQ (laterReports.list.size(), 1) << laterReports.list.joinIntoString ("|");
    const auto& message = laterReports.list[0];
    // Not opening the file was no error of it: said as what is so, naming no file.
    EXPECT_TRUE (message.startsWith ("The preset library is busy\n")) << message;
    EXPECT_FALSE (message.contains ("presets.db")) << message;
    EXPECT_TRUE (
        message.contains ("Another instance of the plug-in was still preparing the library after 2 seconds"))
        << message;

    // The first instance made the library alone: one file moved aside, one report, the user's rows kept.
    EXPECT_EQ (reports.list.size(), 1) << reports.list.joinIntoString ("|");
    EXPECT_EQ (folder.getFolder().findChildFiles (juce::File::findFiles, false, "presets-damaged-*").size(),
               1);
    Database db (library.getFullPathName(), false);
    std::map<juce::String, bool> liked;
    for (const auto& p : rowsOf<Preset> (db))
        liked[p.hash] = p.liked;
    EXPECT_EQ (liked.size(), 3u);
    EXPECT_TRUE (liked["u"]);
    EXPECT_TRUE (liked["a"]);
}

// A file system whose locks fail (ENOLCK where the server runs out of them, EOPNOTSUPP, EINVAL where it takes
// none) shares the folder with no instance that could hold a turn: the library opens at once, as alone.
TEST (DatabaseInitializer, AFileSystemWhoseLocksFailIsNoTurnTaken)
{
    const TestArchive archive ({{"presets.db", defaultLibrary (false)}});
    for (const int error : {ENOLCK, EOPNOTSUPP, EINVAL})
    {
        SCOPED_TRACE (error);
        TemporaryConfigHome prefs;
        TemporaryFolder folder;
        TurnSeen seen;
        Reports reports;
        const FlockFault fault ([error] (int) { return -error; });
        const DatabaseInitializer init (folder.getFolder(), DatabaseInitializer::UpgradeHook{},
                                        &archive.get(), reports.listener(), seen.wait (false));
        seen.markDone();
        EXPECT_GE (fault.calls(), 1) << "the lock was never asked";
        EXPECT_FALSE (seen.waitedBeforeDone()) << "a lock that failed was taken for another instance's turn";
        EXPECT_TRUE (init.isReadable());
        EXPECT_TRUE (init.wasUnpacked());
        EXPECT_TRUE (reports.list.isEmpty()) << reports.list.joinIntoString ("|");
    }
}

// What stays of the wait once no host thread waits: an instance's own opener gives another instance half a
// minute to make a large library on a busy machine before it goes without its library. Counted in the wait's
// pauses.
TEST (DatabaseInitializer, AnInstanceWaitsHalfAMinuteForAnotherInstancesTurn)
{
    const TestArchive archive ({{"presets.db", defaultLibrary (false)}});
    TemporaryConfigHome prefs;
    TemporaryFolder folder;
    const HeldLibraryTurn other (folder.getFolder());
    ASSERT_TRUE (other.isHeld());

    std::int64_t paused = 0;
    DatabaseInitializer::TurnWait wait; // the bound as every instance has it
    wait.sleep = [&paused] (int milliseconds) { paused += milliseconds; };
    Reports reports;
    const DatabaseInitializer init (folder.getFolder(), DatabaseInitializer::UpgradeHook{}, &archive.get(),
                                    reports.listener(), wait);

    EXPECT_FALSE (init.isReadable());
    // Each pause counts at least as asked; one that took longer on a busy machine counts more.
    EXPECT_GT (paused, 10000) << "gave up long before half a minute";
    EXPECT_LE (paused, 30000);
    ASSERT_EQ (reports.list.size(), 1) << reports.list.joinIntoString ("|");
    EXPECT_TRUE (reports.list[0].contains ("still preparing the library after 30 seconds"))
        << reports.list[0];
    // No file failed to open and no statement went wrong: the report is no database error and names no file.
    const auto lines = juce::StringArray::fromLines (reports.list[0]);
    EXPECT_EQ (lines[0], "The preset library is busy") << reports.list[0];
    const auto folderName = folder.getFolder().getFileName();
    for (const auto& word :
         {juce::String ("SQL"), juce::String ("Can't Open"), juce::String ("presets.db"), folderName})
        EXPECT_FALSE (reports.list[0].contains (word)) << word << " in " << reports.list[0];
    EXPECT_TRUE (reports.list[0].contains ("this one works without it")) << reports.list[0];
    EXPECT_TRUE (reports.list[0].contains ("Load the plug-in again to open the library")) << reports.list[0];
    EXPECT_FALSE (folder.getChildFile ("presets.db").exists());
}

// An owner that stops waiting (an instance taken away, or one that only looks once) is let go: at the first
// look that finds the turn taken, or at the end of the pause it was stopped in, without another look however
// free the lock is by then. The library is neither read nor made, and nothing is said, now or at a later use
// of the connection.
TEST (DatabaseInitializer, AStoppedWaitTouchesNothingAndSaysNothing)
{
    const TestArchive archive ({{"presets.db", defaultLibrary (false)}});
    for (const int stopAfterPauses : {0, 3})
    {
        SCOPED_TRACE (stopAfterPauses);
        TemporaryConfigHome prefs;
        TemporaryFolder folder;
        HeldLibraryTurn other (folder.getFolder());
        ASSERT_TRUE (other.isHeld());
        const FlockFault looks ([] (int) { return 0; }); // counts the looks, answers as the file system does
        int pauses = 0;
        DatabaseInitializer::TurnWait wait;
        wait.sleep = [&] (int)
        {
            // The other instance lets go during the pause that stops the wait.
            if (++pauses == stopAfterPauses)
                other.release();
        };
        wait.stopped = [&pauses, stopAfterPauses] { return pauses >= stopAfterPauses; };
        Reports reports;
        const DatabaseInitializer init (
            folder.getFolder(),
            [] (Database&)
            {
                ADD_FAILURE() << "the library was read";
                return false;
            },
            &archive.get(), reports.listener(), wait);

        EXPECT_TRUE (init.wasStopped());
        EXPECT_FALSE (init.isReadable());
        EXPECT_EQ (pauses, stopAfterPauses);
        EXPECT_EQ (looks.calls(), std::max (stopAfterPauses, 1)) << "looked again after the stop";
        EXPECT_FALSE (
            init.getDatabase().execute (SqlText::raw ("SELECT COUNT(*) FROM sqlite_master;")).isOk());
        EXPECT_TRUE (reports.list.isEmpty()) << reports.list.joinIntoString ("|");
        EXPECT_FALSE (folder.getChildFile ("presets.db").exists());
    }
}

TEST (DatabaseInitializer, RowsOnEitherSideOfADamagedPageAreCarried)
{
    // A presets table over many pages, one page in its middle overwritten: the rows before and after it are
    // read, those on it are lost.
    const auto bytes = makeDatabaseBytes (
        [] (Database& db)
        {
            run (db,
                 "CREATE TABLE presets(hash TEXT, name TEXT, author TEXT, liked TEXT, version NUM, custom "
                 "TEXT);");
            run (db, "CREATE TABLE packs(name TEXT, teaser TEXT, image_hash TEXT);");
            run (db, "CREATE TABLE pack_positions(preset TEXT, pack TEXT, position INT);");
            run (db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                     "INSERT INTO presets(hash, name, author, liked, version) "
                     "SELECT 'user' || i, printf('%0100d', i), '', '0', 71 FROM n;");
        });
    const int pageSize = 4096;
    const auto pages = static_cast<int> (bytes.getSize() / pageSize);
    ASSERT_GT (pages, 10);
    auto damaged = bytes;
    // Page 3 onwards hold the presets' leaves; one in the middle of them goes.
    const int broken = pages / 2;
    std::memset (static_cast<char*> (damaged.getData()) + broken * pageSize, 0x5a, pageSize);

    TemporaryConfigHome prefs;
    TemporaryFolder folder;
    folder.getChildFile ("presets.db").replaceWithData (damaged.getData(), damaged.getSize());
    const TestArchive archive ({{"presets.db", defaultLibrary (false)}});
    Reports reports;
    DatabaseInitializer init (folder.getFolder(), {}, &archive.get(), reports.listener());
    EXPECT_EQ (reports.list.size(), 1);
    const auto carried = init.getCarried().presets;
    EXPECT_LT (carried, 400);
    EXPECT_GT (carried, 400 - 2 * pageSize / 100) << "more than the rows of one page were lost";
    const auto presets = rowsOf<Preset> (init.getDatabase());
    std::set<juce::String> hashes;
    for (const auto& p : presets)
        hashes.insert (p.hash);
    EXPECT_EQ (hashes.count ("user1"), 1u);
    EXPECT_EQ (hashes.count ("user400"), 1u) << "the rows after the damaged page";
}

TEST (DatabaseInitializer, AWaitingChangeLostInPartIsNotCarried)
{
    // The commands of a new row are sent whole or not at all: a group whose middle was lost stays behind.
    TemporaryConfigHome prefs;
    TemporaryFolder folder;
    const auto bytes = makeDatabaseBytes (
        [] (Database& db)
        {
            createLibraryTables (db);
            run (db, "CREATE TABLE queue(command TEXT, table_name TEXT, row_key TEXT, row_subkey TEXT, "
                     "column TEXT, "
                     "value TEXT, state NUM);");
            run (db,
                 "INSERT INTO queue VALUES ('new__part', 'presets', 'x', '', 'name', 'X', 0), "
                 "('new__end', 'presets', 'x', '', '', '', 0), ('delete', 'presets', 'y', '', '', '', 0), "
                 "('new__begin', 'presets', 'z', '', '', '', 0), ('new__part', 'presets', 'z', '', 'name', "
                 "'Z', 0);");
            run (db, "CREATE TABLE sounds(x TEXT);"); // the file's last pages, which the cut below damages
            run (db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                     "INSERT INTO sounds SELECT hex(randomblob(64)) FROM n;");
        });
    const auto cut = firstBytes (bytes, bytes.getSize() - 1);
    folder.getChildFile ("presets.db").replaceWithData (cut.getData(), cut.getSize());
    DatabaseInitializer init (folder.getFolder(), {}, nullptr, {});
    const auto queue = rowsOf<LibraryCommand> (init.getDatabase());
    ASSERT_EQ (queue.size(), 1u);
    EXPECT_EQ (queue[0].command, "delete");
}

TEST (DatabaseInitializer, ALibraryThatCannotBeOpenedIsReportedOnceAndThenQuiet)
{
    TemporaryConfigHome prefs;
    TemporaryFolder folder;
    // A folder where the library file should be: it cannot be opened, and it is no damaged library to move.
    ASSERT_TRUE (folder.getChildFile ("presets.db").createDirectory());
    Reports reports;
    DatabaseInitializer init (folder.getFolder(), {}, nullptr, reports.listener());
    EXPECT_FALSE (init.isReadable());
    ASSERT_EQ (reports.list.size(), 1);
    EXPECT_TRUE (reports.list[0].startsWith ("SQL Error\nCan't Open Database\n")) << reports.list[0];
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE (DatabaseTableView<Preset> (init.getDatabase(), false)
                         .count (DatabaseTableFilterWrapper())
                         .isError());
    EXPECT_EQ (reports.list.size(), 1) << reports.list.joinIntoString ("|");
    EXPECT_TRUE (folder.getChildFile ("presets.db").isDirectory());
}

// The default library is no help where a folder stands in the file's place: the report says so, and names the
// whole path in lines the report dialog shows whole (it breaks lines only at spaces, and a path has none).
TEST (DatabaseInitializer, AFolderInTheLibraryFilesPlaceIsNamedWithItsWholePath)
{
    TemporaryConfigHome prefs;
    TemporaryFolder root;
    const auto libraryFolder =
        root.getChildFile ("a folder name that is longer than any line of the dialog/Quorvane/WarpelRack3");
    const auto file = libraryFolder.getChildFile ("presets.db");
    ASSERT_TRUE (file.createDirectory());
    const TestArchive archive ({{"presets.db", libraryBytes()}});
    Reports reports;
    {
        DatabaseInitializer init (libraryFolder, {}, &archive.get(), reports.listener());
        EXPECT_FALSE (init.isReadable());
        EXPECT_FALSE (init.wasUnpacked());
        EXPECT_TRUE (DatabaseTableView<Preset> (init.getDatabase(), false)
                         .count (DatabaseTableFilterWrapper())
                         .isError());
    }
    ASSERT_EQ (reports.list.size(), 1) << reports.list.joinIntoString ("|");
    const auto& report = reports.list[0];
    EXPECT_TRUE (
        report.startsWith ("SQL Error\nCan't Open Database\nA folder is where the library file belongs"))
        << report;

    // The path's lines, put together, are the whole path; none is wider than a line of the dialog.
    const auto lines = juce::StringArray::fromLines (report);
    ASSERT_TRUE (lines[3].startsWith ("/")) << report;
    juce::String path;
    for (int i = 3; i < lines.size() && lines[i].isNotEmpty(); ++i)
    {
        EXPECT_LE (lines[i].length(), 41) << lines[i];
        path += lines[i];
    }
    EXPECT_EQ (path, file.getFullPathName()) << report;

    // The folder is left as it was, with nothing unpacked beside it.
    EXPECT_TRUE (file.isDirectory());
    EXPECT_EQ (libraryFolder.getNumberOfChildFiles (juce::File::findFilesAndDirectories |
                                                    juce::File::ignoreHiddenFiles),
               1);
    EXPECT_EQ (libraryFolder.findChildFiles (juce::File::findDirectories, false, ".presets-*").size(), 0);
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
