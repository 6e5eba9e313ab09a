/*
 * Runs a WarpelFavoriteWaveHandler on a throwaway folder tree and checks how its slots follow the
 * wave files there. A test writes files with chosen modification times, builds the handler on the
 * same root, then reads the slots and the module and slot pairs a listener recorded. Changes are
 * picked up either by pumping the message loop until one is reported, or by calling
 * reloadIfChanged directly. The fixture's configs decide which module folders are expected.
 */
#include "modulation/wave/WarpelFavoriteWaveHandler.h"
#include "state/plugin/wave/WaveTransferFormats.h"
#include "support/MessageLoop.h"
#include "TestWaveConfigs.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <functional>

namespace wr
{
using wr::test::runMessageLoop;
using wr::test::runMessageLoopUntil;

namespace
{
    struct ChangeRecorder : AbstractBroadcaster<WarpelFavoriteWaveFileChangeListener>::Listener
    {
        void fileChanged (int module, int slot) override { changes.push_back ({module, slot}); }
        std::vector<std::pair<int, int>> changes;
    };

    class FavoriteWavesTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Pumping the message loop later needs JUCE's message manager, and the thread that
            // creates it becomes the message thread.
            juce::MessageManager::getInstance();
            root = juce::File::createTempFile ("favourites");
            root.createDirectory();
        }

        void TearDown() override { root.deleteRecursively(); }

        // File numbers start at 1 and slots at 0: favourite ("Pan", 3) is
        // favoriteWaves/Pan/Wave3.json and belongs to slots[2].
        juce::File favourite (const char* module, int number) const
        {
            return root.getChildFile ("favoriteWaves")
                .getChildFile (module)
                .getChildFile ("Wave" + juce::String (number) + ".json");
        }

        // Makes the module folder itself, since a test may write before a handler exists. The
        // time, in milliseconds, is set last because writing would replace it; chosen times keep
        // the tests independent of the clock's resolution. A failed ASSERT_TRUE leaves just this
        // helper, not the calling test.
        static void writeWave (const juce::File& file, float level, juce::int64 time)
        {
            WaveStateModel wave;
            wave.getDirectWaveModifier().addPoint (0, level, 3, 0);
            wave.getDirectWaveModifier().addPoint (4096, -level, 3, 0);
            file.getParentDirectory().createDirectory();
            ASSERT_TRUE (writeWaveJsonFile (wave, file));
            file.setLastModificationTime (juce::Time (time));
        }

        juce::File root;
        TestWaveConfigs configs;
    };
} // namespace

TEST_F (FavoriteWavesTest, LoadsExistingFilesAndCreatesOnlyEnabledModuleFolders)
{
    writeWave (favourite ("Pan", 3), 0.5f, 1000000);
    WarpelFavoriteWaveHandler handler (root, configs);

    auto* pan = handler.getSlots (3);
    ASSERT_NE (pan, nullptr);
    ASSERT_NE (pan->slots[2].wave, nullptr);
    EXPECT_EQ (pan->slots[2].wave->getPoints()[0]->y, 0.5f);
    EXPECT_EQ (pan->slots[0].wave, nullptr);
    // A slot knows its file's name even while no such file exists.
    EXPECT_EQ (pan->slots[8].file.getFileName(), "Wave9.json");

    EXPECT_TRUE (root.getChildFile ("favoriteWaves/Reverb").isDirectory());
    EXPECT_FALSE (root.getChildFile ("favoriteWaves/Delay").exists());
    EXPECT_FALSE (root.getChildFile ("favoriteWaves/Shift").exists());
    EXPECT_FALSE (root.getChildFile ("favoriteWaves/Dynamics").exists()) << "a module without favourites";
}

TEST_F (FavoriteWavesTest, DeletingAFileEmptiesItsSlotAfterTheWatcherReports)
{
    writeWave (favourite ("Pan", 3), 0.5f, 1000000);
    WarpelFavoriteWaveHandler handler (root, configs);
    ChangeRecorder recorder;
    handler.addListener (&recorder);
    ASSERT_NE (handler.getSlots (3)->slots[2].wave, nullptr);

    ASSERT_TRUE (favourite ("Pan", 3).deleteFile());
    runMessageLoopUntil ([&] { return !recorder.changes.empty(); });

    // Calling front() on an empty vector is undefined, so the test has to stop here if nothing was
    // reported.
    ASSERT_FALSE (recorder.changes.empty());
    EXPECT_EQ (recorder.changes.front(), std::make_pair (3, 2));
    EXPECT_EQ (handler.getSlots (3)->slots[2].wave, nullptr);
    EXPECT_EQ (handler.getSlots (3)->slots[2].modificationTime, 0);
    // The recorder is declared after the handler and so destroyed before it; it must be
    // unregistered first.
    handler.removeListener (&recorder);
}

TEST_F (FavoriteWavesTest, ReloadsOnlyFilesWhoseTimeChangedAndSkipsInvalidText)
{
    WarpelFavoriteWaveHandler handler (root, configs);
    ChangeRecorder recorder;
    handler.addListener (&recorder);

    const auto file = favourite ("Filter", 1);
    file.replaceWithText ("{ not json");
    file.setLastModificationTime (juce::Time (2000000));
    handler.reloadIfChanged (2);
    // Text that does not parse still counts as a change: slot 0 is reported although it stays
    // empty.
    EXPECT_EQ (recorder.changes, (std::vector<std::pair<int, int>>{{2, 0}}));
    EXPECT_EQ (handler.getSlots (2)->slots[0].wave, nullptr);

    handler.reloadIfChanged (2);
    EXPECT_EQ (recorder.changes.size(), 1u) << "unchanged time: nothing reloaded";

    writeWave (file, 0.25f, 3000000);
    handler.reloadIfChanged (2);
    ASSERT_EQ (recorder.changes.size(), 2u);
    ASSERT_NE (handler.getSlots (2)->slots[0].wave, nullptr);

    // The same content written again still counts: the time changed.
    writeWave (file, 0.25f, 4000000);
    handler.reloadIfChanged (2);
    EXPECT_EQ (recorder.changes.size(), 3u);
    handler.removeListener (&recorder);
}

// A favourite file of nothing but opening brackets (well inside the size limit) would make the JSON parser
// recurse until the stack overflows: it is refused like any malformed wave, beside a good one.
TEST_F (FavoriteWavesTest, DeeplyNestedFileIsRefusedLikeAnyMalformedWave)
{
    writeWave (favourite ("Pan", 1), 0.5f, 1000000);
    const auto deep = favourite ("Pan", 2);
    ASSERT_TRUE (deep.replaceWithText (juce::String::repeatedString ("[", 60000)));
    const auto deepObjects = favourite ("Pan", 3);
    // Each repeat opens an array and an object, so 20000 repeats nest 40000 levels inside the
    // outer object, in 120010 characters.
    ASSERT_TRUE (
        deepObjects.replaceWithText ("{\"points\":" + juce::String::repeatedString ("[{\"x\":", 20000)));

    WarpelFavoriteWaveHandler handler (root, configs);
    auto* pan = handler.getSlots (3);
    ASSERT_NE (pan, nullptr);
    EXPECT_NE (pan->slots[0].wave, nullptr);
    EXPECT_EQ (pan->slots[1].wave, nullptr);
    EXPECT_EQ (pan->slots[2].wave, nullptr);
}
} // namespace wr
