/*
 * Builds download tables in chosen starting states, runs the upgrade on them and compares the rows
 * afterwards. Three steps of the upgrade are seen here: rows of an old `files` table move to
 * `files1`, 82 noise rows are completed to 123, and the impulse response rows are brought to the
 * current 128. A later step works on what an earlier one left, so one run can do all three. A
 * `true` result means that something changed, which is why two tests run the upgrade a second time
 * and expect `false`.
 */
#include <gtest/gtest.h>

#include "LibraryTestSupport.h"
#include "library/LibraryDatabaseHook.h"
#include "library/LibraryDownloads.h"

namespace wr
{
using namespace wr::test;

namespace
{
    // Declared first, `db` outlives the probe and the views built on it, as members are destroyed
    // in reverse order.
    struct Library
    {
        Database db{{}};
        ConnectionProbe probe{db};
        DatabaseMetaView meta{db, true};
        DatabaseTableView<DownloadableFile> files{db, true};

        void createFiles1()
        {
            ASSERT_TRUE (meta.createTable ("files1", TableDescriptor<DownloadableFile>::get()).isNoValue());
        }

        // Gives the database the older table, whose rows have no kind. Flags are set for rows 0,
        // 3, 6 and so on, so a lost or shifted flag shows. `rows` may be at most 82, the length of
        // the path list.
        void createOldFiles (int rows)
        {
            ASSERT_TRUE (meta.createTable ("files", TableDescriptor<DownloadableFileOld>::get()).isNoValue());
            const DatabaseTableView<DownloadableFileOld> old (db, true);

            for (int i = 0; i < rows; ++i)
                old.insert ({LibraryDownloads::getOriginalNoisePaths()[i], i % 3 == 0});
        }

        // A negative `count` adds the whole list, otherwise the first `count` paths go in, which
        // lets a test split one list around other rows.
        void add (const juce::String& kind, const juce::StringArray& paths, bool downloaded, int count = -1)
        {
            for (int i = 0; i < (count < 0 ? paths.size() : count); ++i)
                files.insert ({kind, paths[i], downloaded});
        }

        std::vector<DownloadableFile> rows()
        {
            return files.getRows (DatabaseTableFilterWrapper(), 0, 100000).getValue();
        }

        // Keeps the order in which `rows` returned them, so tests can compare by index.
        std::vector<DownloadableFile> rowsOf (const juce::String& kind)
        {
            std::vector<DownloadableFile> list;

            for (auto& r : rows())
                if (r.kind == kind)
                    list.push_back (r);

            return list;
        }

        bool upgrade() { return upgradeLibraryDatabase (db, "noise", "reverb"); }
    };

