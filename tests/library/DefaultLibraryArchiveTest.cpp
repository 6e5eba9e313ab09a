/*
 * Unpacks the built-in archive into an empty temporary folder, then checks the resulting tables,
 * runs every preset row it read through the state loaders, and finally works with the library
 * through its preset API. The order matters: the tables are first read straight from the
 * initializer's database, because the preset library is null until a command queue is attached.
 * Messages from the library gather in one list throughout and are judged at the very end.
 */
#include <gtest/gtest.h>

#include "LibraryTestSupport.h"
#include "library/LibraryDatabase.h"
#include "library/LibraryDatabaseHook.h"
#include "library/archive/DefaultLibraryArchive.h"
#include "state/persist/PluginStateTraits.h"
#include "support/QuietPluginStateContext.h"
#include "support/TemporaryEnvironment.h"

namespace wr
{
using namespace wr::test;

TEST (DefaultLibraryArchive, UnpacksIntoACompleteLibraryWhosePresetsLoad)
{
    TemporaryConfigHome prefs;
    TemporaryFolder folder;
    juce::StringArray reports;
    // Stays -1 if the hook never runs, so the later check for 0 proves both that it ran and that
    // it changed nothing.
    int hookChanges = -1;

    // Both lambdas capture locals by reference, so hookChanges and reports are declared before the
    // library and outlive it, as does the folder.
    LibraryDatabase library (
        folder.getFolder(),
        [&] (Database& db)
        {
            hookChanges = upgradeLibraryDatabase (db, "noise", "reverb") ? 1 : 0;
            return hookChanges == 1;
        },
        &getDefaultLibraryArchive(), [&] (const juce::String& m) { reports.add (m); });

    const auto& init = library.getInitializer();
    ASSERT_TRUE (init.wasUnpacked());
    EXPECT_EQ (library.getPresetLibrary(), nullptr) << "no tables before the sync's queue is attached";
    EXPECT_EQ (hookChanges, 0) << "the archive's download table is already current";

    auto& db = init.getDatabase();
    const auto presets =
        DatabaseTableView<Preset> (db, true).getRows (DatabaseTableFilterWrapper(), 0, 100).getValue();
    // Stops the test here on too few rows, since presets[0] and presets[1] are indexed without
    // further checks.
    ASSERT_GE (presets.size(), 4u);
    EXPECT_EQ (presets[0].hash, LibraryConstants::initialPresetKey);

    const auto files = DatabaseTableView<DownloadableFile> (db, true);
    using Files = DatabaseTableFilterFactory<DownloadableFile>;
    EXPECT_EQ (files.count (Files::columnEquals (&DownloadableFile::kind, juce::String ("noise"))).getValue(),
               123);
    EXPECT_EQ (
        files.count (Files::columnEquals (&DownloadableFile::kind, juce::String ("reverb"))).getValue(), 128);

    const auto showcase = DatabaseTableView<PresetPackPosition> (db, true).getColumnValues (
        &PresetPackPosition::preset,
        DatabaseTableFilterFactory<PresetPackPosition>::equals (&PresetPackPosition::pack,
                                                                juce::String ("Showcase")),
        0, 100);
    // Compares counts only: with 4 presets, 3 must be in the pack, the initial one being left out.
    EXPECT_EQ (showcase.getValue().size(), static_cast<int> (presets.size()) - 1);

    QuietPluginStateContext context;
    PluginStateTransmitter transmitter (context);

    for (auto& preset : presets)
    {
        SCOPED_TRACE (preset.name);
        EXPECT_EQ (preset.version, 71);
        EXPECT_FALSE (preset.liked);
        juce::MemoryBlock bytes;
        // Files sit two folders deep by the first two characters of the hash: "ab12" is read from
        // a/b/ab12.dat.
        ASSERT_TRUE (folder
                         .getChildFile (preset.hash.substring (0, 1) + "/" + preset.hash.substring (1, 2) +
                                        "/" + preset.hash + ".dat")
                         .loadFileAsData (bytes));

        PluginStateTransmitter::Request request;
        request.m_data = bytes.getData();
        request.m_size = static_cast<int32_t> (bytes.getSize());
        const auto result = transmitter.runLoaders (request);
        EXPECT_TRUE (result.m_success);
        EXPECT_TRUE (result.m_errors.isEmpty()) << result.m_errors.joinIntoString ("; ");

        // Every factory preset but the initial one is named for a motion ("Tremolo", "Sweep", "Pulse"), so
        // some module it switches on must follow a wave of more than one level, in every band.
        if (preset.hash == LibraryConstants::initialPresetKey || result.m_state == nullptr)
            continue;
        for (int band = 0; band < Defs::kNumBands; ++band)
        {
            // Starts afresh for each band, so movement in band 0 can't stand in for a still band
            // 1.
            bool moves = false;
            for (const auto id : WarpelSlotOrder::getDefaultModuleOrder())
            {
                const auto* module = result.m_state->getModuleState (id);
                if (module == nullptr || !module->VISIBLE.m_value || !module->on.m_value)
                    continue;
                // The loop has no section count; it ends at the first index for which getSection
                // returns null.
                for (int section = 0; const auto* each = module->getBand (band)->getSection (section);
                     ++section)
                {
                    const auto& points = each->lfo.wave.getPoints();
                    // Levels 0.5, 0.5, 1 set the flag, 0.5, 0.5, 0.5 don't. front() is reached
                    // only inside the loop, so an empty wave is harmless.
                    for (const auto& point : points)
                        moves = moves || point->y != points.front()->y;
                }
            }
            EXPECT_TRUE (moves) << "band " << band;
        }
    }

    // With a queue attached the preset library works on the unpacked tables.
    library.attachCommandQueue (std::make_unique<TableCommandQueue> (db));
    ASSERT_NE (library.getPresetLibrary(), nullptr);
    EXPECT_EQ (library.getPresetLibrary()->getPreset (LibraryConstants::initialPresetKey).name, "Init");
    library.getPresetLibrary()->setPresetLiked (LibraryConstants::initialPresetKey, true);
    // The loop above expected liked to be false for this preset, so true here comes from the call
    // before.
    EXPECT_TRUE (library.getPresetLibrary()->getPreset (LibraryConstants::initialPresetKey).liked);
    EXPECT_EQ (library.getPresetLibrary()->getPacksOfPreset (presets[1].hash)[0], "Showcase");

    EXPECT_TRUE (reports.isEmpty()) << reports.joinIntoString ("|");
}
} // namespace wr
