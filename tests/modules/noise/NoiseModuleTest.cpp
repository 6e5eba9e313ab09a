/*
 * Runs the noise module inside the full audio fixture and checks its output block by block: where
 * the noise starts, how the three bands add up, when they are silent, what a reset keeps and that
 * playing allocates nothing. The fixture rebuilds everything with this module alone, then a test
 * writes noise and settings into the state and calls play(), which gives the input and output of
 * one 512-frame block. The bands are read back through their clients and compared with that
 * output. State carries over between blocks, so a test that needs a clean start within its loop
 * calls use() again.
 */
#include "modules/framework/ModuleFixture.h"

#include "modules/noise/NoiseWarpelProcessor.h"
#include "plugin/params/DawParameter.h"
#include "plugin/services/NoiseWarpelNoiseDefinition.h"
#include "state/schema/modules/NoiseWarpelState.h"
#include "support/TestHelpers.h"

#include <cstdlib>

namespace wr
{
namespace
{
    using Definition = NoiseWarpelNoiseDefinition;

    std::shared_ptr<const Definition> whiteNoise()
    {
        return std::make_shared<const Definition> (Definition::Sound (std::int32_t (Definition::whiteNoise)),
                                                   true);
    }

    /** A two-channel recording at `rate` of `length` frames. */
    std::shared_ptr<const Definition> recording (std::int32_t length, double rate)
    {
        Definition::Samples samples;
        samples.sampleRate = rate;
        for (int c = 0; c < 2; ++c)
        {
            Definition::Channel channel;
            // Two bytes for each 16-bit frame. The channel takes ownership of the block, so
            // nothing here frees it.
            channel.samples.reset (
                static_cast<std::int16_t*> (std::malloc (static_cast<size_t> (length) * 2)));
            channel.length = length;
            // The remainder lies in 0 to 60000, so the samples lie in -30000 to 30000 and fit 16
            // bits. Frame 0 gives -30000 on the left and 977 - 30000 = -29023 on the right, so
            // swapped channels would show.
            for (std::int32_t i = 0; i < length; ++i)
                channel.samples.get()[i] = static_cast<std::int16_t> ((i * 4801 + c * 977) % 60001 - 30000);
            samples.channels.push_back (std::move (channel));
        }
        return std::make_shared<const Definition> (Definition::Sound (std::move (samples)), false);
    }

    // Starts each test at 48 kHz with neutral settings. A call to use() with a rate throws away
    // the earlier setup, so references taken from band() or noiseProcessor() before it must be
    // fetched again.
    class NoiseModule : public test::ModuleTest
    {
    protected:
        NoiseModule() { use (48000.0); }

        /** The module alone, every band's volume flat at the top without smoothing. */
        void use (double rate)
        {
            // Rebuilding comes first because the settings below are written into the state it
            // creates.
            make (rate);
            only ({WarpelId::Noise});
            for (int b = 0; b < 3; ++b)
                for (int s = 0; s < 2; ++s)
                {
                    // Curve heights run from -1 to 1. The first curve of a band is its volume, and
                    // height 1 means full volume; the second one rests at 0, the middle of its
                    // range. With smoothing at 0 the level holds from the first sample.
                    setFlat (lfo (WarpelId::Noise, b, s), s == 0 ? 1.0f : 0.0f);
                    lfo (WarpelId::Noise, b, s).smoothing.setValue (0.0f, StateUpdateContext (0));
                }
        }

        NoiseWarpelBandState& band (int b) { return *audio().noise.getTypedBand (b); }
        NoiseWarpelProcessor& noiseProcessor()
        {
            return dynamic_cast<NoiseWarpelProcessor&> (module (WarpelId::Noise));
        }

