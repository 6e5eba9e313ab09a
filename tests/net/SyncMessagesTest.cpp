/*
 * Checks the translation between library rows and the messages exchanged with the service, without
 * any network. Outgoing rows are grouped into commands, and each group becomes one set of
 * parameters, with a library file attached where the group names one. Incoming text is split into
 * tables, and incoming file lines are accepted only under their digest. File names reach the disk
 * through getHashedFilePath, so the last test covers the names it turns down.
 */
#include "net/SyncMessages.h"
#include "support/TemporaryEnvironment.h"

#include <gtest/gtest.h>

namespace wr
{
namespace
{
    const juce::String hash = "0123456789abcdef0123456789abcdef";
    const juce::String picture = "fedcba9876543210fedcba9876543210";

    LibraryCommand row (const char* command, const char* table, const juce::String& key,
                        const char* column = "", const juce::String& value = {})
    {
        return {command, table, key, "", column, value, true};
    }

    class QueueMessageTest : public ::testing::Test
    {
    protected:
        // Both files exist before each test, so a message without an attachment means that it was
        // left out, not that the file was absent.
        QueueMessageTest()
        {
            for (const auto& name : {hash, picture})
            {
                const auto file = getHashedFilePath (folder.getFolder(), name);
                file.getParentDirectory().createDirectory();
                file.replaceWithText ("file " + name);
            }
        }

        juce::String attachmentOf (const juce::String& name) const
        {
            const auto text = "file " + name;
            // The character count serves as the byte count only because the text is plain ASCII.
            return encodeBase64Url (text.toRawUTF8(), (size_t)text.length());
        }

        test::TemporaryFolder folder;
    };

    TEST_F (QueueMessageTest, AttachesTheFileTheGroupNames)
    {
        struct Case
        {
            const char* name;
            std::vector<LibraryCommand> group;
            juce::String fileData;
        };
        // A new preset's file is named by its row key, a pack's picture by the value of
        // image_hash. The new pack position has a key that matches an existing file and still
        // attaches nothing, so the table matters as well as the key.
        const Case cases[] = {
            {"new preset",
             {row ("new__begin", "presets", hash), row ("new__part", "presets", hash, "name", "N"),
              row ("new__end", "presets", hash)},
             attachmentOf (hash)},
            {"preset update", {row ("update", "presets", hash, "liked", "1")}, {}},
            {"pack picture update",
             {row ("update", "packs", "P", "image_hash", picture)},
             attachmentOf (picture)},
            {"pack teaser update", {row ("update", "packs", "P", "teaser", "t")}, {}},
            {"new pack position",
             {row ("new__begin", "pack_positions", hash), row ("new__end", "pack_positions", hash)},
             {}},
            {"deleted preset", {row ("delete", "presets", hash)}, {}},
            {"name not a library file name",
             {row ("update", "packs", "P", "image_hash", "../../etc/passwd")},
             {}},
            {"uppercase name", {row ("update", "packs", "P", "image_hash", picture.toUpperCase())}, {}},
        };
        for (const auto& c : cases)
        {
            const auto message = SyncMessages::makeQueueMessage (c.group, folder.getFolder());
            const auto found = message.find ("file_data");
            // A missing entry and an empty one look the same here; the comparison of the whole
            // message below tells them apart for a deleted row.
            EXPECT_EQ (found != message.end() ? found->second : juce::String(), c.fileData) << c.name;
        }

        const auto deleted =
            SyncMessages::makeQueueMessage ({row ("delete", "presets", hash)}, folder.getFolder());
        // Comparing the whole map also shows that a row without a column adds no column parameter.
        EXPECT_EQ (deleted,
                   (WebParameters{
                       {"command", "delete"}, {"table", "presets"}, {"row_key", hash}, {"row_subkey", ""}}));
    }

    TEST_F (QueueMessageTest, FirstValueOfAColumnWinsAndLargeFilesStayHome)
    {
        const auto message = SyncMessages::makeQueueMessage (
            {row ("new__begin", "packs", "P"), row ("new__part", "packs", "P", "teaser", "first"),
             row ("new__part", "packs", "P", "teaser", "second"), row ("new__end", "packs", "P")},
            folder.getFolder());
        // The begin, part and end rows merge into a single "new" command.
        EXPECT_EQ (message.at ("command"), "new");
        EXPECT_EQ (message.at ("column_teaser"), "first");

        const auto file = getHashedFilePath (folder.getFolder(), hash);
        juce::MemoryBlock big;
        // One byte over the limit, filled with zeros.
        big.setSize ((size_t)SyncMessages::maxAttachmentBytes + 1, true);
        ASSERT_TRUE (file.replaceWithData (big.getData(), big.getSize()));
        const auto group = std::vector<LibraryCommand>{row ("new__begin", "presets", hash),
                                                       row ("new__end", "presets", hash)};
        EXPECT_EQ (SyncMessages::makeQueueMessage (group, folder.getFolder()).count ("file_data"), 0u);
        // Exactly at the limit the file is still attached, so the limit itself is allowed.
        big.setSize ((size_t)SyncMessages::maxAttachmentBytes);
        ASSERT_TRUE (file.replaceWithData (big.getData(), big.getSize()));
        EXPECT_EQ (SyncMessages::makeQueueMessage (group, folder.getFolder()).count ("file_data"), 1u);

        // An unknown table raises an exception; it does not yield a message without the table's
        // details.
        EXPECT_THROW (
            SyncMessages::makeQueueMessage ({row ("update", "elsewhere", "k", "c", "v")}, folder.getFolder()),
            std::out_of_range);
    }

