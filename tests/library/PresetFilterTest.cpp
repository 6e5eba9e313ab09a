#include <gtest/gtest.h>

#include "LibraryTestSupport.h"
#include "library/PresetFilter.h"

namespace wr
{
using namespace wr::test;

namespace
{

    template <class Node, class T> void set (Node& node, const T& value)
    {
        node.getSimpleModifier()->setValue (value, StateUpdateContext (0));
    }

    struct PresetFilterFixture : ::testing::Test
    {
        PresetFilterFixture()
        {
            userName.m_value = "U";
            createLibraryTables (db);

            // hash, name, author, liked, version; then the pack positions.
            for (auto* row :
                 {"'p1','Pad One','','0',71", "'p2','Pad Two','Other','1',71", "'p3','Lead','Other',NULL,71",
                  "'p4','Bass','Other','0',72", "'p5','Legacy','Other','0',70", "'p6','Mine','U','0',71",
                  "'p7','Plain G','Other','0',71", "'p8','Other Category','Other','0',71"})
                run (db, "INSERT INTO presets VALUES(" + juce::String (row) + ",'');");

            for (auto* row : {"'p1','G@x',2", "'p2','G@x',1", "'p2','G@y',5", "'p3','G@x',3", "'p4','G@x',4",
                              "'p7','G',1", "'p8','Gx@y',1"})
                run (db, "INSERT INTO pack_positions VALUES(" + juce::String (row) + ");");
        }

        /** The hashes the filter lists, in the list's order. */
        juce::String listed() const
        {
            juce::StringArray hashes;
            const auto rows =
                DatabaseTableView<Preset> (db, true).getRows (filter, 0, DatabaseTableView<Preset>::allRows);
            EXPECT_TRUE (rows.hasValue());

            for (auto& row : rows.getValue())
                hashes.add (row.hash);

            return hashes.joinIntoString (",");
        }

        juce::String statement (const char* columns = "*") const
        {
            return filter.toSelectQuery ("presets", SqlText::raw (columns)).toDisplayString();
        }

