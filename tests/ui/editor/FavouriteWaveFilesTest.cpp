/*
 * Drives the export and import of FavouriteWaveFiles against a real handler whose slots live in a
 * temporary folder. A slot is judged by three things that belong together: its wave, its file and
 * its stored modification time. Tests fill slots directly, then either export and parse the
 * result, or write a JSON text and import it. A recorder listening to the handler catches which
 * slots an import announces, and the import helper empties it first, so the recorded set belongs
 * to the latest import alone.
 */
#include "ui/editor/FavouriteWaveFiles.h"

#include "plugin/registry/WarpelRegistry.h"
#include "state/plugin/wave/WaveTransferFormats.h"
#include "support/TemporaryEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>

#include <set>
#include <utility>

namespace wr::test
{
namespace
{
    const char* const waveText =
        R"({"version": 1, "waveSize": 8192, "points": [{"x": 0, "y": 0.5, "f": 1}, {"x": 8192, "y": -0.25, "f": 3}]})";

    /** Records which (module, slot) the handler announces. */
    class ChangeRecorder : public AbstractBroadcaster<WarpelFavoriteWaveFileChangeListener>::Listener
    {
    public:
        void fileChanged (int moduleIndex, int slotIndex) override
        {
            // A set keeps neither order nor repeats: a slot announced twice in one import looks
            // the same as one announced once.
            changes.insert ({moduleIndex, slotIndex});
        }
        std::set<std::pair<int, int>> changes;
    };

    /** A favourite-wave handler over a fresh product folder, with the build's module configurations. */
    class FavouriteWaveFilesTest : public ::testing::Test
    {
    protected:
        FavouriteWaveFilesTest() { handler.addListener (&recorder); }

        // Returns a reference into the handler, so writing through it changes what export and
        // import see. The id must be a module that has favourite slots, since the pointer is used
        // as it comes, and k runs from 0 to 8.
        WarpelFavoriteWaveSlots::Slot& slot (WarpelId id, int k)
        {
            return handler.getSlots (static_cast<int> (id))->slots[static_cast<size_t> (k)];
        }

        /** Gives the slot a wave and its file, as a user's earlier save did. */
        void fill (WarpelId id, int k)
        {
            auto& s = slot (id, k);
            s.wave = waveFromJsonString (waveText);
            ASSERT_NE (s.wave, nullptr);
            ASSERT_TRUE (writeWaveJsonFile (*s.wave, s.file));
            // Read after the write, so the slot's time is that of the file just written.
            s.modificationTime = s.file.getLastModificationTime().toMilliseconds();
        }

        juce::File write (const juce::String& text)
        {
            auto file = folder.getChildFile ("import.json");
            // EXPECT rather than ASSERT: gtest's fatal assertions return without a value and so
            // compile only in functions returning void.
            EXPECT_TRUE (file.replaceWithText (text));
            return file;
        }

        FavouriteWaveFiles::ImportResult import (const juce::File& file)
        {
            recorder.changes.clear();
            return FavouriteWaveFiles::importFromFile (handler, configs, file);
        }

        /** An export document whose Time member is `timeEntries` (JSON text of the array's entries). */
        juce::String documentWithTime (const juce::String& timeEntries)
        {
            // The entries go in as they are, so callers write the commas and all nine entries
            // themselves.
            return R"({"version": 1, "Time": [)" + timeEntries + "]}";
        }

        // Declaration order matters: the handler's initialiser reads the folder and the
        // configurations, so both must stand above it, and destruction in reverse lets the folder
        // outlive the handler.
        TemporaryFolder folder;
        const WarpelWaveConfigs& configs = getWarpelWaveConfigs();
        WarpelFavoriteWaveHandler handler{folder.getChildFile ("product"), configs};
        ChangeRecorder recorder;
    };
} // namespace

TEST_F (FavouriteWaveFilesTest, ExportHoldsNineEntriesPerFavouriteModuleEmptySlotsAsNull)
{
    fill (WarpelId::Crush, 4);
    const auto file = folder.getChildFile ("export.json");
    ASSERT_TRUE (FavouriteWaveFiles::exportToFile (handler, configs, file));

    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.contains ("\r\n"));
    const auto document = juce::JSON::parse (text);
    ASSERT_TRUE (document.isObject());
    const auto& members = document.getDynamicObject()->getProperties();
    EXPECT_EQ (members.getName (0).toString(), "version");
    // The 1 must be written as an integer, because the import refuses 1.0, as the version cases
    // below show.
    EXPECT_TRUE (members.getValueAt (0).isInt());
    EXPECT_EQ (static_cast<int> (members.getValueAt (0)), 1);

