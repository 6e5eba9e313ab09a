/*
 * Drives a single band of the noise module without the rest of the plugin and compares its samples
 * with values worked out here from the same formulas. A test sets the noise, ports and switches of
 * a NoiseBand, runs a block and checks the output, the noise block or the read position.
 * Recordings at the host rate are mostly checked bit for bit, as they are copied, while resampled
 * ones are checked against a slower calculation in double. The band takes its place in the loop
 * from a position that the test must move on itself between blocks.
 */
#include "dsp/block/TestAudioNode.h"
#include "modules/noise/NoiseWarpelModulation.h"
#include "plugin/services/NoiseWarpelNoiseDefinition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>

namespace wr
{
namespace
{
    using Definition = NoiseWarpelNoiseDefinition;
    constexpr float sampleScale = 1.0f / 32768.0f;

    // Stands in for the module's shared position. It holds still until a test changes it, and the
    // fixed seed gives two bands the same white noise, so their outputs can be compared sample by
    // sample.
    struct FixedPosition : NoisePositionProvider
    {
        std::int64_t getNoisePosition() const noexcept override { return position; }
        std::int32_t getNoiseSeed() const noexcept override { return 1234; }
        std::int64_t position = 0;
    };

    std::shared_ptr<const Definition> generated (std::int32_t kind)
    {
        return std::make_shared<const Definition> (Definition::Sound (kind), true);
    }

    /** The recorded sample c, i of the test recordings: spread over the whole 16-bit range. */
    std::int16_t recorded (int c, std::int64_t i)
    {
        // The remainder lies in 0 to 65534, so samples lie in -32767 to 32767. Frame 0 is -32767
        // on the left and 3001 - 32767 = -29766 on the right, which tells mono from stereo.
        return static_cast<std::int16_t> ((i * 7919 + c * 3001) % 65535 - 32767);
    }

    Definition::Samples recordedSamples (std::int32_t length, double rate, float peak)
    {
        Definition::Samples samples;
        samples.sampleRate = rate;
        samples.peak = peak;
        for (int c = 0; c < 2; ++c)
        {
            Definition::Channel channel;
            // At least one frame is allocated, so an empty recording has a real pointer and is
            // recognised by its length of 0 alone. The channel takes ownership of the memory.
            channel.samples.reset (
                static_cast<std::int16_t*> (std::malloc (static_cast<size_t> (std::max (1, length)) * 2)));
            channel.length = length;
            for (std::int32_t i = 0; i < length; ++i)
                channel.samples.get()[i] = recorded (c, i);
            samples.channels.push_back (std::move (channel));
        }
        return samples;
    }

    std::shared_ptr<const Definition> recording (std::int32_t length, double rate, float peak = 0.75f,
                                                 bool basic = false)
    {
        return std::make_shared<const Definition> (Definition::Sound (recordedSamples (length, rate, peak)),
                                                   basic);
    }

    void setPort (MonoPort& port, float value)
    {
        // A port that is not per sample carries its value in the first slot for the whole block,
        // so the other slots may hold anything.
        port.values[0][0] = value;
        port.perSample = false;
    }

    /** One band client with neutral settings (volume 1, pitch 0.5, trim x0.5, no filtering), playing. */
    struct NoiseBand
    {
        // Pitch 0.5 reads at the recording's own speed and gain 0.8 trims by 0.5, so with volume 1
        // a test that changes nothing expects half the recorded level. The cutoffs sit at their
        // open ends.
        explicit NoiseBand (double rate = 44100.0) : node (rate)
        {
            node.math.setPlaying (true);
            setPort (volume, 1.0f);
            setPort (pitch, 0.5f);
            setPort (gain, 0.8f);
            setPort (hpCutoff, 0.0f);
            setPort (lpCutoff, 1.0f);
        }

        /** A per-sample block of input in both channels, processed; the output block is left in `output`. */
        void run (int n = 512)
        {
            // The ramp differs in each sample and channel, as in 0.225 on the left and 0.35 on the
            // right at sample 100. Processing works in place on the output, so the input is copied
            // first for later comparison.
            test::fillBlock (output, n,
                             [] (int c, int i) {
                                 return 0.125f * static_cast<float> (c + 1) + 0.001f * static_cast<float> (i);
                             });
            input = output;
            client.process (n);
        }

        test::TestAudioNode node;
        StereoBlock output, input;
        NoiseWarpelModulation::Definition definition;
        BoolState isMono{false}, solo{false}, followerActive{false};
        EnumState<EnvelopeFollowerWarpelRackMode> followerMode;
        MonoPort volume, pitch, gain, hpCutoff, lpCutoff;
        FixedPosition position;
        // The client is tied to the members above by address and reference, which is how later
        // changes to them reach it. It must stay the last member, so that they exist before it and
        // outlive it, and a band must not be copied or moved.
        NoiseWarpelModulation client{&node,
                                     {output, definition, isMono, volume, pitch, gain, solo, hpCutoff,
                                      lpCutoff, followerActive, followerMode},
                                     position};
    };

