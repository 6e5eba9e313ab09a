/*
 * Checks that values survive the way from C++ rows to SQL text and back, and that the table
 * descriptions match the expected schema. The first tests go through real tables with table views,
 * filters and row views. The later ones call the converters and descriptors directly, without a
 * database, so a failure there points at the conversion rules and not at the queries. The last
 * test pins the two sets of characters that the library's fields accept.
 */
#include <gtest/gtest.h>

#include "LibraryTestSupport.h"
#include "library/LibraryConstants.h"

namespace wr
{
using namespace wr::test;

// Each text serves as a column value, a filter value, a search term and an updated value. The rows
// stay in the table, so every later search also runs against the names left by earlier rounds.
TEST (DatabaseValues, HostileTextsRoundTripUnchangedThroughEveryPath)
{
    Database db ({});
    ConnectionProbe probe (db);
    createLibraryTables (db);
    const DatabaseTableView<Preset> presets (db, true);
    const DatabaseMetaView meta (db, true);

    // The texts cover SQL quotes, brace placeholders, the LIKE wildcards % and _, backslashes, the
    // empty text and multi-byte UTF-8. The last literal is split after \x9f because the following
    // e is a hex digit and would otherwise become part of the escape.
    const juce::String hostile[] = {
        "x'); DROP TABLE presets;--",
        "{:}",
        "{}{0}",
        "%_",
        "100% _sure_",
        "back\\slash",
        "It's \"quoted\"",
        "''",
        "",
        juce::String::fromUTF8 ("Gr\xc3\xbc\xc3\x9f"
                                "e \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8e\xb9"),
    };

    // Numbers the keys h0, h1 and so on, since the texts themselves are not used as keys in this
    // loop.
    int n = 0;

    for (auto& text : hostile)
    {
        SCOPED_TRACE (text);
        const Preset p{"h" + juce::String (n++), text, text, true, 1, text};
        ASSERT_TRUE (presets.insert (p).isNoValue());

        // Read back by key.
        const auto row = presets.getRow (DatabaseTableColumnFilter<Preset, juce::String> (p.hash), 0);
        ASSERT_TRUE (row.hasValue());
        EXPECT_EQ (row.getValue().name, text);
        EXPECT_EQ (row.getValue().custom, text);

        // Found by equality and by a search for the text itself, and by nothing broader.
        const auto same = DatabaseTableFilterFactory<Preset>::equals (&Preset::author, text);
        // Exactly one row matches because the texts all differ and the author column is never
        // renamed.
        EXPECT_EQ (presets.count (same).getValue(), 1);

        // Every name contains the empty text, so searching for it would prove nothing.
        if (text.isNotEmpty())
        {
            const auto found = presets.getColumnValues (
                &Preset::hash, DatabaseTableFilterFactory<Preset>::containsIgnoreCase (&Preset::name, text),
                0, 100);
            ASSERT_TRUE (found.hasValue());
            EXPECT_TRUE (found.getValue().contains (p.hash));

            // If %_ acted as a pattern it would match any name that is not empty, such as the
            // earlier "renamed {:}". That name does not contain %_ and would fail here.
            for (auto& hash : found.getValue())
            {
                const auto other =
                    presets.getRow (DatabaseTableColumnFilter<Preset, juce::String> (hash), 0).getValue();
                EXPECT_TRUE (other.name.containsIgnoreCase (text)) << other.name << " matched as a pattern";
            }
        }

        // Changed through a row view with the text as key and as value.
        EXPECT_TRUE (DatabaseRowView<Preset> (db, true, p.hash)
                         .setColumn (&Preset::name, "renamed " + text)
                         .isNoValue());
        // Reading by key again shows that the update reached the row and stored the text
        // unchanged.
        EXPECT_EQ (
            presets.getRow (DatabaseTableColumnFilter<Preset, juce::String> (p.hash), 0).getValue().name,
            "renamed " + text);
    }

    // A key that is hostile text.
    ASSERT_TRUE (presets.insert ({hostile[0], "k", "", false, 0, ""}).isNoValue());
    EXPECT_TRUE (DatabaseRowView<Preset> (db, true, hostile[0]).setColumn (&Preset::liked, true).isNoValue());
    EXPECT_TRUE (
        presets.getRow (DatabaseTableColumnFilter<Preset, juce::String> (hostile[0]), 0).getValue().liked);

    // Both tables must still be there, which shows that the DROP TABLE text was only ever stored
    // and compared, not run.
    EXPECT_TRUE (meta.tableExists ("presets").getValue());
    EXPECT_TRUE (meta.tableExists ("packs").getValue());
    EXPECT_TRUE (probe.reports.isEmpty()) << probe.reports.joinIntoString ("|");
}

// The rows are written with plain SQL and not through a view, so they can hold NULLs, missing
// columns and numbers that a Preset could not produce itself.
TEST (DatabaseValues, ShortRowsKeepDefaultsAndNullsAndNumbersReadAsDocumented)
{
    Database db ({});
    run (db,
         "CREATE TABLE presets(hash TEXT, name TEXT, author TEXT, liked TEXT, version NUM, custom TEXT);");
    // Has only the first two of the six Preset columns, so the remaining fields have nothing to
    // read.
    run (db, "CREATE TABLE narrow(hash TEXT, name TEXT);");
    run (db, "INSERT INTO narrow VALUES('n', 'Short');");
    run (db, "INSERT INTO presets VALUES('a', NULL, NULL, NULL, NULL, NULL);");
    // Both this number and its negative in the next row lie outside the range of int and must be
    // clamped, not wrapped.
    run (db, "INSERT INTO presets VALUES('b', 'B', '', '0', '99999999999', 'x');");
    run (db, "INSERT INTO presets VALUES('c', 'C', '', 'false', '-99999999999', 'x');");
    // The number has a leading blank and trailing letters: the blank is skipped and reading stops
    // at the a, which gives 12.
    run (db, "INSERT INTO presets VALUES('d', 'D', '', '', ' 12abc', 'x');");

    const auto narrow =
        DatabaseTableView<Preset> (db, true, "narrow").getRows (DatabaseTableFilterWrapper(), 0, 10);
    ASSERT_TRUE (narrow.hasValue());
    ASSERT_EQ (narrow.getValue().size(), 1u);
    EXPECT_EQ (narrow.getValue()[0].name, "Short");
    EXPECT_EQ (narrow.getValue()[0].version, 0);
    EXPECT_FALSE (narrow.getValue()[0].liked) << "a missing column keeps its default";

    const auto rows =
        DatabaseTableView<Preset> (db, true).getRows (DatabaseTableFilterWrapper(), 0, 10).getValue();
    // The checks below go by insertion order: rows[0] is 'a' with the NULLs and rows[3] is 'd'.
    ASSERT_EQ (rows.size(), 4u);
    EXPECT_TRUE (rows[0].liked) << "NULL is the empty text, which reads as true";
    EXPECT_EQ (rows[0].version, 0);
    EXPECT_EQ (rows[0].name, "");
    EXPECT_FALSE (rows[1].liked);
    EXPECT_EQ (rows[1].version, std::numeric_limits<int>::max());
    // The stored text is the word false, yet it reads as true, because a flag is not parsed as a
    // word.
    EXPECT_TRUE (rows[2].liked);
    EXPECT_EQ (rows[2].version, std::numeric_limits<int>::min());
    EXPECT_EQ (rows[3].version, 12);
}

// Calls the converters without a table in between, then the column objects that use them to fill a
// field or write a literal.
TEST (DatabaseValues, ConvertersFollowTheirTextRules)
{
    const auto& text = DefaultDatabaseStringConverter<juce::String>::get();
    const auto& flag = DefaultDatabaseStringConverter<bool>::get();
    const auto& number = DefaultDatabaseStringConverter<int>::get();

    EXPECT_EQ (text.quote ("It's"), "'It''s'");
    EXPECT_EQ (text.unquote ("'It''s'"), "It's");
    EXPECT_EQ (text.quote (""), "''");
    // Text without surrounding quotes is not a literal and gives the empty text, not the input.
    EXPECT_EQ (text.unquote ("x"), "");
    EXPECT_EQ (flag.toSqlLiteral (true), "1");
    EXPECT_EQ (number.toSqlLiteral (-12), "-12");

    // Of the texts tried here, only "0" reads as false; even "false" and the empty text are true.
    for (auto* s : {"1", "TRUE", "false", ""})
        EXPECT_TRUE (flag.fromText (s)) << s;

    EXPECT_FALSE (flag.fromText ("0"));
    EXPECT_EQ (number.fromText ("12abc"), 12);
    EXPECT_EQ (number.fromText ("abc"), 0);
    EXPECT_EQ (number.fromText ("+7"), 7);
    EXPECT_EQ (number.fromText ("-2147483648"), std::numeric_limits<int>::min());
    // One above the largest int, so it stays at the maximum, while the smallest int above is still
    // read exactly.
    EXPECT_EQ (number.fromText ("2147483648"), std::numeric_limits<int>::max());

    EXPECT_EQ (number.parseResult (juce::String ("5")).getValue(), 5);
    // A missing value and an error pass through parseResult as they are, so a caller can tell them
    // from a real 0.
    EXPECT_TRUE (number.parseResult (DatabaseNoValue{}).isNoValue());
    EXPECT_EQ (number.parseResult (DatabaseError{5, "busy"}).getError().code, 5);

    const auto& liked = TableDescriptor<Preset>::get().findColumnByMember (&Preset::liked);
    Preset p;
    // A successful set answers with no value and has written the field; an error is handed back
    // with its code.
    EXPECT_TRUE (liked.setFromResult (p, juce::String ("1")).isNoValue());
    EXPECT_TRUE (p.liked);
    EXPECT_EQ (liked.setFromResult (p, DatabaseError{1, "x"}).getError().code, 1);
    // The column takes a whole row, picks its own field from it and doubles the quote inside.
    EXPECT_EQ (TableDescriptor<Preset>::get()
                   .findColumnByMember (&Preset::name)
                   .toSqlLiteral ({"", "O'Brien", "", false, 0, ""}),
               "'O''Brien'");
}

TEST (DatabaseValues, DescriptionsMatchTheLibrarySchema)
{
    // Writes each column as id:name type kind, so that one string comparison covers order, names,
    // types and keys. Kind 1 marks the first key, 2 the second key and 0 an ordinary column.
    const auto names = [] (const TableDescriptorBase& d)
    {
        juce::StringArray list;

        for (auto* c : d.getColumns())
            list.add (juce::String (c->getId()) + ":" + c->getName() + " " + c->getSqlType() + " " +
                      juce::String (c->getKind()));

        return list.joinIntoString (",");
    };

    EXPECT_EQ (names (TableDescriptor<Preset>::get()),
               "0:hash TEXT 1,1:name TEXT 0,2:author TEXT 0,3:liked TEXT 0,4:version NUM 0,5:custom TEXT 0");
    EXPECT_EQ (names (TableDescriptor<PackInfo>::get()), "0:name TEXT 1,1:teaser TEXT 0,2:image_hash TEXT 0");
    EXPECT_EQ (names (TableDescriptor<PresetPackPosition>::get()),
               "0:preset TEXT 1,1:pack TEXT 2,2:position INT 0");

    EXPECT_EQ (TableDescriptor<Preset>::get().getSecondKeyColumn(), nullptr);
    EXPECT_EQ (TableDescriptor<PresetPackPosition>::get().getSecondKeyColumn()->getName(), "pack");
    EXPECT_TRUE (TableDescriptor<PackInfo>::get().findColumn ("teaser").isFreeText());
    // Column names are matched with their case, and an unknown name throws instead of returning
    // null.
    EXPECT_THROW (TableDescriptor<PackInfo>::get().findColumn ("Teaser"), std::out_of_range);

    // The key column is left out of the map, so "Pads" is absent, while the empty teaser is kept
    // as a value.
    const auto packValues = makeColumnValueMap<PackInfo> ({"Pads", "", "img"});
    EXPECT_EQ (packValues, (LibraryCommandQueue::ColumnValues{{"image_hash", "img"}, {"teaser", ""}}));
    // A table with one key drops the second argument; one with two keys carries both.
    EXPECT_EQ (makeRowKey<PackInfo> ("Pads", "ignored"), (LibraryCommandQueue::Target{"packs", "Pads", ""}));
    EXPECT_EQ (makeRowKey<PresetPackPosition> ("abc", "Drums"),
               (LibraryCommandQueue::Target{"pack_positions", "abc", "Drums"}));

    // A filter belongs to the table of its member, so it must refuse the descriptor of another
    // table.
    const auto liked =
        DatabaseTableColumnFilter<Preset, bool> (&Preset::liked, LibraryConstants::Relations::equal,
                                                 DatabaseBasicFilterFactory::makeProvider<bool> (true));
    EXPECT_TRUE (liked.appliesTo (&TableDescriptor<Preset>::get()));
    EXPECT_FALSE (liked.appliesTo (&TableDescriptor<PackInfo>::get()));
}
} // namespace wr

