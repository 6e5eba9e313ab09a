// The preset library's two bulk paths, each timed in the same run as a hand-written reference and printed as
// the ratio of median times: applying a 20,000-preset library text of the library service (parsing, working
// copy made anew, one prepared INSERT with bound values per row, one transaction) against a bare sqlite3 loop
// that inserts the same rows, already split, through one prepared statement in one transaction; and the
// preset lists' ALL, NORMAL and CATEGORY queries of the preset filter (rendered, run, rows materialised)
// against hand-written SELECTs of the same rows read into the same row structure. Both sides use in-memory
// databases.

#include "library/LibraryReplacement.h"
#include "library/PresetFilter.h"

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
    constexpr int presetCount = 20000;
    constexpr int packCount = 100;

    /** The median time of each of two functions, run alternately; subject over reference. */
    double ratio (const std::function<void()>& subject, const std::function<void()>& reference, int rounds)
    {
        std::vector<double> a, b;

        for (int round = 0; round < rounds; ++round)
        {
            auto start = Clock::now();
            subject();
            a.push_back (std::chrono::duration<double> (Clock::now() - start).count());
            start = Clock::now();
            reference();
            b.push_back (std::chrono::duration<double> (Clock::now() - start).count());
        }

        std::nth_element (a.begin(), a.begin() + rounds / 2, a.end());
        std::nth_element (b.begin(), b.begin() + rounds / 2, b.end());
        return a[(size_t)rounds / 2] / b[(size_t)rounds / 2];
    }

    std::vector<std::vector<std::string>> presetRows()
    {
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
        if (sqlite3_exec (db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error (sqlite3_errmsg (db));
    }

    struct Sqlite
    {
        Sqlite() { sqlite3_open (":memory:", &db); }
        ~Sqlite() { sqlite3_close (db); }
        sqlite3* db = nullptr;
    };

    void libraryTextAgainstBareInserts (benchmark::State& state)
    {
        const auto rows = presetRows();
        std::string built = "#table:presets#hash#name#author#liked#version#custom";

        for (auto& row : rows)
            built += "\n" + row[0] + "#" + row[1] + "#" + row[2] + "#" + row[3] + "#" + row[4] + "#" + row[5];

        const juce::String text (built);

        Database library ({});
        LibraryReplacement replacement (library, {});

        Sqlite bare;
        exec (bare.db, "CREATE TABLE presets_tmp(hash TEXT, name TEXT, author TEXT, liked TEXT, version NUM, "
                       "custom TEXT);");

        const auto applyText = [&]
        {
            if (!replacement.applyLibraryText (text).succeeded)
                throw std::runtime_error ("library text failed");
        };

        const auto insertBare = [&]
        {
            exec (bare.db, "DELETE FROM presets_tmp;");
            exec (bare.db, "BEGIN TRANSACTION;");
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2 (
                bare.db,
                "INSERT INTO presets_tmp(hash, name, author, liked, version, custom) VALUES(?,?,?,?,?,?);",
                -1, &insert, nullptr);

            for (auto& row : rows)
            {
                for (int c = 0; c < 6; ++c)
                    sqlite3_bind_text (insert, c + 1, row[(size_t)c].data(), (int)row[(size_t)c].size(),
                                       SQLITE_STATIC);

                sqlite3_step (insert);
                sqlite3_reset (insert);
            }

            sqlite3_finalize (insert);
            exec (bare.db, "COMMIT;");
        };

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

        if (parameter != nullptr)
            sqlite3_bind_text (select, 1, parameter, -1, SQLITE_STATIC);

        while (sqlite3_step (select) == SQLITE_ROW)
        {
            auto& p = presets.emplace_back();
            const auto text = [&] (int c) {
                return juce::String::fromUTF8 (
                    reinterpret_cast<const char*> (sqlite3_column_text (select, c)));
            };
            p.hash = text (0);
            p.name = text (1);
            p.author = text (2);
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

        for (size_t i = 0; i < presetsRows.size(); i += 2)
            positionRows.push_back (
                {presetsRows[i][0],
                 "Group " + std::to_string (i % 10) + "@Pack " + std::to_string (i % packCount),
                 std::to_string (i)});

        const char* tables[][2] = {
            {"presets", "(hash TEXT, name TEXT, author TEXT, liked TEXT, version NUM, custom TEXT)"},
            {"pack_positions", "(preset TEXT, pack TEXT, position INT)"}};
        const std::vector<std::vector<std::string>>* contents[] = {&presetsRows, &positionRows};

        // The same rows in both databases, each filled through its own interface.
        Database library ({});
        Sqlite bare;

        for (int t = 0; t < 2; ++t)
        {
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
                                         if (next == rows.size())
                                             return false;

                                         for (auto& v : rows[next++])
                                             values.push_back (v);

                                         return true;
                                     });
        }

        SimpleStateModel<juce::String> userName;
        PresetFilter filter (userName, nullptr, "Pack 7", true);
        const DatabaseTableView<Preset> presets (library, true);

        struct Case
        {
            const char* label;
            PackFilter pack;
            const char* sql;
            const char* parameter;
        };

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
                filter.packFilter.getSimpleModifier()->setValue (c.pack, StateUpdateContext (0));
                size_t ours = 0, theirs = 0;
                const auto listed = [&]
                { ours = presets.getRows (filter, 0, DatabaseTableView<Preset>::allRows).getValue().size(); };
                const auto byHand = [&] { theirs = selectByHand (bare.db, c.sql, c.parameter).size(); };
                state.counters[std::string (c.label) + "_vs_hand"] = ratio (listed, byHand, 15);

                if (ours != theirs || ours == 0)
                    state.SkipWithError ((std::string (c.label) + ": the two lists differ").c_str());
            }
        }
    }

    BENCHMARK (presetFilterAgainstHandWrittenSelects)->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace
} // namespace wr
