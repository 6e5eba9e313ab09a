/*
 * Follows a wave selection from request to rendered table. selectWave only records a request.
 * processPending later puts the chosen wave into the target's state, has the processor render it
 * and, if asked, writes the selected id back. The fixture wires one WaveSet to three bands of two
 * sections, with factory waves read through a cache and user waves from slots. Two further tests
 * check the cache and the factory provider on their own, and the last one covers a target whose
 * rendering is disabled.
 */
#include "modulation/wave/WaveProcessor.h"
#include "modulation/wave/WaveSet.h"
#include "modulation/wave/WaveStateModelCache.h"
#include "state/plugin/wave/WaveTransferFormats.h"
#include "support/TestHelpers.h"
#include "TestWaveConfigs.h"

#include <gtest/gtest.h>

#include <memory>

namespace wr
{
namespace
{
    // Builds a straight line from -top at position 0 to top at 4096, with the same factor on both
    // points. Different top and factor values make the waves distinguishable by content. Callers
    // that write *rampWave (...) use a temporary that lives only until the end of that statement.
    std::unique_ptr<WaveStateModel> rampWave (float top, int factor = 1)
    {
        auto wave = std::make_unique<WaveStateModel>();
        wave->getDirectWaveModifier().addPoint (0, -top, factor, 0);
        wave->getDirectWaveModifier().addPoint (4096, top, factor, 0);
        return wave;
    }

    struct SlotsProvider : UserWaveProvider
    {
        // Returns whatever findSlot gives for the index; the tests use slot 4 as a filled slot and
        // 9 as one that must select nothing.
        UserWaveStateModel* getUserWave (int index) override { return findSlot (slots, index); }
        UserWaveSlots slots;
    };

    struct Counter : StateModel::ListenerBase
    {
        void stateChanged (const StateUpdateContext&, StateModel&) override { ++count; }
        int count = 0;
    };

    /** The audio side of one module with two sections: waves, rendered data, selected-wave values, renderers,
        factory waves for both sections and the document's user wave slots. */
    class WaveSetTest : public ::testing::Test
    {
    protected:
        static constexpr int module = static_cast<int> (WarpelId::Reverb);
        static constexpr int numSections = 2;

        struct SectionBand
        {
            // One target of a selection. The selected value starts out equal to SelectedWaveId{},
            // which the tests use as the sign that nothing was written back.
            WaveStateModel wave;
            WaveData data;
            SimpleStateModel<SelectedWaveId> selected;
        };

        // The order matters: the configurations are filled before the provider is built from them,
        // and all six waves are registered before the tables are allocated and first rendered.
        WaveSetTest()
        {
            std::vector<WarpelFactoryWave> groups;
            for (int g = 0; g < 2; ++g)
            {
                WarpelFactoryWave group;
                group.name = "Group " + juce::String (g);
                // Wave i of group g rises to 0.1 * (i + 1) with factor g + 1, so group 0 wave 2
                // has top 0.3 and factor 1, while group 1 wave 1 has top 0.2 and factor 2.
                for (int i = 0; i < 9; ++i)
                    group.waves[static_cast<size_t> (i)] = {
                        configs.addResource (*rampWave (0.1f * static_cast<float> (i + 1), g + 1)),
                        "Wave " + juce::String (i)};
                groups.push_back (group);
            }
            configs.module (WarpelId::Reverb).sections = {groups, {groups[1]}};
            factory = std::make_unique<DefaultFactoryWaveProvider> (configs, cache);

            // User slot 4 gets factor 3, which no factory wave here has, so it cannot be mistaken
            // for one.
            users.slots.getElement (4)->waveStateModel.getDirectWaveModifier().addPoint (100, 0.9f, 3, 0);
            users.slots.getElement (4)->waveStateModel.getDirectWaveModifier().addPoint (5000, -0.9f, 3, 0);

            int index = 100;
            for (int b = 0; b < 3; ++b)
                for (int s = 0; s < numSections; ++s)
                {
                    auto& sb = bands[b][s];
                    // Gives every wave its own index, 100 + 2 * b + s, from 100 for band 0 section
                    // 0 to 105 for band 2 section 1.
                    sb.wave.m_index = index++;
                    processor.addWave (sb.wave, sb.data);
                }
            processor.allocateTables();
            processor.updateWaves();

            set = std::make_unique<WaveSet> (
                module, true, numSections,
                [this] (int band, int section)
                {
                    // The lookup does not check its arguments, so it relies on being called with
                    // bands 0 to 2 and sections 0 to 1 only. The pointers it returns refer to
                    // fixture members.
                    auto& sb = bands[band][section];
                    return SectionWaveTarget{&sb.wave, &sb.selected};
                },
                factory.get(), &users);
        }

