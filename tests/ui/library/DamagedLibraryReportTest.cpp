// A damaged library file's own texts (a column's declared type, and the names SQLite quotes in its messages
// and in the findings of its check) reach the report dialog quoted by the rule that quotes every text from
// outside, and made plain markup: the dialog shows the paragraphs and lines the product wrote, whole, and no
// link.

#include "library/DatabaseInitializer.h"
#include "library/LibraryTestSupport.h"
#include "support/HostileTexts.h"
#include "support/TemporaryEnvironment.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/toolkit/elements/TextMarkup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace wr
{
namespace
{
    /** What the report dialog shows: its title, then each paragraph as its text control parses it, with the
        pieces that are more than text (links, emphasis). */
    struct Shown
    {
        juce::String title;
        juce::StringArray paragraphs;
        juce::StringArray tagged;
    };

    Shown shownAsDialog (const juce::String& report)
    {
        // Its title as the dialog takes it; its paragraphs split at the blank lines alone (a quote mark,
        // which the quotes hold, is no reason to keep one paragraph from the next).
        const auto split = splitMessageReport (report);
        Shown shown{split.title, {}, {}};
        const auto rest = report.fromFirstOccurrenceOf ("\n", false, false);
        const auto paragraphs =
            rest.isEmpty()
                ? juce::StringArray()
                : juce::StringArray::fromTokens (rest.replace ("\n\n", juce::String::charToString (1)),
                                                 juce::String::charToString (1), "");
        for (const auto& paragraph : paragraphs)
        {
            juce::String text;
            for (const auto& segment : parseTextMarkup (paragraph))
            {
                text << segment.text;
                if (segment.tag.isNotEmpty())
                    shown.tagged.add (segment.tag + " " + segment.arguments.joinIntoString (" "));
            }
            shown.paragraphs.add (text);
        }
        return shown;
    }

    /** The lines a text control draws of a paragraph: a line break or a carriage return starts one. */
    int linesOf (const juce::String& paragraph)
    {
        int lines = 1;
        for (auto p = paragraph.getCharPointer(); !p.isEmpty();)
            if (const auto c = p.getAndAdvance(); c == '\n' || c == '\r')
                ++lines;
        return lines;
    }

    int longestLineOf (const juce::String& paragraph)
    {
        int longest = 0, length = 0;
        for (auto p = paragraph.getCharPointer(); !p.isEmpty();)
        {
            const auto c = p.getAndAdvance();
            length = c == '\n' || c == '\r' ? 0 : length + 1;
            longest = std::max (longest, length);
        }
        return longest;
    }

    /** The bytes as an SQL expression of a text: the file holds them as they are. */
    juce::String sqlText (const std::string& bytes)
    {
        return "CAST(X'" + juce::String::toHexString (bytes.data(), static_cast<int> (bytes.size()), 0) +
               "' AS TEXT)";
    }

    void libraryTables (Database& db)
    {
        test::run (db, "CREATE TABLE presets(hash TEXT, name TEXT, author TEXT, liked TEXT, version NUM, "
                       "custom TEXT);");
        test::run (db, "CREATE TABLE packs(name TEXT, teaser TEXT, image_hash TEXT);");
        test::run (db, "CREATE TABLE pack_positions(preset TEXT, pack TEXT, position INT);");
        test::run (db, "INSERT INTO presets(hash, name) VALUES ('a', 'A');");
    }

    struct Place
    {
        const char* what;
        /** What the line that quotes the text says before it. */
        const char* says;
        /** Writes the text (an SQL expression) where the damaged file holds it. */
        std::function<void (Database&, const juce::String& text)> write;
    };

    std::vector<Place> places()
    {
        return {
            {"the declared type of a library column", "of the table \"presets\" is of the type \"BLOB ",
             [] (Database& db, const juce::String& text)
             {
                 libraryTables (db);
                 test::run (db, "PRAGMA writable_schema = ON;");
                 test::run (db, "UPDATE sqlite_master SET sql = 'CREATE TABLE presets(hash TEXT, name TEXT, "
                                "author TEXT, liked TEXT, version BLOB \"' || " +
                                    text + " || '\", custom TEXT)' WHERE name = 'presets';");
             }},
            {"the name of a schema entry, in SQLite's message", "malformed database schema (",
             [] (Database& db, const juce::String& text)
             {
                 libraryTables (db);
                 test::run (db, "PRAGMA writable_schema = ON;");
                 test::run (db,
                            "INSERT INTO sqlite_master VALUES ('table', " + text + ", 'x', 0, 'no table');");
             }},
            {"a column's name, in a finding of SQLite's check", "NULL value in t.",
             [] (Database& db, const juce::String& text)
             {
                 libraryTables (db);
                 test::run (db, "CREATE TABLE t(c);");
                 test::run (db, "INSERT INTO t VALUES (NULL);");
                 test::run (db, "PRAGMA writable_schema = ON;");
                 test::run (db, "UPDATE sqlite_master SET sql = 'CREATE TABLE t(\"' || " + text +
                                    " || '\" NOT NULL)' WHERE name = 't';");
             }},
        };
    }

    /** The report a start of the library makes of the damaged file: the one report, as the dialog shows it.
     */
    Shown reportOfDamage (const Place& place, const std::string& bytes, juce::String& fileName)
    {
        test::TemporaryConfigHome prefs;
        test::TemporaryFolder folder;
        const auto damaged =
            test::makeDatabaseBytes ([&] (Database& db) { place.write (db, sqlText (bytes)); });
        folder.getChildFile ("presets.db").replaceWithData (damaged.getData(), damaged.getSize());
        const test::TestArchive archive (
            {{"presets.db", test::makeDatabaseBytes ([] (Database& db) { libraryTables (db); })}});
        juce::StringArray reports;
        DatabaseInitializer init (folder.getFolder(), {}, &archive.get(),
                                  [&reports] (const juce::String& report) { reports.add (report); });
        EXPECT_EQ (reports.size(), 1) << reports.joinIntoString ("|").substring (0, 2000);
        fileName = init.getDamagedFile().getFileName();
        return shownAsDialog (reports[0]);
    }
} // namespace

namespace
{
    /** Whether the dialog shows the report of a hostile text as it shows the report of a plain one: the same
        title, paragraphs and lines, none of the lines long, the line that quotes the text there, no link, and
        all of it, to the end that the plain report ends with. */
    ::testing::AssertionResult shownAsPlain (const Shown& shown, const Shown& plain, const juce::String& says,
                                             const juce::String& lastLine)
    {
        const auto all = [&shown] { return shown.paragraphs.joinIntoString ("\n\n").substring (0, 2000); };
        if (shown.title != plain.title)
            return ::testing::AssertionFailure() << "title " << shown.title;
        if (shown.paragraphs.size() != plain.paragraphs.size())
            return ::testing::AssertionFailure() << shown.paragraphs.size() << " paragraphs: " << all();
        for (int i = 0; i < shown.paragraphs.size(); ++i)
        {
            if (linesOf (shown.paragraphs[i]) != linesOf (plain.paragraphs[i]))
                return ::testing::AssertionFailure() << linesOf (shown.paragraphs[i]) << " lines: " << all();
            if (longestLineOf (shown.paragraphs[i]) > 300)
                return ::testing::AssertionFailure() << "a line of " << longestLineOf (shown.paragraphs[i]);
        }
        if (!shown.paragraphs[0].contains (says))
            return ::testing::AssertionFailure() << "no \"" << says << "\": " << all();
        if (!shown.tagged.isEmpty())
            return ::testing::AssertionFailure() << "tagged: " << shown.tagged.joinIntoString ("|");
        if (!shown.paragraphs[shown.paragraphs.size() - 1].endsWith (lastLine))
            return ::testing::AssertionFailure() << "cut: " << all();
        return ::testing::AssertionSuccess();
    }
} // namespace

TEST (DamagedLibraryReport, TheFilesOwnTextsMakeNoLineParagraphOrLinkOfTheirOwn)
{
    for (const auto& place : places())
    {
        juce::String plainName;
        const auto plain = reportOfDamage (place, "plain", plainName);
        ASSERT_GE (plain.paragraphs.size(), 1) << place.what;
        ASSERT_TRUE (plain.paragraphs[0].contains (place.says)) << plain.paragraphs[0];
        for (const auto& hostile : test::hostileTexts())
        {
            if (hostile.holdsZero())
                continue; // SQLite's texts end at a zero: no file holds one in them
            SCOPED_TRACE (std::string (place.what) + ", " + hostile.what);
            // Shown whole, to its last line: the damaged file's name.
            juce::String fileName;
            const auto shown = reportOfDamage (place, hostile.bytes, fileName);
            EXPECT_TRUE (shownAsPlain (shown, plain, place.says, fileName));
        }
    }
}

// A statement that fails on the file reports SQLite's message, which quotes the file's names.
TEST (DamagedLibraryReport, SqlitesMessageOfAFailedStatementIsQuotedAndPlain)
{
    const auto reportOf = [] (const std::string& bytes)
    {
        test::TemporaryFolder folder;
        const auto file = folder.getChildFile ("presets.db");
        const auto damaged =
            test::makeDatabaseBytes ([&] (Database& db) { places()[1].write (db, sqlText (bytes)); });
        file.replaceWithData (damaged.getData(), damaged.getSize());
        Database db (file.getFullPathName(), false);
        test::ConnectionProbe probe (db);
        EXPECT_FALSE (
            DatabaseView (db, false).execute (SqlText::raw ("SELECT COUNT(*) FROM presets;")).isOk());
        EXPECT_EQ (probe.reports.size(), 1);
        // As the library's owner hands it to the report dialog.
        return shownAsDialog ("SQL Error\n" + probe.reports[0]);
    };
    const auto plain = reportOf ("plain");
    ASSERT_EQ (plain.paragraphs.size(), 1);
    for (const auto& hostile : test::hostileTexts())
    {
        if (hostile.holdsZero())
            continue;
        SCOPED_TRACE (hostile.what);
        EXPECT_TRUE (shownAsPlain (reportOf (hostile.bytes), plain, places()[1].says, {}));
    }
}
} // namespace wr
