#include <gtest/gtest.h>

#include "LibraryTestSupport.h"
#include "library/PresetLibraryDatabase.h"

namespace wr
{
using namespace wr::test;

namespace
{
    struct Library
    {
        Library()
        {
            createLibraryTables (db);
            presets.insert ({"abc", "Pad", "Ann", true, 71, "Time"});
            presets.insert ({"o'k", "Quote", "", false, 70, ""});
        }

        Database db{{}};
        ConnectionProbe probe{db};
        TableCommandQueue queue{db};
        PresetLibraryDatabase library{db, queue};
        DatabaseTableView<Preset> presets{db, true};
    };

    juce::String describe (const TableCommandQueue::Command& c)
    {
        return c.word + " " + c.table + "/" + c.key + "/" + c.subKey + " " + c.column + "=" + c.value;
    }

    juce::StringArray describeAll (const TableCommandQueue& q)
    {
        juce::StringArray list;

        for (auto& c : q.getCommands())
            list.add (describe (c));

        return list;
    }
} // namespace

TEST (PresetLibraryDatabase, ReadsFallBackToEmptyResults)
{
    Library l;
    EXPECT_EQ (l.library.getPreset ("abc").name, "Pad");
    EXPECT_EQ (l.library.getPreset ("o'k").name, "Quote");
    EXPECT_EQ (l.library.getPreset ("missing").hash, "");
    EXPECT_TRUE (l.library.getPacksOfPreset ("abc").isEmpty());
    EXPECT_EQ (l.library.getPresetPositionInPack ("abc", "Drums"), -1);
}

TEST (PresetLibraryDatabase, ChangesAreWrittenAndQueuedTogether)
{
    Library l;

    l.library.setPresetLiked ("abc", true); // already so: checked, not written, still queued
    l.library.setPresetAuthor ("o'k", "O'Brien");
    l.library.setPresetPositionInPack ("abc", "Drums", 0);
    l.library.setPresetPositionInPack ("abc", "Drums", 5);
    l.library.setPresetPositionInPack ("abc", "Keys", 2);
    l.library.removePreset ("missing");

    EXPECT_EQ (l.library.getPreset ("o'k").author, "O'Brien");
    EXPECT_EQ (l.library.getPresetPositionInPack ("abc", "Drums"), 5);
    EXPECT_EQ (l.library.getPacksOfPreset ("abc"), juce::StringArray ({"Drums", "Keys"}));
    EXPECT_EQ (DatabaseTableView<PresetPackPosition> (l.db, true)
                   .getRows (DatabaseTableFilterWrapper(), 0, 10)
                   .getValue()
                   .size(),
               2u);

    EXPECT_EQ (describeAll (l.queue), juce::StringArray ({
                                          "update presets/abc/ liked=1",
                                          "update presets/o'k/ author=O'Brien",
                                          "new pack_positions/abc/Drums position=0",
                                          "update pack_positions/abc/Drums position=5",
                                          "new pack_positions/abc/Keys position=2",
                                          "delete presets/missing/ =",
                                      }));
    EXPECT_TRUE (l.probe.reports.isEmpty()) << l.probe.reports.joinIntoString ("|");

    l.library.removePreset ("abc");
    EXPECT_EQ (l.library.getPreset ("abc").hash, "");
}

TEST (PresetLibraryDatabase, AFailedCommandUndoesItsChangeAndAFailedWriteQueuesNothing)
{
    Library l;

    l.queue.failNext = true;
    l.library.setPresetAuthor ("abc", "Zed");
    EXPECT_EQ (l.library.getPreset ("abc").author, "Ann") << "the write rolled back with its command";
    EXPECT_TRUE (l.queue.getCommands().empty());
    EXPECT_EQ (l.probe.reports.size(), 1);

    // Without the pack table the position cannot be counted: nothing is inserted or queued.
    run (l.db, "ALTER TABLE pack_positions RENAME TO kept;");
    l.library.setPresetPositionInPack ("abc", "Drums", 1);
    run (l.db, "ALTER TABLE kept RENAME TO pack_positions;");
    EXPECT_EQ (l.library.getPresetPositionInPack ("abc", "Drums"), -1);
    EXPECT_TRUE (l.queue.getCommands().empty());
    EXPECT_EQ (l.probe.reports.size(), 2);
}

TEST (PresetLibraryDatabase, RemovingFromAPackDeletesThatOnePlaceWithItsCommandOrNothing)
{
    Library l;
    l.library.setPresetPositionInPack ("abc", "Drums", 3);
    l.library.setPresetPositionInPack ("abc", "Keys", 4);
    l.library.setPresetPositionInPack ("o'k", "Drums", 5);
    run (l.db, "DELETE FROM test_queue;");

    EXPECT_TRUE (l.library.removePresetFromPack ("abc", "Drums"));
    EXPECT_EQ (l.library.getPacksOfPreset ("abc"), juce::StringArray ({"Keys"}));
    EXPECT_EQ (l.library.getPresetPositionInPack ("o'k", "Drums"), 5);
    EXPECT_EQ (describeAll (l.queue), juce::StringArray ({"delete pack_positions/abc/Drums ="}));

    // A failed command keeps the place.
    l.queue.failNext = true;
    EXPECT_FALSE (l.library.removePresetFromPack ("abc", "Keys"));
    EXPECT_EQ (l.library.getPresetPositionInPack ("abc", "Keys"), 4);
    EXPECT_EQ (l.queue.getCommands().size(), 1u);
}

TEST (PresetLibraryDatabase, APackEditIsWrittenWithItsCommandOrNotAtAll)
{
    Library l;
    ASSERT_TRUE (l.library.addPack ({"Motion@Alpha", "Old.", ""}));
    run (l.db, "DELETE FROM test_queue;");
    const auto picture = juce::String::repeatedString ("0123456789abcdef", 2);

    EXPECT_TRUE (l.library.updatePack ({"Motion@Alpha", "It's new.", picture}));
    const auto stored = l.library.getPack ("Motion@Alpha");
    EXPECT_EQ (stored.teaser, "It's new.");
    EXPECT_EQ (stored.image_hash, picture);
    const juce::StringArray expected{"update packs/Motion@Alpha/ image_hash=" + picture,
                                     "update packs/Motion@Alpha/ teaser=It's new."};
    EXPECT_EQ (describeAll (l.queue), expected);

    // A failed command keeps the old row.
    run (l.db, "DELETE FROM test_queue;");
    l.queue.failNext = true;
    EXPECT_FALSE (l.library.updatePack ({"Motion@Alpha", "Lost.", {}}));
    EXPECT_EQ (l.library.getPack ("Motion@Alpha").teaser, "It's new.");
    EXPECT_TRUE (l.queue.getCommands().empty());
    EXPECT_EQ (l.probe.reports.size(), 1);

    // A pack that is not (yet) there: its row stays missing, its update is recorded for the sync.
    EXPECT_TRUE (l.library.updatePack ({"Gone", "Later.", {}}));
    EXPECT_FALSE (l.library.getPackNames().contains ("Gone"));
    EXPECT_EQ (describeAll (l.queue),
               juce::StringArray ({"update packs/Gone/ image_hash=", "update packs/Gone/ teaser=Later."}));
    EXPECT_EQ (l.library.getPack ("Gone").name, "Gone");
    EXPECT_EQ (l.library.getPack ("Gone").teaser, "");
}

TEST (PresetLibraryDatabase, ADeleteWithoutAConditionIsRefused)
{
    Library l;
    l.library.setPresetPositionInPack ("abc", "Drums", 3);
    const DatabaseTableView<PresetPackPosition> positions (l.db, true);

    const auto refused = positions.remove (DatabaseTableFilterWrapper());
    ASSERT_TRUE (refused.isError());
    EXPECT_EQ (refused.getError().code, DatabaseErrorCodes::refused);
    EXPECT_EQ (l.library.getPresetPositionInPack ("abc", "Drums"), 3);

    using Factory = DatabaseTableFilterFactory<PresetPackPosition>;
    EXPECT_FALSE (
        positions.remove (Factory::equals (&PresetPackPosition::pack, juce::String ("Drums"))).isError());
    EXPECT_EQ (l.library.getPresetPositionInPack ("abc", "Drums"), -1);
}

TEST (PresetLibraryDatabase, RowViewChecksTheRowBeforeWriting)
{
    Library l;
    const DatabaseRowView<Preset> missing (l.db, true, "nope");
    const auto result = missing.setColumn (&Preset::author, juce::String ("X"));
    ASSERT_TRUE (result.isError());
    EXPECT_EQ (result.getError().code, DatabaseErrorCodes::missingRow);
    EXPECT_EQ (result.getError().message, "DTR, missing row");
    EXPECT_TRUE (l.probe.reports.isEmpty());

    run (l.db, "UPDATE presets SET custom = NULL WHERE hash = 'abc';");
    EXPECT_TRUE (
        DatabaseRowView<Preset> (l.db, true, "abc").setColumn (&Preset::custom, juce::String()).isNoValue());
    EXPECT_TRUE (DatabaseRowView<Preset> (l.db, true, "abc").setColumn (&Preset::version, 3).isNoValue());
    EXPECT_EQ (l.library.getPreset ("abc").version, 3);
}
} // namespace wr
