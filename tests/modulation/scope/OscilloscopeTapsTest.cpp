#include "modulation/scope/OscilloscopeProcessor.h"

#include "dsp/core/AudioMathNodeContext.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace wr
{
namespace
{
    constexpr int L = OscilloscopeLayerData::capacity;

    struct ScopeRig
    {
        explicit ScopeRig (double rate = 48000.0) : context (rate), node (&context)
        {
            trace = std::make_unique<OscilloscopeLayerData>();
            initOscilloscopeTrace (*trace);
            layer = std::make_unique<OscilloscopeLayerProcessor> (&node, *trace);
        }

        /** Writes a ramp block whose sample i is base + i on the left and its negation on the right. */
        void write (int n, float base, bool freeRunning, bool oneShot)
        {
            float l[512], r[512];
            for (int i = 0; i < n; ++i)
            {
                l[i] = base + static_cast<float> (i);
                r[i] = -(base + static_cast<float> (i));
            }
            layer->writeStereo (l, r, n, freeRunning, oneShot);
        }

        AudioMathNodeContext context;
        AudioNode node;
        std::unique_ptr<OscilloscopeLayerData> trace;
        std::unique_ptr<OscilloscopeLayerProcessor> layer;
    };
} // namespace

TEST (OscilloscopeTaps, ResetPendingClearsTheTraceToTheFillValueBeforeTheNextWrite)
{
    ScopeRig rig;
    rig.trace->m_first.fill ({3.0f, 4.0f});
    rig.trace->m_second.fill ({3.0f, 4.0f});
    rig.trace->m_fillValue = -0.25f;
    rig.trace->m_resetPending.store (1);
    rig.layer->setRate (0.0f); // no movement: every sample lands in slot 0
    rig.write (16, 1.0f, false, false);
    EXPECT_EQ (rig.trace->m_resetPending.load(), 0);
    for (int e = 1; e < L; ++e)
    {
        ASSERT_EQ (rig.trace->m_first[static_cast<size_t> (e)].m_low, -0.25f) << e;
        ASSERT_EQ (rig.trace->m_second[static_cast<size_t> (e)].m_high, -0.25f) << e;
    }
    EXPECT_EQ (rig.trace->m_writePosition.load(), 1);
}

TEST (OscilloscopeTaps, TheWriterTakesTheDisplaysSlotCountWithTheRefillItAsksFor)
{
    ScopeRig rig;
    rig.layer->setRate (48000.0f / L); // one slot per sample at the full count
    rig.layer->setPhase (0.0f);
    rig.write (8, 1.0f, false, false);
    EXPECT_EQ (rig.trace->m_writePosition.load(), 8);

    // A display 200 wide shows 201 slots: a pass then spans 201 slots, so 210 samples wrap to slot 9; wider
    // displays get all the slots there are, none gets fewer than one.
    struct Case
    {
        int asked, used;
    };
    for (auto c : {Case{201, 201}, Case{1500, L}, Case{-40, 1}})
    {
        rig.trace->setResolution (c.asked);
        EXPECT_EQ (rig.trace->getResolution(), c.used) << c.asked;
        EXPECT_EQ (rig.trace->m_resetPending.load(), 1) << c.asked;
        rig.layer->setRate (48000.0f / static_cast<float> (c.used));
        rig.layer->setPhase (0.0f);
        rig.write (c.used + 9 > 512 ? 9 : c.used + 9, 1.0f, false, false);
        EXPECT_EQ (rig.trace->m_resetPending.load(), 0) << c.asked;
        if (c.used > 1)
        {
            EXPECT_EQ (rig.trace->m_writePosition.load(), 9) << c.asked;
        }
        EXPECT_LE (rig.trace->m_writePosition.load(), c.used) << c.asked;
    }
    rig.trace->setResolution (1);
    EXPECT_EQ (rig.trace->m_resetPending.load(), 0); // unchanged: no refill asked
}

TEST (OscilloscopeTaps, DenseSlotsHoldTheExtremesFromThePreviousSlotStartAndWrapAround)
{
    ScopeRig rig;
    // Four samples per slot.
    rig.layer->setRate (48000.0f / (4.0f * L));
    rig.layer->setPhase (0.0f);
    rig.write (12, 0.0f, false, false);
    // Slot 1 opens at sample 4: it stores the extremes of samples 0 ... 4 (the columns join).
    EXPECT_FLOAT_EQ (rig.trace->m_first[1].m_low, 0.0f);
    EXPECT_FLOAT_EQ (rig.trace->m_first[1].m_high, 4.0f);
    EXPECT_FLOAT_EQ (rig.trace->m_second[1].m_low, -4.0f);
    EXPECT_FLOAT_EQ (rig.trace->m_second[1].m_high, 0.0f);
    EXPECT_FLOAT_EQ (rig.trace->m_first[2].m_low, 4.0f);
    EXPECT_FLOAT_EQ (rig.trace->m_first[2].m_high, 8.0f);
    EXPECT_EQ (rig.trace->m_writePosition.load(), 3);

    // Starting two slots before the end, the same block carries on at slot 0 of the next pass.
    rig.layer->setPhase ((L - 2.0f) / L);
    rig.write (16, 100.0f, false, false);
    EXPECT_EQ (rig.trace->m_writePosition.load(), 2);
    EXPECT_FLOAT_EQ (rig.trace->m_first[0].m_low, 104.0f); // the running pair from slot L-1's start
    EXPECT_FLOAT_EQ (rig.trace->m_first[0].m_high, 108.0f);
}

TEST (OscilloscopeTaps, OneShotStopsAtTheEndUntilAResync)
{
    ScopeRig rig;
    rig.layer->setRate (48000.0f / L); // c = 1: the sparse branch, one slot per sample
    rig.layer->setPhase (0.0f);
    rig.layer->setResyncPending();
    for (int k = 0; k < 2; ++k)
        rig.write (512, 1.0f, false, true);
    const int head = rig.trace->m_writePosition.load();
    EXPECT_EQ (head, L);
    rig.trace->m_first.fill ({});
    rig.write (512, 7.0f, false, true);
    EXPECT_EQ (rig.trace->m_writePosition.load(), head);
    EXPECT_FLOAT_EQ (rig.trace->m_first[0].m_high, 0.0f); // nothing written

    rig.layer->setResyncPending();
    rig.write (8, 7.0f, false, true);
    EXPECT_EQ (rig.trace->m_writePosition.load(), 8);
    EXPECT_FLOAT_EQ (rig.trace->m_first[1].m_high, 7.0f); // each slot holds the previous sample's value
}

TEST (OscilloscopeTaps, ABlockLongerThanAPassDrawsOnlyItsLastPass)
{
    ScopeRig rig;
    rig.layer->setRate (48000.0f * 4.0f / L); // four slots per sample
    rig.layer->setPhase (0.0f);
    wr::test::AllocationCounter counter;
    rig.write (512, 0.0f, false, false);
    EXPECT_EQ (counter.count(), 0);
    // 512 samples cross the trace twice; every slot shows one of the last ~257 samples.
    for (const auto& entry : rig.trace->m_first)
        ASSERT_GE (entry.m_low, 250.0f);
}

TEST (OscilloscopeTaps, RescaleHistoryCompressesOrSpreadsTheHistoryBehindThePosition)
{
    for (const float factor : {2.0f, 0.5f})
    {
        ScopeRig rig (32.0 * L); // one slot per sample exactly at 32 cycles per second
        rig.layer->setRate (32.0f);
        rig.layer->setPhase (0.0f);
        rig.write (512, 0.0f, false, false);
        rig.write (488, 0.0f, true, false); // free-running on to position 1000: no source index below 0
        const int p = 1000;
        // Mark every entry with its distance behind the position.
        for (int d = 0; d < L; ++d)
        {
            const auto e = static_cast<size_t> (((p - d) % L + L) % L);
            rig.trace->m_first[e] = {static_cast<float> (d), static_cast<float> (d)};
            rig.trace->m_second[e] = {static_cast<float> (-d), static_cast<float> (-d)};
        }
        rig.layer->rescaleHistory (factor);
        for (int d = 0; d < L; ++d)
        {
            const auto e = static_cast<size_t> (((p - d) % L + L) % L);
            const float expected =
                factor > 1.0f ? (2 * d < L ? 2.0f * d : 0.0f) : static_cast<float> ((d + 1) / 2);
            ASSERT_FLOAT_EQ (rig.trace->m_first[e].m_high, expected) << factor << " " << d;
            ASSERT_FLOAT_EQ (rig.trace->m_second[e].m_low, -expected) << factor << " " << d;
        }
    }
}

TEST (OscilloscopeTaps, OscilloscopeRoutesLayersAndMarksTracesWhenTheEditorOpens)
{
    AudioMathNodeContext context (48000.0);
    AudioNode node (&context);
    OscilloscopeProcessor scope (&node);
    scope.editorOpenChanged (true); // no layers: nothing to mark
    scope.editorOpenChanged (false);

    std::vector<std::unique_ptr<OscilloscopeLayerData>> traces;
    for (int i = 0; i < 4; ++i)
    {
        traces.push_back (std::make_unique<OscilloscopeLayerData>());
        initOscilloscopeTrace (*traces.back());
        scope.addLayer (*traces.back());
    }
    traces[3]->m_hasSecond = false;
    EXPECT_TRUE (scope.isLayerStereo (0));
    EXPECT_FALSE (scope.isLayerStereo (3));
    EXPECT_FALSE (scope.isLayerStereo (4));

    scope.setFrozen (true);
    scope.editorOpenChanged (true);
    EXPECT_EQ (traces[0]->m_resetPending.load(), 0);
    scope.editorOpenChanged (false);
    scope.setFrozen (false);
    scope.editorOpenChanged (true);
    for (auto& t : traces)
        EXPECT_EQ (t->m_resetPending.load(), 1);
    EXPECT_TRUE (scope.isEnabled());
    EXPECT_FALSE (scope.getTimingQuery()); // no oscillator

    scope.setRateAndPhase (48000.0f / L, 0.0f);
    const float block[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    scope.writeMono (3, block, 4, 0, false);
    scope.writeMono (9, block, 4, 0, false); // no such layer: ignored
    EXPECT_EQ (traces[3]->m_writePosition.load(), 4);
    EXPECT_EQ (traces[3]->m_resetPending.load(), 0);
    EXPECT_EQ (traces[0]->m_resetPending.load(), 1);
}
TEST (OscilloscopeTaps, SlowTracesDoNotDependOnHowTheHostCutsTheBlocks)
{
    // Each signal, fed in 512-sample blocks and then one sample at a time, must leave the same bits in every
    // slot: NaNs, signed zeros and silence included, whose ranges depend on the order samples come in.
    struct Case
    {
        const char* name;
        float (*sample) (int);
    };
    const Case cases[] = {
        {"swelling sine", [] (int i) { return 0.3f * std::sin (0.013f * static_cast<float> (i)) + 0.01f; }},
        {"signed zeros",
         [] (int i)
         {
             // Mostly a level, with -0 and 0 scattered in no order: the zeros make the minimum, and the first
             // of them in time decides its sign.
             const auto h = (static_cast<std::uint32_t> (i) * 2654435761u) >> 28;
             return h < 10 ? 0.25f : (h < 13 ? -0.0f : 0.0f);
         }},
        {"NaN bursts", [] (int i) { return (i % 97) < 3 ? std::nanf ("") : 0.25f - 0.001f * (i % 50); }},
        {"silence", [] (int) { return 0.0f; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ScopeRig blocks, single;
        for (auto* rig : {&blocks, &single})
        {
            // About 33 samples per slot at 48 kHz, so runs span block borders.
            rig->layer->setRate (1.43f);
            rig->layer->setPhase (0.0f);
            rig->layer->setResyncPending();
        }
        std::vector<float> left (4096), right (4096);
        for (int i = 0; i < 4096; ++i)
        {
            left[static_cast<size_t> (i)] = c.sample (i);
            right[static_cast<size_t> (i)] = -c.sample (i + 5);
        }
        for (int i = 0; i < 4096; i += 512)
            blocks.layer->writeStereo (left.data() + i, right.data() + i, 512, true, false);
        for (int i = 0; i < 4096; ++i)
            single.layer->writeStereo (left.data() + i, right.data() + i, 1, true, false);

        const auto bits = [] (float v)
        {
            std::uint32_t b;
            std::memcpy (&b, &v, sizeof b);
            return b;
        };
        ASSERT_EQ (blocks.trace->m_writePosition.load(), single.trace->m_writePosition.load());
        for (int s = 0; s < L; ++s)
        {
            const auto slot = static_cast<size_t> (s);
            const auto same =
                [&] (const OscilloscopeLayerData::Entry& a, const OscilloscopeLayerData::Entry& b)
            {
                ASSERT_EQ (bits (a.low()), bits (b.low())) << "slot " << s;
                ASSERT_EQ (bits (a.high()), bits (b.high())) << "slot " << s;
            };
            same (blocks.trace->m_first[slot], single.trace->m_first[slot]);
            same (blocks.trace->m_second[slot], single.trace->m_second[slot]);
            if (testing::Test::HasFatalFailure())
                return;
        }
    }
}

TEST (OscilloscopeTaps, LayersSharingTheirStepsWriteWhatEachWouldAlone)
{
    // The scope's four layers take their positions from one shared copy; four lone writers step their own.
    // Layers that start a block apart (another slot count, blocks skipped or cut short, a one-shot pass) must
    // still leave the same bits in every slot as their lone twins, over blocks of any length.
    AudioMathNodeContext context (48000.0);
    AudioNode node (&context);
    OscilloscopeProcessor scope (&node);
    std::vector<std::unique_ptr<OscilloscopeLayerData>> shared, alone;
    std::vector<std::unique_ptr<OscilloscopeLayerProcessor>> writers;
    for (int i = 0; i < 4; ++i)
    {
        for (auto* traces : {&shared, &alone})
        {
            traces->push_back (std::make_unique<OscilloscopeLayerData>());
            initOscilloscopeTrace (*traces->back());
        }
        scope.addLayer (*shared.back());
        writers.push_back (std::make_unique<OscilloscopeLayerProcessor> (&node, *alone.back()));
    }
    // The last layer shows fewer slots, so its positions wrap elsewhere.
    for (auto* trace : {shared[3].get(), alone[3].get()})
    {
        trace->setResolution (700);
        trace->m_resetPending.store (1);
    }

    std::vector<float> left (1200), right (1200);
    int sample = 0;
    const int sizes[] = {512, 1, 300, 1200, 37, 512, 700, 5};
    for (int block = 0; block < 48; ++block)
    {
        const int n = sizes[block % 8];
        for (int i = 0; i < n; ++i, ++sample)
        {
            left[static_cast<size_t> (i)] = 0.4f * std::sin (0.011f * static_cast<float> (sample));
            right[static_cast<size_t> (i)] =
                (sample % 41) == 0 ? std::nanf ("") : -0.5f * left[static_cast<size_t> (i)];
        }
        const bool oneShot = block >= 24 && block < 40;
        const float rate = block < 12 ? 1.43f : 0.37f;
        const float phase = 0.0625f * static_cast<float> (block % 5);
        if (block == 24 || block == 31)
            scope.requestResync();
        for (int layer = 0; layer < 4; ++layer)
        {
            auto& lone = *writers[static_cast<size_t> (layer)];
            if (block == 24 || block == 31)
                lone.setResyncPending();
            if (layer == 2 && block % 3 == 1)
                continue; // this layer misses blocks: its position falls behind the others'
            scope.setRateAndPhase (rate, phase);
            lone.setRate (rate);
            lone.setPhase (phase);
            const bool freeRunning = block % 4 != 0;
            // Now and then the first layer takes only the block's first part, ahead of a layer that takes
            // all of it from the same place.
            const int count = layer == 0 && block % 5 == 2 ? n / 2 + 1 : n;
            scope.writeStereo (layer, left.data(), right.data(), count, freeRunning ? 1 : 0, oneShot);
            lone.writeStereo (left.data(), right.data(), count, freeRunning, oneShot);
        }
    }

    const auto bits = [] (float v)
    {
        std::uint32_t b;
        std::memcpy (&b, &v, sizeof b);
        return b;
    };
    for (size_t layer = 0; layer < 4; ++layer)
    {
        SCOPED_TRACE (testing::Message() << "layer " << layer);
        const auto& a = *shared[layer];
        const auto& b = *alone[layer];
        ASSERT_EQ (a.m_writePosition.load(), b.m_writePosition.load());
        for (size_t s = 0; s < static_cast<size_t> (L); ++s)
        {
            ASSERT_EQ (bits (a.m_first[s].low()), bits (b.m_first[s].low())) << "slot " << s;
            ASSERT_EQ (bits (a.m_first[s].high()), bits (b.m_first[s].high())) << "slot " << s;
            ASSERT_EQ (bits (a.m_second[s].low()), bits (b.m_second[s].low())) << "slot " << s;
            ASSERT_EQ (bits (a.m_second[s].high()), bits (b.m_second[s].high())) << "slot " << s;
        }
    }
}
} // namespace wr