        mutable Database db{{}};
        SimpleStateModel<juce::String> userName;
        PresetFilter filter{userName, nullptr, "Showcase", true};
    };
} // namespace

TEST_F (PresetFilterFixture, RendersOneStatementPerKindWithEveryValueBound)
{
    set (filter.searchText, juce::String ("it's"));
    const juce::String b =
        "(((version <= 71 AND (name LIKE '%it''s%' ESCAPE '\\')) AND ((liked == '1') OR (liked == '0'))))";
    const juce::String own = "((author == '' OR author == 'U') AND " + b + ")";
    const auto joined = [&] (const juce::String& join, const juce::String& on, const juce::String& suffix)
    {
        return "SELECT * FROM (SELECT DISTINCT * FROM (SELECT __base.* FROM (SELECT * FROM presets WHERE " +
               b + " ) __base INNER JOIN (" + join + ") __join ON __base.hash == __join." + on +
               " WHERE TRUE " + suffix + "))";
    };
    const auto kept = "SELECT * FROM (SELECT DISTINCT * FROM (" +
                      joined ("SELECT * FROM pack_positions WHERE TRUE ", "preset", {}) +
                      " UNION ALL SELECT * FROM presets WHERE " + own + " ))";

    struct Case
    {
        PackFilter pack;
        bool legacy;
        juce::String expected;
    };

    for (const auto& c :
         {Case{{PackFilter::ALL, {}}, true, "SELECT * FROM presets WHERE " + b + " "},
          Case{{PackFilter::USER, {}}, true, "SELECT * FROM presets WHERE " + own + " "},
          Case{{PackFilter::NORMAL, "P"},
               true,
               joined ("SELECT * FROM pack_positions WHERE pack == 'P' ", "preset",
                       "ORDER BY position ASC, name ASC, hash ASC")},
          Case{{PackFilter::CATEGORY, "P"},
               true,
               joined ("SELECT * FROM pack_positions WHERE (pack LIKE 'P@%' ESCAPE '\\') ", "preset",
                       "ORDER BY name ASC, hash ASC")},
          Case{{PackFilter::ALL, {}}, false, joined (kept, "hash", {})},
          Case{{static_cast<PackFilter::Kind> (7), {}}, true, "SELECT * FROM presets WHERE TRUE "}})
    {
        SCOPED_TRACE (c.expected);
        set (filter.packFilter, c.pack);
        set (filter.showLegacyPresets, c.legacy);
        EXPECT_EQ (statement(), c.expected);
        EXPECT_EQ (statement ("COUNT(*)"),
                   c.expected.replaceFirstOccurrenceOf ("SELECT *", "SELECT COUNT(*)"));
    }

    // No user text is ever part of the statement's text.
    set (filter.packFilter, PackFilter{PackFilter::USER, {}});
    set (filter.searchText, juce::String ("x') OR 1=1; --"));
    set (filter.userName, juce::String ("'); DROP TABLE presets; --"));
    EXPECT_FALSE (filter.toSelectQuery ("presets", SqlText::raw ("*")).getText().contains ("DROP"));
    EXPECT_EQ (listed(), juce::String());
}

TEST_F (PresetFilterFixture, ListsThePresetsOfEachKindInTheirOrder)
{
    struct Case
    {
        PackFilter pack;
        bool legacy, likedOnly;
        juce::String search, expected;
    };

    // p3 (liked NULL) and p4 (version 72) are never listed; p2 sits in two packs of category G.
    for (const auto& c :
         {Case{{PackFilter::ALL, {}}, true, false, {}, "p1,p2,p5,p6,p7,p8"},
          Case{{PackFilter::ALL, {}}, false, false, {}, "p1,p2,p6,p7,p8"},
          Case{{PackFilter::ALL, {}}, true, true, {}, "p2"},
          Case{{PackFilter::ALL, {}}, true, false, "PAD", "p1,p2"},
          Case{{PackFilter::ALL, {}}, true, false, "%", ""},
          Case{{PackFilter::USER, {}}, true, false, {}, "p1,p6"},
          Case{{PackFilter::NORMAL, "G@x"}, true, false, {}, "p2,p1"},
          Case{{PackFilter::NORMAL, "G"}, true, false, {}, "p7"},
          Case{{PackFilter::CATEGORY, "G"}, true, false, {}, "p1,p2"},
          Case{{PackFilter::CATEGORY, "g"}, true, false, {}, "p1,p2"},
          Case{{PackFilter::CATEGORY, "_"}, true, false, {}, ""},
          Case{{static_cast<PackFilter::Kind> (7), {}}, false, true, {}, "p1,p2,p3,p4,p5,p6,p7,p8"}})
    {
        SCOPED_TRACE (PackFilter::getKindName (c.pack.kind) + " " + c.pack.name + " " + c.search);
        set (filter.packFilter, c.pack);
        set (filter.showLegacyPresets, c.legacy);
        set (filter.likedOnly, c.likedOnly);
        set (filter.searchText, c.search);

        auto list = listed();

        if (c.pack.kind == PackFilter::ALL || c.pack.kind == PackFilter::USER ||
            c.pack.kind > PackFilter::CATEGORY)
        {
            auto sorted = juce::StringArray::fromTokens (list, ",", "");
            sorted.sort (false);
            list = sorted.joinIntoString (",");
        }

        EXPECT_EQ (list, c.expected);
    }
}

TEST_F (PresetFilterFixture, TheLikedMarkMatchesHoweverItWasWritten)
{
    // The column holds text: a number written into it is stored as its text, and anything else than 1 or 0
    // (NULL, "2", "1.0", "yes") is never listed.
    for (auto* row : {"'q1','Q int one','',1,71", "'q2','Q int zero','',0,71", "'q3','Q text one','','1',71",
                      "'q4','Q two','','2',71", "'q5','Q real','',1.0,71", "'q6','Q text real','','1.0',71",
                      "'q7','Q yes','','yes',71"})
        run (db, "INSERT INTO presets VALUES(" + juce::String (row) + ",'');");

    set (filter.packFilter, PackFilter{PackFilter::ALL, {}});
    set (filter.searchText, juce::String ("Q "));
    EXPECT_EQ (listed(), "q1,q2,q3");
    set (filter.likedOnly, true);
    EXPECT_EQ (listed(), "q1,q3");
}

TEST_F (PresetFilterFixture, WatchedStatesReloadTheListsAndTheHeaderDoesNot)
{
    FilterChangeRecorder recorder;
    filter.addListener (&recorder);

    EXPECT_EQ (filter.packFilter.m_value.kind, PackFilter::NORMAL);
    EXPECT_EQ (filter.packFilter.m_value.name, "Showcase");
    EXPECT_TRUE (filter.showLegacyPresets.m_value);
    EXPECT_TRUE (filter.showLegacyPresets.m_default);

    set (filter.packTitle, juce::String ("Title"));
    filter.packImage = nullptr;
    EXPECT_TRUE (recorder.reasons.empty());

    set (filter.selectionText, juce::String ("x"));
    filter.selectionFilter.setValue (1);
    set (userName, juce::String ("Ann"));
    EXPECT_EQ (recorder.reasons, (std::vector<int>{0, 0, 0}));

    set (filter.packFilter, PackFilter{PackFilter::USER, "label"});
    EXPECT_TRUE (statement().contains ("author == 'Ann'"));
    filter.removeListener (&recorder);
}
} // namespace wr
