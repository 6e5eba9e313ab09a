/*
 * Exercises a Shift processor that stands outside the rack, because the module's configuration
 * keeps the rack from creating it. The fixture builds it on the real processor's ports and
 * audio-side document. Tests then set band state and look at which shifter a client picks, the
 * latency it reports, and what triggers, resets and passes do to shifters and delays. Except for
 * the rack test, each test has to call build before it touches shift.
 */
#include "modules/framework/ModuleFixture.h"

#include "dsp/block/TestAudioNode.h"
#include "dsp/delay/SampleDelay.h"
#include "plugin/registry/WarpelRegistry.h"
#include "modules/shift/ShiftWarpelProcessor.h"
#include "support/TestHelpers.h"

#include <memory>

namespace wr
{
using wr::test::AllocationCounter;
using wr::test::ModuleTest;

namespace
{
    /** Counts the blocks handed to it, in a shifter's place. */
    class CountingShifter final : public FrequencyShifter
    {
    public:
        explicit CountingShifter (AudioNodeContext* context, int& count)
            : FrequencyShifter (context), m_count (count)
        {
        }
        int getNumCoefficients() const noexcept override { return 0; }
        // Counts calls, whatever the block length, and leaves the audio as it is.
        void process (int) override { ++m_count; }

    private:
        // The counter belongs to the test, which can still read it after ownership of the shifter
        // has gone to the client.
        int& m_count;
    };

    /** A Shift processor built on the real processor's ports and audio-side document (the module is switched
       off, so the processor core never creates one). Built at 44.1 or 48 kHz only: its 21 shifters' lines
       take about 42 MiB there and four times as much at 192 kHz. */
    class ShiftModule : public ModuleTest
    {
    protected:
        void build (double rate = 44100.0)
        {
            // The old Shift goes first because it was given the ports and document of the
            // processor that make sets up anew.
            shift.reset();
            make (rate);
            shift = std::make_unique<ShiftWarpelProcessor> (
                WarpelProcessorSetup{&processor(), processor().getPorts(), audio()});
        }

        ShiftWarpelBandState& band (int b) { return *audio().shift.getTypedBand (b); }

