/*
 * Takes a library text through the stages of a replacement: the text is parsed into `_tmp` copies
 * of the three tables, files that the copies name but the folder lacks are fetched, and finalizing
 * replays the queued commands onto the copies and swaps them in for the live tables. The stages
 * have to run in this order, as the later ones read the copies. Edits made meanwhile go to the
 * live tables and to the queue, and the queue carries them into the new tables. The last test
 * looks at the queue table by itself: marking, grouping and removing rows.
 */
#include <gtest/gtest.h>

#include "LibraryTestSupport.h"
#include "library/LibraryCommandTable.h"
#include "library/LibraryFileStore.h"
#include "library/LibraryReplacement.h"
#include "library/PresetLibraryDatabase.h"
#include "support/TemporaryEnvironment.h"
#include "texts/Texts.h"

#include <thread>

namespace wr
{
using namespace wr::test;

namespace
{
    /** Every row of a table in rowid order: values joined by ",", rows by ";" (NULL as "~"). */
    juce::String dump (Database& db, const juce::String& table)
    {
        struct Collector final : DatabaseResultCollector
        {
            void reset() override { rows.clear(); }
            void handleRow (int count, const char* const* values, const char* const*) override
            {
                juce::StringArray row;
                for (int i = 0; i < count; ++i)
                    row.add (values[i] == nullptr ? juce::String ("~") : decode (values[i]));
                rows.add (row.joinIntoString (","));
            }
            juce::StringArray rows;
        } collector;

        const auto error = db.execute (
            SqlText::format ("SELECT * FROM {:} ORDER BY rowid;", {SqlText::identifier (table)}), &collector);
        // A failed query gives a text of its own, so a table that is gone is not taken for an
        // empty one.
        return error.isOk() ? collector.rows.joinIntoString (";") : "error: " + error.message;
    }

    // Different numbers give different bytes and so different file names, and the same number
    // gives the same bytes again, so a test can rebuild what a name stands for.
    juce::MemoryBlock contentOf (int i)
    {
        const auto text = "preset file " + juce::String (i);
        return {text.toRawUTF8(), text.getNumBytesAsUTF8()};
    }

    juce::String lineOf (const juce::MemoryBlock& content)
    {
        return LibraryFileStore::encodeBase64Url (content.getData(), content.getSize());
    }

    /** A library with the three tables and the command queue, its files in a folder of its own. */
    struct ReplacementFixture : ::testing::Test
    {
        // The members are built before this body runs, so the queue, the library and the
        // replacement must be constructible on a database whose tables do not exist yet.
        ReplacementFixture()
        {
            createLibraryTables (db);
            EXPECT_TRUE (LibraryCommandTableQueue::createTable (db));
            run (db, "INSERT INTO presets VALUES('a','Old A','','0',71,'');");
        }

        /** The "get_files" service over the contents of the names, in request order. */
        LibraryReplacement::Answer serve (const juce::String& fileHashes)
        {
            requests.add (fileHashes);
            juce::StringArray lines;

            // `at` throws for a name that `contents` lacks, so a request for something unexpected
            // is not answered quietly.
            for (auto& name : juce::StringArray::fromTokens (fileHashes, ",", ""))
                lines.add (lineOf (contents.at (name)));

            return {true, lines.joinIntoString ("\n")};
        }

        /** A library text of presets whose files hold `contentOf (first ...)`. */
        juce::String presetsText (int first, int count)
        {
            juce::String text = "#table:presets#hash#name#version#liked";

            for (int i = first; i < first + count; ++i)
            {
                const auto name = LibraryFileStore::nameOf (contentOf (i));
                contents[name] = contentOf (i);
                text << "\n" << name << "#Preset " << i << "#71#0";
            }

            return text;
        }