    juce::StringArray names;
    // Member 0 is the version, so modules start at 1 and module i has its name at names[i - 1]:
    // Time is member 1 and names[0].
    for (int i = 1; i < members.size(); ++i)
    {
        names.add (members.getName (i).toString());
        const auto* entries = members.getValueAt (i).getArray();
        ASSERT_NE (entries, nullptr);
        ASSERT_EQ (entries->size(), 9);
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ (entries->getReference (k).isObject(), names[i - 1] == "Crush" && k == 4)
                << names[i - 1] << k;
    }
    EXPECT_EQ (names.joinIntoString (","), "Time,Crush,Filter,Pan,Reverb,Volume,Width,Noise,Drive,Liquid");

    // The exported wave comes back as the same wave.
    const auto back = waveFromJson (document.getProperty ("Crush", {})[4]);
    ASSERT_NE (back, nullptr);
    // Both waves are compared as JSON text, which covers whatever the writer stores without
    // needing an equality on waves.
    EXPECT_EQ (waveToJsonString (*back), waveToJsonString (*slot (WarpelId::Crush, 4).wave));
}

TEST_F (FavouriteWaveFilesTest, AFailedExportReportsAndKeepsWhatWasThere)
{
    // A folder where the file should be: the write cannot replace it.
    const auto target = folder.getChildFile ("taken.json");
    ASSERT_TRUE (target.createDirectory());
    // An empty folder could be deleted like a file. This one has content, which also shows
    // afterwards that nothing was removed.
    ASSERT_TRUE (target.getChildFile ("inside.txt").replaceWithText ("old"));
    EXPECT_FALSE (FavouriteWaveFiles::exportToFile (handler, configs, target));
    EXPECT_EQ (target.getChildFile ("inside.txt").loadFileAsString(), "old");
    // A folder that does not exist.
    EXPECT_FALSE (
        FavouriteWaveFiles::exportToFile (handler, configs, folder.getChildFile ("none/export.json")));
}

TEST_F (FavouriteWaveFilesTest, FilesThatAreNoExportOfVersionOneChangeNothing)
{
    fill (WarpelId::Time, 0);
    const auto before = slot (WarpelId::Time, 0).file.loadFileAsString();
    // Completes an opening such as {"version": 2 into a whole document. Its nine nulls would clear
    // every Time slot if the version check let them through, so slot 0, filled above, would lose
    // its file and the slots would be announced.
    const juce::String nullTime = R"(, "Time": [null, null, null, null, null, null, null, null, null]})";
    // The brackets balance but nest 100000 deep, so a parser that recurses per level without a
    // limit would run out of stack.
    const juce::String deep =
        juce::String::repeatedString ("[", 100000) + juce::String::repeatedString ("]", 100000);
    const juce::String texts[] = {
        "",
        "not json",
        "[1, 2]",
        R"({"version": 1.0)" + nullTime,
        R"({"version": "1")" + nullTime,
        R"({"version": 2)" + nullTime,
        R"({"waveSize": 1)" + nullTime,
        R"({"version": 1, "Time": )" + deep + "}",
        R"({"version": 99999999999999999999999999)" + nullTime,
    };
    for (const auto& text : texts)
    {
        EXPECT_EQ (import (write (text)), FavouriteWaveFiles::ImportResult::invalidFile)
            << text.substring (0, 40);
        EXPECT_TRUE (recorder.changes.empty());
    }
    EXPECT_EQ (import (folder.getChildFile ("missing.json")), FavouriteWaveFiles::ImportResult::invalidFile);
    EXPECT_EQ (import (folder.getFolder()), FavouriteWaveFiles::ImportResult::invalidFile);

    // A point's y written as a minus sign, a byte that is no UTF-8 and seventeen digits (the JSON parser's
    // integer overflowed on it), and the same with the byte as a well-formed character.
    for (const char* sign : {"-\xff", "-\xc3\xbf"})
    {
        const auto valid = documentWithTime (
            R"({"version": 1, "waveSize": 8192, "points": [{"x": 0, "y": 0.5, "f": 1}]}, null, null, null, null, )"
            R"(null, null, null, null)");
        // The unaltered document must import, or the refusal below could come from something other
        // than the replaced number. It puts its one-point wave into slot 0, so fill then writes
        // the two-point wave back for the final comparison with `before`.
        ASSERT_EQ (import (write (valid)), FavouriteWaveFiles::ImportResult::imported);
        fill (WarpelId::Time, 0);
        const auto text = valid.replace ("0.5", "@");
        // A character index that serves as a byte offset below, which holds because the text
        // before the mark is plain ASCII.
        const int at = text.indexOfChar ('@');
        // Assembled from raw bytes because a lone 0xff is not valid UTF-8 text. The tail skips the
        // one-byte mark: with 100 bytes and the mark at 60, 100 - 60 - 1 = 39 bytes follow.
        juce::MemoryBlock bytes (text.toRawUTF8(), static_cast<size_t> (at));
        bytes.append (sign, std::strlen (sign));
        bytes.append ("19510564804077148", 17);
        bytes.append (text.toRawUTF8() + at + 1, text.getNumBytesAsUTF8() - static_cast<size_t> (at) - 1);
        const auto file = folder.getChildFile ("overflowing.json");
        ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
        EXPECT_EQ (import (file), FavouriteWaveFiles::ImportResult::invalidFile) << sign;
        EXPECT_TRUE (recorder.changes.empty());
    }
    EXPECT_EQ (slot (WarpelId::Time, 0).file.loadFileAsString(), before);
    EXPECT_NE (slot (WarpelId::Time, 0).wave, nullptr);
}

