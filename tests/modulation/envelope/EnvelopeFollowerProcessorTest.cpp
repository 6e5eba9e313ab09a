/*
 * Drives an envelope follower block by block and compares what it leaves in its destination,
 * meters, oscilloscope feed and input monitor with formulas worked out in the tests. A block runs
 * from source selection (sidechain, main input or band audio) through filtering and the threshold
 * gate to the detector, then through the envelope core into the mode formula that rewrites the
 * destination. FollowerRig owns the buffers, ports and state the follower is given by pointer, so
 * a test changes those members and then calls process. FakeScope and FakeMonitor record what
 * arrives at the two outlets. Later tests cover the wrapper that runs followers ahead of a client,
 * allocation during processing, and the peak values passed between the audio and editor threads.
 */
#include "modulation/envelope/EnvelopeFollowerWarpelRackWrapper.h"

#include "dsp/core/AbstractOscilloscopeProcessor.h"
#include "dsp/core/AudioMath.h"
#include "dsp/core/AudioMathNodeContext.h"
#include "modulation/scope/OscilloscopeProcessor.h"
#include "state/context/AbstractInputMonitoringProcessor.h"
#include "state/document/PluginState.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace wr
{
namespace
{
    /** Records what the follower hands to the oscilloscope. */
    struct FakeScope final : AbstractOscilloscopeProcessor
    {
        bool isEnabled() const override { return enabled; }
        bool isFrozen() const override { return frozen; }
        int getNumLayers() const override { return layers; }
        bool isLayerStereo (int) const override { return stereo; }
        unsigned char getTimingFlag() const override { return 1; }
        bool getTimingQuery() const override { return true; }
        void writeStereo (int layer, const float* left, const float*, int n, unsigned char flag,
                          bool query) override
        {
            record (layer, left, n, flag, query, 2);
        }
        void writeMono (int layer, const float* left, int n, unsigned char flag, bool query) override
        {
            record (layer, left, n, flag, query, 1);
        }
        // Reads left[0] without looking at n, so a recorded write needs at least one sample. The
        // right channel is dropped; lastChannels is what tells a stereo write from a mono one.
        void record (int layer, const float* left, int n, unsigned char flag, bool query, int channels)
        {
            lastLayer = layer;
            lastCount = n;
            lastFlag = flag;
            lastQuery = query;
            lastChannels = channels;
            firstSample = left[0];
            ++writes;
        }

        bool enabled = true, frozen = false, stereo = true, lastQuery = false;
        int layers = 4, lastLayer = -1, lastCount = 0, lastChannels = 0, writes = 0;
        // Starts at a value that neither getTimingFlag (1) nor the tested result (0) uses, so the
        // flag check cannot pass without a write.
        unsigned char lastFlag = 9;
        float firstSample = 0.0f;
    };

    struct FakeMonitor final : AbstractInputMonitoringProcessor
    {
        // Counts add up over calls, so a block that sends nothing leaves pushed unchanged. A null
        // right channel is stored as -1, which sets it apart from a silent one.
        void pushMonitorSignal (const float* left, const float* right, int count) override
        {
            pushed += count;
            first = left[0];
            firstRight = right != nullptr ? right[0] : -1.0f;
        }
        void setLatency (int) override {}
        void setTapLatency (int) override {}

        int pushed = 0;
        float first = 0.0f, firstRight = 0.0f;
    };

    // Hands out a monitor it owns, so a test reads the pushed samples straight from
    // context.monitor.
    struct TestContext final : AudioMathNodeContext
    {
        using AudioMathNodeContext::AudioMathNodeContext;
        AbstractInputMonitoringProcessor* getInputMonitoring() override { return &monitor; }
        FakeMonitor monitor;
    };

    /** One follower (module Delay, mid band, section 0) over its own blocks and settings. */
    struct FollowerRig
    {
        // The defaults give a mid band follower at 48 kHz with an open gate (threshold 0), amount
        // 0.5 and an offset of zero (0.5 maps to 0). Setup receives addresses of this rig's own
        // members, so a rig must stay where it was built: copying or moving it would leave
        // pointers to the old place.
        explicit FollowerRig (EnvelopeFollowerConfig config = {}, bool withSidechain = true, int band = 1)
            : context (48000.0)
        {
            context.setOscilloscope (&scope);
            document = std::make_unique<PluginState>();
            bind (threshold, state.threshold, 0.0f);
            bind (amount, state.amount, 0.5f);
            bind (offset, state.offset, 0.5f);
            // Both splits are described twice, by the state behind the port and by the port's
            // block value. The two must agree, so a test that moves a split sets both.
            low.source = &lowFrequency;
            high.source = &highFrequency;
            low.port.setConstant (0.5f);
            high.port.setConstant (1.0f);
            lowFrequency.m_value = 0.5f;
            highFrequency.m_value = 1.0f;
            destination.setConstant (0.3f);

            EnvelopeFollowerProcessorWarpelRack::Setup setup;
            setup.inputs.mainInput = &mainInput;
            // Null stands for a module with no sidechain connected; the follower then falls back
            // to its other sources even when useSidechain is on.
            setup.inputs.sidechain = withSidechain ? &sidechain : nullptr;
            setup.inputs.state = &state;
            setup.inputs.threshold = &threshold;
            setup.inputs.amount = &amount;
            setup.inputs.offset = &offset;
            setup.inputs.destination = &destination;
            setup.inputs.meters = &meters;
            setup.bandAudio = &bandAudio;
            setup.crossover = {&low, &lowSlope, &high, &highSlope, &selectedBand, &solo};
            setup.splitScratch = &scratch;
            setup.moduleId = static_cast<int> (WarpelId::Delay);
            setup.band = band;
            setup.sectionIndex = 0;
            setup.config = config;
            setup.document = document.get();
            follower = std::make_unique<EnvelopeFollowerProcessorWarpelRack> (&context, setup);
        }

        // Sets the stored parameter and the port's block value to the same v. Tests that call
        // setConstant on the port alone change what the block reads while the state keeps its
        // earlier value.
        static void bind (ValuePort& port, FloatState& value, float v)
        {
            value.m_value = v;
            port.source = &value;
            port.port.setConstant (v);
        }

        /** Fills a block with `f(i)` on both channels. */
        template <class F> static void fill (StereoBlock& block, int n, F f)
        {
            for (int i = 0; i < n; ++i)
                block.left[i] = block.right[i] = f (i);
            // Marks the block as holding a value per sample; as a constant block it would stand
            // for its first value throughout. Samples from n onwards keep their old contents, so
            // process must not be given more than n.
            block.perSample = true;
        }

        // Members are destroyed in reverse order, so the follower, declared last, goes before the
        // buffers, state and context it points to. Keep it last when adding members.
        TestContext context;
        FakeScope scope;
        std::unique_ptr<PluginState> document;
        EnvelopeFollowerWarpelRackState state;
        ValuePort threshold, amount, offset, low, high;
        FloatState lowFrequency, highFrequency;
        EnumState<CrossoverFilterSlope> lowSlope{CrossoverFilterSlope::FirstOrder};
        EnumState<CrossoverFilterSlope> highSlope{CrossoverFilterSlope::FirstOrder};
        EnumState<Defs::Band> selectedBand{Defs::Band::Mid};
        BoolState solo{false};
        StereoBlock mainInput, sidechain, bandAudio;
        EnvelopeFollowerProcessorWarpelRack::SplitScratch scratch;
        MonoPort destination;
        EnvelopeFollowerMeters meters;
        std::unique_ptr<EnvelopeFollowerProcessorWarpelRack> follower;
    };

    // Maps a 0..1 parameter to a signed offset: 0.5 gives 0, 0.6 gives 0.2, 0.75 gives 0.5 and
    // 0.25 gives -0.5.
    float offsetOf (float o)
    {
        return 2.0f * o - 1.0f;
    }
} // namespace

TEST (EnvelopeFollowerProcessor, ModesWriteTheirFormulasIntoTheDestinationAndMeterIt)
{
    // Names the formula a case expects, which depends on the mode together with the config: Add
    // with followDuckModes turns into attenuate, and Multiply with analogFollower turns into
    // gainReduction. Multiply with followDuckModes stays a plain multiply.
    enum Kind
    {
        add,
        attenuate,
        multiply,
        gainReduction
    };
    struct Case
    {
        Kind kind;
        EnvelopeFollowerWarpelRackMode mode;
        bool followDuck, analog, perSampleOffset;
        float amount;
        // Index into depthFactors, not the factor: with {2, 4, 8} below, depth 2 means a factor of
        // 8.
        int depth;
    };
    // The amounts cover both directions of Add: amount 1 at depth 2 gives +8 times the envelope,
    // amount 0 at depth 1 gives -4 times. In the first attenuate case the gain is 1 - 1.6e, which
    // reaches its floor of 0 at e = 0.625.
    const Case cases[] = {
        {add, EnvelopeFollowerWarpelRackMode::Add, false, false, false, 1.0f, 2},
        {add, EnvelopeFollowerWarpelRackMode::Add, false, false, true, 0.0f, 1},
        {attenuate, EnvelopeFollowerWarpelRackMode::Add, true, false, false, 0.2f, 0},
        {attenuate, EnvelopeFollowerWarpelRackMode::Add, true, false, true, 0.7f, 2},
        {multiply, EnvelopeFollowerWarpelRackMode::Multiply, true, false, false, 0.8f, 1},
        {multiply, EnvelopeFollowerWarpelRackMode::Multiply, false, false, true, 0.3f, 0},
        {gainReduction, EnvelopeFollowerWarpelRackMode::Multiply, false, true, false, 0.2f, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (static_cast<int> (c.kind));
        EnvelopeFollowerConfig config;
        config.followDuckModes = c.followDuck;
        config.analogFollower = c.analog;
        config.depthFactors = {2, 4, 8};
        FollowerRig rig (config);
        rig.state.active.m_value = true;
        rig.state.mode.m_value = c.mode;
        rig.state.depth.m_value = static_cast<EnvelopeFollowerWarpelRackDepth> (c.depth);
        // Attack 0 maps to 0.00001 s, so the envelope climbs within the 100 loud samples at the
        // start of the block.
        rig.state.attack.m_value = 0.0f;
        FollowerRig::bind (rig.amount, rig.state.amount, c.amount);
        // The state behind the offset still holds 0.5, so an expected offset of 0.2 is met only if
        // the follower reads the port.
        rig.offset.port.setConstant (0.6f);
        if (c.perSampleOffset)
        {
            // Runs the offset from -1 to +1 across the block, so sums leave the 0..1 range at both
            // ends and the clamp of the add formula is exercised.
            for (int i = 0; i < 512; ++i)
                rig.offset.port.values[0][i] = static_cast<float> (i) / 511.0f;
            rig.offset.port.perSample = true;
        }

        // A falling pair of hits: the envelope rises and falls inside the block.
        FollowerRig::fill (rig.bandAudio, 512,
                           [] (int i) { return (i < 100 ? 0.9f : 0.1f) * (i % 2 ? -1.0f : 1.0f); });
        std::vector<float> before (512);
        // The first block enters with a constant destination and the next two with a value per
        // sample, so both input forms are processed. The comparison after the loop uses the third
        // block, whose envelope carries on from the two before it.
        for (int block = 0; block < 3; ++block)
        {
            // Scatters values over 0..1 without a random source: i = 1 gives 0.37, i = 2 gives
            // 0.74 and i = 3 gives 111 % 101 = 10, so 0.10. The copy in before is needed because
            // process overwrites the destination in place.
            for (int i = 0; i < 512; ++i)
                rig.destination.values[0][i] = before[static_cast<size_t> (i)] =
                    static_cast<float> ((i * 37) % 101) / 100.0f;
            rig.destination.perSample = block != 0;
            if (block == 0)
                std::fill (before.begin(), before.end(), before[0]);
            rig.follower->process (512);
        }
        // The result differs from sample to sample, so the destination must be marked that way or
        // its readers would take the first value for the whole block.
        ASSERT_TRUE (rig.destination.perSample);
        const float d = static_cast<float> (config.depthFactors[static_cast<size_t> (c.depth)]);
        // The envelope is taken from the follower itself, so this test checks the formulas applied
        // to it and not the shape of the envelope.
        const float* e = rig.follower->getCoreOutput().channel();
        // Start values for a running extreme: multiply reports its largest factor, from 0 up,
        // while the two reducing kinds report their lowest value, so they start far above it. For
        // add the value is replaced after the loop.
        float meterExpected = c.kind == multiply || c.kind == add ? 0.0f : 1.0e9f;
        float addLow = 0.0f, addHigh = 0.0f;
        for (int i = 0; i < 512; ++i)
        {
            const float p = before[static_cast<size_t> (i)];
            const float o = c.perSampleOffset ? offsetOf (rig.offset.port.values[0][i]) : offsetOf (0.6f);
            float expected = 0.0f;
            switch (c.kind)
            {
            case add:
            {
                // Amount is signed around 0.5. The sum of offset and k is limited to the room left
                // above and below p: with p = 0.37, o = 0.2 and k = 0.8 the sum 1.0 is cut to 0.63
                // and the result is exactly 1.
                const float k = (2.0f * c.amount - 1.0f) * d * e[i];
                expected = p + std::clamp (o + k, -p, 1.0f - p);
                // Seeding both extremes from sample 0 instead of zero keeps them right when k has
                // one sign throughout. The meter shows twice k before the offset and the clamp are
                // applied.
                addLow = i == 0 ? 2.0f * k : std::min (addLow, 2.0f * k);
                addHigh = i == 0 ? 2.0f * k : std::max (addHigh, 2.0f * k);
                ASSERT_GE (expected, 0.0f);
                ASSERT_LE (expected, 1.0f);
                break;
            }
            case attenuate:
            {
                // Amount 1 means no reduction. With amount 0.2, d = 2 and e = 0.5 the gain is 1 -
                // 0.8 * 2 * 0.5 = 0.2 and the meter value is 2 * (0.2 - 1) = -1.6. The gain is
                // floored at 0 so a strong envelope cannot invert p; the sum with the offset is
                // not clamped.
                const float g = std::max (0.0f, 1.0f - (1.0f - c.amount) * d * e[i]);
                expected = g * p + o;
                meterExpected = std::min (meterExpected, 2.0f * (g - 1.0f));
                break;
            }
            case multiply:
            {
                // With e = 0.5, amount 0.8 and d = 4 the factor is 1.6, so p = 0.37 and o = 0.2
                // give 0.792. As in attenuate, the result may leave 0..1.
                const float k = e[i] * c.amount * d;
                expected = k * p + o;
                meterExpected = std::max (meterExpected, k);
                break;
            }
            case gainReduction:
                // The envelope of the analog core acts as an amount of reduction: e = 6 halves p
                // and e = 12 quarters it. Amount, depth and offset have no part in this formula.
                expected = p * std::exp2 (-e[i] / 6.0f);
                meterExpected = std::min (meterExpected, -e[i]);
                break;
            }
            ASSERT_FLOAT_EQ (rig.destination.values[0][i], expected) << i;
        }
        // Reports the swing with the larger magnitude and keeps its sign; on a tie the upper one
        // is taken.
        if (c.kind == add)
            meterExpected = std::abs (addLow) > std::abs (addHigh) ? addLow : addHigh;
        float meter = 0.0f;
        EXPECT_GT (rig.meters.modulation.read (meter), 0);
        EXPECT_FLOAT_EQ (meter, meterExpected);
        // With an envelope stuck at zero several formulas reduce to the offset alone and would
        // match without proving anything.
        EXPECT_GT (*std::max_element (e, e + 512), 0.01f); // the envelope did move
    }
}

TEST (EnvelopeFollowerProcessor, EdgeCasesOfTheModes)
{
    // Attenuate with amount 1 leaves the destination as it was, apart from the offset.
    {
        EnvelopeFollowerConfig config;
        config.followDuckModes = true;
        FollowerRig rig (config);
        rig.state.active.m_value = true;
        FollowerRig::bind (rig.amount, rig.state.amount, 1.0f);
        rig.offset.port.setConstant (0.75f);
        // The detector is loud here on purpose: amount 1 makes the gain 1 - 0 * d * e = 1, so the
        // envelope cancels out whatever its value.
        FollowerRig::fill (rig.bandAudio, 512, [] (int i) { return i % 3 ? 0.8f : -0.8f; });
        rig.destination.setConstant (0.25f);
        rig.follower->process (512);
        for (int i = 0; i < 512; ++i)
            ASSERT_FLOAT_EQ (rig.destination.values[0][i], 0.25f + 0.5f);
    }
    // Multiply with a silent detector (e = 0) sets the destination to the offset.
    {
        FollowerRig rig;
        rig.state.active.m_value = true;
        rig.state.mode.m_value = EnvelopeFollowerWarpelRackMode::Multiply;
        rig.offset.port.setConstant (0.25f);
        rig.bandAudio.setConstant (0.0f, 0.0f);
        // The old 0.9 must vanish completely: 0 * 0.9 - 0.5 = -0.5. The negative result also shows
        // that multiply does not clamp to 0..1.
        rig.destination.setConstant (0.9f);
        rig.follower->process (256);
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ (rig.destination.values[0][i], -0.5f);
    }
    // A depth outside the three choices (a damaged document) uses the nearest one.
    {
        FollowerRig rig;
        // The stored number is used as an index into three factors, so it has to be limited before
        // the lookup: 7 becomes index 2 (factor 8) and -3 becomes index 0 (factor 2).
        rig.state.depth.m_value = static_cast<EnvelopeFollowerWarpelRackDepth> (7);
        EXPECT_EQ (rig.follower->getDepthFactor(), 8.0f);
        rig.state.depth.m_value = static_cast<EnvelopeFollowerWarpelRackDepth> (-3);
        EXPECT_EQ (rig.follower->getDepthFactor(), 2.0f);
    }
}

TEST (EnvelopeFollowerProcessor, InactiveFollowerLeavesTheDestinationAndShowsRestingMeters)
{
    FollowerRig rig;
    rig.state.active.m_value = true;
    FollowerRig::fill (rig.bandAudio, 512, [] (int) { return 0.5f; });
    rig.follower->process (512);
    float v = 0.0f;
    // Reading empties the meter's count, so the count of 1 seen after deactivation belongs to the
    // resting value alone. While active, the input meter holds a linear peak, here 0.5.
    rig.meters.inputLeft.read (v);
    EXPECT_FLOAT_EQ (v, 0.5f);
    EXPECT_TRUE (rig.follower->isBusy());

    rig.state.active.m_value = false;
    rig.destination.setConstant (0.3f);
    rig.follower->process (512);
    EXPECT_FALSE (rig.destination.perSample);
    EXPECT_EQ (rig.destination.values[0][0], 0.3f);
    EXPECT_FALSE (rig.follower->isBusy());
    EXPECT_EQ (rig.meters.inputLeft.read (v), 1);
    EXPECT_EQ (v, -120.0f);
    // Nothing has read this meter or the modulation meter since the active block, yet each reports
    // one publication at rest. Going inactive therefore replaces a waiting value; merging by
    // maximum would have kept 0.5 over -120.
    EXPECT_EQ (rig.meters.inputRight.read (v), 1);
    EXPECT_EQ (v, -120.0f);
    EXPECT_EQ (rig.meters.modulation.read (v), 1);
    EXPECT_EQ (v, 0.0f);

    // Idle blocks keep the meters at rest: read ones are published again, unread ones stay as they are.
    for (int block = 0; block < 3; ++block)
    {
        // Two idle blocks run between reads, and the count must still be 1: the second one finds
        // an unread resting value and adds nothing to it.
        rig.follower->process (512);
        rig.follower->process (512);
        for (auto* meter : {&rig.meters.inputLeft, &rig.meters.inputRight, &rig.meters.modulation})
        {
            // Overwrites the value from the previous read, so a read that leaves v alone is
            // noticed.
            v = 0.5f;
            EXPECT_EQ (meter->read (v), 1) << block;
            EXPECT_EQ (v, meter == &rig.meters.modulation ? 0.0f : -120.0f) << block;
        }
    }
}

TEST (EnvelopeFollowerProcessor, GateAtTheThresholdAndNoGateForTheAnalogCore)
{
    for (const bool analog : {false, true})
    {
        EnvelopeFollowerConfig config;
        config.analogFollower = analog;
        FollowerRig rig (config);
        rig.state.active.m_value = true;
        rig.threshold.port.setConstant (0.5f);
        // The gate compares magnitudes and lets equality through: 0.5 and -0.5 pass at threshold
        // 0.5 while 0.49 becomes 0. The digital detector outputs the magnitude, so -0.7 turns into
        // 0.7; the analog one keeps the sign and ignores the threshold.
        const float in[] = {0.5f, -0.5f, 0.49f, -0.7f};
        FollowerRig::fill (rig.bandAudio, 4, [&] (int i) { return in[i]; });
        rig.follower->process (4);
        const float gated[] = {0.5f, 0.5f, 0.0f, 0.7f};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (rig.follower->getDetector().left[i], analog ? in[i] : gated[i]) << analog << i;
    }
    // A per-sample threshold gates sample by sample.
    FollowerRig rig;
    rig.state.active.m_value = true;
    // Both samples have magnitude 0.5, so the differing results come from the threshold alone: 0.5
    // passes 0.1 and is blocked by 0.9.
    rig.threshold.port.values[0][0] = 0.1f;
    rig.threshold.port.values[0][1] = 0.9f;
    rig.threshold.port.perSample = true;
    FollowerRig::fill (rig.bandAudio, 2, [] (int) { return -0.5f; });
    rig.follower->process (2);
    EXPECT_EQ (rig.follower->getDetector().left[0], 0.5f);
    EXPECT_EQ (rig.follower->getDetector().left[1], 0.0f);
}

TEST (EnvelopeFollowerProcessor, DetectorSourceAndFiltering)
{
    struct Case
    {
        bool hasSidechain, useSidechain, free;
        float expected; // main 0.1, sidechain 0.2, band 0.3
    };
    // Precedence of the sources: a sidechain that is both connected and switched on wins, then the
    // free filter setup selects the main input, and otherwise the band audio is used. The fourth
    // and fifth rows show that switching on an absent sidechain changes nothing.
    const Case cases[] = {
        {true, true, false, 0.2f}, {true, true, true, 0.2f},   {true, false, true, 0.1f},
        {false, true, true, 0.1f}, {false, true, false, 0.3f}, {true, false, false, 0.3f},
    };
    for (const auto& c : cases)
    {
        FollowerRig rig ({}, c.hasSidechain);
        rig.state.active.m_value = true;
        rig.state.useSidechain.m_value = c.useSidechain;
        rig.state.filterSetupIsFree.m_value = c.free;
        rig.mainInput.setConstant (0.1f, 0.1f);
        rig.sidechain.setConstant (0.2f, 0.2f);
        rig.bandAudio.setConstant (0.3f, 0.3f);
        // A constant signal has no content above the low split, so with the split left at 0.5 the
        // mid band would lose the sidechain's 0.2.
        rig.low.port.setConstant (0.0f);
        rig.lowFrequency.m_value = 0.0f; // no crossover: the split's mid band is the sidechain itself
        rig.follower->process (64);
        EXPECT_TRUE (rig.follower->getDetector().perSample);
        EXPECT_FLOAT_EQ (rig.follower->getDetector().right[63], c.expected)
            << c.hasSidechain << c.useSidechain << c.free;
    }
}

TEST (EnvelopeFollowerProcessor, SidechainIsSplitWithTheModuleCrossovers)
{
    // A 5 kHz sidechain against a low split near 660 Hz: the low band's follower hears almost nothing of it,
    // the mid band's follower nearly all.
    auto levelHeard = [] (int band)
    {
        // The rig uses first-order slopes. A first-order low-pass near 660 Hz leaves roughly 0.13
        // of a 5 kHz sine, hence the limit of 0.2 for the low band.
        FollowerRig rig ({}, true, band);
        rig.state.active.m_value = true;
        rig.state.useSidechain.m_value = true;
        float peak = 0.0f;
        for (int block = 0; block < 8; ++block)
        {
            FollowerRig::fill (rig.sidechain, 512,
                               [block] (int i) {
                                   // The phase counts on from block to block; restarting it at 0
                                   // could put a jump at a block edge, whose broadband click would
                                   // leak into the low band.
                                   return std::sin (2.0f * 3.14159265f * 5000.0f *
                                                    static_cast<float> (block * 512 + i) / 48000.0f);
                               });
            rig.follower->process (512);
            // Skips the first four blocks, 2048 samples or about 43 ms, so the filters' start-up
            // transient does not count towards the peak.
            if (block > 3)
                for (int i = 0; i < 512; ++i)
                    peak = std::max (peak, rig.follower->getDetector().left[i]);
        }
        return peak;
    };
    EXPECT_LT (levelHeard (0), 0.2f);
    EXPECT_GT (levelHeard (1), 0.8f);
}

TEST (EnvelopeFollowerProcessor, FreeFilterBounds)
{
    // Returns the settled peak of a unit sine after the free filter, so the result can be read as
    // the filter's gain at that frequency. The limits of 0.02 below ask for more than a
    // first-order slope, which would leave several percent in both stop-band checks.
    auto peakOf = [] (float hp, float lp, float frequency)
    {
        FollowerRig rig;
        rig.state.active.m_value = true;
        rig.state.filterSetupIsFree.m_value = true;
        rig.state.hpCutoff.m_value = hp;
        rig.state.lpCutoff.m_value = lp;
        float peak = 0.0f;
        for (int block = 0; block < 8; ++block)
        {
            FollowerRig::fill (rig.mainInput, 512,
                               [&] (int i) {
                                   return std::sin (2.0f * 3.14159265f * frequency *
                                                    static_cast<float> (block * 512 + i) / 48000.0f);
                               });
            rig.follower->process (512);
            if (block > 3)
                for (int i = 0; i < 512; ++i)
                    peak = std::max (peak, rig.follower->getDetector().left[i]);
        }
        return peak;
    };
    // The defaults leave the filter out: the detector is the input exactly (gated at 0 = its magnitude).
    EXPECT_NEAR (peakOf (0.0f, 1.0f, 1000.0f), 1.0f, 1.0e-3f);
    // hp 1 is held to 0.95 (about 14.9 kHz) and the low-pass is then off: 1 kHz is gone, 20 kHz passes.
    EXPECT_LT (peakOf (1.0f, 0.0f, 1000.0f), 0.02f);
    // At 20 kHz a sample step is 5/12 of a cycle, so the samples visit twelve phases, the crest
    // among them, and the peak is not understated by sampling.
    EXPECT_GT (peakOf (1.0f, 0.0f, 20000.0f), 0.5f);
    // A low-pass at 0.5 (about 660 Hz) removes 10 kHz.
    EXPECT_LT (peakOf (0.0f, 0.5f, 10000.0f), 0.02f);
}

TEST (EnvelopeFollowerProcessor, CoreFollowsTheMappedTimes)
{
    FollowerRig rig;
    rig.state.active.m_value = true;
    rig.state.attack.m_value = 0.5f;
    rig.state.release.m_value = 0.25f;
    rig.state.hold.m_value = 0.6f;
    rig.bandAudio.setConstant (0.0f, 0.0f);
    // The core receives its times during process, so one block has to run before the coefficients
    // are read. Its length and content do not matter here.
    rig.follower->process (16);
    // The downcast holds only for a rig whose config leaves analogFollower off, as the default
    // does; with the analog core it would be undefined behaviour.
    const auto& core = static_cast<const EnvelopeFollowerCoreProportional&> (*rig.follower->getCore());
    // Attack follows a cube: 0.5 gives 0.19999 * 0.125 + 0.00001, about 25 ms. Release is
    // exponential: 0.25 gives about 0.24 s. The coefficients are compared exactly, so regrouping
    // these float expressions could fail the test through rounding alone.
    const float attack = 0.19999f * (0.5f * 0.5f * 0.5f) + 0.00001f;
    const float release = std::exp (0.25f * 4.5198107f - 2.2072749f) - 0.1f;
    EXPECT_EQ (core.getAttackCoefficient(), EnvelopeFollowerCoreProportional::coefficient (attack, 48000.0f));
    EXPECT_EQ (core.getReleaseCoefficient(),
               EnvelopeFollowerCoreProportional::coefficient (release, 48000.0f));
    // Hold is squared and scaled to at most half a second: 0.6 gives 0.18 s, which is 8640
    // samples, plus one so that the window has at least one sample at hold 0.
    EXPECT_EQ (core.getHoldWindow(), static_cast<int> (0.5f * 0.36f * 48000.0f) + 1);
    // The second argument selects a different curve start: value 0 gives about 0.05 s here,
    // against about 0.01 s from the formula used above.
    EXPECT_FLOAT_EQ (EnvelopeFollowerProcessorWarpelRack::releaseSeconds (0.0f, true),
                     std::exp (-1.89712f) - 0.1f);
}

TEST (EnvelopeFollowerProcessor, TraceAndInputMonitorFeeds)
{
    FollowerRig rig;
    rig.bandAudio.setConstant (0.25f, 0.25f);
    auto& doc = *rig.document;
    doc.time.VISIBLE.m_value = true; // Delay is not in the default order: another module must be shown
    doc.selectedSection.m_value = SectionId{WarpelId::Delay, 0};
    doc.delay.split.selectedBand.m_value = Defs::Band::Mid;

    // Inactive, but the selected section in the displayed band: the detector still reaches layer 4.
    rig.follower->process (32);
    EXPECT_EQ (rig.scope.writes, 1);
    // Layers count from 0, so index 3 is the fourth trace, and a scope with three layers receives
    // nothing.
    EXPECT_EQ (rig.scope.lastLayer, 3);
    EXPECT_EQ (rig.scope.lastCount, 32);
    EXPECT_EQ (rig.scope.lastChannels, 2);
    // The flag is 0 although the fake scope reports 1 from getTimingFlag, so the follower sends
    // its own value.
    EXPECT_EQ (rig.scope.lastFlag, 0);
    EXPECT_TRUE (rig.scope.lastQuery);
    EXPECT_EQ (rig.scope.firstSample, 0.25f);

    // Each case makes one change to a fresh rig that would otherwise be traced, so a missing write
    // can be put down to that change.
    struct Case
    {
        const char* what;
        std::function<void (FollowerRig&)> change;
        bool traced;
    };
    const Case cases[] = {
        {"low band shown without a low split counts as mid",
         [] (FollowerRig& r) { r.document->delay.split.selectedBand.m_value = Defs::Band::Low; }, true},
        {"low band shown with a low split",
         [] (FollowerRig& r)
         {
             r.document->delay.split.selectedBand.m_value = Defs::Band::Low;
             // A nonzero low split makes the low band a band of its own, so showing it no longer
             // shows this mid band follower.
             r.document->delay.split.lowFrequencyParameter.m_value = 0.3f;
         },
         false},
        {"high band without a high split",
         [] (FollowerRig& r) { r.document->delay.split.selectedBand.m_value = Defs::Band::High; }, true},
        {"other section",
         [] (FollowerRig& r) {
             r.document->selectedSection.m_value = SectionId{WarpelId::Delay, 1};
         },
         false},
        {"no module visible",
         [] (FollowerRig& r)
         {
             for (auto id : WarpelSlotOrder::getDefaultModuleOrder())
                 r.document->getModuleState (id)->VISIBLE.m_value = false;
         },
         false},
        {"editor closed", [] (FollowerRig& r) { r.scope.enabled = false; }, false},
        {"frozen", [] (FollowerRig& r) { r.scope.frozen = true; }, false},
        {"three layers", [] (FollowerRig& r) { r.scope.layers = 3; }, false},
    };
    for (const auto& c : cases)
    {
        FollowerRig r;
        r.document->time.VISIBLE.m_value = true;
        r.document->selectedSection.m_value = SectionId{WarpelId::Delay, 0};
        c.change (r);
        r.follower->process (8);
        EXPECT_EQ (r.scope.writes, c.traced ? 1 : 0) << c.what;
    }
    rig.scope.stereo = false;
    rig.follower->process (8);
    EXPECT_EQ (rig.scope.lastChannels, 1);

    // The input monitor hears the detector of the follower whose packed id it names.
    auto& monitoring = doc.inputMonitoring;
    monitoring.mode.m_value = InputMonitoringMode::DetectorInput;
    monitoring.source.m_value = Defs::InputMonitoringSource::EnvelopeFollower;
    // The id packs module, band and section into one number: (6 << 16) | (1 << 8) | 0 = 393472. A
    // change to the numbering of modules would change which follower a stored id names.
    monitoring.instanceId.m_value = EnvelopeFollowerProcessorBase::packId (6, 1, 0);
    EXPECT_EQ (rig.follower->getPackedId(), (6 << 16) | (1 << 8));
    // Moves the selection to another module, which shows that the monitor feed depends on the id
    // and not on the selected section. The follower is still inactive as well.
    doc.selectedSection.m_value = SectionId{WarpelId::Time, 0};
    rig.follower->process (40);
    EXPECT_EQ (rig.context.monitor.pushed, 40);
    EXPECT_EQ (rig.context.monitor.first, 0.25f);
    // Same module and band but section 1: the count staying at 40 shows that the whole id has to
    // match.
    monitoring.instanceId.m_value = EnvelopeFollowerProcessorBase::packId (6, 1, 1);
    rig.follower->process (40);
    EXPECT_EQ (rig.context.monitor.pushed, 40);
}

TEST (EnvelopeFollowerProcessor, WrapperRunsFollowersBeforeItsClientAndAnswersForIt)
{
    // Notes the destination's value at the moment it is processed, which is how the test can tell
    // whether the followers ran first.
    struct Inner final : AudioClient
    {
        explicit Inner (MonoPort& d) : destination (d) {}
        void process (int) override
        {
            seen = destination.values[0][0];
            ++calls;
        }
        void reset() override { ++resets; }
        void releaseResources() override { ++releases; }
        bool hasTail() const override { return true; }
        bool hasLatency() const override { return true; }
        int getLatencySamples() const override { return 17; }
        MonoPort& destination;
        float seen = 0.0f;
        int calls = 0, resets = 0, releases = 0;
    };
    FollowerRig rig;
    rig.state.active.m_value = true;
    rig.state.mode.m_value = EnvelopeFollowerWarpelRackMode::Multiply;
    rig.offset.port.setConstant (0.5f);
    rig.bandAudio.setConstant (0.0f, 0.0f);
    Inner inner (rig.destination);
    EnvelopeFollowerWrappers wrappers;
    // One wrapper per band, stored at the index of the band, since the provider below looks them
    // up by Defs::Band. They share one client, so its call counts cover the three together.
    for (int b = 0; b < 3; ++b)
        wrappers[static_cast<size_t> (b)] =
            std::make_unique<EnvelopeFollowerWarpelRackWrapper> (&rig.context, rig.bandAudio, inner);
    auto& wrapper = *wrappers[1];
    // Ownership moves to the wrapper and rig.follower is null from here on. The wrappers are
    // declared after the rig, so the follower is still destroyed before the members it points to.
    wrapper.addFollower (std::move (rig.follower));
    EXPECT_EQ (&asReferencePerBandProvider (wrappers) (Defs::Band::Mid), &wrapper);
    EXPECT_EQ (&asReferencePerBandProvider (wrappers) (Defs::Band::High), wrappers[2].get());

    rig.destination.setConstant (0.9f);
    wrapper.process (64);
    EXPECT_EQ (inner.seen, 0.0f); // multiplied by a silent envelope before the client ran
    EXPECT_EQ (inner.calls, 1);
    wrapper.reset();
    wrapper.releaseResources();
    EXPECT_EQ (inner.resets, 1);
    // Unlike reset, releaseResources stops at the wrapper and is not passed on to the client.
    EXPECT_EQ (inner.releases, 0);
    EXPECT_TRUE (wrapper.hasTail());
    EXPECT_TRUE (wrapper.hasLatency());
    EXPECT_EQ (wrapper.getLatencySamples(), 17);
    EXPECT_FALSE (wrapper.isAnyFollowerBusy());
}

TEST (EnvelopeFollowerProcessor, ProcessAllocatesNothing)
{
    for (const bool analog : {false, true})
    {
        EnvelopeFollowerConfig config;
        config.analogFollower = analog;
        FollowerRig rig (config);
        rig.state.active.m_value = true;
        rig.document->time.VISIBLE.m_value = true;
        rig.document->selectedSection.m_value = SectionId{WarpelId::Delay, 0};
        FollowerRig::fill (rig.sidechain, 512, [] (int i) { return (i % 7) * 0.1f - 0.3f; });
        FollowerRig::fill (rig.mainInput, 512, [] (int i) { return (i % 5) * 0.1f - 0.2f; });
        rig.bandAudio = rig.mainInput;
        // Created after the rig is built and the blocks are filled, so set-up allocations stay out
        // of the count.
        wr::test::AllocationCounter counter;
        // Switching sources, filter settings, times and modes between blocks makes the follower
        // recompute its filters and coefficients inside the counted region, 16 blocks per core
        // type.
        for (int round = 0; round < 4; ++round)
            for (const bool sidechain : {false, true})
                for (const bool free : {false, true})
                {
                    rig.state.useSidechain.m_value = sidechain;
                    rig.state.filterSetupIsFree.m_value = free;
                    rig.state.hpCutoff.m_value = 0.2f;
                    rig.state.lpCutoff.m_value = 0.7f;
                    rig.state.hold.m_value = 0.1f * static_cast<float> (round);
                    rig.state.attack.m_value = 0.1f * static_cast<float> (round);
                    rig.state.autoRelease.m_value = round % 2 == 1;
                    rig.state.mode.m_value = static_cast<EnvelopeFollowerWarpelRackMode> (round % 2);
                    rig.destination.setConstant (0.4f);
                    rig.follower->process (512);
                    rig.follower->reset();
                }
        rig.follower->releaseResources();
        // Processing again after releaseResources must not allocate either, so the follower cannot
        // rely on rebuilding buffers at that point.
        rig.follower->process (512);
        EXPECT_EQ (counter.count(), 0) << analog;
    }
}

TEST (EnvelopeFollowerMeters, PeakValueHandOver)
{
    // Begins with one publication already waiting, so a reader that comes before the first audio
    // block still gets the resting value.
    AtomicPeakValue peak (-120.0f, 1);
    float v = 0.0f;
    EXPECT_EQ (peak.read (v), 1);
    EXPECT_EQ (v, -120.0f);
    peak.publishMax (-20.0f); // count 0: taken even though... it is larger anyway
    peak.publishMax (-30.0f); // smaller: kept out
    EXPECT_EQ (peak.read (v), 2);
    EXPECT_EQ (v, -20.0f);
    peak.publishMax (-30.0f); // count 0 again: a smaller value is taken
    EXPECT_EQ (peak.read (v), 1);
    EXPECT_EQ (v, -30.0f);
    // The first publication after a read is taken whatever was stored, so 5 replaces -30 although
    // it is larger. From then on the minimum counts: -5 replaces 5, and 1 is kept out but still
    // raises the count to 3.
    peak.publishMin (5.0f);
    peak.publishMin (-5.0f);
    peak.publishMin (1.0f);
    EXPECT_EQ (peak.read (v), 3);
    EXPECT_EQ (v, -5.0f);
    EXPECT_EQ (peak.read (v), 0);
}

TEST (EnvelopeFollowerMeters, AudioWriterAndPanelReaderRunConcurrently)
{
    // Run under ThreadSanitizer to check the hand-over: the audio side processes and feeds the oscilloscope's
    // fourth trace while the editor side reads the meters and the trace's write head and asks for resets.
    FollowerRig rig;
    rig.state.active.m_value = true;
    rig.document->time.VISIBLE.m_value = true;
    rig.document->selectedSection.m_value = SectionId{WarpelId::Delay, 0};
    AudioNode root (&rig.context);
    OscilloscopeProcessor scope (&root);
    std::vector<std::unique_ptr<OscilloscopeLayerData>> traces;
    // The detector goes to layer index 3, so four traces are needed before anything is written.
    for (int k = 0; k < 4; ++k)
    {
        traces.push_back (std::make_unique<OscilloscopeLayerData>());
        initOscilloscopeTrace (*traces.back());
        scope.addLayer (*traces.back());
    }
    ModifiableStateValue<bool> editorOpen{true};
    scope.listenToEditorOpen (editorOpen);
    // Replaces the rig's fake scope with a real one, so the audio loop and the panel thread share
    // the actual trace data.
    rig.context.setOscilloscope (&scope);

    std::atomic<bool> done{false};
    std::thread panel (
        [&]
        {
            float v = 0.0f;
            for (int round = 0; !done.load(); ++round)
            {
                rig.meters.inputLeft.read (v);
                // The signal peaks at 0.8 and a resting meter reads -120, so a value between those
                // ranges would mean a broken hand-over.
                EXPECT_TRUE (v == -120.0f || (v >= 0.0f && v <= 1.0f)) << v;
                rig.meters.modulation.read (v);
                const int head = traces[3]->m_writePosition.load();
                EXPECT_GE (head, 0);
                EXPECT_LE (head, OscilloscopeLayerData::capacity);
                if (round % 64 == 0)
                    scope.requestReset();
            }
        });
    for (int block = 0; block < 2000; ++block)
    {
        FollowerRig::fill (rig.bandAudio, 128, [block] (int i) { return ((block + i) % 9) * 0.1f; });
        // Blocks 0, 50, 100 and so on run inactive, 40 of the 2000, so the meters keep switching
        // between live and resting values while the other thread reads them.
        rig.state.active.m_value = block % 50 != 0;
        rig.follower->process (128);
    }
    done = true;
    // The panel thread uses this function's locals by reference, so it has to finish before they
    // go out of scope; destroying a joinable std::thread would also end the program.
    panel.join();
    // The panel may have asked for a reset near the end, so a reset still waiting is accepted as
    // well as an advanced write position.
    EXPECT_GT (traces[3]->m_writePosition.load() + traces[3]->m_resetPending.load(), 0);
}
} // namespace wr