namespace wr
{
TEST (DatabaseValues, TheLibrarysFieldsTakeTheirTwoCharacterSets)
{
    // Written out character by character: names take letters, the blank, digits and "()-|&"; longer texts
    // take letters, the blank, digits, "()-_", a line feed, a carriage return and ",;.:/!'" and the double
    // quote, in this order.
    juce::String letters;
    // Gives the 26 small letters; the line after the loop appends their capitals, for 52 in all.
    for (char c = 'a'; c <= 'z'; ++c)
        letters << juce::String::charToString (c);
    letters << letters.toUpperCase();
    const auto name = letters + " 0123456789" + "()-|&";
    const auto text = letters + " 0123456789" + "()-_" + "\n" + "\r" + ",;.:/!'" + "\"";
    // 52 letters, 11 for the blank and digits, and 5 signs make 68. The longer set has 52 + 11 + 4
    // + 2 + 7 + 1 = 77.
    EXPECT_EQ (name.length(), 68);
    EXPECT_EQ (text.length(), 77);
    EXPECT_EQ (LibraryConstants::nameCharacters, name);
    EXPECT_EQ (LibraryConstants::textCharacters, text);

    // These spot checks name the characters in which the two sets differ, so a mix-up of the sets
    // shows directly.
    for (const char* c : {" ", "|", "&"})
        EXPECT_TRUE (LibraryConstants::nameCharacters.contains (c)) << c;
    for (const char* c : {"_", "'", ".", ",", "\n", "\""})
        EXPECT_FALSE (LibraryConstants::nameCharacters.contains (c)) << c;
    for (const char* c : {"_", "\n", "\r", "'", "\""})
        EXPECT_TRUE (LibraryConstants::textCharacters.contains (c)) << c;
    for (const char* c : {"|", "&", "@", "\t"})
        EXPECT_FALSE (LibraryConstants::textCharacters.contains (c)) << c;
}
} // namespace wr