    /** Catmull-Rom through four samples, in double. */
    double cubic (double ym1, double y0, double y1, double y2, double t)
    {
        // The curve passes through the two middle samples: t = 0 gives y0, and at t = 1 the terms
        // add up to y1. The outer two only shape the slopes.
        const double a1 = 0.5 * (y1 - ym1);
        const double a2 = ym1 - 2.5 * y0 + 2.0 * y1 - 0.5 * y2;
        const double a3 = 1.5 * (y0 - y1) + 0.5 * (y2 - ym1);
        return ((a3 * t + a2) * t + a1) * t + y0;
    }

    double trueSinc (double x)
    {
        // The quotient is undefined at 0, where its limit is 1.
        return x == 0.0 ? 1.0 : std::sin (x) / x;
    }
} // namespace

TEST (NoiseWarpelModulation, SilentBandsAddNothingAndTheNoiseOnlySwitchGivesSilence)
{
    struct Case
    {
        const char* name;
        std::shared_ptr<const Definition> definition;
        bool playing, followerActive;
        EnvelopeFollowerWarpelRackMode mode;
    };
    using Mode = EnvelopeFollowerWarpelRackMode;
    // The last two cases show that a stopped band needs both an active follower and the
    // multiplying mode to play: one has the mode without the follower, the other the follower
    // without the mode.
    const Case cases[] = {
        {"no definition", nullptr, true, false, Mode::Add},
        {"generated off", generated (Definition::off), true, false, Mode::Add},
        {"empty recording", recording (0, 44100.0), true, false, Mode::Add},
        {"stopped", generated (Definition::whiteNoise), false, false, Mode::Multiply},
        {"stopped, follower ducking", generated (Definition::whiteNoise), false, true, Mode::Add},
    };
    for (const auto& c : cases)
        for (const bool solo : {false, true})
        {
            NoiseBand band;
            band.definition.m_value = c.definition;
            band.node.math.setPlaying (c.playing);
            band.followerActive.m_value = c.followerActive;
            band.followerMode.m_value = c.mode;
            band.solo.m_value = solo;
            band.run();
            EXPECT_FALSE (band.client.hasTail()) << c.name;
            if (solo)
            {
                // Silence that replaces the signal is a constant block, so only the first value of
                // each channel counts and the rest is not checked.
                EXPECT_FALSE (band.output.perSample) << c.name;
                EXPECT_EQ (band.output.left[0], 0.0f) << c.name;
                EXPECT_EQ (band.output.right[0], 0.0f) << c.name;
                continue;
            }
            ASSERT_TRUE (band.output.perSample) << c.name;
            for (int i = 0; i < 512; ++i)
                ASSERT_EQ (band.output.left[i], band.input.left[i]) << c.name << " " << i;
        }
}

TEST (NoiseWarpelModulation, AFollowingFollowerPlaysWhileStoppedFourTimesLouder)
{
    NoiseBand stopped, playing;
    for (auto* band : {&stopped, &playing})
    {
        band->definition.m_value = generated (Definition::whiteNoise);
        band->solo.m_value = true;
    }
    // Both bands have the same seed and position, so they draw the same noise and differ only in
    // the transport and the follower.
    stopped.node.math.setPlaying (false);
    stopped.followerActive.m_value = true;
    stopped.followerMode.m_value = EnvelopeFollowerWarpelRackMode::Multiply;
    EXPECT_TRUE (playing.client.hasTail());
    EXPECT_FALSE (stopped.client.hasTail()); // the noise follows the input
    for (int block = 0; block < 2; ++block)
    {
        stopped.run();
        playing.run();
        ASSERT_TRUE (stopped.output.perSample);
        // Multiplying by 4 only changes the exponent of a float, so the louder band can be
        // compared exactly.
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (stopped.output.right[i], 4.0f * playing.output.right[i]) << i;
        EXPECT_GT (std::abs (playing.output.left[100]), 0.0f);
    }
}

TEST (NoiseWarpelModulation, TrimGainRunsFromOneIn512ToTwo)
{
    // These points, and the factor 1 that other tests use at 0.9, fit 2 to the power of 10g - 9:
    // 0.8 gives 2^-1 and 0 gives 2^-9.
    for (const auto& [g, factor] :
         {std::pair{1.0f, 2.0f}, std::pair{0.8f, 0.5f}, std::pair{0.0f, 1.0f / 512.0f}})
        EXPECT_EQ (NoiseWarpelModulation::trimFactor (g), factor) << g;
}

TEST (NoiseWarpelModulation, ARecordingAtTheHostRateIsCopiedFromTheModulePosition)
{
    // Replacing the signal (noise only) or added onto it; each block wraps around the loop's end.
    for (const bool mono : {false, true})
        for (const bool solo : {true, false})
        {
            NoiseBand band;
            band.definition.m_value = recording (1000, 44100.0, 0.75f);
            band.isMono.m_value = mono;
            band.solo.m_value = solo;
            // 12345 starts the first block at frame 345. The second starts at 857, plays 143
            // samples up to frame 999 and goes on from frame 0 to 368, which leaves the read
            // position at 369.
            band.position.position = 12345;
            setPort (band.gain, 1.0f); // trim x2
            for (int block = 0; block < 2; ++block)
            {
                band.run();
                for (int i = 0; i < 512; ++i)
                {
                    const std::int64_t frame = (band.position.position + i) % 1000;
                    const float left = static_cast<float> (recorded (0, frame)) * sampleScale * 0.75f * 2.0f;
                    const float right =
                        static_cast<float> (recorded (mono ? 0 : 1, frame)) * sampleScale * 0.75f * 2.0f;
                    EXPECT_EQ (band.output.left[i], solo ? left : band.input.left[i] + left)
                        << solo << " " << i;
                    EXPECT_EQ (band.output.right[i], solo ? right : band.input.right[i] + right)
                        << solo << " " << i;
                }
                EXPECT_EQ (band.client.getReadPosition(),
                           static_cast<double> ((band.position.position + 511) % 1000 + 1));
                band.position.position += 512;
            }
        }
}

TEST (NoiseWarpelModulation, ConstantLevelsScaleEverySampleByEachFactorInTurnAndUnityLeavesItAlone)
{
    // volume, gain (0.9 trims by exactly 1), follower multiplying (x4)
    const struct
    {
        float volume, gain;
        bool follows;
    } cases[] = {{1.0f, 0.9f, false}, {0.3f, 0.9f, false},
                 {1.0f, 0.8f, false}, {0.7f, 0.83f, true},
                 {1.0f, 0.9f, true},  {std::numeric_limits<float>::quiet_NaN(), 0.9f, false}};
    // Replacing the signal (noise only) or added onto it.
    for (const auto& c : cases)
        for (const bool solo : {true, false})
        {
            NoiseBand band;
            band.definition.m_value = recording (1000, 44100.0, 0.75f);
            band.solo.m_value = solo;
            band.followerActive.m_value = c.follows;
            band.followerMode.m_value = EnvelopeFollowerWarpelRackMode::Multiply;
            setPort (band.volume, c.volume);
            setPort (band.gain, c.gain);
            band.run();
            const float boost = c.follows ? 4.0f : 1.0f;
            const float trim = NoiseWarpelModulation::trimFactor (c.gain);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                {
                    const float sample = static_cast<float> (recorded (ch, i)) * sampleScale * 0.75f;
                    // The factors are multiplied in the order the band uses. Another order could
                    // round differently and break the exact comparison; only the boost of 4 could
                    // be moved freely.
                    const float noise = sample * boost * c.volume * trim;
                    const float expected = solo ? noise : band.input.channel (ch)[i] + noise;
                    const float actual = band.output.channel (ch)[i];
                    // A value that is no number never equals itself, so the case with such a
                    // volume needs its own check.
                    if (std::isnan (expected))
                        ASSERT_TRUE (std::isnan (actual)) << c.volume << " " << i;
                    else
                        ASSERT_EQ (actual, expected)
                            << c.volume << " " << c.gain << " " << c.follows << " " << solo << " " << i;
                }
        }
}

TEST (NoiseWarpelModulation, ACopiedRecordingPlaysItsOwnGainBitForBitWhateverItIs)
{
    // The copy scales each sample by 2^-15 and applies the recording's gain apart: every gain, down
    // to those whose products are flushed (and a gain that is itself a denormal), gives the sample value the
    // resampler gives, then the level. Trim x1 leaves the gain alone; trim x0.5 follows it.
    using Limits = std::numeric_limits<float>;
    const float gains[] = {1.0f, 0.75f, 0.0f, 1e-35f, Limits::denorm_min(), Limits::min()};
    // Comparing the bit patterns also tells 0 from -0, which compare as equal. Negative samples
    // times a gain of 0 give -0, so the sign is part of the result.
    const auto bits = [] (float x)
    {
        std::uint32_t b;
        std::memcpy (&b, &x, sizeof b);
        return b;
    };
    for (const float gain : gains)
        for (const float trimSetting : {0.9f, 0.8f})
        {
            NoiseBand band;
            band.definition.m_value = recording (1000, 44100.0, gain);
            band.solo.m_value = true;
            setPort (band.gain, trimSetting);
            // Frames 700 to 999 fill the first 300 samples, then the loop restarts and gives
            // frames 0 to 211.
            band.position.position = 700; // wraps within the block
            band.run();
            const float trim = NoiseWarpelModulation::trimFactor (trimSetting);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                {
                    float expected = NoiseResampler::sampleValue (recorded (ch, (700 + i) % 1000), gain);
                    if (trim != 1.0f)
                        expected *= trim;
                    ASSERT_EQ (bits (band.output.channel (ch)[i]), bits (expected))
                        << gain << " " << trimSetting << " " << ch << " " << i;
                    ASSERT_EQ (bits (band.client.getNoise().channel (ch)[i]), bits (expected));
                }
        }
}

TEST (NoiseWarpelModulation, TheNoiseOfACopiedRecordingIsWhatTheOutputGot)
{
    // Added at the host rate, the recording is copied onto the output in one pass; the noise block read
    // afterwards holds exactly the samples added, block after block (some blocks left unread), around the
    // loop's end, in mono and after a stopped block has left a constant silent noise block.
    const auto bits = [] (float x)
    {
        std::uint32_t b;
        std::memcpy (&b, &x, sizeof b);
        return b;
    };
    for (const bool mono : {false, true})
    {
        NoiseBand band;
        band.definition.m_value = recording (1000, 44100.0, 0.75f);
        band.isMono.m_value = mono;
        setPort (band.volume, 0.6f);
        // Starts at frame 900, so the first block wraps after 100 samples.
        band.position.position = 2900;
        struct Step
        {
            int n;
            bool playing, read;
        };
        // The lengths vary so that leftovers of a longer block would show in a shorter one. The
        // noise of the 37-sample and 48-sample blocks is not asked for, and the next block must
        // still be right. After the stopped blocks the noise has to become per sample again.
        for (const auto [n, playing, read] :
             {Step{512, true, true}, Step{37, true, false}, Step{1, true, true}, Step{300, true, true},
              Step{512, true, true}, Step{64, false, true}, Step{200, true, true}, Step{48, false, false},
              Step{96, true, true}})
        {
            band.node.math.setPlaying (playing);
            band.run (n);
            if (!playing && read)
            {
                // The noise has to be fetched after each run, as it describes the latest block
                // only.
                const StereoBlock& noise = band.client.getNoise();
                EXPECT_FALSE (noise.perSample);
                EXPECT_EQ (noise.left[0], 0.0f);
                EXPECT_EQ (noise.right[0], 0.0f);
            }
            else if (read)
            {
                const StereoBlock& noise = band.client.getNoise();
                ASSERT_TRUE (noise.perSample);
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < n; ++i)
                    {
                        const float sample = NoiseResampler::sampleValue (
                            recorded (mono ? 0 : ch, (band.position.position + i) % 1000), 0.75f);
                        // 0.6 is the volume and 0.5 the trim at the neutral gain. They are applied
                        // one after the other, as a single factor of 0.3 might round differently.
                        ASSERT_EQ (bits (noise.channel (ch)[i]), bits (sample * 0.6f * 0.5f))
                            << mono << " " << n << " " << i;
                        ASSERT_EQ (bits (band.output.channel (ch)[i]),
                                   bits (band.input.channel (ch)[i] + noise.channel (ch)[i]))
                            << mono << " " << n << " " << ch << " " << i;
                    }
            }
            // The position moves on in stopped and unread blocks too, just as the module's would
            // while the band is silent.
            band.position.position += n;
        }
    }
}