        /** Wave `index` of factory group `group` of the first section (the second section's only group is the
            first section's second group). */
        const WaveStateModel* factoryWave (int group, int index) const
        {
            // The group is counted from zero here, whereas a SelectedWaveId counts factory groups
            // from 1 because group 0 means the user slots.
            return factory->getWave ({WarpelId::Reverb, 0}, group, index);
        }

        TestWaveConfigs configs;
        WaveStateModelCache cache;
        std::unique_ptr<DefaultFactoryWaveProvider> factory;
        SlotsProvider users;
        // Indexed by band first and section second, the reverse of the argument order of
        // selectWave.
        SectionBand bands[3][numSections];
        WaveProcessor processor;
        // Declared last so that it is destroyed first, while the bands, users and factory it was
        // given pointers to still exist.
        std::unique_ptr<WaveSet> set;
    };
} // namespace

TEST_F (WaveSetTest, FactoryWaveReplacesTheSectionWaveInTheNextBlockAndSoundsAtOnce)
{
    auto& target = bands[1][0];
    // Section 0, band 1, hence bands[1][0]. The id {1, 2} is the first factory group's wave 2,
    // which is factoryWave (0, 2).
    set->selectWave (module, 0, 1, {1, 2}, false);
    EXPECT_TRUE (target.wave.getPoints().empty()) << "nothing happens before the modulation step";
    EXPECT_EQ (set->getNumQueued(), 1);

    set->processPending (&processor);
    EXPECT_TRUE (WaveStateModel::equals (target.wave, *factoryWave (0, 2)));
    EXPECT_EQ (target.wave.getData(), factoryWave (0, 2)->getData()) << "shared, not copied";
    ASSERT_TRUE (target.data.rendered) << "rendered in the same block";
    // The expected value is -0.6 / 6 = -0.1, not the -0.3 of the wave's first point: the table
    // entry is a 1-4-1 weighted mean, not the raw point.
    EXPECT_NEAR (target.data.floatTable->data[0], (0.3f - 4.0f * 0.3f + 0.3f) / 6.0f, 1e-4f);
    EXPECT_EQ (target.selected.m_value, SelectedWaveId{}) << "no write-back was asked for";
    EXPECT_EQ (set->getNumQueued(), 0);

    // The second section has only one group: the first group of its list is that section's own.
    set->selectWave (module, 1, 2, {1, 0}, false);
    set->processPending (&processor);
    EXPECT_EQ (bands[2][1].wave.getData(), factoryWave (1, 0)->getData());
}

TEST_F (WaveSetTest, RepeatedSelectionsAreQueuedOnceAndAppliedOnceUntilReset)
{
    set->selectWave (module, 0, 0, {2, 5}, false);
    set->selectWave (module, 0, 0, {2, 5}, false);
    EXPECT_EQ (set->getNumQueued(), 1);
    set->processPending (&processor);
    EXPECT_EQ (bands[0][0].wave.getData(), factoryWave (1, 5)->getData());

    Counter counter;
    // Attached after the first application, so it counts only what happens from here on.
    bands[0][0].wave.addListener (&counter);
    set->selectWave (module, 0, 0, {2, 5}, false);
    EXPECT_EQ (set->getNumQueued(), 0) << "the last selection received is not taken again";

    // Resetting makes the set forget the last selection it received; without this the same id
    // would be dropped again, as just above.
    set->reset();
    // Emptying the wave makes the next application a real change. The count is zeroed afterwards
    // so that a notification from the clearing itself is not included.
    bands[0][0].wave.getDirectWaveModifier().clear (0);
    counter.count = 0;
    set->selectWave (module, 0, 0, {2, 5}, false);
    EXPECT_EQ (set->getNumQueued(), 1);
    set->processPending (&processor);
    EXPECT_EQ (counter.count, 1);
    // The counter is a local and goes away before the fixture's wave does, so it must be detached
    // here.
    bands[0][0].wave.removeListener (&counter);
}

TEST_F (WaveSetTest, UserWavesFiredFromMidiWriteTheSelectionBack)
{
    auto& target = bands[2][1];
    // Group 0 addresses the user slots, and the final true asks for the id to be stored in the
    // target's selected value.
    set->selectWave (module, 1, 2, {0, 4}, true);
    set->processPending (&processor);
    EXPECT_EQ (target.wave.getData(), users.slots.getElement (4)->waveStateModel.getData());
    EXPECT_EQ (target.selected.m_value, (SelectedWaveId{0, 4}));
    EXPECT_TRUE (target.data.rendered);
}

TEST_F (WaveSetTest, AnIdenticalWaveChangesNoStateButIsRenderedAgain)
{
    auto& target = bands[1][1];
    // Equal in content to what {1, 1} means in section 1 (top 0.2, factor 2) but built separately,
    // so an unchanged data pointer below shows that the content was compared and nothing replaced.
    target.wave.getDirectWaveModifier().assign (*rampWave (0.2f, 2), 0);
    // Renders the assignment now, so that it is not still outstanding when the marker is placed.
    processor.updateWaves();
    const auto data = target.wave.getData();
    // A marker far outside the wave's range of -0.2 to 0.2; it can only disappear if the table is
    // written again.
    target.data.floatTable->data[100] = 42.0f;

    set->selectWave (module, 1, 1, {1, 1}, false);
    set->processPending (&processor);
    EXPECT_EQ (target.wave.getData(), data);
    EXPECT_NE (target.data.floatTable->data[100], 42.0f);
}

TEST_F (WaveSetTest, SelectionsOutsideTheModuleOrItsListsSelectNothing)
{
    struct Case
    {
        const char* name;
        int module;
        int section;
        int band;
        SelectedWaveId id;
    };
    // These are turned away by selectWave itself, so the queue stays empty without any processing
    // step.
    const Case ignored[] = {
        {"favourite slot", module, 0, 1, {1000, 0}},         {"no section", module, -1, 1, {1, 0}},
        {"section beyond the module", module, 2, 1, {1, 0}}, {"band beyond the three", module, 0, 3, {1, 0}},
        {"another module", module + 1, 0, 1, {1, 0}},
    };
    for (const auto& c : ignored)
    {
        set->selectWave (c.module, c.section, c.band, c.id, true);
        EXPECT_EQ (set->getNumQueued(), 0) << c.name;
    }

    // The module id matches the set's own, so a foreign module is not the reason the selection is
    // dropped here.
    WaveSet disabled (static_cast<int> (WarpelId::Delay), false, 1, {}, factory.get(), &users);
    disabled.selectWave (static_cast<int> (WarpelId::Delay), 0, 1, {1, 0}, false);
    EXPECT_EQ (disabled.getNumQueued(), 0);

    // These are judged by their effect after processPending. Section 0 knows groups 1 and 2 with
    // waves 0 to 8, so 3 and 9 are the first values past the end; section 1 has group 1 only.
    const Case outOfRange[] = {
        {"user slot 9", module, 0, 1, {0, 9}},
        {"factory group past the list", module, 0, 1, {3, 0}},
        {"factory wave past the group", module, 0, 1, {1, 9}},
        {"second section's missing group", module, 1, 1, {2, 0}},
        {"huge group", module, 0, 1, {999, 0}},
    };
    for (const auto& c : outOfRange)
    {
        auto& target = bands[c.band][c.section];
        const auto before = target.wave.getData();
        // Write-back is requested on purpose: a selection that finds no wave must leave the
        // selected value alone too.
        set->selectWave (c.module, c.section, c.band, c.id, true);
        set->processPending (&processor);
        EXPECT_EQ (target.wave.getData(), before) << c.name;
        EXPECT_EQ (target.selected.m_value, SelectedWaveId{}) << c.name;
    }
}

TEST_F (WaveSetTest, LaterSelectionsNeverStallBehindOnesThatApplyNothing)
{
    auto& target = bands[0][0];
    // The two ids alternate, so neither is skipped as a repeat of the last one. That makes 800
    // selections on one target, with round % 9 cycling through waves 0 to 8.
    for (int round = 0; round < 400; ++round)
    {
        // A favourite group without an index is recorded but has nothing to apply.
        set->selectWave (module, 0, 0, {1000, -1}, false);
        set->processPending (&processor);
        set->selectWave (module, 0, 0, {1, round % 9}, false);
        set->processPending (&processor);
        ASSERT_EQ (target.wave.getData(), factoryWave (0, round % 9)->getData()) << "round " << round;
        ASSERT_EQ (set->getNumQueued(), 0);
    }

    // A section band selected for the first time after all that still gets its wave in the next block.
    set->selectWave (module, 1, 1, {1, 3}, false);
    set->processPending (&processor);
    EXPECT_EQ (bands[1][1].wave.getData(), factoryWave (1, 3)->getData());
}

TEST (WaveStateModelCache, DecodesEachFactoryWaveOnce)
{
    auto wave = rampWave (0.5f, 3);
    juce::MemoryOutputStream file;
    ASSERT_TRUE (writeWaveToGzipStream (*wave, file));
    const juce::MemoryBlock data (file.getData(), file.getDataSize());

    auto& cache = WaveStateModelCache::getInstance();
    // The instance is shared by the whole process and may already hold waves, so only the increase
    // is checked.
    const int before = cache.getNumWaves();
    auto& first = cache.getWave (data.getData(), data.getSize());
    auto& second = cache.getWave (data.getData(), data.getSize());
    EXPECT_EQ (&first, &second);
    EXPECT_EQ (cache.getNumWaves(), before + 1);
    EXPECT_TRUE (WaveStateModel::equals (first, *wave));
    EXPECT_EQ (&WaveStateModelCache::getInstance(), &cache);
}

TEST (DefaultFactoryWaveProvider, TakesEverySectionOfTheConfigurationsAndSharesTheCachedWaves)
{
    TestWaveConfigs configs;
    WarpelFactoryWave basic;
    basic.name = "Basic";
    basic.waves[0] = {configs.addResource (*rampWave (0.5f, 3)), "Saw"};
    for (int i = 1; i < WarpelFactoryWave::numWaves; ++i)
        basic.waves[static_cast<size_t> (i)] = {configs.addResource (*rampWave (0.25f, 1)), "Soft"};
    configs.module (WarpelId::Pan).sections = {{basic}};
    // Crush has an empty first section and two copies of the same group in its second, which shows
    // that sections keep their position even when empty.
    configs.module (WarpelId::Crush).sections = {{}, {basic, basic}};

    WaveStateModelCache cache;
    DefaultFactoryWaveProvider first (configs, cache), second (configs, cache);

    const SectionId pan{WarpelId::Pan, 0};
    ASSERT_EQ (first.getNumGroups (pan), 1);
    EXPECT_EQ (first.getNumWaves (pan, 0), 9);
    EXPECT_EQ (first.getGroup (pan, 0).name, "Basic");
    EXPECT_EQ (first.getWaveName (pan, 0, 1), "Soft");
    EXPECT_EQ (first.getWave (pan, 0, 0), second.getWave (pan, 0, 0)) << "decoded once, shared";
    EXPECT_EQ (first.getWave (pan, 0, 0)->getPoints()[0]->factor, 3);
    EXPECT_EQ (first.getNumModules(), 14);
    EXPECT_EQ (first.getNumGroups ({WarpelId::Crush, 0}), 0);
    EXPECT_EQ (first.getNumGroups ({WarpelId::Crush, 1}), 2);
    // The copied group refers to the same resource as Pan's, so even a different module and group
    // yield the same wave object.
    EXPECT_EQ (first.getWave ({WarpelId::Crush, 1}, 1, 0), first.getWave (pan, 0, 0));

    // Outside the lists: nothing.
    EXPECT_EQ (first.getWave (pan, 1, 0), nullptr);
    EXPECT_EQ (first.getWave (pan, 0, 9), nullptr);
    EXPECT_EQ (first.getWave ({WarpelId::Pan, 1}, 0, 0), nullptr);
    EXPECT_EQ (first.getWave ({static_cast<WarpelId> (20), 0}, 0, 0), nullptr);
    EXPECT_EQ (first.getNumGroups ({WarpelId::Time, 0}), 0);
    EXPECT_TRUE (first.getWaveName (pan, 0, 9).isEmpty());
}

TEST_F (WaveSetTest, SelectingAndApplyingWavesAllocatesNothing)
{
    // Created after the fixture's setup, so only the six selections and the single step that
    // applies them all are counted.
    wr::test::AllocationCounter counter;
    for (int b = 0; b < 3; ++b)
    {
        set->selectWave (module, 0, b, {1, b + 3}, false);
        set->selectWave (module, 1, b, {SelectedWaveId::kUserWaveGroup, 4}, true);
    }
    set->processPending (&processor);
    EXPECT_EQ (counter.count(), 0);
    EXPECT_EQ (bands[2][0].wave.getData(), factoryWave (0, 5)->getData());
    EXPECT_TRUE (bands[1][1].data.rendered);
    EXPECT_EQ (bands[0][1].selected.m_value, (SelectedWaveId{SelectedWaveId::kUserWaveGroup, 4}));
}

TEST (WaveSetDisabledWave, ADisabledSectionWaveTakesTheSelectionButIsNotRenderedOnTheAudioThread)
{
    constexpr int module = static_cast<int> (WarpelId::Reverb);
    TestWaveConfigs configs;
    WarpelFactoryWave group;
    for (auto& entry : group.waves)
        entry = {configs.addResource (*rampWave (0.5f)), "Ramp"};
    configs.module (WarpelId::Reverb).sections = {{group}};
    WaveStateModelCache cache;
    DefaultFactoryWaveProvider factory (configs, cache);
    const auto* factoryWave = factory.getWave ({WarpelId::Reverb, 0}, 0, 0);
    ASSERT_NE (factoryWave, nullptr);

    WaveStateModel wave;
    wave.m_index = 7;
    WaveData data;
    // Must be set before allocateTables, which gives tables to enabled waves only.
    data.enabled = false;
    WaveProcessor processor;
    processor.addWave (wave, data);
    processor.allocateTables(); // a disabled wave gets no tables

    // With no selected value and no user waves to offer, this set can take factory selections
    // without write-back.
    WaveSet set (
        module, true, 1,
        [&] (int, int) {
            return SectionWaveTarget{&wave, nullptr};
        },
        &factory, nullptr);
    set.selectWave (module, 0, 0, {1, 0}, false);
    {
        // The inner scope ends the counting before the later allocateTables call, which does need
        // memory.
        wr::test::AllocationCounter counter;
        set.processPending (&processor);
        EXPECT_EQ (counter.count(), 0);
    }
    EXPECT_EQ (wave.getData(), factoryWave->getData()) << "the selection still reaches the state";
    EXPECT_FALSE (data.rendered);
    EXPECT_EQ (data.floatTable, nullptr);

    // Once enabled and given its tables, the next update renders the selected wave.
    data.enabled = true;
    // Tables come before the update, since rendering needs somewhere to write. No new selection is
    // made: the wave state already holds the chosen wave.
    processor.allocateTables();
    processor.updateWaves();
    EXPECT_TRUE (data.rendered);
}
} // namespace wr