    juce::StringArray pathsOf (const std::vector<DownloadableFile>& rows)
    {
        juce::StringArray list;

        for (auto& r : rows)
            list.add (r.path);

        return list;
    }
} // namespace

TEST (LibraryDatabaseHook, DownloadListsHaveTheirShape)
{
    EXPECT_EQ (LibraryDownloads::getOriginalNoisePaths().size(), 82);
    EXPECT_EQ (LibraryDownloads::getAddedNoisePaths().size(), 41);
    const auto& irs = LibraryDownloads::getImpulseResponsePaths();
    ASSERT_EQ (irs.size(), 128);
    EXPECT_EQ (irs[0], "01 HALL/00 Standard/00 Off 0.generated");
    EXPECT_EQ (irs[1], "01 HALL/00 Standard/00 Standard Hall 1 0.generated");

    const char* categories[] = {"01 HALL",       "02 EPIC", "03 SPECIAL",
                                "04 MECHANICAL", "05 ROOM", "06 NON-LINEAR"};
    // The six counts add up to 128, and `at` runs on across the categories, so the list must be
    // grouped in exactly this order.
    const int counts[] = {19, 23, 19, 25, 18, 24};
    int at = 0;

    for (int c = 0; c < 6; ++c)
        for (int i = 0; i < counts[c]; ++i, ++at)
            EXPECT_TRUE (irs[at].startsWith (juce::String (categories[c]) + "/")) << irs[at];

    // 24 cymbal paths come first, then 17 percussion paths.
    for (int i = 0; i < 41; ++i)
        EXPECT_TRUE (
            LibraryDownloads::getAddedNoisePaths()[i].startsWith (i < 24 ? "CYMBAL/" : "PERCUSSION/"));

    // A marker that is also in the current list would make an up-to-date library look outdated.
    for (auto& marker : LibraryDownloads::getOutdatedImpulseResponseMarkers())
        EXPECT_FALSE (irs.contains (marker));
}

TEST (LibraryDatabaseHook, OldTableOf82IsMigratedAndCompleted)
{
    Library l;
    l.createOldFiles (82);

    EXPECT_TRUE (l.upgrade());
    const auto noise = l.rowsOf ("noise");
    ASSERT_EQ (noise.size(), 123u);

    for (int i = 0; i < 82; ++i)
    {
        EXPECT_EQ (noise[(size_t)i].path, LibraryDownloads::getOriginalNoisePaths()[i]);
        EXPECT_EQ (noise[(size_t)i].downloaded, i % 3 == 0) << "the old flag is kept";
    }

    // The 41 added names follow the 82 migrated rows and start as not downloaded.
    for (size_t i = 82; i < 123; ++i)
        EXPECT_FALSE (noise[i].downloaded);

    const auto reverb = l.rowsOf ("reverb");
    ASSERT_EQ (reverb.size(), 128u);

    // Generated responses start out flagged as downloaded; the others still have to be fetched.
    for (auto& r : reverb)
        EXPECT_EQ (r.downloaded, r.path.endsWith (".generated")) << r.path;

    EXPECT_TRUE (l.meta.tableExists ("files").getValue()) << "the old table stays";
    EXPECT_FALSE (l.upgrade()) << "a second run changes nothing";
    EXPECT_TRUE (l.probe.reports.isEmpty());
}

TEST (LibraryDatabaseHook, EmptyOldTableGetsOnlyTheImpulseResponses)
{
    Library l;
    l.createOldFiles (0);
    EXPECT_TRUE (l.upgrade());
    // 0 rows are not 82, so the noise step adds nothing, while the impulse responses do not depend
    // on the noise count.
    EXPECT_EQ (l.rowsOf ("noise").size(), 0u);
    EXPECT_EQ (l.rowsOf ("reverb").size(), 128u);
}

TEST (LibraryDatabaseHook, CurrentLibraryAndLibrariesWithoutDownloadsAreLeftAlone)
{
    Library current;
    current.createFiles1();
    current.add ("noise", LibraryDownloads::getOriginalNoisePaths(), true);
    current.add ("noise", LibraryDownloads::getAddedNoisePaths(), false);
    current.add ("reverb", LibraryDownloads::getImpulseResponsePaths(), false);
    EXPECT_FALSE (current.upgrade());
    // 82 + 41 + 128 rows, as inserted.
    EXPECT_EQ (current.rows().size(), 251u);

    Library empty;
    EXPECT_FALSE (empty.upgrade());
    // Without either table the upgrade must not create one.
    EXPECT_FALSE (empty.meta.tableExists ("files1").hasValue());
}

TEST (LibraryDatabaseHook, OnlyExactly82NoiseRowsGetTheAddedOnes)
{
    for (int count : {81, 83})
    {
        Library l;
        l.createFiles1();
        // For 83, all 82 original paths go in here and one extra row follows; for 81, the last
        // path is left out.
        l.add ("noise", LibraryDownloads::getOriginalNoisePaths(), false, std::min (count, 82));

        if (count == 83)
            l.add ("noise", {"EXTRA/01 X/00 X 1.wav"}, false);

        l.add ("reverb", LibraryDownloads::getImpulseResponsePaths(), false);
        EXPECT_FALSE (l.upgrade()) << count;
        EXPECT_EQ (l.rowsOf ("noise").size(), (size_t)count);
    }
}

TEST (LibraryDatabaseHook, OutdatedImpulseResponsesAreReplacedAndEveryNoiseRowSurvives)
{
    for (auto& marker : LibraryDownloads::getOutdatedImpulseResponseMarkers())
    {
        SCOPED_TRACE (marker);
        Library l;
        l.createFiles1();

        // Noise rows before and after the old impulse responses, with their own flags: a repair
        // by position would delete some of them.
        l.add ("noise", LibraryDownloads::getOriginalNoisePaths(), true, 40);
        juce::StringArray old;

        // 127 old paths and the marker make 128 rows, the same number as the current list, so the
        // row count cannot tell the two apart.
        for (int i = 0; i < 127; ++i)
            old.add ("01 HALL/02 Textured/" + juce::String (i + 1) + " Old.wav");

        old.add (marker);
        l.add ("reverb", old, true);

        for (int i = 40; i < 82; ++i)
            l.files.insert ({"noise", LibraryDownloads::getOriginalNoisePaths()[i], i % 2 == 0});

        l.add ("noise", LibraryDownloads::getAddedNoisePaths(), true);
        const auto noiseBefore = l.rowsOf ("noise");

        EXPECT_TRUE (l.upgrade());

        const auto noiseAfter = l.rowsOf ("noise");
        ASSERT_EQ (noiseAfter.size(), noiseBefore.size());

        for (size_t i = 0; i < noiseBefore.size(); ++i)
        {
            EXPECT_EQ (noiseAfter[i].path, noiseBefore[i].path);
            EXPECT_EQ (noiseAfter[i].downloaded, noiseBefore[i].downloaded);
        }

        EXPECT_EQ (pathsOf (l.rowsOf ("reverb")), LibraryDownloads::getImpulseResponsePaths());
        EXPECT_FALSE (l.upgrade()) << "a second run changes nothing";
    }
}

TEST (LibraryDatabaseHook, AFailedInsertRollsItsStepBackAndAFailedCountSkipsIt)
{
    Library l;
    l.createFiles1();
    l.add ("noise", LibraryDownloads::getOriginalNoisePaths(), false);
    // An insert trigger that refuses one of the added names fails the whole noise step.
    run (l.db, "CREATE TRIGGER refuse BEFORE INSERT ON files1 WHEN NEW.path LIKE 'PERCUSSION/02%' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END;");

    EXPECT_TRUE (l.upgrade()) << "the impulse responses were still added";
    // The 24 cymbal names pass the trigger, so a count of 82 shows that the step keeps none of
    // them once another name is refused.
    EXPECT_EQ (l.rowsOf ("noise").size(), 82u);
    EXPECT_EQ (l.rowsOf ("reverb").size(), 128u);
    EXPECT_EQ (l.probe.reports.size(), 1);

    // A download table that cannot be counted (no kind column) is not touched.
    Library broken;
    run (broken.db, "CREATE TABLE files1(path TEXT);");
    EXPECT_FALSE (broken.upgrade());
    EXPECT_FALSE (broken.probe.reports.isEmpty());
}
} // namespace wr
