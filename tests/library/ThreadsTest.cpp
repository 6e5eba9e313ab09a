/*
 * Drives one database connection from two threads: the main thread sets likes and reads presets
 * while a worker inserts presets and pack positions inside transactions. Both share the same
 * library object, table view and command queue. Once the worker is joined, the row counts, the
 * queue length and the probe's reports show whether any work was lost.
 */
#include <gtest/gtest.h>

#include "LibraryTestSupport.h"
#include "library/PresetLibraryDatabase.h"
#include "support/TemporaryEnvironment.h"

#include <thread>

namespace wr
{
using namespace wr::test;

// Statements and transactions from two threads on one connection at once: the user interface
// reading and liking presets while the sync worker writes in transactions. Run clean under
// ThreadSanitizer (the WR_TSAN build).
TEST (DatabaseThreads, MessageThreadAndWorkerShareOneConnection)
{
    TemporaryFolder folder;
    Database db (folder.getChildFile ("presets.db").getFullPathName());
    db.setCloseOnError (true);
    ConnectionProbe probe (db);
    createLibraryTables (db);
    TableCommandQueue queue (db);
    const PresetLibraryDatabase library (db, queue);
    const DatabaseTableView<Preset> presets (db, true);

    // Filled before the worker starts, so h0 to h19 exist whenever the loop below reads them.
    for (int i = 0; i < 20; ++i)
        presets.insert ({"h" + juce::String (i), "P" + juce::String (i), "", false, 71, ""});

    constexpr int rounds = 60;

    std::thread worker (
        [&]
        {
            const DatabaseMetaView meta (db, true);

            for (int i = 0; i < rounds; ++i)
                meta.runInTransaction (
                    [&]
                    {
                        presets.insert ({"w" + juce::String (i), "W", "", false, 71, ""});
                        library.setPresetPositionInPack ("w" + juce::String (i), "Sync", i);
                    });
        });

    for (int i = 0; i < rounds; ++i)
    {
        library.setPresetLiked ("h" + juce::String (i % 20), i % 2 == 0);
        EXPECT_EQ (library.getPreset ("h" + juce::String (i % 20)).name, "P" + juce::String (i % 20));
    }

    // The counts need all of the worker's rows, and its lambda holds references to these locals.
    worker.join();

    EXPECT_EQ (presets.count (DatabaseTableFilterWrapper()).getValue(), 20 + rounds);
    EXPECT_EQ (
        DatabaseTableView<PresetPackPosition> (db, true).count (DatabaseTableFilterWrapper()).getValue(),
        rounds);
    // One command per thread and round, 120 in all, even where a like repeats the stored value, as
    // for h1.
    EXPECT_EQ (queue.getCommands().size(), static_cast<size_t> (2 * rounds));
    EXPECT_TRUE (probe.reports.isEmpty()) << probe.reports.joinIntoString ("|");
}
} // namespace wr
