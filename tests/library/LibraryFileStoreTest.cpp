/*
 * Checks two layers of the library's files on disk. The store names content by a digest of its
 * bytes and files it under sub-folders made from the name, so a name also tells whether a file is
 * intact. The download files tie table rows to paths inside one folder per kind, and a check of
 * the files on disk corrects the flags of the rows. Both layers turn a name or path they do not
 * accept into an empty `juce::File`, which callers have to test for.
 */
#include <gtest/gtest.h>

#include "LibraryTestSupport.h"
#include "library/LibraryDownloadFiles.h"
#include "library/LibraryFileStore.h"
#include "support/BlockBytes.h"
#include "support/TemporaryEnvironment.h"

namespace wr
{
using namespace wr::test;

TEST (LibraryFileStore, NamesDigestsAndTheBase64UrlCodec)
{
    struct Case
    {
        const char* bytes;
        const char* text;
    };

    // The text carries no '=' padding: one byte gives two characters, two bytes give three. The
    // last case holds the two characters that differ from plain Base64, '-' for '+' and '_' for
    // '/'.
    for (const auto& c :
         {Case{"abc", "YWJj"}, Case{"ab", "YWI"}, Case{"a", "YQ"}, Case{"", ""}, Case{"\xfb\xff", "-_8"}})
    {
        SCOPED_TRACE (c.text);
        const juce::MemoryBlock bytes (c.bytes, std::strlen (c.bytes));
        EXPECT_EQ (LibraryFileStore::encodeBase64Url (bytes.getData(), bytes.getSize()), c.text);
        ASSERT_TRUE (LibraryFileStore::decodeBase64Url (c.text).has_value());
        EXPECT_EQ (bytesOf (*LibraryFileStore::decodeBase64Url (c.text)), bytesOf (bytes));
    }

    // A lone character carries 6 bits and cannot fill a byte, and the plain Base64 signs '+' and
    // '/' are refused rather than read as their counterparts.
    for (auto* bad : {"YW+j", "Y", "YW J", "YW/j"})
        EXPECT_FALSE (LibraryFileStore::decodeBase64Url (bad).has_value()) << bad;

    EXPECT_EQ (LibraryFileStore::md5Hex (""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ (LibraryFileStore::md5Hex ("The quick brown fox jumps over the lazy dog"),
               "9e107d9d372bb6826bd81d3542a419d6");

    const juce::File folder ("/library");
    const juce::String name ("ab12ef0123456789abcdef0123456789");
    // The first two characters of the name become two folder levels, here `a` and `b`.
    EXPECT_EQ (getHashedFilePath (folder, name), juce::File ("/library/a/b/" + name + ".dat"));

    // The right length is not enough: the name in capitals and the one ending in 'g' have 32
    // characters too.
    for (auto* bad :
         {"ab12", "a", "", "AB12EF0123456789ABCDEF0123456789", "../../../../../../../../../../../x",
          "/etc/passwd/00000000000000000000", "ab12ef0123456789abcdef012345678g"})
        EXPECT_EQ (getHashedFilePath (folder, bad), juce::File()) << bad;
}

TEST (LibraryFileStore, ContentIsStoredOnceAndAFileThatDiffersIsReplaced)
{
    TemporaryFolder folder;
    const juce::MemoryBlock bytes ("picture bytes", 13);
    const auto name = LibraryFileStore::nameOf (bytes);
    const auto file = getHashedFilePath (folder.getFolder(), name);
    const auto holds = [&] (const juce::MemoryBlock& expected)
    {
        juce::MemoryBlock read;
        return file.loadFileAsData (read) && read == expected;
    };

    ASSERT_EQ (LibraryFileStore::storeContent (folder.getFolder(), bytes), name);
    EXPECT_TRUE (holds (bytes));

    // The same bytes again keep the file as it is.
    const juce::Time old (2001, 0, 1, 0, 0);
    // A rewrite would move the time on, so an unchanged 2001 shows that the file was left alone.
    ASSERT_TRUE (file.setLastModificationTime (old));
    EXPECT_EQ (LibraryFileStore::storeContent (folder.getFolder(), bytes), name);
    EXPECT_EQ (file.getLastModificationTime(), old);

    // A file cut short by a failed write, or one of the same size with other bytes, is written again.
    for (const auto& damaged : {juce::MemoryBlock ("picture", 7), juce::MemoryBlock ("PICTURE bytes", 13)})
    {
        // The second damaged content has 13 bytes like the right one, so comparing sizes alone
        // would miss it.
        ASSERT_TRUE (file.replaceWithData (damaged.getData(), damaged.getSize()));
        EXPECT_EQ (LibraryFileStore::storeContent (folder.getFolder(), bytes), name);
        EXPECT_TRUE (holds (bytes));
    }

    // Where the hashed sub-folder cannot be made, nothing is stored.
    TemporaryFolder blocked;
    // This file takes the place of the first folder level.
    ASSERT_TRUE (blocked.getChildFile (name.substring (0, 1)).replaceWithText ("a file, not a folder"));
    EXPECT_EQ (LibraryFileStore::storeContent (blocked.getFolder(), bytes), "");
}

TEST (LibraryDownloadFiles, FilesStayInTheirFolderAndTheStageFindsWhatIsMissing)
{
    TemporaryFolder folder;
    Database db ({});
    const DatabaseMetaView meta (db, true);
    ASSERT_TRUE (meta.createTable ("files1", TableDescriptor<DownloadableFile>::get()).isNoValue());
    // One level below the temporary folder, so that `../escape.wav` leaves the kind's folder but
    // still lands inside the temporary one.
    const auto noise = folder.getChildFile ("files");
    LibraryDownloadFiles files (db, {{"noise", noise}});

    for (auto* path : {"../outside.wav", "/etc/passwd", "A/../../x.wav", "A//x.wav", "A\\..\\x.wav", "",
                       "A/./x.wav", "A/"})
        EXPECT_EQ (files.getTargetFile ({"noise", path, true}), juce::File()) << path;

    EXPECT_EQ (files.getTargetFile ({"noise", "Noise/01 Rain Heavy.wav", true}),
               noise.getChildFile ("Noise/01 Rain Heavy.wav"));
    // A kind without a folder in the map has no target.
    EXPECT_EQ (files.getTargetFile ({"other", "Noise/x.wav", true}), juce::File());

    // Present rows whose file is too small, a folder or outside are marked missing; a small file is deleted.
    struct Row
    {
        const char* path;
        int bytes; // -1: a folder, -2: no file
        bool stays;
    };

    // With the limit of 10240 bytes used below, 10239 is too small and 10240 is just enough.
    const Row rows[] = {{"A/small.wav", 10239, false},
                        {"A/enough.wav", 10240, true},
                        {"A/folder.wav", -1, false},
                        {"../escape.wav", 20000, false},
                        {"A/none.wav", -2, false}};

    for (auto& r : rows)
    {
        // The rows start as downloaded, so a cleared flag can only come from the check.
        run (db, "INSERT INTO files1 VALUES('noise','" + juce::String (r.path) + "','1');");
        const auto file = noise.getChildFile (r.path);
        file.getParentDirectory().createDirectory();

        if (r.bytes == -1)
        {
            ASSERT_TRUE (file.createDirectory());
        }
        else if (r.bytes >= 0)
        {
            ASSERT_TRUE (
                file.replaceWithData (juce::MemoryBlock (static_cast<size_t> (r.bytes), true).getData(),
                                      static_cast<size_t> (r.bytes)));
        }
    }

    run (db, "INSERT INTO files1 VALUES('noise','A/made.generated','0');");
    files.checkPresentFiles (10240);

    for (auto& r : rows)
    {
        SCOPED_TRACE (r.path);
        bool found = false;
        WarpelRackFilePathProvider::LibraryFiles::Row row;
        ASSERT_TRUE (files.findFile ("noise", r.path, found, row));
        EXPECT_EQ (row.downloaded, r.stays);
    }

    EXPECT_FALSE (noise.getChildFile ("A/small.wav").exists());
    EXPECT_TRUE (noise.getChildFile ("A/folder.wav").isDirectory());
    EXPECT_EQ (folder.getChildFile ("escape.wav").getSize(), 20000)
        << "a file outside the folder is never touched";

    // Missing are the small file, the folder, the escape and the absent one; the generated row is
    // left out although its flag is 0.
    EXPECT_EQ (files.countMissing(), 4) << "the generated file is never missing";
    auto next = files.findFirstDownloadableFile();
    ASSERT_TRUE (next.has_value());
    EXPECT_EQ (next->path, "A/small.wav");
    ASSERT_TRUE (files.setDownloaded (*next, true).isNoValue());
    EXPECT_EQ (files.countMissing(), 3);
}
} // namespace wr