TEST (NoiseWarpelModulation, TheCopiedPassGivesTheResamplersSampleValueForEveryGain)
{
    // Added at the host rate, the copied pass may fold 2^-15 into the first factor: only where that product
    // is exact, so every gain (and every trim after it) gives the resampler's sample value, then the level,
    // bit for bit, down to gains whose product with 2^-15 would be a denormal and gains that are no number.
    using Limits = std::numeric_limits<float>;
    // 2^-111 times 2^-15 is 2^-126, the smallest normal float, so folding is still allowed there.
    // At 2^-112 the product is 2^-127, a denormal, and the two factors have to stay apart.
    const float gains[] = {1.0f,
                           0.75f,
                           0.0f,
                           -0.0f,
                           1e-35f,
                           Limits::min(),
                           0x1p-111f,
                           0x1p-112f,
                           -Limits::denorm_min(),
                           Limits::denorm_min(),
                           Limits::quiet_NaN(),
                           Limits::infinity(),
                           -Limits::infinity(),
                           3e38f};
    const auto bits = [] (float x)
    {
        std::uint32_t b;
        std::memcpy (&b, &x, sizeof b);
        return b;
    };
    for (const float gain : gains)
        for (const float trimSetting : {0.9f, 0.8f, 0.0f, 1.0f})
        {
            NoiseBand band;
            band.definition.m_value = recording (1000, 44100.0, gain);
            setPort (band.gain, trimSetting);
            band.position.position = 700; // wraps within the block
            band.run();
            const float trim = NoiseWarpelModulation::trimFactor (trimSetting);
            // The output is checked as well as the noise block, because the two are filled at
            // different moments and could disagree.
            const StereoBlock& noise = band.client.getNoise();
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                {
                    float expected = NoiseResampler::sampleValue (recorded (ch, (700 + i) % 1000), gain);
                    if (trim != 1.0f)
                        expected *= trim;
                    ASSERT_EQ (bits (noise.channel (ch)[i]), bits (expected))
                        << gain << " " << trimSetting << " " << ch << " " << i;
                    ASSERT_EQ (bits (band.output.channel (ch)[i]),
                               bits (band.input.channel (ch)[i] + expected))
                        << gain << " " << trimSetting << " " << ch << " " << i;
                }
        }
}

