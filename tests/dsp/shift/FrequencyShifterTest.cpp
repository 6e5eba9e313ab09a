/*
 * Checks a stereo frequency shifter's storage and state through its accessors and compares its
 * output only in the last test. Each test builds a ShifterRig, which owns the node, the block and
 * the constant inputs and registers the shifter with the node at a given rate. Line sizes are then
 * checked against rates, and network coefficients against a separately computed design. The tests
 * of clearing call dirty() first, since zeros found afterwards prove something only if the memory
 * held other values.
 */
#include "dsp/block/TestAudioNode.h"

#include "dsp/shift/FrequencyShifter.h"
#include "dsp/shift/HalfBandAllPass.h"
#include "state/document/ConstantStateValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace wr
{
using wr::test::TestAudioNode;

namespace
{
    /** A shifter of N coefficients on its own block, with every input held constant, registered at a rate. */
    template <int N> struct ShifterRig
    {
        explicit ShifterRig (double rate) : node (rate)
        {
            port.setConstant (0.5f);
            // Built in the constructor's body, when the members declared below already exist,
            // since it is handed the node, the block and the inputs.
            shifter = std::make_unique<FrequencyShifterStereo<N>> (
                &node, block,
                FrequencyShifterInputs{range, port, spreadMode, port, wave, off, level, noteTime, level, port,
                                       port, off, port, port, off, bandwidth, port});
            node.math.addListener (*shifter);
        }

        /** Writes into both lines and the networks' memories, as running audio would. */
        void dirty()
        {
            for (int c = 0; c < 2; ++c)
            {
                // The accessors give const views; casting that away is allowed because the rig
                // created the shifter as a non-const object.
                auto& line = const_cast<ShifterDelayLine&> (shifter->getLine (c));
                std::fill_n (line.buffer.data(), line.size, 0.25f);
                // Any position but 0 would do: it tells a rewind, which a rate change makes, from
                // reset(), which leaves the position at 17.
                line.writePosition = 17;
                auto& channel = const_cast<FrequencyShifterChannel<N>&> (shifter->getChannel (c));
                for (auto& chain : channel.main.chains)
                    for (auto& stage : chain)
                        stage.memories.fill (0.5f);
                channel.running.fill (0.75f);
            }
            shifter->getPhases() = {0.3f, 0.6f};
        }

        static bool allZero (const ShifterDelayLine& line)
        {
            return std::all_of (line.buffer.data(), line.buffer.data() + line.size,
                                [] (float v) { return v == 0.0f; });
        }

        TestAudioNode node;
        StereoBlock block;
        MonoPort port;
        ConstantStateValue<Defs::FrequencyShifterShiftRange> range{Defs::FrequencyShifterShiftRange::Hz1000};
        ConstantStateValue<FrequencyShifterSpreadMode> spreadMode{FrequencyShifterSpreadMode{}};
        ConstantStateValue<FrequencyShifterModWave> wave{FrequencyShifterModWave{}};
        ConstantStateValue<bool> off{false};
        ConstantStateValue<float> level{0.0f};
        ConstantStateValue<Defs::DelayTimeWith0> noteTime{Defs::DelayTimeWith0{}};
        ConstantStateValue<FrequencyShifterTransitionBandwidth> bandwidth{
            FrequencyShifterTransitionBandwidth{}};
        // Declared last and so destroyed first, while the node, block and inputs it was built on
        // are still alive.
        std::unique_ptr<FrequencyShifterStereo<N>> shifter;
    };
} // namespace

TEST (FrequencyShifter, LinesHoldThreeSecondsAndABlockInAPowerOfTwo)
{
    struct Case
    {
        double rate;
        int size;
    };
    // At 44100 Hz three seconds take 132300 samples, just over 131072, so the line doubles to
    // 262144; at 88200 Hz they take 264600, just over 262144, which gives 524288.
    for (const auto& c : {Case{44100.0, 262144}, Case{48000.0, 262144}, Case{88200.0, 524288},
                          Case{96000.0, 524288}, Case{176400.0, 1048576}, Case{192000.0, 1048576}})
    {
        ShifterRig<4> rig (c.rate);
        for (int ch = 0; ch < 2; ++ch)
        {
            const auto& line = rig.shifter->getLine (ch);
            EXPECT_EQ (line.size, c.size) << c.rate;
            // With a power-of-two size, size - 1 has every lower bit set, so an AND with it wraps
            // an index into the line.
            EXPECT_EQ (line.mask, c.size - 1) << c.rate;
            EXPECT_EQ (line.buffer.size(), c.size) << c.rate;
            EXPECT_EQ (reinterpret_cast<std::uintptr_t> (line.buffer.data()) % 16, 0u) << c.rate;
        }
    }
    // Rates whose line would not fit an int, or that are no rate at all, get the smallest line.
    for (double rate : {1e12, -1e12, std::nan ("")})
        EXPECT_EQ (ShifterDelayLine::sizeFor (rate), 1) << rate;
    // Zero counts as a rate: the three seconds vanish and the block's 512 samples remain, already
    // a power of two.
    EXPECT_EQ (ShifterDelayLine::sizeFor (0.0), 512);
}

TEST (FrequencyShifter, TheSameRateAgainKeepsTheStorageButClearsIt)
{
    ShifterRig<8> rig (48000.0);
    // Kept to show below that the line's address is unchanged, so a pointer into it survives a
    // repeat of the same rate.
    const float* before = rig.shifter->getLine (0).buffer.data();
    rig.dirty();
    rig.shifter->sampleRateChanged (48000.0);
    for (int c = 0; c < 2; ++c)
    {
        EXPECT_TRUE (ShifterRig<8>::allZero (rig.shifter->getLine (c)));
        EXPECT_EQ (rig.shifter->getLine (c).writePosition, 0);
    }
    EXPECT_EQ (rig.shifter->getLine (0).buffer.data(), before);
    // Only the lines follow the rate.
    EXPECT_EQ (rig.shifter->getPhases()[1], 0.6f);
}

TEST (FrequencyShifter, NetworksHoldTheDesignInPairSwappedLanes)
{
    ShifterRig<4> small (48000.0);
    const auto& net = small.shifter->getChannel (0).main;
    static_assert (HilbertNetwork<4>::numStages == 2);
    static_assert (HilbertNetwork<256>::numStages == 65);
    // The short network has N coefficients up to 8 and stays at 8 for the largest N.
    static_assert (FrequencyShifterChannel<4>::shortCount == 4 &&
                   FrequencyShifterChannel<8>::shortCount == 8 &&
                   FrequencyShifterChannel<256>::shortCount == 8);
    // The ascending design 0.0311, 0.1325, 0.3334, 0.7041 with each neighbouring pair exchanged:
    // lanes 0 to 3 take entries 1, 0, 3, 2.
    const float lanes[] = {0.1325244f, 0.0311056f, 0.7041485f, 0.3334156f};
    for (int chain = 0; chain < 2; ++chain)
    {
        for (int lane = 0; lane < 4; ++lane)
        {
            EXPECT_NEAR (net.chains[static_cast<size_t> (chain)][1].coefficients[static_cast<size_t> (lane)],
                         lanes[lane], 1e-6f);
            // Stage 0 carries no coefficients, which is why 4 of them need two stages and 256 need
            // 256 / 4 + 1 = 65.
            EXPECT_EQ (net.chains[static_cast<size_t> (chain)][0].coefficients[static_cast<size_t> (lane)],
                       0.0f);
        }
    }
    EXPECT_EQ (reinterpret_cast<std::uintptr_t> (&net.chains[0][1]) % 16, 0u);

    ShifterRig<256> large (44100.0);
    std::vector<double> design (256);
    computeHilbertCoefficients (design.data(), 256);
    const auto& channel = large.shifter->getChannel (1);
    // coefficient() takes the index in design order, so the swapped lanes don't show here.
    // Equality is exact because both sides are the same doubles rounded to float.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ (channel.main.coefficient (1, i), static_cast<float> (design[static_cast<size_t> (i)]))
            << i;
    // The design depends on its count, so the short network's is computed anew instead of taken
    // from the first 8 of 256. Only those 8 entries are read afterwards.
    computeHilbertCoefficients (design.data(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (channel.shortNetwork.coefficient (0, i),
                   static_cast<float> (design[static_cast<size_t> (i)]))
            << i;
    EXPECT_EQ (large.shifter->getNumCoefficients(), 256);
}

TEST (FrequencyShifter, ResetClearsTheRunningStateOnlyAndProcessLeavesTheBlock)
{
    ShifterRig<16> rig (44100.0);
    // A network that never ran, as the reference for coefficients that reset() must leave alone.
    const HilbertNetwork<16> design;
    rig.dirty();
    rig.shifter->reset();
    for (int c = 0; c < 2; ++c)
    {
        const auto& line = rig.shifter->getLine (c);
        EXPECT_TRUE (ShifterRig<16>::allZero (line));
        EXPECT_EQ (line.size, 262144);
        // Only the samples are cleared; in a line of zeros it makes no difference where writing
        // resumes.
        EXPECT_EQ (line.writePosition, 17);
        const auto& channel = rig.shifter->getChannel (c);
        for (const auto& chain : channel.main.chains)
            for (const auto& stage : chain)
                EXPECT_EQ (stage.memories, (std::array<float, 4>{}));
        // dirty() put 0.75 in all four slots; the last is not part of what reset() clears.
        EXPECT_EQ (channel.running, (std::array<float, 4>{0.0f, 0.0f, 0.0f, 0.75f}));
        EXPECT_EQ (channel.factor, 0.7f);
        EXPECT_TRUE (channel.flag);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ (channel.main.coefficient (1, i), design.coefficient (1, i)) << i;
    }
    // Unlike a repeated sample rate, reset() does return both phases to zero.
    EXPECT_EQ (rig.shifter->getPhases(), (std::array<float, 2>{}));

    // The right channel runs from -0.256 to 0.255 and lies 0.256 below the left at each sample, so
    // a mix-up of the channels would show.
    wr::test::fillBlock (rig.block, 512,
                         [] (int c, int i) { return 0.001f * static_cast<float> (i - 256 * c); });
    rig.shifter->process (512);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (rig.block.right[i], 0.001f * static_cast<float> (i - 256)) << i;
}
} // namespace wr
