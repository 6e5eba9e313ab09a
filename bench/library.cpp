// The preset library's two bulk paths, each timed in the same run as a hand-written reference and printed as
// the ratio of median times: applying a 20,000-preset library text of the library service (parsing, working
// copy made anew, one prepared INSERT with bound values per row, one transaction) against a bare sqlite3 loop
// that inserts the same rows, already split, through one prepared statement in one transaction; and the
// preset lists' ALL, NORMAL and CATEGORY queries of the preset filter (rendered, run, rows materialised)
// against hand-written SELECTs of the same rows read into the same row structure. Both sides use in-memory
// databases.
//
// And the preset browser's table, through a real plug-in instance and its editor (library in a temporary
// home, 10,000 presets):
// - 8 search keystrokes (each a new search text: the table counts the rows, finds the current preset,
//   reads its 16-row window and fills its lines) against, per keystroke, a bound "COUNT(*)" and
//   "SELECT * ... WHERE name LIKE ? LIMIT 16" on the same table through a second connection (bound: at most
//   3);
// - the table's paint (429 x 401) over 10,000 listed rows against over 16 (bound: at most 1.2).

#include "BenchTiming.h"

#include "library/LibraryReplacement.h"
#include "library/PresetFilter.h"
#include "library/PresetLibraryDatabase.h"
#include "library/PresetManager.h"
#include "plugin/context/ProductBaseContext.h"
#include "plugin/processor/AudioProcessor.h"
#include "ui/editor/AudioEditor.h"
#include "ui/library/LibraryView.h"
#include "ui/library/PresetBrowserControl.h"
#include "ui/library/PresetTableView.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace wr
{
namespace
{
    using Clock = std::chrono::steady_clock;
    // Size of the presets table in the two in-memory benchmarks below; the browser benchmarks have
    // their own count, BrowserBench::listed.
    constexpr int presetCount = 20000;
    // Modulus for the pack names. Positions are made for even i, so names run "Pack 0", "Pack 2"
    // ... "Pack 98": 50 packs of 200 presets each.
    constexpr int packCount = 100;

    /** The median time of each of two functions, run alternately; subject over reference. */
    double ratio (const std::function<void()>& subject, const std::function<void()>& reference, int rounds)
    {
        // Seconds per round, the subject's in a and the reference's in b. At least one round is
        // needed, since the median is read by index without a check.
        std::vector<double> a, b;

        for (int round = 0; round < rounds; ++round)
        {
            // Subject and reference take turns within each round, so that a slow spell of the
            // machine falls on both and mostly cancels in the quotient.
            auto start = Clock::now();
            subject();
            a.push_back (std::chrono::duration<double> (Clock::now() - start).count());
            start = Clock::now();
            reference();
            b.push_back (std::chrono::duration<double> (Clock::now() - start).count());
        }

        // A full sort isn't needed: nth_element puts the middle value in its place. With 15 rounds
        // that is index 7, the eighth smallest; an even count takes the upper of the two middle
        // values.
        std::nth_element (a.begin(), a.begin() + rounds / 2, a.end());
        std::nth_element (b.begin(), b.begin() + rounds / 2, b.end());
        return a[(size_t)rounds / 2] / b[(size_t)rounds / 2];
    }

    std::vector<std::vector<std::string>> presetRows()
    {
        // The rows depend on i alone, so each call returns the same data and both sides get equal
        // input. Row 1 is hash "00...01", "Preset 1", "Author 1", not liked. Every seventh author
        // is empty, to cover blank fields. No value may hold '#' or a line break, because the
        // library text uses them as separators.
        std::vector<std::vector<std::string>> rows;

        for (int i = 0; i < presetCount; ++i)
            rows.push_back ({juce::String::toHexString (i).paddedLeft ('0', 32).toStdString(),
                             "Preset " + std::to_string (i),
                             i % 7 == 0 ? "" : "Author " + std::to_string (i % 50), i % 3 == 0 ? "1" : "0",
                             "71", "time,filter,reverb"});

        return rows;
    }

    void exec (sqlite3* db, const char* sql)
    {
        // A failed statement throws with the connection's own message, so a benchmark can't go on
        // to time work that didn't happen. Rows a statement returns are dropped.
        if (sqlite3_exec (db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error (sqlite3_errmsg (db));
    }

    // Owns one raw connection, closed on destruction. Don't copy it, as two objects would then
    // close the same handle.
    struct Sqlite
    {
        // Every ":memory:" connection is a private database of its own, gone once closed, so no
        // state passes from one benchmark to the next.
        Sqlite() { sqlite3_open (":memory:", &db); }
        // sqlite3_close refuses while a prepared statement is still alive, so users of db finalize
        // theirs first.
        ~Sqlite() { sqlite3_close (db); }
        sqlite3* db = nullptr;
    };

    void libraryTextAgainstBareInserts (benchmark::State& state)
    {
        // Must outlive insertBare, which binds these strings without copying them.
        const auto rows = presetRows();
        // The first line names the table and its columns; each later line is one row in that
        // column order, for example "00...01#Preset 1#Author 1#0#71#time,filter,reverb".
        std::string built = "#table:presets#hash#name#author#liked#version#custom";

        for (auto& row : rows)
            built += "\n" + row[0] + "#" + row[1] + "#" + row[2] + "#" + row[3] + "#" + row[4] + "#" + row[5];

        // Converted once, outside the timed lambdas, so that building the text doesn't count
        // against the subject.
        const juce::String text (built);

        Database library ({});
        LibraryReplacement replacement (library, {});

        Sqlite bare;
        // Created once and emptied in each round. The NUM column turns the bound text "71" into a
        // number on insert.
        exec (bare.db, "CREATE TABLE presets_tmp(hash TEXT, name TEXT, author TEXT, liked TEXT, version NUM, "
                       "custom TEXT);");

        const auto applyText = [&]
        {
            // Without this check a text rejected early would show up as a very good ratio.
            if (!replacement.applyLibraryText (text).succeeded)
                throw std::runtime_error ("library text failed");
        };

        const auto insertBare = [&]
        {
            // Clearing the rows of the round before is part of the reference's time, the
            // counterpart of the working copy the subject makes anew. It also keeps the table from
            // growing with each round.
            exec (bare.db, "DELETE FROM presets_tmp;");
            // Without an explicit transaction each of the 20,000 INSERTs would commit on its own.
            exec (bare.db, "BEGIN TRANSACTION;");
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2 (
                bare.db,
                "INSERT INTO presets_tmp(hash, name, author, liked, version, custom) VALUES(?,?,?,?,?,?);",
                -1, &insert, nullptr);

            for (auto& row : rows)
            {
                // Parameters count from 1, columns of the row from 0. SQLITE_STATIC tells SQLite
                // not to copy the text, which holds because rows stays unchanged until the
                // statement is finalized.
                for (int c = 0; c < 6; ++c)
                    sqlite3_bind_text (insert, c + 1, row[(size_t)c].data(), (int)row[(size_t)c].size(),
                                       SQLITE_STATIC);

                sqlite3_step (insert);
                // A stepped statement has to be reset before new values can be bound to it.
                sqlite3_reset (insert);
            }

            sqlite3_finalize (insert);
            exec (bare.db, "COMMIT;");
        };

        // One iteration is enough, as ratio runs its own 15 rounds. The figure to read is the
        // counter; the time the framework reports covers all the rounds of both sides together.
        for (auto _ : state)
            state.counters["apply_vs_bare"] = ratio (applyText, insertBare, 15);
    }

    BENCHMARK (libraryTextAgainstBareInserts)->Iterations (1)->Unit (benchmark::kMillisecond);

    /** Counts the rows of a hand-written SELECT, each read into a preset. */
    std::vector<Preset> selectByHand (sqlite3* db, const char* sql, const char* parameter)
    {
        std::vector<Preset> presets;
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2 (db, sql, -1, &select, nullptr);

        // A null parameter means the SQL has no placeholder, as in the ALL case.
        if (parameter != nullptr)
            sqlite3_bind_text (select, 1, parameter, -1, SQLITE_STATIC);

        while (sqlite3_step (select) == SQLITE_ROW)
        {
            auto& p = presets.emplace_back();
            // The pointer from sqlite3_column_text is valid only until the next step, so the text
            // is copied into a juce::String at once.
            const auto text = [&] (int c) {
                return juce::String::fromUTF8 (
                    reinterpret_cast<const char*> (sqlite3_column_text (select, c)));
            };
            // Columns are read by number, so the SELECT must return them in the table's order:
            // hash, name, author, liked, version, custom.
            p.hash = text (0);
            p.name = text (1);
            p.author = text (2);
            // The column holds "0" or "1" as text; anything other than "0" counts as liked.
            p.liked = text (3) != "0";
            p.version = sqlite3_column_int (select, 4);
            p.custom = text (5);
        }

        sqlite3_finalize (select);
        return presets;
    }

    void presetFilterAgainstHandWrittenSelects (benchmark::State& state)
    {
        const auto presetsRows = presetRows();
        std::vector<std::vector<std::string>> positionRows;

        // Every second preset gets one position, 10,000 in all. For i = 14 the row is preset 14's
        // hash, "Group 4@Pack 14", position 14. Because 100 is a multiple of 10, a pack always
        // falls in the same group.
        for (size_t i = 0; i < presetsRows.size(); i += 2)
            positionRows.push_back (
                {presetsRows[i][0],
                 "Group " + std::to_string (i % 10) + "@Pack " + std::to_string (i % packCount),
                 std::to_string (i)});

        const char* tables[][2] = {
            {"presets", "(hash TEXT, name TEXT, author TEXT, liked TEXT, version NUM, custom TEXT)"},
            {"pack_positions", "(preset TEXT, pack TEXT, position INT)"}};
        // Runs parallel to tables: index 0 holds the presets, index 1 the positions.
        const std::vector<std::vector<std::string>>* contents[] = {&presetsRows, &positionRows};

        // The same rows in both databases, each filled through its own interface.
        Database library ({});
        Sqlite bare;

        for (int t = 0; t < 2; ++t)
        {
            // Both databases get the same CREATE and INSERT text, so column types can't differ.
            // The values are bound as text, and the NUM and INT columns turn them into numbers,
            // which lets version compare with 71 and position sort by value rather than by digits.
            const std::string create = std::string ("CREATE TABLE ") + tables[t][0] + tables[t][1] + ";";
            const std::string insert = std::string ("INSERT INTO ") + tables[t][0] + " VALUES(" +
                                       (t == 0 ? "?,?,?,?,?,?" : "?,?,?") + ");";
            const auto& rows = *contents[t];
            exec (bare.db, create.c_str());
            exec (bare.db, "BEGIN TRANSACTION;");
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2 (bare.db, insert.c_str(), -1, &statement, nullptr);

            for (auto& row : rows)
            {
                for (size_t c = 0; c < row.size(); ++c)
                    sqlite3_bind_text (statement, (int)c + 1, row[c].data(), (int)row[c].size(),
                                       SQLITE_STATIC);

                sqlite3_step (statement);
                sqlite3_reset (statement);
            }

            sqlite3_finalize (statement);
            exec (bare.db, "COMMIT;");

            library.execute (SqlText::raw (create));
            size_t next = 0;
            library.executeRepeated (SqlText::raw (insert),
                                     [&] (std::vector<std::string_view>& values)
                                     {
                                         // Returning false signals that the rows are used up;
                                         // otherwise one row's values are handed over and next
                                         // moves on.
                                         if (next == rows.size())
                                             return false;

                                         // The values are views into rows, not copies; rows
                                         // outlives this call.
                                         for (auto& v : rows[next++])
                                             values.push_back (v);

                                         return true;
                                     });
        }

        SimpleStateModel<juce::String> userName;
        PresetFilter filter (userName, nullptr, "Pack 7", true);
        const DatabaseTableView<Preset> presets (library, true);

        // One list to compare: what the preset filter is set to, and the SELECT that must give the
        // same rows. A null parameter goes with SQL that has no placeholder.
        struct Case
        {
            const char* label;
            PackFilter pack;
            const char* sql;
            const char* parameter;
        };

        // With the data above, ALL gives 20,000 rows, NORMAL the 200 presets of one pack, and
        // CATEGORY the 2,000 whose pack starts with "Group 4@". The '@' in that pattern keeps a
        // name such as "Group 40" out. LIKE '%%' matches any name, standing for an empty search
        // text.
        const Case cases[] = {
            {"ALL",
             {PackFilter::ALL, {}},
             "SELECT * FROM presets WHERE version <= 71 AND name LIKE '%%' AND (liked == 1 OR liked == 0);",
             nullptr},
            {"NORMAL",
             {PackFilter::NORMAL, "Group 4@Pack 14"},
             "SELECT p.* FROM presets p JOIN pack_positions pp ON pp.preset == p.hash WHERE pp.pack == ?1 "
             "AND p.version <= 71 "
             "AND p.name LIKE '%%' AND (p.liked == 1 OR p.liked == 0) ORDER BY pp.position, p.name, p.hash;",
             "Group 4@Pack 14"},
            {"CATEGORY",
             {PackFilter::CATEGORY, "Group 4"},
             "SELECT DISTINCT p.* FROM presets p JOIN pack_positions pp ON pp.preset == p.hash WHERE pp.pack "
             "LIKE ?1 AND p.version <= 71 "
             "AND p.name LIKE '%%' AND (p.liked == 1 OR p.liked == 0) ORDER BY p.name, p.hash;",
             "Group 4@%"},
        };

        for (auto _ : state)
        {
            for (auto& c : cases)
            {
                // Set before ratio starts, so the change of filter isn't timed.
                filter.packFilter.getSimpleModifier()->setValue (c.pack, StateUpdateContext (0));
                size_t ours = 0, theirs = 0;
                // Both lambdas keep their row count, which gives each result a use and feeds the
                // comparison below.
                const auto listed = [&]
                { ours = presets.getRows (filter, 0, DatabaseTableView<Preset>::allRows).getValue().size(); };
                const auto byHand = [&] { theirs = selectByHand (bare.db, c.sql, c.parameter).size(); };
                state.counters[std::string (c.label) + "_vs_hand"] = ratio (listed, byHand, 15);

                // Compares the numbers of rows, not their contents. The test for zero is needed
                // because two empty lists would agree too. SkipWithError marks the run as failed
                // but doesn't leave the loop.
                if (ours != theirs || ours == 0)
                    state.SkipWithError ((std::string (c.label) + ": the two lists differ").c_str());
            }
        }
    }

    BENCHMARK (presetFilterAgainstHandWrittenSelects)->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace

namespace
{
    /** HOME and the XDG folders in a temporary folder while it lives: the bench's library is not the user's.
     */
    class TemporaryHome
    {
    public:
        // Must run before anything looks up the user's folders, since only later lookups see the
        // changed variables.
        TemporaryHome()
        {
            m_folder.createDirectory();
            for (const auto* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            {
                const auto* value = std::getenv (name);
                // The value is copied before setenv replaces it, as the pointer from getenv may
                // not survive that. The optional tells a variable that was unset from one set to
                // an empty string.
                m_saved.push_back (
                    {name, value != nullptr ? std::optional<std::string> (value) : std::nullopt});
                ::setenv (name, m_folder.getFullPathName().toRawUTF8(), 1);
            }
        }

        ~TemporaryHome()
        {
            // A variable that was unset before is removed again, not left empty.
            for (const auto& [name, value] : m_saved)
                if (value)
                    ::setenv (name.c_str(), value->c_str(), 1);
                else
                    ::unsetenv (name.c_str());
            m_folder.deleteRecursively();
        }

    private:
        // Picks a name not yet in use, so the folder of an earlier run isn't reused; the
        // constructor creates it.
        juce::File m_folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getNonexistentChildFile ("wr_bench_library", "");
        std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
    };

    /** One plug-in instance with its editor showing the library, 10,000 presets "Preset 00000" ... listed. */
    struct BrowserBench
    {
        static constexpr int listed = 10000;

        BrowserBench()
        {
            editor->completeSetUp();
            auto& library = manager().getLibraryDatabase();
            // One transaction for all 10,016 rows, so that set-up doesn't pay for a commit per
            // row.
            library.runInTransaction (
                [&]
                {
                    // Hashes start at 1 here and at 10,001 for the few rows, so no two are equal.
                    // The names are padded to five digits, which makes them all the same length.
                    for (int i = 0; i < listed; ++i)
                        library.getPresets().insert ({juce::String::toHexString (i + 1).paddedLeft ('0', 32),
                                                      "Preset " + juce::String (i).paddedLeft ('0', 5),
                                                      "Bench", i % 3 == 0, 71, "time,filter"});
                    // The few rows look like the many (names of the same length, the same hearts and
                    // tags), so that the two paints differ only in the length of the list.
                    for (int i = 0; i < 16; ++i)
                        library.getPresets().insert (
                            {juce::String::toHexString (listed + i + 1).paddedLeft ('0', 32),
                             "Pickme " + juce::String (i).paddedLeft ('0', 5), "Bench", i % 3 == 0, 71,
                             "time,filter"});
                });
            auto& filter = manager().getPresetFilter();
            filter.showLegacyPresets.getSimpleModifier()->setValue (true, StateUpdateContext (0));
            filter.packFilter.getSimpleModifier()->setValue ({PackFilter::ALL, {}}, StateUpdateContext (0));
            // Hash 5001 belongs to i = 5000, "Preset 05000", so the current preset sits in the
            // middle of the 10,000 names and finding its row isn't a trivial first hit.
            manager().m_currentPresetHash.getSimpleModifier()->setValue (
                juce::String::toHexString (5001).paddedLeft ('0', 32), StateUpdateContext (0));
            editor->getLibraryView()->setLibraryVisible (true);
            // Starts with the many listed; "Preset " leaves out the 16 "Pickme" rows.
            search ("Preset ");
        }

        PresetManager& manager() const { return processor->getBaseContext().getPresetManager(); }
        PresetTableView& table() const { return editor->getLibraryView()->getPresetBrowser().getTableView(); }

        // Sets the text in the filter's model, not in a text field. The bench runs no message loop
        // between calls, so a timing covers what happens within setValue.
        void search (const juce::String& text) const
        {
            manager().getPresetFilter().searchText.getSimpleModifier()->setValue (text,
                                                                                  StateUpdateContext (0));
        }

        juce::File databaseFile() const { return manager().getDataFolder().getChildFile ("presets.db"); }

        // The order of these members matters. The home comes first, so that the processor finds
        // the temporary folders when it is made, and is destroyed last, after the processor and
        // the editor that use it. JUCE is likewise up before both and down after them, and the
        // editor goes before the processor it refers to.
        TemporaryHome home;
        juce::ScopedJuceInitialiser_GUI gui;
        std::unique_ptr<AudioProcessor> processor = std::make_unique<AudioProcessor>();
        // The editor is given a fixed 1920 x 1080 area, so its layout doesn't depend on the
        // machine's screen.
        std::unique_ptr<AudioEditor> editor = std::make_unique<AudioEditor> (
            *processor,
            [] {
                return std::vector<DisplayArea>{{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}}};
            });
    };

    /** The eight texts of typing "Preset 5" letter by letter. */
    juce::StringArray keystrokes()
    {
        juce::StringArray texts;
        const juce::String typed ("Preset 5");
        // Gives "P", "Pr", "Pre" and so on up to the whole text; length() included, as substring's
        // end is exclusive.
        for (int i = 1; i <= typed.length(); ++i)
            texts.add (typed.substring (0, i));
        return texts;
    }

    void searchKeystrokesAgainstBoundQueries (benchmark::State& state)
    {
        BrowserBench bench;
        sqlite3* db = nullptr;
        // Opened after the bench is built, when the file exists and its rows are committed.
        // Read-only, so this side can't alter the table under test.
        sqlite3_open_v2 (bench.databaseFile().getFullPathName().toRawUTF8(), &db, SQLITE_OPEN_READONLY,
                         nullptr);
        sqlite3_stmt* count = nullptr;
        sqlite3_stmt* window = nullptr;
        sqlite3_prepare_v2 (db, "SELECT COUNT(*) FROM presets WHERE name LIKE ?;", -1, &count, nullptr);
        sqlite3_prepare_v2 (db, "SELECT * FROM presets WHERE name LIKE ? LIMIT 16;", -1, &window, nullptr);
        const auto texts = keystrokes();
        // Collects something from every result on both sides, and goes to DoNotOptimize at the end
        // so the work has a visible use.
        std::int64_t seen = 0;

        const auto typeInBrowser = [&]
        {
            for (const auto& text : texts)
                bench.search (text);
            seen += bench.table().getRowCount();
        };
        const auto boundQueries = [&]
        {
            for (const auto& text : texts)
            {
                // The same shape for every text, for example "%Pre%". With a wildcard in front, an
                // index on name can't narrow the search.
                const auto pattern = ("%" + text + "%").toStdString();
                for (auto* statement : {count, window})
                {
                    // Reset comes first because the previous run left the statement stepped to its
                    // end; on a fresh one it does nothing.
                    sqlite3_reset (statement);
                    // SQLITE_TRANSIENT makes SQLite copy the text: the statement keeps its binding
                    // after pattern goes out of scope.
                    sqlite3_bind_text (statement, 1, pattern.c_str(), -1, SQLITE_TRANSIENT);
                    // COUNT(*) gives one row even when nothing matches; the window gives between 0
                    // and 16. Reading a column makes SQLite deliver the value.
                    while (sqlite3_step (statement) == SQLITE_ROW)
                        seen += sqlite3_column_bytes (statement, 0);
                }
            }
        };

        {
            // Where a keystroke's time goes: the count, the current preset's position, the 16-row window and
            // a whole reload of the table (reported).
            auto& presets = bench.manager().getPresetViewState().m_presets;
            const auto& f = presets.getFilter();
            const auto hash = bench.manager().m_currentPresetHash.m_value;
            state.counters["part_count_ms"] =
                bench::bestTimeOf (3, [&] { presets.getView().count (f); }) / 3 * 1000.0;
            state.counters["part_position_ms"] =
                bench::bestTimeOf (3, [&] { presets.findRowNumber (hash); }) / 3 * 1000.0;
            // Starts at row 4000, well inside the list, so the cost of skipping to a far window is
            // included.
            state.counters["part_window_ms"] =
                bench::bestTimeOf (3, [&] { presets.getView().getRows (f, 4000, 16); }) / 3 * 1000.0;
            state.counters["part_reload_ms"] =
                bench::bestTimeOf (3, [&] { bench.table().reload (false); }) / 3 * 1000.0;
        }
        for (auto _ : state)
        {
            const auto times = bench::alternateMedians (15, typeInBrowser, boundQueries);
            state.counters["keystrokes_ms"] = times.first * 1000.0;
            state.counters["bound_ms"] = times.second * 1000.0;
            state.counters["ratio"] = times.ratio();
        }
        benchmark::DoNotOptimize (seen);
        // Statements go before their connection, and the connection before bench, whose destructor
        // deletes the folder holding the database.
        sqlite3_finalize (count);
        sqlite3_finalize (window);
        sqlite3_close (db);
    }
    BENCHMARK (searchKeystrokesAgainstBoundQueries)->Iterations (1)->Unit (benchmark::kMillisecond);

    void tablePaintOverManyRowsAgainstFew (benchmark::State& state)
    {
        BrowserBench bench;
        auto& table = bench.table();
        // Sized to the table as the editor laid it out, and reused for every paint, so allocating
        // it isn't timed.
        juce::Image image (juce::Image::ARGB, table.getWidth(), table.getHeight(), true);
        const auto paint = [&]
        {
            juce::Graphics g (image);
            // Paints the table and its children at once into the image, with no window or repaint
            // message involved.
            table.paintEntireComponent (g, false);
        };
        // Searches first and times only the paints, so the cost of the query stays out of the
        // figure.
        const auto paintListing = [&] (const juce::String& text)
        {
            bench.search (text);
            paint(); // the first paint fills the element caches
            return bench::bestTimeOf (20, paint);
        };

        for (auto _ : state)
        {
            const double many = paintListing ("Preset ");
            // Read before the next search, which replaces the listing.
            const int manyRows = table.getRowCount();
            const double few = paintListing ("Pickme ");
            state.counters["rows_many"] = manyRows;
            state.counters["rows_few"] = table.getRowCount();
            state.counters["many_ms"] = many * 1000.0;
            state.counters["few_ms"] = few * 1000.0;
            // A time of zero on the short list gives a ratio of 0 in place of a division by zero.
            state.counters["ratio"] = few > 0.0 ? many / few : 0.0;
        }
    }
    BENCHMARK (tablePaintOverManyRowsAgainstFew)->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace
} // namespace wr