TEST (NoiseWarpelModulation, TwoToTheMinus15TimesAFactorIsExactDownToTheSmallestNormalProduct)
{
    using Limits = std::numeric_limits<float>;
    // What counts is that the product is a normal number, not that it could be stored. The
    // smallest normal float times 2^-15 is 2^-141, which a denormal can hold, yet it counts as not
    // exact. The value 0x1.fffffep-112 is the last float below the limit of 2^-111.
    const struct
    {
        float factor;
        bool exact;
    } cases[] = {{1.0f, true},
                 {0.75f, true},
                 {-0.5f, true},
                 {0.0f, true},
                 {-0.0f, true},
                 {0x1p-111f, true},
                 {-0x1p-111f, true},
                 {0x1.8p-111f, true},
                 {Limits::max(), true},
                 {Limits::infinity(), true},
                 {Limits::quiet_NaN(), true},
                 {0x1.fffffep-112f, false},
                 {1e-35f, false},
                 {Limits::min(), false}};
    for (const auto& c : cases)
    {
        EXPECT_EQ (NoiseResampler::scalesExactly (c.factor), c.exact) << c.factor;
        if (c.exact && std::isfinite (c.factor) && c.factor != 0.0f)
        {
            // Dividing by the scale again gives back the factor only if the product lost no bits.
            // Values that are no number could not pass this comparison, so they are left out.
            EXPECT_EQ (NoiseResampler::sampleScale * c.factor / NoiseResampler::sampleScale, c.factor)
                << c.factor;
        }
    }
}