        TemporaryFolder folder;
        // `db` comes before the members that take it by reference, so it is built before them and
        // destroyed after them.
        Database db{{}};
        ConnectionProbe probe{db};
        LibraryCommandTableQueue queue{db};
        PresetLibraryDatabase library{db, queue};
        LibraryReplacement replacement{db, folder.getFolder()};
        std::map<juce::String, juce::MemoryBlock> contents;
        juce::StringArray requests;
    };
} // namespace

TEST_F (ReplacementFixture, TheLibraryTextBecomesWorkingCopiesWithEveryValueAsSent)
{
    struct Case
    {
        const char* text;
        const char* table;
        juce::String expected;
    };

    // Values go by the names in the header, not by position: `N#H` under name, hash is stored as
    // H,N. Quotes and SQL stay plain text. CR LF, CR and LF each end a line, and a line break at
    // the very end leaves one empty row `,,`. A column left out or a value missing becomes empty;
    // a surplus value, an unknown column and an unknown table are skipped. A second section of the
    // same table adds to the first: `T#Q#x#y` under teaser, name, extra becomes Q,T.
    for (const auto& c :
         {Case{"#table:packs#name#teaser\nP#it's", "packs_tmp", "P,it's,"},
          Case{"#table:presets#name#hash\nN#H", "presets_tmp", "H,N,,,,"},
          Case{"#table:presets#hash#name\nh1#x'); DROP TABLE presets; --", "presets_tmp",
               "h1,x'); DROP TABLE presets; --,,,,"},
          Case{"#table:pack_positions#preset#pack#position\r\na#b#3\rc#d\n", "pack_positions_tmp",
               "a,b,3;c,d,;,,"},
          Case{"#table:packs#name\nP\n#table:other#name\nskipped\n#table:packs#teaser#name#extra\nT#Q#x#y",
               "packs_tmp", "P,,;Q,T,"},
          Case{"#table:presets#name\nGrüße 音#ignored", "presets_tmp",
               juce::String::fromUTF8 (",Grüße 音,,,,")}})
    {
        SCOPED_TRACE (c.text);
        const auto result = replacement.applyLibraryText (juce::String::fromUTF8 (c.text));
        EXPECT_TRUE (result.succeeded);
        EXPECT_EQ (dump (db, c.table), c.expected);
    }

    EXPECT_EQ (dump (db, "presets"), "a,Old A,,0,71,") << "the live tables are not touched";
    EXPECT_TRUE (probe.reports.isEmpty()) << probe.reports.joinIntoString ("\n");

    // Parsing reports its progress in steps of a hundredth, not once per line.
    std::vector<float> steps;
    ASSERT_TRUE (replacement
                     .applyLibraryText (presetsText (0, 1000),
                                        [&] (const juce::String& m, float p)
                                        {
                                            EXPECT_EQ (m, "Parse data");
                                            steps.push_back (p);
                                        })
                     .succeeded);
    EXPECT_EQ (steps.size(), 100u);
    // The order of the text is kept, so the first row is preset 0; its author is empty because the
    // header has no such column.
    EXPECT_EQ (dump (db, "presets_tmp").upToFirstOccurrenceOf (";", false, false),
               LibraryFileStore::nameOf (contentOf (0)) + ",Preset 0,,0,71,");
}

TEST_F (ReplacementFixture, MissingFilesComeFiftyPerRequestAndAreWrittenWholeWhenTheirLineIsTheirName)
{
    ASSERT_TRUE (replacement.applyLibraryText (presetsText (0, 120)).succeeded);
    std::vector<std::pair<juce::String, float>> statuses;

    const auto result = replacement.downloadMissingFiles (
        [this] (const juce::String& names) { return serve (names); },
        [&] (const juce::String& m, float p) { statuses.emplace_back (m, p); });
    ASSERT_TRUE (result.succeeded) << result.report;
    // Each status names the first file of its request and the share done before it: the third
    // request starts at file 101 with 100 of 120 done, and takes the last 20.
    EXPECT_EQ (statuses,
               (std::vector<std::pair<juce::String, float>>{{"Get file 1/120", 0.0f},
                                                            {"Get file 51/120", 50.0f / 120.0f},
                                                            {"Get file 101/120", 100.0f / 120.0f}}));
    ASSERT_EQ (requests.size(), 3);
    EXPECT_EQ (juce::StringArray::fromTokens (requests[0], ",", "").size(), 50);

    for (auto& [name, content] : contents)
    {
        juce::MemoryBlock written;
        ASSERT_TRUE (getHashedFilePath (folder.getFolder(), name).loadFileAsData (written));
        EXPECT_EQ (written, content);
    }

    // Nothing missing: no request.
    requests.clear();
    EXPECT_TRUE (
        replacement.downloadMissingFiles ([this] (const juce::String& names) { return serve (names); })
            .succeeded);
    EXPECT_TRUE (requests.isEmpty());
}

TEST_F (ReplacementFixture, ABadLineEndsTheDownloadWithTheFilesBeforeItWritten)
{
    ASSERT_TRUE (replacement.applyLibraryText (presetsText (0, 5)).succeeded);
    // Taken while the folder is still empty. The names are in the order of the requested lines,
    // which the check by index below needs.
    const auto names = replacement.collectMissingFiles();
    ASSERT_EQ (names.size(), 5);

    struct Case
    {
        const char* what;
        std::function<juce::String (const juce::String&)> third;
        bool succeeded;
    };

    // The digest must be the name exactly: not in capitals, not of another text.
    for (const auto& c :
         {Case{"other content", [] (const juce::String&) { return lineOf (contentOf (99)); }, false},
          Case{"not base64url", [] (const juce::String& line) { return line + "*"; }, false},
          Case{"the right line", [] (const juce::String& line) { return line; }, true}})
    {
        SCOPED_TRACE (c.what);
        // Files left by the case before would count as present and shorten the next request, so
        // the third line would belong to another file.
        folder.getFolder().deleteRecursively();
        const auto result = replacement.downloadMissingFiles (
            [&] (const juce::String& fileHashes)
            {
                auto answer = serve (fileHashes);
                auto lines = juce::StringArray::fromLines (answer.body);
                // Index 2 is the line of the third file; the other four lines stay right.
                lines.set (2, c.third (lines[2]));
                answer.body = lines.joinIntoString ("\n");
                return answer;
            });

        EXPECT_EQ (result.succeeded, c.succeeded);
        EXPECT_EQ (result.report,
                   c.succeeded ? juce::String() : Texts::get().errorInternetConnectionBroken.text);

        // The first two files stay although the download failed, and files 3 and 4 are not written
        // although their lines are good.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ (getHashedFilePath (folder.getFolder(), names[i]).existsAsFile(), c.succeeded || i < 2)
                << i;
    }

    EXPECT_EQ (dump (db, "presets"), "a,Old A,,0,71,") << "the live tables stay";
}

TEST_F (ReplacementFixture, NamesThatAreNoLibraryFileNameAreNeverFetched)
{
    const auto good = LibraryFileStore::nameOf (contentOf (1));
    contents[good] = contentOf (1);
    // Only the last hash of the presets section is a file name: the others are paths, the same
    // digest in capitals and an empty value. The image of the pack is no file name either.
    ASSERT_TRUE (replacement
                     .applyLibraryText ("#table:presets#hash\n../../../../evil\n" + good.toUpperCase() +
                                        "\n/etc/passwd\n\n" + good +
                                        "\n#table:packs#name#image_hash\nP#..\\x")
                     .succeeded);

    EXPECT_EQ (replacement.collectMissingFiles(), juce::StringArray{good});
    EXPECT_TRUE (
        replacement.downloadMissingFiles ([this] (const juce::String& names) { return serve (names); })
            .succeeded);
    EXPECT_EQ (requests, juce::StringArray{good});
    EXPECT_EQ (folder.getFolder().findChildFiles (juce::File::findFiles, true).size(), 1);
}

TEST_F (ReplacementFixture, FinalizeKeepsEveryEditQueuedDuringTheRunInTheNewTablesAndTheQueue)
{
    // Queued before the run and sent by its upload: taken, then deleted by identity.
    library.setPresetLiked ("a", true);
    LibraryCommandTable table (db);
    ASSERT_TRUE (table.setState (std::nullopt, true).isNoValue());
    ASSERT_TRUE (table.remove (table.selectAll (true).getValue()).isNoValue());

    // The queued liked edit is gone by now, so the 1 for preset a has to come from this text.
    const juce::String text =
        "#table:presets#hash#name#liked#version\na#A#1#71\nb#B#0#71\nc#C#0#71\n#table:packs#name\n"
        "#table:pack_positions#preset";
    std::thread late;

    ASSERT_TRUE (replacement
                     .applyLibraryText (text,
                                        [&] (const juce::String&, float p)
                                        {
                                            // The copies are still being filled here. The edit
                                            // changes the live table and the queue, and reaches
                                            // the new table only when finalizing replays the
                                            // queue.
                                            if (p == 0.0f)
                                                library.setPresetName ("a", "edit while parsing");
                                        })
                     .succeeded);
    ASSERT_TRUE (replacement
                     .downloadMissingFiles (
                         [&] (const juce::String& names)
                         {
                             library.setPresetName ("b", "edit while downloading");
                             return serve (names);
                         })
                     .succeeded);
    // No file is missing here ("a" is no file name), so the download stage edits through the finalize
    // status instead; the edit from another thread during the swap waits for its transaction.
    const auto result = replacement.finalize (
        [&] (const juce::String& message, float progress)
        {
            // The `joinable` test keeps a second such status from assigning to a thread not yet
            // joined, which would end the program.
            if (message == "Finalize" && progress == 0.0f && !late.joinable())
            {
                library.setPresetAuthor ("b", "edit before the swap");
                late = std::thread ([&] { library.setPresetAuthor ("c", "edit during the swap"); });
            }
        });
    // Joined before the next ASSERT, which may leave the test: destroying a joinable thread ends
    // the program.
    late.join();

    ASSERT_TRUE (result.succeeded) << result.report << probe.reports.joinIntoString ("\n");
    // Edits win over the text: a is renamed, and b and c get an author. The name B shows that the
    // download callback above did not run.
    EXPECT_EQ (dump (db, "presets"),
               "a,edit while parsing,,1,71,;b,B,edit before the swap,0,71,;c,C,edit during the swap,0,71,");
    // Replaying does not use the commands up: they keep state 0 and can still be taken by a later
    // upload.
    EXPECT_EQ (dump (db, "queue"),
               "update,presets,a,,name,edit while parsing,0;update,presets,b,,author,edit before the swap,0;"
               "update,presets,c,,author,edit during the swap,0");
    EXPECT_EQ (dump (db, "packs"), juce::String());
    EXPECT_FALSE (DatabaseMetaView (db, false).tableExists ("presets_tmp").hasValue()) << "renamed";
    EXPECT_TRUE (probe.reports.isEmpty()) << probe.reports.joinIntoString ("\n");
}

TEST_F (ReplacementFixture, AFailedSwapLeavesTablesAndQueueAsTheyWere)
{
    struct Case
    {
        const char* what;
        std::function<void()> breakIt;
        // True where the database refuses a statement and the connection reports it. The report of
        // the result is then empty, so a failure is told once.
        bool reportedByTheConnection;
    };

    // The first case fails on the missing table. The second parses a text with presets alone, so
    // the two pack copies do not belong to the text applied last. The other two queue commands
    // that the dispatcher throws on, which finalizing has to turn into a failed result.
    for (const auto& c :
         {Case{"a copy that is gone", [this] { run (db, "DROP TABLE pack_positions_tmp;"); }, true},
          Case{"a copy from an earlier text",
               [this] { ASSERT_TRUE (replacement.applyLibraryText ("#table:presets#hash\nx").succeeded); },
               false},
          Case{"a command for an unknown table",
               [this] { run (db, "INSERT INTO queue VALUES('delete','bogus','k','','','',0);"); }, false},
          Case{"a command for an unknown column",
               [this] { run (db, "INSERT INTO queue VALUES('update','presets','a','','bogus','1',0);"); },
               false}})
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (replacement
                         .applyLibraryText ("#table:presets#hash#name\nn#New\n#table:packs#name\nP\n#table:"
                                            "pack_positions#preset#pack\nn#P")
                         .succeeded);
        // Puts an edit into the live table and the queue, so there is something to lose in both.
        library.setPresetLiked ("a", true);
        c.breakIt();
        // Taken after the break, because two of the cases add to the queue themselves.
        const auto before = dump (db, "presets") + "|" + dump (db, "packs") + "|" +
                            dump (db, "pack_positions") + "|" + dump (db, "queue");
        probe.reports.clear();

        const auto result = replacement.finalize();

        EXPECT_FALSE (result.succeeded);
        EXPECT_EQ (result.report.isEmpty(), c.reportedByTheConnection);
        EXPECT_EQ (probe.reports.size(), c.reportedByTheConnection ? 1 : 0);
        EXPECT_EQ (dump (db, "presets") + "|" + dump (db, "packs") + "|" + dump (db, "pack_positions") + "|" +
                       dump (db, "queue"),
                   before);
        // A bogus command left in the queue would make the next case fail for the wrong reason.
        run (db, "DELETE FROM queue;");
    }
}

