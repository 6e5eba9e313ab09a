/*
 * Checks how the Mid band's filter client treats one block of audio: what it hands its engine,
 * when it tells listeners of a type, when it reports a tail and when it fills the display cells.
 * The tests work through a rig that owns the document, the input ports and the cells. They set
 * port values straight on the rig, run a block through the client, then read the block, the cells
 * or a recording engine put in place of the real one. The ports stay linked to the rig's members,
 * so a change to the rig counts from the next block on.
 */
#include "dsp/block/TestAudioNode.h"
#include "support/TestHelpers.h"

#include "modules/filter/FilterWarpelModulation.h"
#include "state/context/DisplayData.h"
#include "state/document/PluginState.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace wr
{
using wr::test::AllocationCounter;
using wr::test::TestAudioNode;

namespace
{
    /** Records what the engine is handed at each block. */
    class RecordingEngine final : public FilterEngine
    {
    public:
        explicit RecordingEngine (const FilterWrapperPorts& ports) : m_ports (ports) {}

        void process (int numSamples) noexcept override
        {
            // The flag and samples are overwritten at each block, so they show the last one only,
            // while the types pile up, one entry a block.
            perSample = m_ports.audio.perSample;
            left.assign (m_ports.audio.left, m_ports.audio.left + numSamples);
            right.assign (m_ports.audio.right, m_ports.audio.right + numSamples);
            types.push_back (static_cast<int> (m_ports.type.m_value));
        }
        void reset() noexcept override { ++resets; }

        FilterWrapperPorts m_ports;
        bool perSample = false;
        std::vector<float> left, right;
        std::vector<int> types;
        int resets = 0;
    };

    /** The Mid band's client of a default document, with its own ports and display cells. */
    struct FilterRig
    {
        FilterRig()
        {
            // Only the first value is set: while a port isn't per sample, that one stands for the
            // whole block.
            cutoff.values[0][0] = 0.5f;
            resonance.values[0][0] = 0.2f;
            stereoOffset.values[0][0] = 0.5f;
            client = std::make_unique<FilterWarpelModulation> (
                &node,
                FilterWarpelModulation::Ports{block, cutoff, resonance, stereoOffset, type, safeResonance,
                                              drive, clipping},
                1, document, &cells);
        }

        // Replaces the real engine, so nothing is filtered afterwards. The client owns the
        // recorder, and the reference lasts only as long as the client keeps that engine.
        RecordingEngine& record()
        {
            auto engine = std::make_unique<RecordingEngine> (client->getEnginePorts());
            auto* raw = engine.get();
            client->setEngine (std::move (engine));
            return *raw;
        }

        /** Editor open, a Filter section selected, the Mid band shown. */
        void showDisplay()
        {
            document.metaData.editorOpen.m_value = true;
            document.selectedSection.m_value = SectionId{WarpelId::Filter, 1};
            document.filter.split.selectedBand.m_value = Defs::Band::Mid;
        }

        void process (int n = maxBlockSize)
        {
            // Refilled at each call, because the client expands and filters the block in place.
            block.setConstant (0.1f, 0.2f);
            client->process (n);
        }

        TestAudioNode node;
        PluginState document;
        StereoBlock block;
        MonoPort cutoff, resonance, stereoOffset;
        EnumState<FilterWrapperTypeWithoutByPass> type{FilterWrapperTypeWithoutByPass::CleanNotch24};
        BoolState safeResonance{true};
        FloatState drive{0.182575f};
        EnumState<KorgClippingCurve> clipping;
        std::array<DisplayRangeCell, 4> cells;
        // Declared last so that it is destroyed first, before the ports and cells it was built on.
        std::unique_ptr<FilterWarpelModulation> client;
    };

    // Reading empties the cells, so each call covers only the blocks since the one before. Fails
    // for a cell that holds nothing.
    std::array<float, 4> takeAll (std::array<DisplayRangeCell, 4>& cells)
    {
        std::array<float, 4> values{};
        for (size_t i = 0; i < 4; ++i)
            EXPECT_GT (cells[i].take (values[i]), 0u) << i;
        return values;
    }
} // namespace

TEST (FilterWarpelModulation, TypeValueChangesOnlyOnTheFirstBlockAfterAPick)
{
    FilterRig rig;
    std::vector<int> told;
    auto listener = rig.client->getTypeValue().createStateValueListener (
        false, [&told] (const FilterWrapperType& t) { told.push_back (static_cast<int> (t)); });

    auto& engine = rig.record();
    rig.process();
    rig.process();
    rig.type.m_value = FilterWrapperTypeWithoutByPass::WarmLp12;
    rig.process();
    rig.process();
    // Four blocks give two calls: 17 at the first block, although nobody picked it, and 3 at the
    // third. The numbers are those of FilterWrapperType, not of the enum the rig's port holds.
    EXPECT_EQ (told, std::vector<int> ({17, 3}));
    // The engine sees the new type in the block of the pick.
    EXPECT_EQ (engine.types, std::vector<int> ({17, 17, 3, 3}));
}

TEST (FilterWarpelModulation, ConstantBandBlockReachesTheEnginePerSample)
{
    FilterRig rig;
    auto& engine = rig.record();
    rig.block.setConstant (0.25f, -0.75f);
    rig.client->process (300);
    EXPECT_TRUE (engine.perSample);
    EXPECT_EQ (engine.left, std::vector<float> (300, 0.25f));
    EXPECT_EQ (engine.right, std::vector<float> (300, -0.75f));

    // The engine filters the expanded block: as it filters the same values handed per sample.
    FilterRig plain, expanded;
    plain.block.setConstant (0.25f, -0.75f);
    plain.client->process (300);
    EXPECT_TRUE (plain.block.perSample);
    std::fill_n (expanded.block.left, 300, 0.25f);
    std::fill_n (expanded.block.right, 300, -0.75f);
    expanded.block.perSample = true;
    expanded.client->process (300);
    EXPECT_EQ (std::vector<float> (plain.block.right, plain.block.right + 300),
               std::vector<float> (expanded.block.right, expanded.block.right + 300));
    // Guards the comparison above, which two untouched blocks would pass as well.
    EXPECT_NE (std::vector<float> (plain.block.right, plain.block.right + 300),
               std::vector<float> (300, -0.75f));
}

TEST (FilterWarpelModulation, OnlySelfOscillatingTypesHaveATailAndNotWhileSafe)
{
    FilterRig rig;
    for (int t = 0; t < 20; ++t)
    {
        rig.type.m_value = static_cast<FilterWrapperTypeWithoutByPass> (t);
        rig.safeResonance.m_value = false;
        // Types 15 and 17 are warm yet have no tail, so being warm alone doesn't decide it.
        const bool ringing = t == 2 || t == 4 || t == 7 || t == 9 || t == 11 || t == 13;
        EXPECT_EQ (rig.client->hasTail(), ringing) << t;
        EXPECT_EQ (FilterTypes::isWarm (t), ringing || t == 15 || t == 17) << t;
        rig.safeResonance.m_value = true;
        EXPECT_FALSE (rig.client->hasTail()) << t;
    }
}

TEST (FilterWarpelModulation, ResetClearsTheEngineOnly)
{
    FilterRig rig;
    auto& engine = rig.record();
    rig.process();
    rig.client->reset();
    EXPECT_EQ (engine.resets, 1);
    EXPECT_EQ (static_cast<int> (rig.client->getTypeValue().m_value), 17);
}

TEST (FilterWarpelModulation, DisplayCellsStayUntouchedUnlessTheEditorShowsThisBand)
{
    struct Case
    {
        const char* name;
        // Undoes one of the three conditions that showDisplay sets, so a failure points to that
        // condition.
        void (*change) (FilterRig&);
    };
    const Case untouched[] = {
        {"editor closed", [] (FilterRig& r) { r.document.metaData.editorOpen.m_value = false; }},
        {"other module",
         [] (FilterRig& r) {
             r.document.selectedSection.m_value = SectionId{WarpelId::Crush, 0};
         }},
        {"other band",
         [] (FilterRig& r) { r.document.filter.split.selectedBand.m_value = Defs::Band::High; }},
    };
    for (const auto& c : untouched)
    {
        FilterRig rig;
        rig.showDisplay();
        c.change (rig);
        rig.process();
        for (auto& cell : rig.cells)
            EXPECT_TRUE (cell.isEmpty()) << c.name;
    }

    // Shown: a constant cutoff publishes its one value as both ends.
    FilterRig rig;
    rig.showDisplay();
    rig.process();
    // Minimums are stored negated, so keeping the larger number serves both ends: of -0.3 and
    // -0.9, -0.3 stays, the lower cutoff.
    EXPECT_EQ (takeAll (rig.cells), (std::array<float, 4>{-0.5f, 0.5f, -0.2f, 0.2f}));

    // Between two reads the cells keep the lowest minimum and the highest maximum of all blocks.
    for (int i = 0; i < maxBlockSize; ++i)
        rig.cutoff.values[0][i] = 0.3f + 0.001f * static_cast<float> (i % 100);
    // This block spans cutoffs 0.3 to 0.399 at resonance 0.2, the next holds 0.9 and 0.05. Each
    // block thus supplies one end of both ranges.
    rig.cutoff.perSample = true;
    rig.process();
    rig.cutoff.perSample = false;
    rig.cutoff.values[0][0] = 0.9f;
    rig.resonance.values[0][0] = 0.05f;
    rig.process();
    const auto values = takeAll (rig.cells);
    EXPECT_FLOAT_EQ (values[0], -0.3f);
    EXPECT_FLOAT_EQ (values[1], 0.9f);
    EXPECT_FLOAT_EQ (values[2], -0.05f);
    EXPECT_FLOAT_EQ (values[3], 0.2f);
    for (auto& cell : rig.cells)
        EXPECT_TRUE (cell.isEmpty());
}

TEST (FilterWarpelModulation, BlocksAllocateNothing)
{
    FilterRig rig;
    rig.showDisplay();
    // Run before the counter exists, so that whatever the first block sets up isn't counted. The
    // real engine stays in, as the recorder's growing vectors would allocate.
    rig.process();
    AllocationCounter counter;
    for (int t = 0; t < 20; ++t)
    {
        rig.type.m_value = static_cast<FilterWrapperTypeWithoutByPass> (t);
        rig.process();
    }
    EXPECT_EQ (counter.count(), 0);
}
} // namespace wr