TEST_F (FavouriteWaveFilesTest, NullClearsAWaveReplacesAndAnythingElseKeepsItsSlot)
{
    for (int k : {0, 1, 2})
        fill (WarpelId::Time, k);
    fill (WarpelId::Crush, 0);
    fill (WarpelId::Pan, 0);

    // Time: a wave into slot 3, null clears slot 0, a malformed entry and a number keep slots 1 and 2.
    // Crush has 8 entries and Pan is missing: both stay as they were.
    const juce::String text = R"({"version": 1,
        "Time": [null, {"version": 1, "waveSize": 8192, "points": "none"}, 7, )" +
                              juce::String (waveText) +
                              R"(, null, null, null, null, null],
        "Crush": [null, null, null, null, null, null, null, null]})";
    const auto time1 = slot (WarpelId::Time, 1).file.loadFileAsString();
    // A malformed entry does not fail the import: the result is still `imported`, and only that
    // slot is passed over.
    ASSERT_EQ (import (write (text)), FavouriteWaveFiles::ImportResult::imported);

    EXPECT_FALSE (slot (WarpelId::Time, 0).file.exists());
    EXPECT_EQ (slot (WarpelId::Time, 0).wave, nullptr);
    EXPECT_EQ (slot (WarpelId::Time, 0).modificationTime, 0);
    EXPECT_EQ (slot (WarpelId::Time, 1).file.loadFileAsString(), time1);
    EXPECT_NE (slot (WarpelId::Time, 1).wave, nullptr);
    EXPECT_NE (slot (WarpelId::Time, 2).wave, nullptr);
    ASSERT_NE (slot (WarpelId::Time, 3).wave, nullptr);
    EXPECT_NE (readWaveJsonFile (slot (WarpelId::Time, 3).file), nullptr);
    // An imported slot's time must equal its file's, the same state that fill produces.
    EXPECT_EQ (slot (WarpelId::Time, 3).modificationTime,
               slot (WarpelId::Time, 3).file.getLastModificationTime().toMilliseconds());
    EXPECT_NE (slot (WarpelId::Crush, 0).wave, nullptr);
    EXPECT_TRUE (slot (WarpelId::Crush, 0).file.existsAsFile());
    EXPECT_TRUE (slot (WarpelId::Pan, 0).file.existsAsFile());

    const int time = static_cast<int> (WarpelId::Time);
    // Slots 4 to 8 were empty already, yet their nulls are announced too. Slots 1 and 2, and all
    // of Crush and Pan, are absent because the import left them alone.
    const std::set<std::pair<int, int>> announced{{time, 0}, {time, 3}, {time, 4}, {time, 5},
                                                  {time, 6}, {time, 7}, {time, 8}};
    EXPECT_EQ (recorder.changes, announced);
}

TEST_F (FavouriteWaveFilesTest, ASlotFileThatCannotBeWrittenIsReportedAndKeepsItsTime)
{
    fill (WarpelId::Time, 0);
    const auto keptTime = slot (WarpelId::Time, 0).modificationTime;
    // Slot 0's file is replaced by a non-empty folder: it can be neither rewritten nor deleted.
    auto& s = slot (WarpelId::Time, 0);
    // `s` refers to the handler's own slot, so its path stays the same while what lies there on
    // disk changes from a file to a folder.
    ASSERT_TRUE (s.file.deleteFile());
    ASSERT_TRUE (s.file.createDirectory());
    ASSERT_TRUE (s.file.getChildFile ("block").replaceWithText ("x"));

    const auto wave = juce::String (waveText);
    // Eight nulls follow the wave to make nine entries; an array of eight, like Crush's in the
    // test above, would be skipped and no write tried.
    const auto text = documentWithTime (wave + ", null, null, null, null, null, null, null, null");
    EXPECT_EQ (import (write (text)), FavouriteWaveFiles::ImportResult::slotFileFailed);
    EXPECT_EQ (s.modificationTime, keptTime);
    EXPECT_NE (s.wave, nullptr); // the imported wave is still the slot's wave
    // Listeners hear of the slot despite the failed write, as its wave has changed.
    EXPECT_TRUE (recorder.changes.count ({static_cast<int> (WarpelId::Time), 0}));
}
} // namespace wr::test
