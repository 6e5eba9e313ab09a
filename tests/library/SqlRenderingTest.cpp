/*
 * Checks how filters and views turn into SQL: statement text with a "?" for each bound value, and
 * the list of values in the order of those marks. The first test compares rendered text and values
 * without creating a table, and the next three run statements on a real database and compare row
 * positions and windows with independently read rows. The last test expects errors for table names
 * and orderings that carry extra SQL, and then looks whether a table survived. Filters are
 * wrapped, combined and handed to table views, while a filtered view joins a table view with one
 * filter to answer where a key stands in that list. Each test builds its own database, so rows
 * from one never reach another.
 */
#include <gtest/gtest.h>

#include "LibraryTestSupport.h"

namespace wr
{
using namespace wr::test;

namespace
{
    using V = std::vector<SqlValue>;
    using PresetFilters = DatabaseTableFilterFactory<Preset>;
    using PositionFilters = DatabaseTableFilterFactory<PresetPackPosition>;

    // One rendering expectation. The text is compared character by character, trailing and doubled
    // spaces included, so a change in spacing fails a case even when the SQL means the same.
    struct Case
    {
        const char* what;
        SqlText sql;
        const char* text;
        V values;
    };

    // Short helpers for expected values. A text and a number are different bound values, so a flag
    // is expected as i (1) and not as t ("1").
    SqlValue t (const char* s)
    {
        return juce::String (s);
    }
    SqlValue i (std::int64_t n)
    {
        return n;
    }
    // Stands for the column list of a select. It is raw text and adds no bound value, so the
    // expected values come from the filter alone.
    const SqlText star = SqlText::raw ("*");
} // namespace

TEST (SqlRendering, EveryFilterAndStatementKindRendersPlaceholdersAndBoundValues)
{
    // No tables are created here: the statements are only rendered, and a missing table would
    // matter only when one is run.
    Database db ({});
    const DatabaseTableView<Preset> presets (db, true);
    const DatabaseTableView<PresetPackPosition> positions (db, true);

    // A filter without content matches every row: a select gets WHERE TRUE. Negating it, or OR-ing
    // two of them, gives FALSE.
    const DatabaseTableFilterWrapper none;
    // The value comes from a provider function, not a stored constant. A bool is bound as an
    // integer, so true becomes 1.
    const auto liked = DatabaseTableFilterWrapper (std::make_shared<DatabaseTableColumnFilter<Preset, bool>> (
        &Preset::liked, LibraryConstants::Relations::equal,
        DatabaseBasicFilterFactory::makeProvider<bool> (true)));
    const auto version =
        DatabaseTableFilterWrapper (std::make_shared<DatabaseTableColumnFilter<Preset, int>> (
            &Preset::version, LibraryConstants::Relations::lessOrEqual,
            DatabaseBasicFilterFactory::makeProvider<int> (71)));
    const auto search = PresetFilters::containsIgnoreCase (&Preset::name, juce::String ("bass"));
    const auto pair = PositionFilters::equals (&PresetPackPosition::preset, juce::String ("abc")) &&
                      PositionFilters::equals (&PresetPackPosition::pack, juce::String ("Drums"));
    // With the equal relation a list of values becomes one IN with a mark per value: a, b and c
    // give "name IN (?, ?, ?)".
    const auto inList =
        DatabaseTableFilterWrapper (std::make_shared<DatabaseTableColumnFilter<Preset, juce::String>> (
            &Preset::name, LibraryConstants::Relations::equal,
            std::function<std::vector<juce::String>()> (
                [] {
                    return std::vector<juce::String>{"a", "b", "c"};
                })));
    // With notEqual the comparison is repeated for each value and the parts are joined by OR, in
    // the order the provider returns them.
    const auto orList =
        DatabaseTableFilterWrapper (std::make_shared<DatabaseTableColumnFilter<Preset, juce::String>> (
            &Preset::name, LibraryConstants::Relations::notEqual,
            std::function<std::vector<juce::String>()> (
                [] {
                    return std::vector<juce::String>{"a", "b"};
                })));
    // A provider that returns no values renders as FALSE, not as a missing condition, so an empty
    // list selects no rows instead of all of them.
    const auto emptyList =
        DatabaseTableFilterWrapper (std::make_shared<DatabaseTableColumnFilter<Preset, juce::String>> (
            &Preset::name, LibraryConstants::Relations::equal,
            std::function<std::vector<juce::String>()> ([] { return std::vector<juce::String>(); })));
    // The order comes from a function and wraps an inner filter, whose condition stays in the
    // WHERE. When the function returns empty text, as in the next filter, no ORDER BY is written.
    const auto ordered = DatabaseTableFilterWrapper (
        std::make_shared<DatabaseTableFilterWithOrder> ([] { return juce::String ("name ASC"); }, liked));
    const auto unordered = DatabaseTableFilterWrapper (
        std::make_shared<DatabaseTableFilterWithOrder> ([] { return juce::String(); }, liked));
    // The first filter narrows the base table, the second the joined table, and the third applies
    // after the join. The bound values follow that text order, so "Drums" comes before the 1 of
    // liked.
    const auto joined = PresetFilters::join<PresetPackPosition> (
        none, PositionFilters::equals (&PresetPackPosition::pack, juce::String ("Drums")), liked);
    // The provider returns false and no entry is listed for false, so the entry with std::nullopt
    // is taken as the default and the version filter is rendered.
    const auto selected = DatabaseBasicFilterFactory::selection<bool> (
        {{true, liked}, {std::nullopt, version}}, [] { return false; });
    // Built from a value alone, without a column, the filter compares the table's key, which for
    // presets is hash.
    const auto keyFilter = DatabaseTableColumnFilter<Preset, juce::String> (juce::String ("abc"));
    // A row view is tied to one key. Its updates therefore bind two values, the new one first and
    // the key second, matching SET before WHERE.
    const DatabaseRowView<Preset> row (db, true, "abc");
    const auto& likedColumn = TableDescriptor<Preset>::get().findColumn ("liked");
    const auto& authorColumn = TableDescriptor<Preset>::get().findColumn ("author");
    // The empty inner filter means the ordering applies to every row, which is why the row number
    // query below contains WHERE TRUE.
    const DatabaseTableFilterWithOrder byName ([] { return juce::String ("name ASC"); }, {});
    const DatabaseFilteredView<Preset> list (presets, byName);

    // Some cases fix rules that are easy to break. A union contributes nothing to a surrounding
    // AND, so only the version condition and its 71 remain. A row update takes text, yet the
    // column decides what is bound: "1" for liked becomes the integer 1, while a name with an
    // apostrophe stays text and needs no quoting. A page binds its length before its offset, so
    // offset 0 and length 1 end the values with 1, 0; the double space before LIMIT comes from the
    // select's own trailing space.
    const Case cases[] = {
        {"non-filter", none.toSelectQuery ("presets", star), "SELECT * FROM presets WHERE TRUE ", {}},
        {"key filter",
         keyFilter.toSelectQuery ("presets", star),
         "SELECT * FROM presets WHERE hash == ? ",
         {t ("abc")}},
        {"bool column", liked.getWhereClause(), "liked == ?", {i (1)}},
        {"int column", version.getWhereClause(), "version <= ?", {i (71)}},
        {"compare with empty text",
         PresetFilters::compare (&Preset::hash, LibraryConstants::Relations::notEqual, {}).getWhereClause(),
         "hash != ?",
         {t ("")}},
        {"contains, escaped", search.getWhereClause(), "(name LIKE ? ESCAPE '\\')", {t ("%bass%")}},
        {"AND", pair.getWhereClause(), "(preset == ? AND pack == ?)", {t ("abc"), t ("Drums")}},
        {"AND of non-filters",
         (none && none).toSelectQuery ("presets", star),
         "SELECT * FROM presets WHERE TRUE ",
         {}},
        {"OR",
         DatabaseBasicFilterFactory::anyOf (liked, version).getWhereClause(),
         "(liked == ? OR version <= ?)",
         {i (1), i (71)}},
        {"OR of nothing", DatabaseBasicFilterFactory::anyOf (none, none).getWhereClause(), "FALSE", {}},
        {"NOT", (!liked).getWhereClause(), "NOT(liked == ?)", {i (1)}},
        {"NOT of nothing", (!none).getWhereClause(), "FALSE", {}},
        {"IN list", inList.getWhereClause(), "name IN (?, ?, ?)", {t ("a"), t ("b"), t ("c")}},
        {"OR list", orList.getWhereClause(), "(name != ? OR name != ?)", {t ("a"), t ("b")}},
        {"empty list", emptyList.getWhereClause(), "FALSE", {}},
        {"order",
         ordered.toSelectQuery ("presets", star),
         "SELECT * FROM presets WHERE liked == ? ORDER BY name ASC",
         {i (1)}},
        {"empty order",
         unordered.toSelectQuery ("presets", star),
         "SELECT * FROM presets WHERE liked == ? ",
         {i (1)}},
        {"union",
         DatabaseBasicFilterFactory::unionOf ({liked, none}).toSelectQuery ("presets", star),
         "SELECT * FROM (SELECT DISTINCT * FROM (SELECT * FROM presets WHERE liked == ?  UNION ALL SELECT * "
         "FROM presets WHERE TRUE ))",
         {i (1)}},
        {"union inside AND adds nothing",
         (DatabaseBasicFilterFactory::unionOf ({liked}) && version).getWhereClause(),
         "(version <= ?)",
         {i (71)}},
        {"join",
         joined.toSelectQuery ("presets", star),
         "SELECT * FROM (SELECT DISTINCT * FROM (SELECT __base.* FROM (SELECT * FROM presets WHERE TRUE ) "
         "__base INNER JOIN "
         "(SELECT * FROM pack_positions WHERE pack == ? ) __join ON __base.hash == __join.preset WHERE liked "
         "== ? ))",
         {t ("Drums"), i (1)}},
        {"selection default", selected.getWhereClause(), "version <= ?", {i (71)}},
        {"insert",
         presets.renderInsert ({"abc", "It's", "", true, 7, ""}),
         "INSERT INTO presets(hash,name,author,liked,version,custom) VALUES(?,?,?,?,?,?);",
         {t ("abc"), t ("It's"), t (""), i (1), i (7), t ("")}},
        {"delete by key",
         presets.renderRemoveByKey ("abc"),
         "DELETE FROM presets WHERE hash=?;",
         {t ("abc")}},
        {"row check",
         row.renderCheck (likedColumn),
         "SELECT liked FROM presets WHERE hash=? LIMIT 1;",
         {t ("abc")}},
        {"row update of a flag",
         row.renderUpdate (likedColumn, "1"),
         "UPDATE presets SET liked=? WHERE hash=?;",
         {i (1), t ("abc")}},
        {"row update of a text",
         row.renderUpdate (authorColumn, "O'Brien"),
         "UPDATE presets SET author=? WHERE hash=?;",
         {t ("O'Brien"), t ("abc")}},
        {"row number",
         list.renderRowNumberQuery ("abc"),
         "SELECT list_position(hash == ?) FROM (SELECT * FROM presets WHERE TRUE ORDER BY name ASC);",
         {t ("abc")}},
        {"create table",
         DatabaseMetaView::renderCreateTable ("pack_positions_tmp",
                                              TableDescriptor<PresetPackPosition>::get()),
         "CREATE TABLE pack_positions_tmp(preset TEXT, pack TEXT, position INT);",
         {}},
        {"create table if absent",
         DatabaseMetaView::renderCreateTable ("pack_positions_tmp",
                                              TableDescriptor<PresetPackPosition>::get(), true),
         "CREATE TABLE IF NOT EXISTS pack_positions_tmp(preset TEXT, pack TEXT, position INT);",
         {}},
        {"update with match-all",
         presets.renderUpdate (none, {{&Preset::liked, false}}),
         "UPDATE presets SET liked = ? WHERE TRUE",
         {i (0)}},
        {"update of a position",
         positions.renderUpdate (pair, {{&PresetPackPosition::position, 5}}),
         "UPDATE pack_positions SET position = ? WHERE (preset == ? AND pack == ?)",
         {i (5), t ("abc"), t ("Drums")}},
        {"page",
         DatabaseTableView<Preset>::paged (keyFilter.toSelectQuery ("presets", star), 0, 1),
         "SELECT * FROM presets WHERE hash == ?  LIMIT ? OFFSET ?;",
         {t ("abc"), i (1), i (0)}},
        {"count",
         pair.toSelectQuery ("pack_positions", SqlText::raw ("COUNT(*)")) + ";",
         "SELECT COUNT(*) FROM pack_positions WHERE (preset == ? AND pack == ?) ;",
         {t ("abc"), t ("Drums")}},
    };

    for (auto& c : cases)
    {
        // Names the case in a failure message, since all cases share the same three expectations.
        SCOPED_TRACE (c.what);
        EXPECT_EQ (c.sql.getText(), juce::String (c.text));
        EXPECT_EQ (c.sql.getValues(), c.values);
        // Text can be right while the statement is marked as refused, so this is checked apart
        // from the text, and the reason is printed.
        EXPECT_FALSE (c.sql.isRefused()) << c.sql.getRefusal();
    }
}

TEST (SqlRendering, StatementsOfTheViewsRunWithTheirValuesBound)
{
    // The statements the views build themselves, checked by running them on a real database.
    Database db ({});
    // Needed before the first insert, because these statements really run.
    createLibraryTables (db);
    const DatabaseTableView<Preset> presets (db, true);
    const DatabaseTableView<PresetPackPosition> positions (db, true);

    // A successful insert returns neither a value nor an error. These are assertions because every
    // later expectation counts on exactly these rows.
    ASSERT_TRUE (presets.insert ({"h1", "One", "Ann", true, 3, "Time"}).isNoValue());
    ASSERT_TRUE (presets.insert ({"h2", "Two", "Bob", false, 71, ""}).isNoValue());
    ASSERT_TRUE (positions.insert ({"h2", "Drums", 0}).isNoValue());
    ASSERT_TRUE (positions.insert ({"h1", "Drums", 1}).isNoValue());

    // One row matches this key, so index 0 finds it and index 1 lies past the end. That is
    // reported as no value, not as an error.
    const DatabaseTableColumnFilter<Preset, juce::String> h2 (juce::String ("h2"));
    const auto row = presets.getRow (h2, 0);
    ASSERT_TRUE (row.hasValue());
    EXPECT_EQ (row.getValue().name, "Two");
    EXPECT_EQ (row.getValue().version, 71);
    EXPECT_TRUE (presets.getRow (h2, 1).isNoValue());
    // Unlike getRow, a query for many rows that matches nothing still returns a value.
    EXPECT_TRUE (
        presets.getRows (DatabaseTableColumnFilter<Preset, juce::String> (juce::String ("none")), 0, 10)
            .hasValue());

    const auto drums = DatabaseTableFilterFactory<PresetPackPosition>::equals (&PresetPackPosition::pack,
                                                                               juce::String ("Drums"));
    const auto names = positions.getColumnValues (&PresetPackPosition::preset, drums, 0,
                                                  DatabaseTableView<PresetPackPosition>::allRows);
    // Reading the value is only meaningful once the result is known to have one, so this stops the
    // test. The expected order, h2 then h1, is the order in which the positions were inserted.
    ASSERT_TRUE (names.hasValue());
    EXPECT_EQ (names.getValue(), juce::StringArray ({"h2", "h1"}));
    EXPECT_EQ (positions.count (drums).getValue(), 2);

    // Empty filters on both outer places leave only the pack condition. Both presets have a
    // position in Drums, so both come back.
    const auto joined = DatabaseTableFilterFactory<Preset>::join<PresetPackPosition> ({}, drums, {});
    EXPECT_EQ (presets.getRows (joined, 0, 10).getValue().size(), 2u);

    // Names descending put "Two" before "One", so h2 is at 0 and h1 at 1. Positions count from 0,
    // and -1 means the key has no position.
    const DatabaseTableFilterWithOrder byName ([] { return juce::String ("name DESC"); }, {});
    const DatabaseFilteredView<Preset> list (presets, byName);
    EXPECT_EQ (list.findRowNumber ("h2"), 0);
    EXPECT_EQ (list.findRowNumber ("h1"), 1);
    EXPECT_EQ (list.findRowNumber ("missing"), -1);
    // Counted in the same pass: the list's length whether or not the key is in it.
    struct Case
    {
        const char* key;
        int count, rowNumber;
    };
    for (const auto& c : {Case{"h1", 2, 1}, Case{"missing", 2, -1}})
    {
        const auto both = list.countAndFindRowNumber (c.key);
        // The result is optional and is dereferenced below, so a missing one must end the test
        // here.
        ASSERT_TRUE (both.has_value()) << c.key;
        EXPECT_EQ (both->count, c.count) << c.key;
        EXPECT_EQ (both->rowNumber, c.rowNumber) << c.key;
    }
    // No row has this key, so the list is empty. An empty list still gives a result, with count 0
    // and row number -1, which keeps it apart from a failed query.
    const DatabaseTableColumnFilter<Preset, juce::String> none (juce::String ("none"));
    const DatabaseFilteredView<Preset> empty (presets, none);
    ASSERT_TRUE (empty.countAndFindRowNumber ("h1").has_value());
    EXPECT_EQ (empty.countAndFindRowNumber ("h1")->count, 0);
    EXPECT_EQ (empty.countAndFindRowNumber ("h1")->rowNumber, -1);
    // The table accepts a second row with the same hash. The list built earlier sees it, as it
    // queries the table on each call: h1 loses its position while the count grows from 2 to 3.
    ASSERT_TRUE (presets.insert ({"h1", "Copy", "", false, 0, ""}).isNoValue());
    EXPECT_EQ (list.findRowNumber ("h1"), -1) << "a hash listed twice has no single position";
    EXPECT_EQ (list.countAndFindRowNumber ("h1")->count, 3);
}

TEST (SqlRendering, APositionIsTheRowsNumberInTheListAsTheListDeliversIt)
{
    // Each list's positions against the list numbered by a window function over the same statement, and
    // against the rows the list reads: ties, NULLs, collations, duplicates and absent keys included.
    Database db ({});
    createLibraryTables (db);
    // Same columns as presets, but hash ignores case when compared. Here 'h3' and 'H3' are the
    // same key listed twice, so neither has a position, while in presets each is a key of its own.
    run (db, "CREATE TABLE presets_nocase(hash TEXT COLLATE NOCASE, name TEXT, author TEXT, liked TEXT, "
             "version NUM, custom TEXT);");

    // Both tables get the same rows, so their results differ only through the collation. The two
    // 'dup' rows differ in liked, so DISTINCT keeps both, but a filter on liked leaves just one.
    for (auto* table : {"presets", "presets_nocase"})
        for (auto* row :
             {"'h1','Pad','',1,71", "'h2','pad','',0,71", "'h3',NULL,'',1,71", "'H3','PAD','',0,71",
              "'h4','Bass','',1,71", "'h5',NULL,'',0,71", "'h6','bass','',1,71", "NULL,'Zed','',1,71",
              "'dup','Dup','',0,71", "'dup','Dup','',1,71", "'h7','Pad','',NULL,71"})
            run (db, "INSERT INTO " + juce::String (table) + " VALUES(" + row + ",'');");

    for (auto* row :
         {"'h4','Drums',2", "'h1','Drums',1", "'h1','Keys',1", "'h6','Drums',1", "'dup','Drums',3"})
        run (db, "INSERT INTO pack_positions VALUES(" + juce::String (row) + ");");

    // Builds an ordered filter. The lambda keeps only the pointer to the order text, which must
    // outlive the filter; the string literals passed here do. Leaving out the inner filter orders
    // all rows.
    const auto ordered = [] (const char* order, DatabaseTableFilterWrapper inner = {})
    {
        return DatabaseTableFilterWrapper (std::make_shared<DatabaseTableFilterWithOrder> (
            [order] { return juce::String (order); }, std::move (inner)));
    };
    const auto liked = PresetFilters::equals (&Preset::liked, true);
    // Matches two positions of h1 and one of h6. The join would list h1 twice without its
    // DISTINCT, and h1 would then have no single position.
    const auto anyPack = PositionFilters::equals (&PresetPackPosition::position, 1);

    // In the union, a row whose liked is NULL, such as h7, appears in neither half, because both
    // the comparison and its negation are NULL for it.
    const struct
    {
        const char* what;
        const char* table;
        DatabaseTableFilterWrapper filter;
    } cases[] = {
        {"no order", "presets", {}},
        {"ties of one column", "presets", ordered ("liked ASC")},
        {"NULLs first", "presets", ordered ("name ASC")},
        {"NULLs last", "presets", ordered ("name DESC, liked DESC")},
        {"case ignored in the order", "presets", ordered ("name COLLATE NOCASE ASC")},
        {"a condition leaves rows out", "presets", ordered ("name ASC", liked)},
        {"keys compared ignoring case", "presets_nocase", ordered ("name ASC")},
        {"join, each row once", "presets",
         PresetFilters::join<PresetPackPosition> ({}, anyPack, ordered ("position DESC, name ASC"))},
        {"union", "presets", DatabaseBasicFilterFactory::unionOf ({liked, ordered ("name ASC", !liked)})},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The view reads the table named by the case, while the columns still come from Preset.
        const DatabaseTableView<Preset> table (db, true, c.table);
        const DatabaseFilteredView<Preset> list (table, c.filter);
        const auto rows = table.getRows (c.filter, 0, DatabaseTableView<Preset>::allRows).getValue();
        int found = 0;

        for (auto* key : {"h1", "h2", "h3", "H3", "h4", "h5", "h6", "h7", "dup", "", "missing"})
        {
            SCOPED_TRACE (key);
            // Collects each number the reference query gives for the key: none when it is absent,
            // more than one when it is listed twice.
            std::vector<int> numbers;
            DatabaseValuesCollector<int> collector (numbers, DefaultDatabaseStringConverter<int>::get());
            ASSERT_TRUE (
                table
                    .read (SqlText::format (
                               "SELECT n FROM (SELECT ROW_NUMBER() OVER () n, hash FROM "
                               "({:})) WHERE hash == {:};",
                               {c.filter.toSelectQuery (c.table, star), SqlText::value (juce::String (key))}),
                           collector)
                    .isOk());
            const int position = list.findRowNumber (key);
            // ROW_NUMBER starts at 1 and findRowNumber at 0, hence the subtraction: a single
            // number 3 must give position 2. No number, or several, must give -1.
            EXPECT_EQ (position, numbers.size() == 1 ? numbers.front() - 1 : -1);

            if (position >= 0)
            {
                ++found;
                // Checked first because the next line indexes rows with this position.
                ASSERT_LT ((size_t)position, rows.size());
                EXPECT_EQ (rows[(size_t)position].hash, key);
            }
        }

        // Without this, a list in which every key gave -1 on both sides would pass without having
        // compared any row.
        EXPECT_GT (found, 0) << "every list has some key at one position";
    }
}

TEST (SqlRendering, AWindowHoldsTheRowsTheListReadsFromTheChosenFirstRow)
{
    // Each list read around each key against the list's own count, position and rows read from the chosen
    // first row: lists in the table's order (read by rowid) and ordered, joined or united ones (read from
    // their offset); ties, NULLs, a key listed twice, a key left out, an empty list and a search for "%" and
    // "_" included.
    Database db ({});
    createLibraryTables (db);
    const DatabaseTableView<Preset> presets (db, true);

    juce::StringArray keys{"dup", "", "missing"};
    // Every fifth name is "Tie", which gives the ordering eight equal names. Of the other
    // multiples of 7, the numbers 7, 14, 21 and 28 get "a%b_c"; 35 is already a tie. The remaining
    // names, "axbyc", would match the search too if "%" and "_" acted as wildcards.
    for (int n = 0; n < 40; ++n)
    {
        const auto hash = "h" + juce::String (n);
        const auto name = n % 5 == 0   ? juce::String ("Tie")
                          : n % 7 == 0 ? juce::String ("a%b_c " + juce::String (n))
                                       : "axbyc " + juce::String (n);
        ASSERT_TRUE (presets.insert ({hash, name, "", n % 3 == 0, 71, ""}).isNoValue());
        keys.add (hash);
        // Puts the first "dup" in the middle, at row 21, and the second follows after the loop at
        // row 41. The first is liked and the second is not, so the key has one position among
        // liked rows and none in the full list.
        if (n == 20)
        {
            ASSERT_TRUE (presets.insert ({"dup", "Dup", "", true, 71, ""}).isNoValue());
        }
    }
    ASSERT_TRUE (presets.insert ({"dup", "Dup", "", false, 71, ""}).isNoValue());
    // A row without a key still counts and takes up a place, bringing the table to 43 rows, but no
    // key finds it.
    run (db, "INSERT INTO presets VALUES(NULL,'Nameless','',1,71,'');");
    for (auto* row : {"'h4','Drums',2", "'h1','Drums',1", "'h9','Drums',1", "'dup','Drums',3"})
        run (db, "INSERT INTO pack_positions VALUES(" + juce::String (row) + ");");

    const auto ordered = [] (const char* order, DatabaseTableFilterWrapper inner = {})
    {
        return DatabaseTableFilterWrapper (std::make_shared<DatabaseTableFilterWithOrder> (
            [order] { return juce::String (order); }, std::move (inner)));
    };
    const auto liked = PresetFilters::equals (&Preset::liked, true);
    const auto escaped = PresetFilters::containsIgnoreCase (&Preset::name, juce::String ("A%B_"));
    // Filters that leave the table's own order and filters that change it are both needed, since
    // the window is read in different ways for them.
    const struct
    {
        const char* what;
        DatabaseTableFilterWrapper filter;
    } lists[] = {
        {"every row", {}},
        {"a condition leaves rows out", liked},
        {"\"%\" and \"_\" find themselves", escaped},
        {"nothing listed", PresetFilters::equals (&Preset::version, 3)},
        {"ties in the order", ordered ("name ASC")},
        {"join", PresetFilters::join<PresetPackPosition> ({}, {}, ordered ("position DESC, name ASC"))},
        {"union", DatabaseBasicFilterFactory::unionOf ({liked, ordered ("name ASC", !liked)})},
    };

    ASSERT_EQ (presets.count (escaped).getValue(), 4) << "the names with \"a%b_\" itself";

    // The table's rule (the row before the key's, kept on screen) and first rows anywhere else.
    const auto tableRule = [] (int length)
    {
        return [length] (int count, int rowNumber)
        {
            const int largest = count - length >= -1 ? count - length + 2 : 0;
            return rowNumber - 1 < 0 ? 0 : std::min (rowNumber - 1, largest);
        };
    };
    // The function picks the first row from the count and the key's position. "Past the end"
    // returns count + 2 on purpose: the window must report that row unchanged and hold no rows.
    const struct
    {
        const char* what;
        int length;
        std::function<int (int, int)> choose;
    } choices[] = {
        {"table of 1", 1, tableRule (1)},
        {"table of 4", 4, tableRule (4)},
        {"table of 16", 16, tableRule (16)},
        {"the start", 5, [] (int, int) { return 0; }},
        {"the last row", 5, [] (int count, int) { return std::max (0, count - 1); }},
        {"the middle", 3, [] (int count, int) { return count / 2; }},
        {"past the end", 5, [] (int count, int) { return count + 2; }},
    };

    int readRows = 0;
    for (const auto& list : lists)
    {
        SCOPED_TRACE (list.what);
        const DatabaseFilteredView<Preset> view (presets, list.filter);
        // Read once for each list, which holds because nothing is written to the table after this
        // point.
        const int count = presets.count (list.filter).getValue();

        for (const auto& key : keys)
            for (const auto& choice : choices)
            {
                SCOPED_TRACE (key + ", " + choice.what);
                // Stays empty if readWindow never calls the function, and then differs from any
                // expected pair. So the call is required even for an empty list, with 0 and -1.
                std::optional<std::pair<int, int>> offered;
                const auto window = view.readWindow (key, choice.length,
                                                     [&] (int c, int rowNumber)
                                                     {
                                                         offered = {c, rowNumber};
                                                         return choice.choose (c, rowNumber);
                                                     });
                ASSERT_TRUE (window.has_value());
                EXPECT_EQ (offered, std::make_pair (count, view.findRowNumber (key)));
                EXPECT_EQ (window->count, count);
                EXPECT_EQ (window->rowNumber, view.findRowNumber (key));
                EXPECT_EQ (window->firstRow, choice.choose (count, window->rowNumber));

                // The reference goes through the ordinary paged read with the same filter and
                // first row, so both must agree on the order of ties as well.
                const auto expected =
                    presets.getRows (list.filter, window->firstRow, choice.length).getValue();
                ASSERT_EQ (window->rows.size(), expected.size());
                for (size_t r = 0; r < expected.size(); ++r)
                {
                    // All fields are compared, not just the hash: the two "dup" rows share theirs
                    // and differ only in liked.
                    const auto& a = window->rows[r];
                    const auto& b = expected[r];
                    EXPECT_TRUE (a.hash == b.hash && a.name == b.name && a.author == b.author &&
                                 a.liked == b.liked && a.version == b.version && a.custom == b.custom)
                        << "row " << r << ": " << a.hash << " against " << b.hash;
                }
                readRows += static_cast<int> (expected.size());
            }
    }
    // Guards against windows and reference rows all being empty, in which case the row comparison
    // would never have run.
    EXPECT_GT (readRows, 0);
}

TEST (SqlRendering, UncheckedNamesAndOrderingsAreRefusedBeforeTheyRun)
{
    Database db ({});
    ConnectionProbe probe (db);
    createLibraryTables (db);
    const DatabaseMetaView meta (db, true);
    // Creating a view with such a name succeeds; the error appears only when a statement is built
    // and read through it.
    const DatabaseTableView<Preset> hostileTable (db, true, "presets; DROP TABLE packs");
    const DatabaseTableFilterWithOrder badOrder ([] { return juce::String ("name; DROP TABLE packs"); }, {});

    // Table names and orderings become part of the statement text and cannot be bound with "?", so
    // a name with anything extra must end in an error instead of a query.
    EXPECT_TRUE (meta.dropTable ("packs --").isError());
    EXPECT_TRUE (meta.createTable ("x(y)", TableDescriptor<Preset>::get()).isError());
    EXPECT_TRUE (hostileTable.getRows (DatabaseTableFilterWrapper(), 0, 1).isError());
    EXPECT_TRUE (DatabaseTableView<Preset> (db, true).getRows (badOrder, 0, 1).isError());
    // Both the table name and the ordering above carry a DROP of this table, so its presence shows
    // that neither ran.
    EXPECT_EQ (meta.tableExists ("packs").getValue(), true);
    EXPECT_TRUE (meta.tableExists ("packs'; --").isNoValue()) << "a table name is a bound value here";
}
} // namespace wr