TEST (NoiseWarpelModulation, ABandPlaysEachBlockAsAFreshBandWithItsSettingsWould)
{
    // What a band plays of its definition is worked out again only when that changes: a definition handed
    // over in the place of the one before (the same address, other contents), the mono switch and the host
    // rate. At the neutral pitch and the open ends each block depends on the module position alone, so it
    // must equal a fresh band's.
    std::optional<Definition> slot;
    // The pointer shares ownership with nothing and only carries the slot's address. It is not
    // null but does not keep the definition alive, so the slot has to outlive its use. This is
    // what allows a new definition at the very same address.
    const auto inSlot = [&slot]
    { return std::shared_ptr<const Definition> (std::shared_ptr<void>(), &*slot); };
    const auto other = recording (700, 48000.0, 0.5f);
    struct Step
    {
        const char* name;
        std::function<void (NoiseBand&)> change;
    };
    NoiseBand band;
    // The steps build on each other: the 48 kHz rate, for example, stays for those after it.
    // Before the slot is refilled the band is given null, since emplace destroys the definition
    // the band would still point to.
    const Step steps[] = {
        {"recording", [&] (NoiseBand& b)
         { b.definition.getTransferModifier().setValue (inSlot(), StateUpdateContext (0)); }},
        {"mono", [] (NoiseBand& b) { b.isMono.m_value = true; }},
        {"stereo", [] (NoiseBand& b) { b.isMono.m_value = false; }},
        {"another in its place",
         [&] (NoiseBand& b)
         {
             b.definition.getTransferModifier().setValue (nullptr, StateUpdateContext (0));
             slot.emplace (Definition::Sound (recordedSamples (300, 44100.0, 1.0f)), false);
             b.definition.getTransferModifier().setValue (inSlot(), StateUpdateContext (0));
         }},
        {"host at 48 kHz", [] (NoiseBand& b) { b.node.math.setSampleRate (512, 48000.0); }},
        {"another definition",
         [&] (NoiseBand& b) { b.definition.getTransferModifier().setValue (other, StateUpdateContext (0)); }},
        {"silence in its place",
         [&] (NoiseBand& b)
         {
             b.definition.getTransferModifier().setValue (inSlot(), StateUpdateContext (0));
             band.run();
             b.definition.getTransferModifier().setValue (nullptr, StateUpdateContext (0));
             slot.emplace (Definition::Sound (std::int32_t (Definition::off)), true);
             b.definition.getTransferModifier().setValue (inSlot(), StateUpdateContext (0));
         }},
    };
    slot.emplace (Definition::Sound (recordedSamples (1000, 44100.0, 0.75f)), false);
    for (const auto& step : steps)
    {
        step.change (band);
        // The position moves by 333, not by the 512 samples just played, so a band that simply
        // read on from its last place would differ from the fresh one.
        band.position.position += 333;
        band.run();
        // The fresh band has worked out nothing earlier, so it shows what the current definition,
        // mono switch and rate should sound like. A difference means that the old band kept
        // something outdated.
        NoiseBand fresh (band.node.math.getSampleRate());
        fresh.definition.m_value = band.definition.m_value;
        fresh.isMono.m_value = band.isMono.m_value;
        fresh.position.position = band.position.position;
        fresh.run();
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                ASSERT_EQ (band.output.channel (ch)[i], fresh.output.channel (ch)[i])
                    << step.name << " " << ch << " " << i;
    }
    // Lets go of the slot's address before the slot itself is destroyed.
    band.definition.getTransferModifier().setValue (nullptr, StateUpdateContext (0));
}

