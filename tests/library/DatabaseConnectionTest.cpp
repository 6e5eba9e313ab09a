/*
 * Runs real SQL through the library's database classes and checks what comes back when SQLite
 * refuses, fails or is busy. A test makes a Database, usually attaches a ConnectionProbe to it,
 * runs statements through a view or the transaction runner, and then compares the returned error
 * with the pauses and reports the probe gathered. A busy database is tried 11 times with 10 pauses
 * between, while the other failures tested here get no second attempt. The transaction tests also
 * count rows afterwards, to show that nothing of a failed body stays. The probe must be attached
 * before the statements whose reports are counted.
 */
#include <gtest/gtest.h>

#include "LibraryTestSupport.h"
#include "support/TemporaryEnvironment.h"

#include <sqlite3.h>

namespace wr
{
using namespace wr::test;

namespace
{
    /** Counts the rows it is given and how often it is reset. */
    struct CountingCollector final : DatabaseResultCollector
    {
        // Dropping the rows of an abandoned attempt keeps a repeated read from counting them
        // twice; resets itself is never cleared, so it tells how many attempts were repeated.
        void reset() override
        {
            ++resets;
            rows = 0;
        }
        void handleRow (int, const char* const*, const char* const*) override { ++rows; }
        int resets = 0, rows = 0;
    };