TEST_F (ReplacementFixture, TheDispatcherAppliesCommandsToTheCopiesOnly)
{
    ASSERT_TRUE (
        replacement
            .applyLibraryText ("#table:presets#hash#name\nh#Old\n#table:packs#name#image_hash\nP#i1\nQ#\n"
                               "#table:pack_positions#preset#pack#position\nh#P#1\nh#Q#2")
            .succeeded);
    const auto& dispatcher = replacement.getDispatcher();
    const auto apply = [&] (std::initializer_list<LibraryCommand> commands)
    {
        for (auto& command : commands)
            dispatcher.dispatch (command);
    };

    // A part fills one column of the new row, and columns without a part keep a default, such as 0
    // for liked. Commands for a key that the copy lacks change nothing and are no error, as a new
    // text may no longer have the preset that was edited.
    apply ({{"new__begin", "presets", "n", "", "", "", false},
            {"new__part", "presets", "n", "", "name", "It's new", false},
            {"new__part", "presets", "n", "", "version", "71", false},
            {"new__end", "presets", "n", "", "", "", false},
            {"update", "presets", "h", "", "liked", "1", false},
            {"update", "presets", "missing", "", "name", "x", false},
            {"delete", "presets", "missing", "", "", "", false}});
    EXPECT_EQ (dump (db, "presets_tmp"), "h,Old,,1,,;n,It's new,,0,71,");

    // A new row of a key the copy holds replaces it.
    apply ({{"new__begin", "presets", "h", "", "", "", false},
            {"new__part", "presets", "h", "", "name", "Again", false}});
    // The replaced row loses its liked 1 and, inserted anew, comes last in rowid order. It is in
    // the copy without waiting for a `new__end`.
    EXPECT_EQ (dump (db, "presets_tmp"), "n,It's new,,0,71,;h,Again,,0,0,");

    // Rows of this table are found by both keys: h with Q is removed, while h with P stays and is
    // updated.
    apply ({{"delete", "pack_positions", "h", "Q", "", "", false},
            {"update", "pack_positions", "h", "P", "position", "7", false}});
    EXPECT_EQ (dump (db, "pack_positions_tmp"), "h,P,7");
    EXPECT_EQ (dump (db, "presets"), "a,Old A,,0,71,");

    // Unlike a missing key, an unknown table or column throws.
    EXPECT_THROW (apply ({{"delete", "bogus", "h", "", "", "", false}}), std::out_of_range);
    EXPECT_THROW (apply ({{"update", "presets", "h", "", "bogus", "1", false}}), std::out_of_range);

    const auto& handlers = replacement.getHandlers();
    ASSERT_EQ (handlers.size(), 3u);
    // The handler lists the values as stored, empty ones too; picking out real file names is left
    // to `collectMissingFiles`.
    EXPECT_EQ (handlers[1]->listReferencedFiles(), (juce::StringArray{"i1", ""}));
    EXPECT_TRUE (handlers[2]->listReferencedFiles().isEmpty());
    EXPECT_EQ (replacement.getFileColumn ("presets")->getName(), "hash");
    EXPECT_EQ (replacement.getFileColumn ("pack_positions"), nullptr);
    EXPECT_TRUE (probe.reports.isEmpty()) << probe.reports.joinIntoString ("\n");
}