TEST (NoiseWarpelModulation, AConstantTrimFollowsItsSettingFromBlockToBlock)
{
    // One band through settings in turn, a setting that is no number among them: each block is trimmed by
    // its own setting, never by the one before.
    const float settings[] = {0.9f, 0.8f, 0.8f, std::numeric_limits<float>::quiet_NaN(), 1.0f, 0.0f, 0.9f};
    NoiseBand band;
    band.definition.m_value = recording (1000, 44100.0, 1.0f);
    band.solo.m_value = true;
    for (const float setting : settings)
    {
        setPort (band.gain, setting);
        band.run (64);
        const float trim = NoiseWarpelModulation::trimFactor (setting);
        for (int i = 0; i < 64; ++i)
        {
            const float expected =
                static_cast<float> (recorded (0, (band.position.position + i) % 1000)) * sampleScale * trim;
            if (std::isnan (expected))
                ASSERT_TRUE (std::isnan (band.output.left[i])) << i;
            else
                ASSERT_EQ (band.output.left[i], expected) << setting << " " << i;
        }
        band.position.position += 64;
    }
}

TEST (NoiseWarpelModulation, TheCopiedPassFollowsItsLevelFromBlockToBlock)
{
    // One band, added at the host rate, through levels in turn (each part changing alone, repeated, and a
    // trim setting that is no number): every block is scaled by its own level, never by the one before.
    using Limits = std::numeric_limits<float>;
    const auto quiet = recording (1000, 44100.0, 0.25f);
    const auto loud = recording (1000, 44100.0, 0.75f);
    // The plain pointer only says which recording a step uses and where to read its peak; the two
    // shared pointers above keep both alive.
    const struct
    {
        const Definition* definition;
        float volume, gain;
        bool follows;
    } steps[] = {{loud.get(), 1.0f, 0.8f, false},
                 {loud.get(), 1.0f, 0.8f, false},
                 {loud.get(), 0.5f, 0.8f, false},
                 {loud.get(), 0.5f, 0.9f, false},
                 {loud.get(), 0.5f, 0.9f, true},
                 {quiet.get(), 0.5f, 0.9f, true},
                 {quiet.get(), 0.5f, Limits::quiet_NaN(), true},
                 {quiet.get(), 0.5f, 0.7f, true},
                 {quiet.get(), 0.5f, 0.7f, false},
                 {loud.get(), 1.0f, 0.8f, false}};
    NoiseBand band;
    band.followerMode.m_value = EnvelopeFollowerWarpelRackMode::Multiply;
    for (const auto& step : steps)
    {
        band.definition.m_value = step.definition == loud.get() ? loud : quiet;
        setPort (band.volume, step.volume);
        setPort (band.gain, step.gain);
        band.followerActive.m_value = step.follows;
        band.run (64);
        const float peak = step.definition->getSamples()->peak;
        // Boost and volume are joined before they meet the sample. That rounds the same as
        // applying them in turn, since a factor of 4 is exact.
        const float level = (step.follows ? 4.0f : 1.0f) * step.volume;
        for (int i = 0; i < 64; ++i)
        {
            const float noise =
                NoiseResampler::sampleValue (recorded (0, (band.position.position + i) % 1000), peak) *
                level * NoiseWarpelModulation::trimFactor (step.gain);
            if (std::isnan (noise))
                ASSERT_TRUE (std::isnan (band.output.left[i])) << i;
            else
                ASSERT_EQ (band.output.left[i], band.input.left[i] + noise)
                    << peak << " " << step.volume << " " << step.gain << " " << step.follows << " " << i;
        }
        band.position.position += 64;
    }
}