    int countRows (Database& db, const juce::String& table)
    {
        // Stays -1 when the query fails, so a missing table cannot pass for an empty one.
        int n = -1;
        DatabaseSingleValueCollector<int> c (n, DefaultDatabaseStringConverter<int>::get());
        EXPECT_TRUE (db.execute (SqlText::raw ("SELECT COUNT(*) FROM " + table + ";"), &c).isOk());
        return n;
    }
} // namespace

TEST (DatabaseConnection, InMemoryAndFileDatabasesOpenLazily)
{
    TemporaryFolder folder;
    const auto file = folder.getChildFile ("lib.db");

    Database memory ({});
    run (memory, "CREATE TABLE t(a TEXT);");
    run (memory, "INSERT INTO t VALUES('x');");
    // The row is still there for a third statement, so the connection stays open between
    // statements: an in-memory database is lost when its connection closes.
    EXPECT_EQ (countRows (memory, "t"), 1);

    {
        Database onDisk (file.getFullPathName());
        EXPECT_FALSE (file.exists()) << "opened before the first statement";
        run (onDisk, "CREATE TABLE t(a TEXT);");
        EXPECT_TRUE (file.existsAsFile());
    }

    // The block above has closed the first connection. A count of 0 rather than -1 shows that the
    // table reached the file.
    Database reopened (file.getFullPathName());
    EXPECT_EQ (countRows (reopened, "t"), 0);
}

TEST (DatabaseConnection, UnopenableFileIsReportedOnceAndTheNextStatementOpensAgain)
{
    TemporaryFolder folder;
    const auto blocker = folder.getChildFile ("not-a-folder");
    // A plain file stands where the path below needs a folder, so SQLite cannot create the
    // database there.
    blocker.replaceWithText ("file in the way");

    Database db (blocker.getChildFile ("presets.db").getFullPathName());
    db.setCloseOnError (true);
    ConnectionProbe probe (db);
    const DatabaseView view (db, true);

    const auto error = view.execute (SqlText::raw ("CREATE TABLE t(a TEXT);"));
    EXPECT_EQ (error.code, SQLITE_CANTOPEN);
    ASSERT_EQ (probe.reports.size(), 1);
    EXPECT_TRUE (probe.reports[0].startsWith ("Can't Open Database\n")) << probe.reports[0];
    EXPECT_TRUE (probe.reports[0].endsWith ("\n"));
    EXPECT_TRUE (probe.pauses.empty()) << "an open failure is not retried";

    // The obstacle goes; the same connection opens on its next statement.
    blocker.deleteFile();
    // SQLite creates a missing database file but not its parent folder, so the folder has to exist
    // before the next statement.
    blocker.createDirectory();
    EXPECT_TRUE (view.execute (SqlText::raw ("CREATE TABLE t(a TEXT);")).isOk());
    EXPECT_EQ (probe.reports.size(), 1);
}

TEST (DatabaseConnection, SyntaxErrorIsCodeOneAndNotRetried)
{
    Database db ({});
    ConnectionProbe probe (db);
    CountingCollector collector;

    const auto error = DatabaseView (db, false).executeWithRetry (SqlText::raw ("SELEKT 1;"), &collector);
    EXPECT_EQ (error.code, SQLITE_ERROR);
    EXPECT_TRUE (error.message.contains ("syntax error")) << error.message;
    EXPECT_TRUE (probe.pauses.empty());
    // A reset belongs to a repeated attempt, so a statement tried once leaves the collector
    // untouched.
    EXPECT_EQ (collector.resets, 0);
    EXPECT_TRUE (probe.reports.isEmpty()) << "executeWithRetry reports nothing";
}

// SQLite's message can quote what the file holds, in whatever bytes the file holds it: the message is quoted
// by its bytes, on one line, and never made a text of bytes that are no UTF-8 (which the library's text
// handling copies past the room it counted for them).
TEST (DatabaseConnection, SqlitesMessageIsQuotedByItsBytes)
{
    TemporaryFolder folder;
    const auto file = folder.getChildFile ("lib.db");
    {
        Database db (file.getFullPathName());
        run (db, "CREATE TABLE t(a TEXT);");
        // SQLite refuses direct writes to sqlite_master unless this is switched on.
        run (db, "PRAGMA writable_schema = ON;");
        // A schema entry named by the bytes C0 80 (no UTF-8), a line break and 40 letters.
        run (db,
             "INSERT INTO sqlite_master VALUES ('table', CAST(X'c0800a' AS TEXT) || printf ('%.40c', 'a'), "
             "'x', 0, 'no table');");
    }
    // A new connection is needed: it parses the schema from the file at its first statement and
    // meets the bad entry there.
    Database db (file.getFullPathName());
    const auto error = db.execute (SqlText::raw ("SELECT COUNT(*) FROM t;"));
    // The low byte is SQLite's primary result code; the bits above it may carry an extended one.
    EXPECT_EQ (error.code & 0xff, SQLITE_CORRUPT);
    // The full message has 27 characters up to and including the bracket, 3 bytes of C0 80 0A, 40
    // letters and the closing bracket: 27 + 3 + 40 + 1 = 71. The quote stops after 32 of them,
    // which leaves room for two letters.
    EXPECT_EQ (error.message, "\"malformed database schema (\\xc0\\x80\\naa\"... (71 characters)");
}

// SQLite's own words before the names it gives do not count against the quote: what failed is named whole
// where the library's table and column are, and a name the file stored is cut where every quote is.
TEST (DatabaseConnection, SqlitesMessageNamesWhatFailed)
{
    Database db ({});
    run (db, "CREATE TABLE presets(name TEXT NOT NULL, pack TEXT UNIQUE);");
    // The pack 'p' is what the second case collides with. The first case uses 'q', so that NOT
    // NULL is the one constraint it breaks.
    run (db, "INSERT INTO presets VALUES('a', 'p');");
    // As long as the names in the last two cases. Of each name 32 letters are shown, but the count
    // given is that of the whole message: 15 + 40 = 55 for "no such table: " and 16 + 40 = 56 for
    // "no such column: ".
    const std::string letters (40, 'a');
    const std::pair<const char*, std::string> cases[] = {
        {"INSERT INTO presets VALUES(NULL, 'q');", "\"NOT NULL constraint failed: presets.name\""},
        {"INSERT INTO presets VALUES('b', 'p');", "\"UNIQUE constraint failed: presets.pack\""},
        {"SELECT * FROM presets WHERE missing = 1;", "\"no such column: missing\""},
        {"SELECT * FROM aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa;",
         "\"no such table: " + letters.substr (0, 32) + "\"... (55 characters)"},
        {"SELECT * FROM presets WHERE name = 'x' ORDER BY aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa;",
         "\"no such column: " + letters.substr (0, 32) + "\"... (56 characters)"},
    };
    for (const auto& [sql, message] : cases)
    {
        SCOPED_TRACE (sql);
        const auto error = db.execute (SqlText::raw (sql));
        EXPECT_NE (error.code, SQLITE_OK);
        EXPECT_EQ (error.message, juce::String (message));
    }
}

TEST (DatabaseConnection, RefusesWhatIsNotOneCheckedStatement)
{
    Database db ({});
    run (db, "CREATE TABLE t(a TEXT);");

    // In order: two statements in one text, a parameter without a value, and a table name that
    // itself contains a semicolon and a second statement.
    const SqlText cases[] = {
        SqlText::raw ("INSERT INTO t VALUES('a'); DROP TABLE t;"),
        SqlText::raw ("INSERT INTO t VALUES(?);"),
        SqlText::format ("SELECT * FROM {:};", {SqlText::identifier ("t; DROP TABLE t")}),
    };

    for (auto& sql : cases)
    {
        SCOPED_TRACE (sql.getText());
        EXPECT_FALSE (db.execute (sql).isOk());
    }

    // Had the DROP run, the count would be -1; had the first INSERT run alone, it would be 1.
    EXPECT_EQ (countRows (db, "t"), 0) << "nothing of a refused text ran";
}

TEST (DatabaseConnection, RealBusyGivesElevenAttemptsAndTenPauses)
{
    TemporaryFolder folder;
    const auto path = folder.getChildFile ("busy.db").getFullPathName();
    Database db (path);
    ConnectionProbe probe (db);
    // Also creates the file: the second connection below opens without SQLITE_OPEN_CREATE and
    // would fail if there were none.
    run (db, "CREATE TABLE t(a TEXT);");

    sqlite3* other = nullptr;
    ASSERT_EQ (sqlite3_open_v2 (path.toRawUTF8(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // An exclusive lock keeps out readers too, so even the SELECT below is busy.
    ASSERT_EQ (sqlite3_exec (other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);

    CountingCollector collector;
    const DatabaseTableView<Preset> view (db, true, "t");
    const auto error = view.read (SqlText::raw ("SELECT * FROM t;"), collector);

    EXPECT_EQ (error.code, SQLITE_BUSY);
    EXPECT_EQ (probe.pauses.size(), 10u);
    EXPECT_EQ (collector.resets, 10) << "reset before each of the 10 repeated attempts";

    for (int ms : probe.pauses)
    {
        // The length of a pause may vary, so its bounds are checked and not a fixed value. Ten
        // pauses add up to between 1000 and 3490 ms.
        EXPECT_GE (ms, 100);
        EXPECT_LE (ms, 349);
    }

    EXPECT_EQ (probe.reports.size(), 1) << "reported once after the last attempt";

    // A transaction meets the same lock: 11 attempts, each failing at its begin, then one report.
    probe.pauses.clear();
    // Cleared together with the pauses, so that the counts below belong to the transaction alone.
    probe.reports.clear();
    int bodies = 0;
    const auto result = DatabaseMetaView (db, true).runInTransaction (
        [&]
        {
            ++bodies;
            DatabaseView (db, true).execute (SqlText::raw ("INSERT INTO t VALUES('x');"));
        });
    EXPECT_TRUE (result.isError());
    EXPECT_EQ (result.getError().code, SQLITE_BUSY);
    EXPECT_EQ (probe.pauses.size(), 10u);
    EXPECT_EQ (probe.reports.size(), 1);

    sqlite3_exec (other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close_v2 (other);
}

TEST (DatabaseTransaction, ConstraintErrorRollsBackOnceAndReportsOnce)
{
    Database db ({});
    ConnectionProbe probe (db);
    run (db, "CREATE TABLE t(a TEXT UNIQUE);");

    int bodies = 0;
    const DatabaseView view (db, true);
    const auto result = DatabaseMetaView (db, true).runInTransaction (
        [&]
        {
            ++bodies;
            view.execute (SqlText::raw ("INSERT INTO t VALUES('a');"));
            view.execute (SqlText::raw ("INSERT INTO t VALUES('a');"));
        });

    ASSERT_TRUE (result.isError());
    EXPECT_EQ (result.getError().code, SQLITE_CONSTRAINT);
    // A constraint would fail the same way again, so the body is not repeated as it is for a busy
    // database.
    EXPECT_EQ (bodies, 1);
    EXPECT_TRUE (probe.pauses.empty());
    // The view and the runner were both made with reporting on, yet one failure must not be
    // reported by both.
    EXPECT_EQ (probe.reports.size(), 1);
    EXPECT_EQ (countRows (db, "t"), 0) << "the first insert was rolled back";
    EXPECT_FALSE (db.isInTransaction());
}

TEST (DatabaseTransaction, EveryWayOutOfAFailedBodyRollsBack)
{
    // A body that ignores a failed statement, a body that throws something else, and a body whose
    // connection was closed by an error report: none of them keeps anything.
    Database db ({});
    ConnectionProbe probe (db);
    // This database has to be a file: its connection is closed in mid-test, and the rows are
    // counted afterwards on a new one.
    const juce::File file = juce::File::createTempFile (".db");
    Database fileDb (file.getFullPathName());
    fileDb.setCloseOnError (true);
    ConnectionProbe fileProbe (fileDb);
    run (db, "CREATE TABLE t(a TEXT UNIQUE);");
    run (fileDb, "CREATE TABLE t(a TEXT UNIQUE);");

    const DatabaseView quiet (db, false);
    auto ignored = DatabaseMetaView (db, true).runInTransaction (
        [&]
        {
            quiet.execute (SqlText::raw ("INSERT INTO t VALUES('a');"));
            // The body drops the returned error and ends normally. The runner must learn of the
            // failure from the connection, or it would commit the first insert.
            quiet.execute (SqlText::raw ("INSERT INTO no_table VALUES('a');"));
        });
    EXPECT_TRUE (ignored.isError());
    EXPECT_EQ (countRows (db, "t"), 0);

    // A foreign exception reaches the caller unchanged, but the rollback has to come first, or the
    // connection would stay inside an open transaction.
    EXPECT_THROW (DatabaseMetaView (db, true).runInTransaction (
                      [&]
                      {
                          quiet.execute (SqlText::raw ("INSERT INTO t VALUES('b');"));
                          throw std::runtime_error ("not a database error");
                      }),
                  std::runtime_error);
    EXPECT_FALSE (db.isInTransaction());
    EXPECT_EQ (countRows (db, "t"), 0);

    // An error reported inside the body (closing the connection) ends the transaction: the body's
    // next write must not autocommit on a fresh connection.
    fileProbe.reports.clear();
    auto lost =
        DatabaseMetaView (fileDb, false)
            .runInTransaction (
                [&]
                {
                    DatabaseView (fileDb, false).execute (SqlText::raw ("INSERT INTO t VALUES('c');"));
                    fileDb.reportError ("reported elsewhere");
                    // SQLITE_ABORT shows that the write was refused. On a reopened connection
                    // outside the transaction it would have succeeded, and the count below would
                    // be 1.
                    EXPECT_EQ (DatabaseView (fileDb, false)
                                   .execute (SqlText::raw ("INSERT INTO t VALUES('d');"))
                                   .code,
                               SQLITE_ABORT);
                });
    EXPECT_TRUE (lost.isError());
    EXPECT_EQ (fileProbe.reports.size(), 1);
    EXPECT_EQ (countRows (fileDb, "t"), 0) << "neither insert survived";
    file.deleteFile();
}

TEST (DatabaseTransaction, BusyBodyIsRepeatedElevenTimesAndNestedRunnersJoinTheOuterOne)
{
    Database db ({});
    ConnectionProbe probe (db);
    run (db, "CREATE TABLE t(a TEXT);");
    const DatabaseMetaView meta (db, true);

    int bodies = 0;
    const auto busy = meta.runInTransaction (
        [&]
        {
            ++bodies;
            // No lock is involved: the code of the exception alone decides that the body is
            // repeated, once plus ten times.
            throw DatabaseException (SQLITE_BUSY, "busy");
        });
    EXPECT_EQ (bodies, 11);
    EXPECT_EQ (probe.pauses.size(), 10u);
    EXPECT_EQ (probe.reports.size(), 1);
    ASSERT_TRUE (busy.isError());
    EXPECT_EQ (busy.getError().code, SQLITE_BUSY);

    const DatabaseView view (db, true);
    const auto nested = meta.runInTransaction (
        [&]
        {
            view.execute (SqlText::raw ("INSERT INTO t VALUES('outer');"));
            // The inner runner reports success although nothing is committed yet; whether its row
            // stays is decided by the outer one. SQLite does not allow a BEGIN inside a
            // transaction, so the inner run has to join.
            EXPECT_TRUE (meta.runInTransaction (
                                 [&] { view.execute (SqlText::raw ("INSERT INTO t VALUES('inner');")); })
                             .isNoValue());
            throw DatabaseException (SQLITE_CONSTRAINT, "refused");
        });
    EXPECT_TRUE (nested.isError());
    EXPECT_EQ (countRows (db, "t"), 0) << "the inner body rolled back with the outer one";

    // A failed transaction must leave nothing behind that makes the next one on the same
    // connection fail.
    EXPECT_TRUE (
        meta.runInTransaction ([&] { view.execute (SqlText::raw ("INSERT INTO t VALUES('kept');")); })
            .isNoValue());
    EXPECT_EQ (countRows (db, "t"), 1);
}

TEST (DatabaseTransaction, VacuumIsRefusedInsideATransactionOnly)
{
    Database db ({});
    ConnectionProbe probe (db);
    run (db, "CREATE TABLE t(a TEXT);");
    const DatabaseMetaView meta (db, true);

    EXPECT_TRUE (meta.vacuum().isNoValue());
    // The body ignores the result of the vacuum, so the error seen here comes from the refusal
    // being remembered by the transaction.
    EXPECT_TRUE (meta.runInTransaction ([&] { meta.vacuum(); }).isError());
    // The vacuum outside a transaction adds no report, and the refused one is reported once, not
    // again when the transaction fails.
    EXPECT_EQ (probe.reports.size(), 1);
}
} // namespace wr