    TEST (SyncMessages, GroupsRunFromBeginToEnd)
    {
        const std::vector<LibraryCommand> rows{
            row ("new__begin", "presets", hash), row ("new__part", "presets", hash, "name", "N"),
            row ("new__end", "presets", hash),   row ("update", "presets", hash, "liked", "1"),
            row ("new__begin", "packs", "P"),    row ("new__part", "packs", "P", "teaser", "t")};
        // Groups hold row indices. The lone update forms its own group {3}, and the last begin,
        // which has no end row, still gives {4, 5}.
        EXPECT_EQ (SyncMessages::groupCommands (rows),
                   (std::vector<std::vector<size_t>>{{0, 1, 2}, {3}, {4, 5}}));
    }

    TEST (SyncMessages, LibraryTextIsReadIntoTables)
    {
        // The text covers a line before the first header, a table that was not asked for, and both
        // kinds of line break. The pack_positions table is asked for but not in the text, so two
        // tables are expected and not three.
        const auto tables = SyncMessages::parseLibraryText (
            "ignored#before\n#table:packs#name#teaser\nP#it's\na##b\n#table:other#x\n1\n"
            "#table:presets#name#hash\r\nN#H\r\n",
            {"presets", "packs", "pack_positions"});
        ASSERT_EQ (tables.size(), 2u);
        EXPECT_EQ (tables[0].name, "packs");
        ASSERT_EQ (tables[0].rows.size(), 2u);
        EXPECT_EQ (tables[0].getValue (0, "name"), "P");
        EXPECT_EQ (tables[0].getValue (0, "teaser"), "it's");
        EXPECT_EQ (tables[0].rows[1], juce::StringArray ({"a", "", "b"})) << "empty fields count";
        EXPECT_EQ (tables[1].name, "presets");
        // This header names the columns in the order name, hash, so the lookup has to go by name
        // and not by a fixed position.
        EXPECT_EQ (tables[1].getValue (0, "hash"), "H");
        EXPECT_EQ (tables[1].getValue (0, "name"), "N");
        EXPECT_EQ (tables[1].getValue (0, "author"), "") << "a column the header does not name is empty";
        ASSERT_EQ (tables[1].rows.size(), 2u) << "a final line break gives a last, empty row";
        EXPECT_EQ (tables[1].getValue (1, "hash"), "");

        // Two bytes form one accented letter here, and the text ends without a line break; the
        // name must come through whole.
        const auto name = SyncMessages::parseLibraryText (
            juce::String::fromUTF8 ("#table:presets#name\nR\xc3\xa9gen"), {"presets"});
        EXPECT_EQ (name[0].getValue (0, "name"), juce::String::fromUTF8 ("R\xc3\xa9gen"));
    }

    TEST (SyncMessages, FileLinesAreAcceptedByTheirExactDigest)
    {
        const auto line = encodeBase64Url ("preset file", 11);
        // The digest is taken over the encoded line, not over the decoded bytes.
        const auto name = md5Hex (line.toRawUTF8(), (size_t)line.length());
        juce::MemoryBlock content;
        EXPECT_TRUE (SyncMessages::acceptFileLine (line, name, content));
        EXPECT_EQ (content, juce::MemoryBlock ("preset file", 11));

        struct Case
        {
            const char* name;
            juce::String line, fileName;
        };
        // The uppercase digest stands for the same number and is still refused, so the comparison
        // is by exact text. The "../" name keeps the full 32 characters (3 + 29), so its length
        // alone would not give it away.
        const Case rejected[] = {
            {"uppercase digest", line, name.toUpperCase()},
            {"other digest", line, md5Hex ("x", 1)},
            {"not a file name", line, "../" + name.substring (3)},
            {"empty line for a name", "", name},
        };
        for (const auto& c : rejected)
            EXPECT_FALSE (SyncMessages::acceptFileLine (c.line, c.fileName, content)) << c.name;
    }

    TEST (LibraryFiles, HashedPathsStayInTheDataFolder)
    {
        const juce::File data ("/data");
        // The first two characters of the name become two folder levels: 01... lies in 0/1.
        EXPECT_EQ (getHashedFilePath (data, hash), juce::File ("/data/0/1/" + hash + ".dat"));
        // Names that climb out of the folder, use capitals, have 31 or 33 characters or are empty
        // give an empty path, not one inside or outside the data folder.
        for (const auto& name : {juce::String ("../../../../etc/passwd"), hash.toUpperCase(),
                                 hash.substring (1), hash + "0", juce::String()})
            EXPECT_EQ (getHashedFilePath (data, name), juce::File()) << name;
    }
} // namespace
} // namespace wr