TEST (NoiseWarpelModulation, AtAnotherRateTheCubicReadsAroundTheLoopStart)
{
    // 44.1 kHz played at 48 kHz: position 1 is frame 0.91875, between the loop's last frame and its second.
    NoiseBand band (48000.0);
    band.definition.m_value = recording (1000, 44100.0, 1.0f);
    band.solo.m_value = true;
    band.position.position = 1;
    band.run (8);
    const double ratio = 44100.0 / 48000.0;
    for (int i = 0; i < 8; ++i)
    {
        // Sample 0 lies at 0.91875, so k is 0, the fraction is 0.91875 and the four frames are
        // 999, 0, 1 and 2. Sample 1 lies at 1.8375, between frames 1 and 2.
        const double at = ratio + i * ratio;
        const auto k = static_cast<std::int64_t> (at);
        // Adding 1000 before the remainder keeps it from going negative: frame -1 becomes 999.
        const auto y = [] (std::int64_t frame) { return recorded (0, (frame + 1000) % 1000) / 32768.0; };
        const double expected =
            cubic (y (k - 1), y (k), y (k + 1), y (k + 2), at - static_cast<double> (k)) * 0.5;
        EXPECT_NEAR (band.output.left[i], expected, 2e-6) << i;
    }
}

TEST (NoiseWarpelModulation, FastReadingFiltersWithTheWindowedSinc)
{
    // Pitch 1 reads four frames per sample: g = 0.9 / 4 = 0.225; the window is taken one tap later.
    NoiseBand band;
    band.definition.m_value = recording (1000, 44100.0, 1.0f);
    band.solo.m_value = true;
    setPort (band.pitch, 1.0f);
    band.run (4);
    for (int s = 0; s < 4; ++s)
    {
        const double g = 0.225, pi = 3.14159265358979;
        double sum = 0.0;
        // Covers 33 taps around frame 4s, and the first samples reach back over the loop's start.
        // Because the window is one tap late, its sine is already negative at k = 16, and the
        // limit at 0 drops that tap.
        for (int k = -16; k <= 16; ++k)
            sum += g * trueSinc (k * g * pi) * std::max (0.0, trueSinc ((k + 1) * pi / 16.5)) *
                   recorded (0, (4 * s + k + 1000) % 1000) / 32768.0;
        EXPECT_NEAR (band.output.left[s], sum * 0.5, 1e-3) << s;
    }
    // Four samples at four frames each.
    EXPECT_EQ (band.client.getReadPosition(), 16.0);

    // Beyond 28.8 frames per sample the band is no longer narrowed (g = 1): at a whole frame only its own
    // tap counts, weighed by the window.
    NoiseBand fast (8000.0);
    fast.definition.m_value = recording (1000, 96000.0, 1.0f);
    fast.solo.m_value = true;
    setPort (fast.pitch, 1.0f); // 4 x 12 = 48 frames per sample
    fast.run (3);
    for (int s = 0; s < 3; ++s)
        EXPECT_NEAR (fast.output.left[s],
                     recorded (0, 48 * s) / 32768.0 * trueSinc (3.14159265358979 / 16.5) * 0.5, 2e-3)
            << s;
}

TEST (NoiseWarpelModulation, PitchValuesOutsideTheRangeAreLimited)
{
    using Limits = std::numeric_limits<float>;
    // Pitch 0 reads at a quarter of the speed, 0.5 at the normal speed and 1 at four times it.
    // Values beyond the ends act as the nearest end, and one that is no number acts as the neutral
    // 0.5. After 100 samples the position is therefore 400, 25 or 100.
    for (const auto& [pitch, factor] :
         {std::pair{1.5f, 4.0}, std::pair{-3.0f, 0.25}, std::pair{Limits::infinity(), 4.0},
          std::pair{-Limits::infinity(), 0.25}, std::pair{Limits::quiet_NaN(), 1.0}})
    {
        NoiseBand band;
        band.definition.m_value = recording (1000, 44100.0);
        band.solo.m_value = true;
        band.pitch.perSample = true;
        // The pitch is given per sample here, while other tests set it once for the block.
        std::fill (band.pitch.values[0], band.pitch.values[0] + 512, pitch);
        band.run (100);
        EXPECT_DOUBLE_EQ (band.client.getReadPosition(), std::fmod (100.0 * factor, 1000.0)) << pitch;
        for (int i = 0; i < 100; ++i)
            ASSERT_TRUE (std::isfinite (band.output.left[i])) << pitch;
    }
}

TEST (NoiseWarpelModulation, ReadPositionsWrapIntoTheLoop)
{
    using Limits = std::numeric_limits<double>;
    struct Case
    {
        double position, wrapped;
    };
    // The result must stay below the length, so 1000 becomes 0 and -1 becomes 999. Infinity and
    // values that are no number have no place in the loop and go to its start, since the position
    // is used to pick frames.
    for (const auto& c : {Case{999.5, 999.5}, Case{1000.0, 0.0}, Case{2500.25, 500.25}, Case{-1.0, 999.0},
                          Case{1e300, std::fmod (1e300, 1000.0)}, Case{Limits::infinity(), 0.0},
                          Case{Limits::quiet_NaN(), 0.0}})
    {
        const double wrapped = NoiseResampler::wrap (c.position, 1000);
        EXPECT_EQ (wrapped, c.wrapped) << c.position;
        EXPECT_TRUE (wrapped >= 0.0 && wrapped < 1000.0) << c.position;
    }
}