        /** Every band plays the definition (on the audio side, as a finished hand-over leaves it). */
        void setDefinition (const std::shared_ptr<const Definition>& definition)
        {
            // The three bands share one definition object, so differences between them can only
            // come from their settings.
            for (int b = 0; b < 3; ++b)
                band (b).noiseDefinition.getTransferModifier().setValue (definition, StateUpdateContext (0));
        }
        void split (int slope)
        {
            auto& state = audio().noise.split;
            // The lower crossover stays below the upper one, and both get the same slope index, so
            // a test can vary the slope alone.
            state.lowFrequencyParameter.setValue (0.3f, StateUpdateContext (0));
            state.highFrequencyParameter.setValue (0.7f, StateUpdateContext (0));
            state.lowSlope.setValue (slope, StateUpdateContext (0));
            state.highSlope.setValue (slope, StateUpdateContext (0));
        }
    };
} // namespace

TEST_F (NoiseModule, TheFactoryBuildsThreeBandsAndTheMixerOfModuleEightFromOneRandomStart)
{
    auto& noise = noiseProcessor();
    EXPECT_EQ (noise.getRack().getWarpelId(), WarpelId::Noise);
    // The start is random, so only its range can be checked: 0 to 4409999. The rest is relative to
    // it: the seed equals it, and one block of 512 frames moves the position on by exactly 512.
    const auto start = noise.getNoisePosition();
    EXPECT_GE (start, 0);
    EXPECT_LT (start, 4410000);
    EXPECT_EQ (noise.getNoiseSeed(), start);
    play();
    EXPECT_EQ (noise.getNoisePosition(), start + 512);

    // Zero, negative and huge times are paired with the lowest and highest addresses, because
    // mixing them may wrap or turn negative and the seed must still land in the range.
    for (const auto seconds :
         {std::int64_t{0}, std::int64_t{1765700000}, std::int64_t{-1}, std::int64_t{1} << 62})
        for (const auto address : {std::uintptr_t{0}, std::uintptr_t{0x7fff12345678}, ~std::uintptr_t{0}})
        {
            const auto seed =
                NoiseWarpelProcessor::drawSeed (seconds, reinterpret_cast<const void*> (address));
            EXPECT_GE (seed, 0);
            EXPECT_LT (seed, 4410000);
        }
}

TEST_F (NoiseModule, SplitBandsPlayTheSameNoiseSoTheyAddUpToOneBand)
{
    for (const auto& definition : {whiteNoise(), recording (3000, 48000.0)})
    {
        // A rebuild per definition keeps the filters and positions of the white noise run out of
        // the recording run.
        use (48000.0);
        split (2);
        setDefinition (definition);
        // Volumes 0.2, 0.3 and 0.5: together one band at full volume.
        const float volumes[3] = {0.2f, 0.3f, 0.5f};
        // Turns a volume of 0 to 1 into a curve height of -1 to 1: 0.2 becomes -0.6, 0.3 becomes
        // -0.4 and 0.5 becomes 0.
        for (int b = 0; b < 3; ++b)
            setFlat (lfo (WarpelId::Noise, b, 0), 2.0f * volumes[b] - 1.0f);
        play();
        for (int block = 0; block < 3; ++block)
        {
            auto [in, out] = play();
            const auto& mid = noiseProcessor().getBandClient (1);
            // Exact equality is meant: bands that drifted apart by a fraction of a frame would no
            // longer add up to one signal.
            for (int b : {0, 2})
                EXPECT_EQ (noiseProcessor().getBandClient (b).getReadPosition(), mid.getReadPosition());
            const StereoBlock& midNoise = mid.getNoise();
            ASSERT_TRUE (midNoise.perSample);
            float error = 0.0f, level = 0.0f;
            for (int i = 0; i < 512; ++i)
            {
                // Dividing the middle band's noise by its volume of 0.3 gives the noise at full
                // level. The output minus the input must equal that, since 0.2 + 0.3 + 0.5 = 1.
                // The level check below keeps silent noise from passing.
                const float whole = midNoise.left[i] / volumes[1];
                error = std::max (error, std::abs (out.getSample (0, i) - in.getSample (0, i) - whole));
                level = std::max (level, std::abs (whole));
            }
            EXPECT_GT (level, 0.01f);
            EXPECT_LE (error, 1e-5f) << block;
        }
    }
}

TEST_F (NoiseModule, PlaysOnlyWithTheTransportUnlessTheVolumeFollowerFollows)
{
    setDefinition (whiteNoise());
    // With the transport stopped the output must equal the input exactly, so the noise may not
    // even add rounding.
    m_head.playing = false;
    for (int block = 0; block < 2; ++block)
    {
        auto [in, out] = play();
        EXPECT_EQ (maxError (in, out), 0.0f);
    }
    // Only the middle band is switched to follow, which is enough for noise to be heard while
    // stopped.
    auto& follower = band (1).volume.envelopeFollower;
    follower.active.setValue (1, StateUpdateContext (0));
    follower.mode.setValue (1, StateUpdateContext (0));
    auto [in, out] = play();
    EXPECT_GT (maxError (in, out), 1e-3f);
}

TEST_F (NoiseModule, NoiseOnlyReplacesTheSignal)
{
    setDefinition (whiteNoise());
    // Solo on the middle band alone makes its noise the whole output, although the other two bands
    // hold the same definition.
    band (1).solo.setValue (1, StateUpdateContext (0));
    play();
    auto [in, out] = play();
    const StereoBlock& noiseBlock = noiseProcessor().getBandClient (1).getNoise();
    for (int i = 0; i < 512; ++i)
        ASSERT_NEAR (out.getSample (1, i), noiseBlock.right[i], 1e-7f) << i;

    // Noise that is switched off still replaces the signal, so the result is silence and not the
    // dry input.
    setDefinition (
        std::make_shared<const Definition> (Definition::Sound (std::int32_t (Definition::off)), true));
    auto [silentIn, silent] = play();
    EXPECT_EQ (silent.getMagnitude (0, 512), 0.0f);
}

TEST_F (NoiseModule, BandsWhoseNoiseReplacesTheirSignalKeepNoneOfItUnderEverySlope)
{
    // Under a split, a band whose noise replaces its signal must be split off and dropped: adding the bands'
    // changes onto the input instead would leave the input minus what the crossovers pass (all but nothing at
    // 6 dB, audibly more at the steeper slopes).
    for (const int slope : {0, 1, 2})
    {
        use (48000.0);
        split (slope);
        for (int b = 0; b < 3; ++b)
            band (b).solo.setValue (1, StateUpdateContext (0));
        setDefinition (
            std::make_shared<const Definition> (Definition::Sound (std::int32_t (Definition::off)), true));
        for (int block = 0; block < 3; ++block)
        {
            auto [in, out] = play();
            // Without a clearly audible input, a silent output would prove nothing.
            ASSERT_GT (in.getMagnitude (0, 512), 0.1f);
            EXPECT_EQ (out.getMagnitude (0, 512), 0.0f) << "slope " << slope << ", block " << block;
        }
    }
}

TEST_F (NoiseModule, OffOrMasterMixZeroGivesTheDryInput)
{
    setDefinition (whiteNoise());
    expectDryWhenMixedOutOrOff (WarpelId::Noise);
}

TEST_F (NoiseModule, TheModuleResetKeepsThePositions)
{
    // A 44.1 kHz recording at 48 kHz moves 0.91875 frames per sample, so the read position
    // compared below has a fraction that a rounding reset would lose.
    setDefinition (recording (3000, 44100.0));
    for (int b = 0; b < 3; ++b)
        band (b).lpCutoff.setValue (0.5f, StateUpdateContext (0));
    for (int block = 0; block < 3; ++block)
        play();
    const auto position = noiseProcessor().getNoisePosition();
    const double read = noiseProcessor().getBandClient (1).getReadPosition();
    // The half-closed low pass has to leave something in the filter first, or the check after the
    // reset would pass even if it cleared nothing.
    ASSERT_FALSE (noiseProcessor().getBandClient (1).getFilter().isClear());
    noiseProcessor().reset();
    EXPECT_TRUE (noiseProcessor().getBandClient (1).getFilter().isClear());
    EXPECT_EQ (noiseProcessor().getNoisePosition(), position);
    EXPECT_EQ (noiseProcessor().getBandClient (1).getReadPosition(), read);
}

TEST_F (NoiseModule, AutomatedBlocksWithDynamicsAndNoiseAllocateNothingWhileTheNoiseIsSwapped)
{
    only ({WarpelId::Noise, WarpelId::Dynamics});
    for (auto id : {WarpelId::Noise, WarpelId::Dynamics})
    {
        auto& state = audio().getModuleState (id)->split;
        state.lowFrequencyParameter.setValue (0.3f, StateUpdateContext (0));
        state.highFrequencyParameter.setValue (0.7f, StateUpdateContext (0));
        state.lowSlope.setValue (2, StateUpdateContext (0));
        state.highSlope.setValue (2, StateUpdateContext (0));
        for (int b = 0; b < 3; ++b)
            setPoints (lfo (id, b), {{0, -1.0f}, {3000, 0.8f}, {6000, -0.2f}, {8191, 1.0f}});
    }
    for (int b = 0; b < 3; ++b)
        setPoints (lfo (WarpelId::Noise, b, 1), {{0, 0.0f}, {4000, 1.0f}, {8191, -1.0f}});
    audio().dynamics.getTypedBand (1)->dynamics.envelopeFollower.autoMakeup.setValue (1,
                                                                                      StateUpdateContext (0));
    DawParameter* automated[] = {findParameter ("Noise Mid Gain"),
                                 findParameter ("Noise Low HP"),
                                 findParameter ("Noise High LP"),
                                 findParameter ("Compressor Mid Env Threshold"),
                                 findParameter ("Compressor Mid Env Makeup "),
                                 findParameter ("Noise Mid Mix")};
    const std::shared_ptr<const Definition> definitions[] = {whiteNoise(), recording (4000, 44100.0),
                                                             recording (2000, 48000.0)};
    // These blocks run before counting starts, so memory taken once at the beginning is not held
    // against the loop below.
    for (int block = 0; block < 3; ++block)
        play();

    // Swaps fall on blocks 0, 4, 8, 12, 16 and 20. Block 8 goes to band 8 % 3 = 2 with definition
    // 2, and block 12 to band 0 with definition 0, so each band is always handed the definition of
    // its own number.
    for (int block = 0; block < 24; ++block)
    {
        // The user picks another noise every few blocks; the new definition arrives with the next block.
        if (block % 4 == 0)
            user().noise.getTypedBand (block % 3)->noiseDefinition.getTransferModifier().setValue (
                definitions[static_cast<size_t> (block / 4) % 3], StateUpdateContext (0));
        // Each parameter moves on a sine between 0.1 and 0.9, shifted by its place in the list, so
        // they do not move in step.
        for (size_t k = 0; k < std::size (automated); ++k)
            if (automated[k] != nullptr)
                automated[k]->setValueNotifyingHost (0.5f +
                                                     0.4f * std::sin (0.3f * static_cast<float> (block + k)));
        // The buffers are made before the counter and timerTick() runs after the count is read, so
        // only the audio call itself is measured.
        auto buffer = noise (512);
        juce::MidiBuffer midi;
        wr::test::AllocationCounter counter;
        run (buffer, midi);
        EXPECT_EQ (counter.count(), 0) << block;
        timerTick();
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (c, i)));
    }
    // Band 2 got definition 2 at blocks 8 and 20, so finding it on the audio side shows that the
    // hand-over went through.
    EXPECT_EQ (audio().noise.getTypedBand (2)->noiseDefinition.m_value, definitions[2]);
}
} // namespace wr