        std::unique_ptr<ShiftWarpelProcessor> shift;
    };
} // namespace

TEST_F (ShiftModule, TheRackNeverCreatesIt)
{
    EXPECT_FALSE (getWarpelConfig (WarpelId::Shift).enabled);
    // Being visible and switched on in the document must not outweigh the disabled configuration.
    audio().shift.VISIBLE.setValue (1, StateUpdateContext (0));
    audio().shift.on.setValue (1, StateUpdateContext (0));
    play();
    EXPECT_EQ (processor().getWarpelProcessor (WarpelId::Shift), nullptr);
    for (auto id : processor().getActiveWarpelIds (audio()))
        EXPECT_NE (id, WarpelId::Shift);
}

TEST_F (ShiftModule, TheStageCountPicksTheShifterAndAConstantBlockReachesNone)
{
    build();
    auto& client = shift->getBandClient (1);
    struct Case
    {
        int numStages, coefficients;
    };
    // The number of coefficients is 4 shifted left by the stage count: 4 << 0 = 4, 4 << 3 = 32, 4
    // << 6 = 256.
    for (const auto& c : {Case{0, 4}, Case{3, 32}, Case{6, 256}})
    {
        band (1).numStages.setValue (c.numStages, StateUpdateContext (0));
        ASSERT_NE (client.getSelectedShifter(), nullptr);
        EXPECT_EQ (client.getSelectedShifter()->getNumCoefficients(), c.coefficients);
        EXPECT_EQ (client.getSelectedShifter(), &client.getShifter (c.numStages));
    }

    // All seven shifters are swapped for counting ones, so a block that reaches the wrong one is
    // noticed as well.
    int counts[7] = {};
    for (int v = 0; v < 7; ++v)
        client.replaceShifter (v, std::make_unique<CountingShifter> (&processor(), counts[v]));
    auto& block = processor().getPorts().getStereo (AllPorts::moduleWorking);
    band (1).numStages.setValue (3, StateUpdateContext (0));
    block.setConstant (0.5f, 0.5f);
    client.process (512);
    EXPECT_EQ (counts[3], 0) << "a constant block";
    // A ramp makes the block per sample, and the same client that skipped the constant block must
    // now pass it on exactly once.
    wr::test::fillBlock (block, 512, [] (int, int i) { return 0.001f * static_cast<float> (i); });
    client.process (512);
    EXPECT_EQ (counts[3], 1);
    for (int v : {0, 1, 2, 4, 5, 6})
        EXPECT_EQ (counts[v], 0) << v;
}

TEST_F (ShiftModule, EachBandsShiftersSitOnItsOwnBlockAndPorts)
{
    build();
    auto& ports = processor().getPorts();
    auto& shiftPorts = *ports.getWarpelPorts (WarpelId::Shift);
    // The mid band works on the module's working block, the bands on either side of it on
    // auxiliary blocks 0 and 2.
    const StereoBlock* blocks[] = {&ports.getAuxiliary (0), &ports.getStereo (AllPorts::moduleWorking),
                                   &ports.getAuxiliary (2)};
    for (int b = 0; b < 3; ++b)
    {
        const auto& client = shift->getBandClient (b);
        EXPECT_EQ (&client.getPorts().audio, blocks[b]) << b;
        // The cast is unchecked, so index and template argument must change together: shifter 4
        // has 4 << 4 = 64 coefficients.
        auto& shifter = static_cast<FrequencyShifterStereo<64>&> (client.getShifter (4));
        EXPECT_EQ (&shifter.getBlock(), blocks[b]) << b;
        // Shift and feedback come from the LFO outputs of the band's sections 0 and 1, while
        // spread comes from the band's own port. Comparing addresses catches a mix-up between
        // bands that equal values would hide.
        EXPECT_EQ (&shifter.getInputs().shift, &shiftPorts.getBand (b)->getSection (0)->m_lfoOutput) << b;
        EXPECT_EQ (&shifter.getInputs().spread, &shiftPorts.getBand (b)->m_own[0].port) << b;
        EXPECT_EQ (&shifter.getInputs().feedback, &shiftPorts.getBand (b)->getSection (1)->m_lfoOutput) << b;
        EXPECT_EQ (&shifter.getInputs().antiAlias, &band (b).antiAlias) << b;
        EXPECT_EQ (shifter.getInputs().firstConstant.values[0][0], 0.5f);
        EXPECT_EQ (shifter.getInputs().fourthConstant.values[0][0], 1.0f);
        for (int v = 0; v < 7; ++v)
            EXPECT_EQ (client.getShifter (v).getNumCoefficients(), 4 << v);
    }
    EXPECT_EQ (shift->getRack().getWarpelId(), WarpelId::Shift);
}

TEST_F (ShiftModule, LatencyWhileTriggerSmoothingMeetsARetriggeredLfo)
{
    struct Case
    {
        double rate;
        bool smoothing;
        int triggerMode, timingMode;
        int latency;
    };
    // Trigger mode 1 or timing mode 2 is enough to count as retriggered; timing mode 1 alone is
    // not. With smoothing on, that costs about 6 ms: 265 samples at 44.1 kHz, 289 at 48 kHz.
    const Case cases[] = {
        {44100.0, true, 1, 0, 265}, {48000.0, true, 1, 0, 289}, {48000.0, true, 0, 2, 289},
        {48000.0, false, 1, 0, 0},  {48000.0, true, 0, 1, 0},   {48000.0, true, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        // A fresh build per case keeps one case's LFO modes from leaking into the next.
        build (c.rate);
        audio().triggerSmoothing.setValue (c.smoothing ? 1 : 0, StateUpdateContext (0));
        // One LFO in one band must be enough to give the whole module its latency.
        auto& l = lfo (WarpelId::Shift, 2, 1);
        l.triggerMode.setValue (c.triggerMode, StateUpdateContext (0));
        l.timingMode.setValue (c.timingMode, StateUpdateContext (0));
        EXPECT_EQ (shift->getLatencySamples(), c.latency) << c.rate << " " << c.triggerMode << c.timingMode;
        EXPECT_EQ (shift->getExtraLatency(), c.latency);
    }
}

TEST_F (ShiftModule, ATriggerRestartsTheOscillatorsOfTheBandsThatAskForIt)
{
    build();
    band (0).syncOnTrigger.setValue (1, StateUpdateContext (0));
    // Every shifter of every band starts from phases other than zero, so both a missed restart and
    // an unwanted one show.
    for (int b = 0; b < 3; ++b)
        for (int v = 0; v < 7; ++v)
            shift->getBandClient (b).getShifter (v).getPhases() = {0.25f, 0.75f};
    shift->handleTrigger (TriggerEvent{});
    // All seven shifters of the band restart, not just the selected one, so a later change of the
    // stage count finds phases of zero too.
    for (int v = 0; v < 7; ++v)
    {
        EXPECT_EQ (shift->getBandClient (0).getShifter (v).getPhases(), (std::array<float, 2>{})) << v;
        for (int b : {1, 2})
            EXPECT_EQ (shift->getBandClient (b).getShifter (v).getPhases(),
                       (std::array<float, 2>{0.25f, 0.75f}))
                << b << " " << v;
    }
}

TEST_F (ShiftModule, ItsPassLeavesTheSignalAloneAndAllocatesNothing)
{
    build (48000.0);
    auto& chain = processor().getPorts().getStereo (AllPorts::chain);
    band (1).numStages.setValue (6, StateUpdateContext (0));
    for (int block = 0; block < 4; ++block)
    {
        // The ramp differs by channel and by block, so swapped channels or a block left over from
        // the previous pass would be seen. In block 2 the right channel starts at 0.001 x (0 - 300
        // + 2) = -0.298.
        wr::test::fillBlock (
            chain, 512, [block] (int c, int i) { return 0.001f * static_cast<float> (i - 300 * c + block); });
        // Created after the block is filled, so allocations made by the test's own setup are not
        // counted. The very first pass is measured too, which leaves no room for buffers made on
        // first use.
        AllocationCounter counter;
        shift->processBlock (0, 512);
        EXPECT_EQ (counter.count(), 0);
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (chain.right[i], 0.001f * static_cast<float> (i - 300 + block)) << i;
    }
}

TEST_F (ShiftModule, ResetClearsTheShiftersAndDelaysButKeepsTheirSizes)
{
    build (48000.0);
    for (int b = 0; b < 3; ++b)
        shift->getBandClient (b).getShifter (2).getPhases() = {0.5f, 0.5f};
    // The size of the first delay serves as the reference for both, since they are expected to be
    // equally long.
    const int ring = shift->getDelay (0).getRingSize();
    shift->resetDsp();
    for (int b = 0; b < 3; ++b)
    {
        // Shifter 2 has 4 << 2 = 16 coefficients, which the unchecked cast relies on.
        auto& shifter = static_cast<FrequencyShifterStereo<16>&> (shift->getBandClient (b).getShifter (2));
        EXPECT_EQ (shifter.getPhases(), (std::array<float, 2>{})) << b;
        EXPECT_EQ (shifter.getLine (1).size, 262144);
    }
    EXPECT_EQ (shift->getDelay (0).getRingSize(), ring);
    EXPECT_EQ (shift->getDelay (1).getRingSize(), ring);
}
} // namespace wr
