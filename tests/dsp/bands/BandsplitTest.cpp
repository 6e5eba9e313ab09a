/*
 * Checks the crossover stages, the split and recombine modes and the complete multiband path. Many
 * tests run two instances on equal noise and demand equal samples: one has a past or takes a
 * shortcut, the other is fresh or takes the long way. The rest compare the output with the input,
 * with a constant or with a measured frequency response. Input must be refilled before every run,
 * because the processors write their results into the blocks of the setup.
 */
#include "BandFixture.h"
#include "dsp/bands/Multiband.h"
#include "dsp/core/BlockOperations.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <complex>

namespace wr
{
using wr::test::BandSetup;
using wr::test::fillNoise;
using wr::test::TestClient;

namespace
{
    // The clients bind to the blocks of the base class, which is built first, and are declared
    // before the multiband that looks them up. The lookup captures this, so a setup has to stay
    // where it was built.
    struct MultibandSetup : BandSetup
    {
        TestClient low{lowBand}, mid{midBand}, high{highBand};
        Multiband multiband{&context, ports(), [this] (Defs::Band b) -> AudioClient& {
                                return b == Defs::Band::Low ? static_cast<AudioClient&> (low)
                                                            : (b == Defs::Band::Mid ? mid : high);
                            }};
    };
} // namespace

// The clients leave their blocks alone by default, so the output is the plain sum of the bands.
// The tolerance leaves room for float rounding in that sum.
TEST (Bandsplit, SlopesZeroSumToTheInputSampleForSample)
{
    MultibandSetup s;
    StereoBlock input;
    for (int block = 0; block < 4; ++block)
    {
        // A new seed per block, with one multiband kept throughout, also puts the history carried
        // across block borders to the test.
        fillNoise (input, 512, static_cast<unsigned> (block));
        s.signal = input;
        s.multiband.process (512);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                ASSERT_NEAR (s.signal.channel (c)[i], input.channel (c)[i], 1e-6f) << block << " " << i;
    }
}

// Measures the impulse response of the whole path and evaluates its Fourier sum at single
// frequencies. Only the magnitude is checked, since an all-pass may turn the phase.
TEST (Bandsplit, SlopesTwoSumToAFlatAllPass)
{
    for (const auto& [low, high] : {std::pair{0.3f, 0.7f}, {0.2f, 0.95f}, {0.5f, 0.55f}})
    {
        MultibandSetup s;
        s.setSlopes (2, 2);
        s.setSplits (low, high);
        // 32768 samples are 64 blocks, or about 0.68 s at 48 kHz. The response must have died away
        // by then, or the cut-off tail would distort the measured level.
        constexpr int length = 1 << 15;
        std::vector<float> response;
        for (int block = 0; block < length / 512; ++block)
        {
            BlockOperations::zero (s.signal, 512);
            // One impulse in the first block; the silent blocks after it let the filters ring out.
            if (block == 0)
                s.signal.channel (0)[0] = 1.0f;
            s.multiband.process (512);
            response.insert (response.end(), s.signal.channel (0), s.signal.channel (0) + 512);
        }
        // Steps of 10 percent give 73 frequencies from 20 Hz to just under 20 kHz.
        for (double f = 20.0; f <= 20000.0; f *= 1.1)
        {
            std::complex<double> h = 0.0;
            const double w = 2.0 * M_PI * f / 48000.0;
            for (int i = 0; i < length; ++i)
                h += static_cast<double> (response[static_cast<size_t> (i)]) * std::polar (1.0, -w * i);
            // 0.01 dB allows the magnitude to stray from 1 by roughly 0.1 percent.
            ASSERT_NEAR (20.0 * std::log10 (std::abs (h)), 0.0, 0.01)
                << f << " Hz, splits " << low << " " << high;
        }
    }
}

TEST (Bandsplit, ASplitThatStartsMovingStartsFromClearedStages)
{
    // Reference: a fresh split running the same input.
    const auto run = [] (BandSetup& s, Bandsplit& split, unsigned seed)
    {
        fillNoise (s.signal, 256, seed);
        split.process (256);
    };

    BandSetup a, b;
    Bandsplit splitA (&a.context, a.ports(), Bandsplit::split);
    a.setSplits (0.4f, 0.8f);
    run (a, splitA, 1); // the low stages build up history
    a.setSplits (0.0f, 0.8f);
    run (a, splitA, 2); // low split inactive: its stages rest

    // Moving away from 0: active again through its per-sample control block, from cleared stages.
    for (auto* s : {&a, &b})
    {
        s->setSplits (0.0f, 0.8f);
        // The ramp runs from 0 to 0.255 while the target remains 0, so the split can be seen as
        // active only from the control block.
        for (int i = 0; i < 256; ++i)
            s->lowFrequency.port.channel()[i] = 0.001f * i;
        s->lowFrequency.port.perSample = true;
    }
    Bandsplit splitB (&b.context, b.ports(), Bandsplit::split);
    // Equal seeds and lengths give both splits the same input; what differs is that splitA has
    // already run two blocks.
    run (a, splitA, 3);
    run (b, splitB, 3);
    // The low band alone is compared: the high split of splitA was in use all along, so its
    // history may show in the other bands.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ (a.lowBand.channel (0)[i], b.lowBand.channel (0)[i]) << i;
}

// filterA gathers history with slope 2 and is then switched to slope 1. From there it must match
// filterB, which has never run; any state left over would show in the first samples.
TEST (Bandsplit, ASlopeChangeClearsTheStages)
{
    BandSetup a, b;
    a.setSlopes (2, 2);
    CrossoverFilter filterA (&a.context, CrossoverFilter::highPass,
                             {a.lowSlope, a.lowFrequency.port, a.signal});
    fillNoise (a.signal, 512, 4);
    filterA.process (512);

    a.setSlopes (1, 1);
    b.setSlopes (1, 1);
    CrossoverFilter filterB (&b.context, CrossoverFilter::highPass,
                             {b.lowSlope, b.lowFrequency.port, b.signal});
    // Both blocks are refilled from one seed, as filterA has overwritten its signal in place.
    fillNoise (a.signal, 512, 5);
    fillNoise (b.signal, 512, 5);
    filterA.process (512);
    filterB.process (512);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (a.signal.channel (1)[i], b.signal.channel (1)[i]) << i;

    // The setter casts any int, which makes it possible to pass a slope that the enum does not
    // name.
    b.setSlopes (9, 9);
    fillNoise (b.signal, 16, 6);
    StereoBlock before = b.signal;
    filterB.process (16);
    EXPECT_EQ (std::memcmp (before.left, b.signal.left, sizeof (before.left)), 0) << "unknown slopes pass";
}

TEST (Bandsplit, SoloAndMissingBandsInMultiband)
{
    struct Case
    {
        float low, high;
        Defs::Band selected;
        bool solo;
        bool silent;
        const char* what;
    };
    // A low split at 0 removes the low band and a high split at 1 removes the high band. Solo on a
    // removed band therefore leaves nothing to hear, but with both removed there is no split and
    // solo has no effect.
    const Case cases[] = {
        {0.0f, 0.7f, Defs::Band::Low, true, true, "solo on a missing low band: silence"},
        {0.0f, 1.0f, Defs::Band::High, true, false, "no split ignores solo"},
        {0.3f, 0.7f, Defs::Band::Mid, false, false, "all bands heard"},
    };
    for (const auto& c : cases)
    {
        MultibandSetup s;
        s.setSplits (c.low, c.high);
        s.selectedBand.m_value = c.selected;
        s.solo.m_value = c.solo;
        fillNoise (s.signal, 128, 7);
        const StereoBlock input = s.signal;
        s.multiband.process (128);
        float energy = 0.0f;
        // Sum of magnitudes in the left channel. Noise between -1 and 1 averages about 0.5 per
        // sample, near 64 over 128 samples, so the limit of 1 lies far below any audible result.
        for (int i = 0; i < 128; ++i)
            energy += std::abs (s.signal.channel (0)[i]);
        if (c.silent)
            EXPECT_EQ (energy, 0.0f) << c.what;
        else
            EXPECT_GT (energy, 1.0f) << c.what;
        if (c.low == 0.0f && c.high == 1.0f)
        {
            EXPECT_EQ (s.low.calls + s.high.calls, 0) << "clients of missing bands do not run";
            EXPECT_EQ (std::memcmp (input.left, s.signal.left, sizeof (input.left)), 0) << c.what;
        }
    }
}

TEST (Bandsplit, RecombineModeHonoursSolo)
{
    BandSetup s;
    // In this mode the three band blocks are the input and the signal block receives the result.
    Bandsplit recombiner (&s.context, s.ports(), Bandsplit::recombine);
    s.solo.m_value = true;
    s.selectedBand.m_value = Defs::Band::Mid;
    fillNoise (s.lowBand, 128, 1);
    fillNoise (s.midBand, 128, 2);
    fillNoise (s.highBand, 128, 3);
    recombiner.process (128);
    // Only the filtered mid band: the same as a recombiner fed with silent low and high bands.
    BandSetup t;
    // Solo stays off here, so the silence has to come from the zeroed blocks.
    Bandsplit reference (&t.context, t.ports(), Bandsplit::recombine);
    BlockOperations::zero (t.lowBand, 128);
    BlockOperations::zero (t.highBand, 128);
    fillNoise (t.midBand, 128, 2);
    reference.process (128);
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ (s.signal.channel (0)[i], t.signal.channel (0)[i]);
}

// A constant block stands for its value in every sample: never for silence.
TEST (Bandsplit, AConstantHalfPassesEveryShortcut)
{
    {
        // With both splits off the constant must come through still marked as constant, in which
        // case index 0 holds the value.
        MultibandSetup s;
        s.setSplits (0.0f, 1.0f);
        s.signal.setConstant (0.5f, 0.5f);
        s.multiband.process (64);
        EXPECT_FALSE (s.signal.perSample);
        EXPECT_EQ (s.signal.channel (1)[0], 0.5f);
    }
    {
        // Each band client leaves a constant 0.5: the sum is 1.5 in every sample.
        MultibandSetup s;
        // The clients overwrite whatever the split gave them, so the noise input must leave no
        // trace in 0.5 + 0.5 + 0.5.
        for (auto* client : {&s.low, &s.mid, &s.high})
        {
            client->makeConstant = true;
            client->constant = 0.5f;
        }
        fillNoise (s.signal, 64, 1);
        s.multiband.process (64);
        // The sum may be held as samples or as one constant; a constant is read at index 0.
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ (s.signal.perSample ? s.signal.channel (0)[i] : s.signal.channel (0)[0], 1.5f) << i;
    }
    {
        // A constant input is split like the same value written out.
        MultibandSetup a, b;
        a.signal.setConstant (0.5f, 0.5f);
        for (int c = 0; c < 2; ++c)
            std::fill_n (b.signal.channel (c), 64, 0.5f);
        // Without this flag the written samples would count as a constant block and both inputs
        // would take the same path.
        b.signal.perSample = true;
        a.multiband.process (64);
        b.multiband.process (64);
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ (a.signal.channel (0)[i], b.signal.channel (0)[i]);
    }
    {
        // Recombining with both splits off: only the mid band is filled, and its constant must
        // reach the signal unexpanded.
        BandSetup s;
        Bandsplit recombiner (&s.context, s.ports(), Bandsplit::recombine);
        s.setSplits (0.0f, 1.0f);
        s.midBand.setConstant (0.5f, 0.5f);
        recombiner.process (64);
        EXPECT_FALSE (s.signal.perSample);
        EXPECT_EQ (s.signal.channel (0)[0], 0.5f);
    }
}

TEST (Bandsplit, ResetResetsTheClientsAndProcessingAllocatesNothing)
{
    MultibandSetup s;
    s.setSlopes (2, 1);
    // Created after the setup, so allocations made during construction are not counted.
    wr::test::AllocationCounter counter;
    for (int block = 0; block < 3; ++block)
    {
        fillNoise (s.signal, 512, 1);
        s.multiband.process (512);
    }
    s.multiband.reset();
    s.multiband.process (512);
    EXPECT_EQ (counter.count(), 0);
    // One reset for each of the three clients.
    EXPECT_EQ (s.low.resets + s.mid.resets + s.high.resets, 3);
}

TEST (Bandsplit, TheOnePassSplitEqualsTheStagedSplitToTheBit)
{
    // Steady splits take the one-pass path; the same values written out per sample take the staged path.
    BandSetup fused, staged;
    for (auto* s : {&fused, &staged})
        s->setSlopes (2, 2);
    for (int i = 0; i < 512; ++i)
    {
        staged.lowFrequency.port.channel()[i] = 0.3f;
        staged.highFrequency.port.channel()[i] = 0.7f;
    }
    // The flag chooses the path; the values equal the steady 0.3 and 0.7 that both setups hold as
    // targets.
    staged.lowFrequency.port.perSample = staged.highFrequency.port.perSample = true;
    Bandsplit a (&fused.context, fused.ports(), Bandsplit::split),
        b (&staged.context, staged.ports(), Bandsplit::split);
    for (int block = 0; block < 4; ++block)
    {
        fillNoise (fused.signal, 512, static_cast<unsigned> (block));
        // Copied before either split runs, so both start from the same samples.
        staged.signal = fused.signal;
        a.process (512);
        b.process (512);
        for (auto band : {&BandSetup::lowBand, &BandSetup::midBand, &BandSetup::highBand})
        {
            // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 would differ here.
            ASSERT_EQ (std::memcmp ((fused.*band).left, (staged.*band).left, sizeof (float) * 512), 0)
                << block;
            ASSERT_EQ (std::memcmp ((fused.*band).right, (staged.*band).right, sizeof (float) * 512), 0)
                << block;
        }
    }
}
} // namespace wr
