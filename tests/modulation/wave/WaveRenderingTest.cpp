#include "modulation/wave/WaveProcessor.h"
#include "modulation/wave/WaveShapeAnalysis.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace wr
{
namespace
{
    struct FixedNextY : NextWaveYProvider
    {
        explicit FixedNextY (float v) : value (v) {}
        float getNextWaveY() override { return value; }
        float value;
    };

    /** One section wave on the audio side: the wave, its rendered data and the processor's renderer. */
    class WaveRenderingTest : public ::testing::Test
    {
    protected:
        WaveRenderingTest()
        {
            wave.m_index = 12;
            renderer = &processor.addWave (wave, data);
            processor.allocateTables();
        }

        void setPoints (std::initializer_list<WavePoint> points)
        {
            WaveStateModel scratch;
            for (const auto& p : points)
                scratch.getDirectWaveModifier().addPoint (p, 0);
            wave.getWaveModifier().assign (scratch, 0);
        }

        WaveStateModel wave;
        WaveData data;
        WaveProcessor processor;
        WaveCubic* renderer = nullptr;
    };
} // namespace

TEST_F (WaveRenderingTest, WavesWithoutShapeAreNotRendered)
{
    processor.updateWaves();
    EXPECT_FALSE (data.rendered);
    EXPECT_EQ (data.constantValue, 0.0f);
    EXPECT_EQ (data.endValue, 0.0f);

    setPoints ({{0, 0.4f, 1}, {5000, 0.4f, 3}});
    processor.updateWaves();
    EXPECT_FALSE (data.rendered);
    EXPECT_EQ (data.constantValue, 0.4f);

    // A flat wave that runs into another level is rendered.
    renderer->setNextWaveYProvider (std::make_unique<FixedNextY> (-0.4f));
    renderer->markDirty();
    processor.updateWaves();
    EXPECT_TRUE (data.rendered);
    EXPECT_NEAR (data.floatTable->data[0], 0.4f, 1e-5f);
    EXPECT_LT (data.lastSample, 0.0f);
}

TEST_F (WaveRenderingTest, RendersSamplesSegmentsAndSeamValues)
{
    setPoints ({{0, -1.0f, 3}, {4096, 1.0f, 3}, {8192, -1.0f, 3}});
    processor.updateWaves();
    ASSERT_TRUE (data.rendered);
    EXPECT_NEAR (data.floatTable->data[2048], 0.0f, 1e-4f);
    EXPECT_NEAR (data.firstSample, -1.0f, 1e-5f);
    EXPECT_EQ (data.lastSample, data.floatTable->data[8191]);
    EXPECT_EQ (data.endValue, -1.0f) << "the corner at the end of the period";

    // Segment k runs from sample k to sample k + 1.
    const auto& segment = data.cubicTable->data[1000];
    EXPECT_NEAR (segment.valueAt (0.0f), data.floatTable->data[1000], 1e-6f);
    EXPECT_NEAR (segment.valueAt (1.0f), data.floatTable->data[1001], 1e-5f);
}

TEST_F (WaveRenderingTest, SquareWaveListsJumpsAndZeroBreakpointsUntilItTurnsFlat)
{
    renderer->enableJumpPositions();
    renderer->enableZeroBreakpoints();
    setPoints ({{0, 1.0f, 3}, {4095, 1.0f, 3}, {4096, -1.0f, 3}, {8191, -1.0f, 3}});
    processor.updateWaves();
    ASSERT_TRUE (data.rendered);
    EXPECT_EQ (*data.jumpPositions, (std::vector<int>{0, 4096}));
    EXPECT_EQ (*data.zeroBreakpoints, (std::vector<int>{8191}));
    EXPECT_FLOAT_EQ (data.cubicTable->data[4095].valueAt (0.5f), 1.0f) << "no interpolation across the jump";
    // The corners hold the wave at its levels between them: the top and the flat bottom are 1 and -1 all
    // along, in the samples and in every interpolation segment.
    for (int k = 0; k < 8192; ++k)
    {
        const float level = k < 4096 ? 1.0f : -1.0f;
        ASSERT_NEAR (data.floatTable->data[k], level, 1e-6f) << k;
        for (float t : {0.0f, 0.5f, 0.999f})
            ASSERT_NEAR (data.cubicTable->data[k].valueAt (t), level, 1e-6f) << k << " " << t;
    }

    setPoints ({{0, -1.0f, 3}, {8191, -1.0f, 3}});
    processor.updateWaves();
    EXPECT_FALSE (data.rendered);
    EXPECT_TRUE (data.jumpPositions->empty());
    EXPECT_TRUE (data.zeroBreakpoints->empty());
}

TEST_F (WaveRenderingTest, RendersOnlyChangedWavesAndNeverAllocatesOnceSetUp)
{
    renderer->enableJumpPositions();
    renderer->enableZeroBreakpoints();
    setPoints ({{0, 1.0f, 3}, {2000, -1.0f, 3}, {2001, 0.5f, 1}, {6000, -1.0f, 3}});
    processor.updateWaves();
    ASSERT_TRUE (data.rendered);
    const float before = data.floatTable->data[3000];

    // A document replacement (forced kind) does not make the renderer render again.
    WaveStateModel other;
    other.getDirectWaveModifier().addPoint (0, 0.0f, 1, 0);
    other.getDirectWaveModifier().addPoint (4000, 0.9f, 1, 0);
    wave.getDirectWaveModifier().assign (other, StateUpdateContext::make (StateUpdateContext::Kind::forced));
    EXPECT_FALSE (renderer->isDirty());

    // An edit arrives: the data is built elsewhere, the block renders it.
    wave.getDirectWaveModifier().assign (other, 0);
    ASSERT_TRUE (renderer->isDirty());
    {
        wr::test::AllocationCounter counter;
        processor.updateWaves();
        processor.updateWaves();
        EXPECT_EQ (counter.count(), 0);
    }
    EXPECT_NE (data.floatTable->data[3000], before);

    // A wave far beyond the point limit still renders without allocating or overflowing.
    WaveStateModel huge;
    for (int i = 0; i < 3000; ++i)
        huge.getDirectWaveModifier().addPoint (i * 2, (i % 2) ? -1.0f : 1.0f, 3, 0);
    wave.getDirectWaveModifier().assign (huge, 0);
    {
        wr::test::AllocationCounter counter;
        processor.updateWaves();
        EXPECT_EQ (counter.count(), 0);
    }
    for (int k = 0; k < 8192; ++k)
        ASSERT_TRUE (std::isfinite (data.floatTable->data[k]));
}

TEST_F (WaveRenderingTest, AnEditMadeWhileSwitchedOffRendersOnceALoadSwitchesItOn)
{
    processor.updateWaves();
    ASSERT_FALSE (data.rendered);

    // The module leaves the rack and its wave is edited: the blocks skip it, and it stays dirty.
    data.enabled = false;
    setPoints ({{0, -1.0f, 3}, {4096, 1.0f, 3}, {8192, -1.0f, 3}});
    processor.updateWaves();
    processor.updateWaves();
    EXPECT_FALSE (data.rendered);
    EXPECT_TRUE (renderer->isDirty());

    // A load switches it on through its data, which nobody is told of, and replaces the wave with itself.
    WaveData loaded;
    loaded.enabled = true;
    data.getDirectModifier()->assign (loaded, 0);
    WaveStateModel same;
    same.getDirectWaveModifier().assign (wave, 0);
    wave.getDirectWaveModifier().assign (same, StateUpdateContext::make (StateUpdateContext::Kind::forced));
    processor.updateWaves();
    ASSERT_TRUE (data.rendered);
    EXPECT_NEAR (data.floatTable->data[2048], 0.0f, 1e-4f);
}

TEST_F (WaveRenderingTest, NonFiniteLevelsNeverReachTheTables)
{
    setPoints ({{0, std::nanf (""), 3}, {4000, 0.5f, 1}});
    processor.updateWaves();
    for (int k = 0; k < 8192; ++k)
        ASSERT_TRUE (std::isfinite (data.floatTable->data[k])) << k;
    EXPECT_TRUE (std::isfinite (data.endValue));
}

TEST (WaveRenderingWithoutTables, ARendererMakesTablesAndWritesEveryEntryOfBoth)
{
    // A loaded document's renderer makes tables only for the waves it renders, and leaves them unfilled:
    // the render must reach every entry of both.
    WaveStateModel wave;
    wave.m_index = 3;
    WaveData data;
    WaveProcessor processor;
    processor.addWave (wave, data);
    WaveStateModel drawn;
    for (int i = 0; i < 40; ++i)
        drawn.getDirectWaveModifier().addPoint (i * 200, std::sin (0.3f * static_cast<float> (i)), 1 + i % 3,
                                                0);
    wave.getWaveModifier().assign (drawn, 0);
    processor.updateWaves();
    ASSERT_TRUE (data.rendered);

    WaveBreakpointTable table;
    table.build (wave.getPoints(), 1, nullptr);
    std::vector<float> expected (8192, 0.0f);
    table.render (expected.data(), 8192);
    std::vector<Math::CubicSegment> segments (8192);
    WaveShapeAnalysis::fillCubicSegments (expected.data(), segments.data(), 8192);
    for (int k = 0; k < 8192; ++k)
    {
        ASSERT_EQ (data.floatTable->data[k], expected[static_cast<size_t> (k)]) << k;
        const auto& got = data.cubicTable->data[k];
        const auto& want = segments[static_cast<size_t> (k)];
        ASSERT_TRUE (got.c3 == want.c3 && got.c2 == want.c2 && got.c1 == want.c1 && got.c0 == want.c0) << k;
    }

    // Tables made ahead of any render are zero-filled.
    WaveData ahead;
    WaveProcessor::allocateOctaveStorage (ahead);
    for (int k = 0; k < 8192; ++k)
        ASSERT_TRUE (ahead.floatTable->data[k] == 0.0f && ahead.cubicTable->data[k].c0 == 0.0f &&
                     ahead.cubicTable->data[k].c3 == 0.0f)
            << k;
}

TEST (WaveData, AssignSharesRenderedTablesAndCloneCopiesScalars)
{
    WaveData source;
    WaveProcessor::allocateOctaveStorage (source);
    source.rendered = true;
    source.endValue = 0.25f;
    source.rampMode = 0;
    WaveData target;
    WaveProcessor::allocateOctaveStorage (target);

    target.m_directModifier.assign (source, 0);
    EXPECT_EQ (target.floatTable, source.floatTable);
    EXPECT_EQ (target.cubicTable, source.cubicTable);
    EXPECT_EQ (target.endValue, 0.25f);
    EXPECT_EQ (target.rampMode, 0);

    // Tables of a source that is not rendered are not taken over.
    WaveData flat;
    WaveData keeper;
    WaveProcessor::allocateOctaveStorage (keeper);
    const auto table = keeper.floatTable;
    keeper.m_directModifier.assign (flat, 0);
    EXPECT_EQ (keeper.floatTable, table);
    EXPECT_FALSE (keeper.rendered);

    std::unique_ptr<StateModel> clone (source.clone());
    auto& copy = static_cast<WaveData&> (*clone);
    EXPECT_EQ (copy.floatTable, source.floatTable);
    EXPECT_EQ (copy.m_index, -1);
    EXPECT_TRUE (copy.rendered);
}

// A loaded document that keeps the receiver's rendering: the receiver's tables stay, and its renderer
// renders anew exactly when what it holds was made from other points than those that arrived.
TEST_F (WaveRenderingTest, AKeptRenderingIsCheckedAgainstThePointsThatArrive)
{
    setPoints ({{0, -1.0f, 3}, {3000, 0.5f, 1}, {8192, -1.0f, 3}});
    processor.updateWaves();
    ASSERT_TRUE (data.rendered);
    ASSERT_EQ (data.renderedFrom, wave.getData());
    const auto tables = data.floatTable;
    const std::vector<float> held (tables->data, tables->data + 8192);

    auto arrive = [&] (const std::vector<WavePoint>& points)
    {
        WaveStateModel loaded;
        for (const auto& p : points)
            loaded.getDirectWaveModifier().addPoint (p, 0);
        WaveData kept;
        kept.keepsReceiverRendering = true;
        wave.getDirectModifier()->assign (loaded,
                                          StateUpdateContext::make (StateUpdateContext::Kind::forced));
        data.m_directModifier.assign (kept, StateUpdateContext::make (StateUpdateContext::Kind::forced));
        EXPECT_TRUE (data.checkRendering);
        EXPECT_EQ (data.floatTable, tables);
        EXPECT_TRUE (data.rendered);
        processor.updateWaves();
        EXPECT_FALSE (data.checkRendering);
    };

    // Equal points in new objects: nothing is rendered, the record keeps what the tables were made from.
    const auto before = data.renderedFrom;
    arrive ({{0, -1.0f, 3}, {3000, 0.5f, 1}, {8192, -1.0f, 3}});
    EXPECT_EQ (data.renderedFrom, before);
    EXPECT_EQ (std::vector<float> (tables->data, tables->data + 8192), held);

    // Any input of the render that differs renders into the same tables.
    WaveBreakpointTable table;
    const std::vector<std::vector<WavePoint>> others = {
        {{0, -1.0f, 3}, {3000, std::nextafter (0.5f, 1.0f), 1}, {8192, -1.0f, 3}}, // y by one step
        {{0, -1.0f, 3}, {3001, 0.5f, 1}, {8192, -1.0f, 3}},                        // x
        {{0, -1.0f, 3}, {3000, 0.5f, 3}, {8192, -1.0f, 3}},                        // factor
        {{0, -1.0f, 3}, {3000, 0.5f, 1}},                                          // a point fewer
    };
    for (size_t i = 0; i < others.size(); ++i)
    {
        SCOPED_TRACE (i);
        arrive (others[i]);
        EXPECT_EQ (data.renderedFrom, wave.getData());
        EXPECT_EQ (data.floatTable, tables);
        table.build (wave.getPoints(), 1, nullptr);
        std::vector<float> expected (8192, 0.0f);
        table.render (expected.data(), 8192);
        EXPECT_EQ (std::vector<float> (tables->data, tables->data + 8192), expected);
    }

    // Where it is not known what the tables were made from, they are rendered anew.
    data.renderedFrom.reset();
    const auto current = wave.getData();
    arrive ({{0, -1.0f, 3}, {3000, 0.5f, 1}});
    EXPECT_EQ (data.renderedFrom, wave.getData());
    EXPECT_NE (data.renderedFrom, current);
}

TEST (WaveData, ALoadThatKeepsTheReceiversRenderingMakesNone)
{
    WaveStateModel wave;
    wave.getDirectWaveModifier().addPoint (WavePoint{0, -1.0f, 3}, 0);
    wave.getDirectWaveModifier().addPoint (WavePoint{4096, 1.0f, 3}, 0);
    WaveData loaded;
    loaded.keepsReceiverRendering = true;
    WaveProcessor processor;
    processor.addWave (wave, loaded);
    processor.updateWaves();
    EXPECT_FALSE (loaded.rendered);
    EXPECT_EQ (loaded.floatTable, nullptr);
    EXPECT_EQ (loaded.renderedFrom, nullptr);

    // A receiver that takes a rendering takes what it was made from with it.
    WaveData rendered, receiver;
    WaveProcessor other;
    other.addWave (wave, rendered);
    other.updateWaves();
    receiver.m_directModifier.assign (rendered, 0);
    EXPECT_EQ (receiver.renderedFrom, wave.getData());
    EXPECT_EQ (receiver.floatTable, rendered.floatTable);
    EXPECT_FALSE (receiver.checkRendering);
}

TEST (WaveStore, IsBuiltPerBandAndModuleWithTheSectionsThatCollectJumpsAndBreakpoints)
{
    struct Section
    {
        WaveStateModel wave;
        WaveData data;
    };
    // Two sections for every module in every band; the Reverb's second section asks for zero breakpoints.
    std::vector<std::unique_ptr<Section>> owned;
    std::map<std::pair<int, int>, std::vector<Section*>> byBandAndModule;
    int index = 0;
    for (int band = 0; band < 3; ++band)
        for (int module = 0; module < kNumWarpelIds; ++module)
            for (int s = 0; s < 2; ++s)
            {
                owned.push_back (std::make_unique<Section>());
                owned.back()->wave.m_index = index++;
                byBandAndModule[{band, module}].push_back (owned.back().get());
            }

    WaveProcessor processor;
    createWaveStore (processor,
                     [&] (int band, WarpelId module)
                     {
                         std::vector<WaveStoreSection> list;
                         const auto& sections = byBandAndModule[{band, static_cast<int> (module)}];
                         for (auto* s : sections)
                         {
                             // What the modules' configurations ask for, as the plug-in fills it in.
                             const bool first = s == sections.front(), last = s == sections.back();
                             list.push_back (
                                 {&s->wave, &s->data, module == WarpelId::Reverb && last,
                                  (first && (module == WarpelId::Time || module == WarpelId::Volume ||
                                             module == WarpelId::Shift)) ||
                                      (last && module == WarpelId::Reverb),
                                  first && module == WarpelId::Time});
                         }
                         return list;
                     });
    ASSERT_EQ (processor.getStore().size(), 3 * 14 * 2);

    const auto renderer = [&] (int band, WarpelId module, int section)
    {
        auto* s = byBandAndModule[{band, static_cast<int> (module)}][static_cast<size_t> (section)];
        return static_cast<WaveCubic*> (processor.findWave (s->wave));
    };
    for (int band = 0; band < 3; ++band)
    {
        EXPECT_TRUE (renderer (band, WarpelId::Time, 0)->collectJumps);
        EXPECT_FALSE (renderer (band, WarpelId::Time, 1)->collectJumps);
        EXPECT_TRUE (renderer (band, WarpelId::Volume, 0)->collectJumps);
        EXPECT_TRUE (renderer (band, WarpelId::Shift, 0)->collectJumps);
        EXPECT_FALSE (renderer (band, WarpelId::Reverb, 0)->collectJumps);
        EXPECT_TRUE (renderer (band, WarpelId::Reverb, 1)->collectJumps);
        EXPECT_TRUE (renderer (band, WarpelId::Reverb, 1)->collectZeroBreakpoints);
        EXPECT_FALSE (renderer (band, WarpelId::Pan, 0)->collectJumps);
        EXPECT_EQ (renderer (band, WarpelId::Time, 0)->getData().rampMode, 0);
        EXPECT_EQ (renderer (band, WarpelId::Time, 1)->getData().rampMode, 2);
        EXPECT_GE (renderer (band, WarpelId::Time, 0)->getData().jumpPositions->capacity(), 500u);
    }
    EXPECT_EQ (processor.getWave (0), renderer (0, WarpelId::Time, 0)) << "registry order, band 0 first";
    EXPECT_EQ (processor.getWave (3 * 14 * 2), nullptr);
}
} // namespace wr