TEST (LibraryCommandTable, GroupsRemovesByIdentityAndKeepsNonAsciiTexts)
{
    Database db ({});
    ASSERT_TRUE (LibraryCommandTableQueue::createTable (db));
    LibraryCommandTableQueue queue (db);
    LibraryCommandTable table (db);

    queue.putNew ({"presets", "h", {}}, {{"name", juce::String::fromUTF8 ("Grüße 音")}, {"author", "A"}});
    queue.putUpdates ({"presets", "h", {}}, {{"liked", "1"}});
    queue.putDelete ({"packs", "P", {}});
    // A new row without its `new__end` is put in by hand, as `putNew` queues the end as well.
    run (db, "INSERT INTO queue VALUES('new__begin','packs','Q','','','',0);");
    run (db, "INSERT INTO queue VALUES('new__part','packs','Q','','teaser','t',0);");

    ASSERT_TRUE (table.setState (std::nullopt, true).isNoValue());
    const auto taken = table.selectAll (true);
    ASSERT_TRUE (taken.hasValue());
    // Row 0 is the begin and row 1 the author part, so the name part is expected third although it
    // is given first.
    EXPECT_EQ (taken.getValue()[2].command.value, juce::String::fromUTF8 ("Grüße 音"));

    // new (4 rows), update, delete, an unterminated new to the end.
    const auto groups = LibraryCommandTable::groupCommands (taken.getValue());
    std::vector<size_t> sizes;
    for (auto& g : groups)
        sizes.push_back (g.size());
    EXPECT_EQ (sizes, (std::vector<size_t>{4, 1, 1, 2}));

    // Sending the second group deletes exactly its row, whatever was queued or removed meanwhile.
    queue.putUpdates ({"presets", "x", {}}, {{"name", "meanwhile"}});
    run (db, "DELETE FROM queue WHERE command = 'new__begin' AND table_name = 'presets';");
    ASSERT_TRUE (table.remove (groups[1]).isNoValue());
    // Eight rows were taken; less the begin row deleted by hand and the one update, six are left.
    // The update queued later is in the other state and is counted below.
    const auto left = table.selectAll (true).getValue();
    EXPECT_EQ (left.size(), 6u);
    for (auto& row : left)
        EXPECT_NE (row.command.command, "update");
    EXPECT_EQ (table.selectAll (false).getValue().size(), 1u);
}
} // namespace wr