TEST (NoiseWarpelModulation, FiltersPassTheNoiseAtTheirEndsAndTheLowPassStaysAboveTheHighPass)
{
    struct Setting
    {
        float lowPass, highPass;
    };
    // lpCutoff below hpCutoff filters as if it were at hpCutoff.
    for (const auto& [a, b] : {std::pair{Setting{0.3f, 0.6f}, Setting{0.6f, 0.6f}},
                               std::pair{Setting{0.0f, 0.45f}, Setting{0.45f, 0.45f}}})
    {
        NoiseBand first, second;
        // Both bands draw the same white noise, so equal output means equal filtering.
        for (auto [band, setting] : {std::pair{&first, a}, std::pair{&second, b}})
        {
            band->definition.m_value = generated (Definition::whiteNoise);
            band->solo.m_value = true;
            setPort (band->lpCutoff, setting.lowPass);
            setPort (band->hpCutoff, setting.highPass);
            band->run();
        }
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (first.output.left[i], second.output.left[i]) << i;
    }

    // At the open ends the noise passes as it is, and the idle filters follow it.
    NoiseBand open, filtered;
    for (auto* band : {&open, &filtered})
    {
        band->definition.m_value = recording (1000, 44100.0, 1.0f);
        band->solo.m_value = true;
    }
    setPort (filtered.lpCutoff, 0.5f);
    open.run();
    filtered.run();
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (open.output.left[i], static_cast<float> (recorded (0, i)) * sampleScale * 0.5f) << i;
    // Shows that a half-closed low pass really changes the sound, so the equality above is not met
    // by a filter that does nothing.
    EXPECT_GT (std::abs (filtered.output.left[300] - open.output.left[300]), 1e-4f);
    // Although the noise passed unchanged, the filter has kept track of it, so closing it later
    // starts from the noise and not from silence.
    EXPECT_FALSE (open.client.getFilter().isClear());
}

TEST (NoiseWarpelModulation, OpenFiltersFollowTheNoiseWhetherItIsAddedOrReplacesTheSignal)
{
    // A block at the open ends, then one filtered: the noise is the same, and the filter starts from where
    // the noise left it, either way.
    for (const auto& definition : {recording (1000, 44100.0, 1.0f), generated (Definition::whiteNoise)})
    {
        // Neither position is moved, so both bands get the same noise in each round, and only the
        // way it reaches the output differs.
        NoiseBand added, replacing;
        for (auto* band : {&added, &replacing})
        {
            band->definition.m_value = definition;
            setPort (band->volume, 0.6f);
        }
        replacing.solo.m_value = true;
        // The order matters: the open block comes first and leaves its trace in the filters, and
        // the second block of the same bands then shows whether both traces are equal.
        for (const float lowPass : {1.0f, 0.5f})
        {
            for (auto* band : {&added, &replacing})
            {
                setPort (band->lpCutoff, lowPass);
                band->run();
            }
            const StereoBlock& a = added.client.getNoise();
            const StereoBlock& r = replacing.client.getNoise();
            for (int i = 0; i < 512; ++i)
            {
                ASSERT_EQ (a.left[i], r.left[i]) << definition->isGenerated() << " " << lowPass << " " << i;
                ASSERT_EQ (a.right[i], r.right[i]) << definition->isGenerated() << " " << lowPass << " " << i;
                ASSERT_EQ (added.output.right[i], added.input.right[i] + a.right[i])
                    << definition->isGenerated() << " " << lowPass << " " << i;
            }
        }
    }
}

TEST (NoiseWarpelModulation, ResetClearsTheFiltersOnly)
{
    NoiseBand band, fresh;
    for (auto* b : {&band, &fresh})
    {
        b->definition.m_value = generated (Definition::whiteNoise);
        b->solo.m_value = true;
        setPort (b->lpCutoff, 0.5f);
    }
    fresh.run();
    band.run();
    // A copy is needed, because the next run overwrites the output.
    const StereoBlock first = band.output;
    band.run();
    const double position = band.client.getReadPosition();
    band.client.reset();
    EXPECT_TRUE (band.client.getFilter().isClear());
    EXPECT_EQ (band.client.getReadPosition(), position);
    // The white noise runs on: the next block is not the first again.
    band.run();
    // The position has not moved and the filter is empty again, as it was at the start. A reset
    // that also restarted the generator would therefore repeat the first block exactly, and the
    // largest difference would be 0.
    float difference = 0.0f;
    for (int i = 0; i < 512; ++i)
        difference = std::max (difference, std::abs (band.output.left[i] - first.left[i]));
    EXPECT_GT (difference, 1e-3f);
}
} // namespace wr
