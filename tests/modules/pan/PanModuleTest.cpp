#include "modules/framework/ModuleFixture.h"

#include "dsp/core/AudioMathNodeContext.h"
#include "modules/pan/PanWarpelProcessor.h"
#include "state/schema/modules/PanWarpelState.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace wr
{
using wr::test::ModuleTest;

namespace
{
    /** One band client on its own ports at 44.1 kHz. */
    struct PanBand
    {
        PanBand (PanWarpelModulationMode law, float position, float balance)
        {
            mode.setValue (static_cast<int> (law), StateUpdateContext (0));
            pan.setConstant (position);
            haasMix.setConstant (balance);
            for (int i = 0; i < 64; ++i)
            {
                audio.left[i] = 0.5f * std::sin (0.3f * static_cast<float> (i));
                audio.right[i] = 0.25f * std::cos (0.2f * static_cast<float> (i));
            }
            audio.perSample = true;
        }

        AudioMathNodeContext context{44100.0};
        StereoBlock audio;
        EnumState<PanWarpelModulationMode> mode{PanWarpelModulationMode::Law3dB};
        FloatState haasTime{0.35532f};
        MonoPort haasMix, pan;
        PanWarpelModulation client{&context, {audio, mode, haasTime, haasMix, pan}};
    };
} // namespace

TEST (PanWarpelModulation, PositionOneGainsPerLawMirroredAtZero)
{
    struct Case
    {
        PanWarpelModulationMode law;
        float near;
        bool combined;
    };
    for (const auto& c : {Case{PanWarpelModulationMode::Law3dB, 1.4142135f, false},
                          Case{PanWarpelModulationMode::Law4_5dB, 1.6817929f, false},
                          Case{PanWarpelModulationMode::Law6dB, 2.0f, false},
                          Case{PanWarpelModulationMode::Law0dB, 1.0f, false},
                          Case{PanWarpelModulationMode::Combined, 0.0f, true}})
        for (const float position : {1.0f, 0.0f})
        {
            PanBand band (c.law, position, 0.0f);
            const StereoBlock in = band.audio;
            band.client.process (64);
            const bool left = position == 1.0f;
            for (int i = 0; i < 64; ++i)
            {
                const float nearIn = left ? in.left[i] : in.right[i];
                const float farIn = left ? in.right[i] : in.left[i];
                const float nearOut = left ? band.audio.left[i] : band.audio.right[i];
                const float farOut = left ? band.audio.right[i] : band.audio.left[i];
                EXPECT_NEAR (nearOut, c.combined ? nearIn + farIn : c.near * nearIn, 1e-6f)
                    << static_cast<int> (c.law) << " at " << position;
                EXPECT_EQ (farOut, 0.0f) << static_cast<int> (c.law) << " at " << position;
            }
        }
}

TEST (PanWarpelModulation, CentreAndHaasBalanceEdges)
{
    // The centre leaves the block alone whatever the law and the Haas settings.
    PanBand centre (PanWarpelModulationMode::Law6dB, 0.5f, 1.0f);
    const StereoBlock in = centre.audio;
    centre.client.process (64);
    EXPECT_EQ (std::memcmp (in.left, centre.audio.left, sizeof in.left), 0);
    EXPECT_EQ (std::memcmp (in.right, centre.audio.right, sizeof in.right), 0);

    // A silent constant block with no Haas stays constant.
    PanBand silent (PanWarpelModulationMode::Law3dB, 1.0f, 0.0f);
    silent.audio.setConstant (0.0f, 0.0f);
    silent.client.process (64);
    EXPECT_FALSE (silent.audio.perSample);

    // Balance 0.75: full Haas, half the panning (6 dB law at position 1: left 1.5 L, before the Haas).
    PanBand half (PanWarpelModulationMode::Law6dB, 1.0f, 0.75f);
    const StereoBlock before = half.audio;
    half.client.process (64);
    for (int i = 0; i < 64; ++i)
        EXPECT_NEAR (half.audio.left[i], 1.5f * before.left[i], 1e-6f);
    // The right channel (half level) is delayed by 88 samples: nothing of it has come out yet.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ (half.audio.right[i], 0.0f);
}

TEST_F (ModuleTest, PanHaasBalanceOneDelaysTheFarChannelByTheHaasRange)
{
    only ({WarpelId::Pan});
    auto& band = static_cast<PanWarpelBandState&> (*audio().pan.getBand (1));
    band.haasMix.setValue (1.0f, StateUpdateContext (0));
    setFlat (lfo (WarpelId::Pan, 1), 1.0f);                                   // fully left
    lfo (WarpelId::Pan, 1).smoothing.setValue (0.0f, StateUpdateContext (0)); // a constant position block
    auto in = noise (2048);
    auto out = in;
    for (int start = 0; start < 2048; start += 512)
    {
        juce::AudioBuffer<float> block (out.getArrayOfWritePointers(), 2, start, 512);
        run (block);
    }
    // 2.00 ms at 44.1 kHz is 88.2 samples; a constant position delays by whole samples.
    for (int i = 0; i < 2048; ++i)
    {
        ASSERT_NEAR (out.getSample (0, i), in.getSample (0, i), 1e-6f) << i;
        ASSERT_NEAR (out.getSample (1, i), i >= 88 ? in.getSample (1, i - 88) : 0.0f, 1e-6f) << i;
    }

    // Balance 0: level panning only, no delay at all.
    band.haasMix.setValue (0.0f, StateUpdateContext (0));
    for (int block = 0; block < 30; ++block)
        play();
    auto [plainIn, plainOut] = play();
    for (int i = 0; i < 512; ++i)
    {
        EXPECT_NEAR (plainOut.getSample (0, i), 1.4142135f * plainIn.getSample (0, i), 1e-6f);
        EXPECT_EQ (plainOut.getSample (1, i), 0.0f);
    }
}

} // namespace wr

namespace wr
{
TEST (PanWarpelModulation, AMovingPositionDelaysTheFarChannelByItsOwnTimeEachSample)
{
    // Balance 1: no level panning, the whole signal through the Haas delay. The position moves every sample,
    // always on one side: the near channel passes undelayed, the far one is delayed by the time the position
    // asks for at that sample, read between samples. Worked out from the rules alone: Haas amount
    // a = 0.5 + T (0.5 - p), far control u = 2 |a - 0.5|, time (max (0, 2u (1 - 2u)) + 40 u^3) ms.
    constexpr double rate = 44100.0;
    constexpr int blocks = 6;
    constexpr int length = 64 * blocks;
    std::vector<double> input (length);
    for (int i = 0; i < length; ++i)
        input[(size_t)i] = 0.5 * std::sin (0.05 * i) + 0.25 * std::sin (0.31 * i);
    const auto at = [&input] (int i) { return i < 0 ? 0.0 : input[(size_t)i]; };

    for (const bool left : {true, false})
    {
        PanBand band (PanWarpelModulationMode::Law3dB, 0.5f, 1.0f);
        const double haasTime = band.haasTime.m_value;
        std::vector<double> nearOut, farOut, positions;
        for (int b = 0; b < blocks; ++b)
        {
            for (int i = 0; i < 64; ++i)
            {
                const int k = b * 64 + i;
                // From 0.55 to 1 on the near side (0 to 0.45 when mirrored).
                const float towards =
                    0.55f + 0.45f * static_cast<float> (k) / static_cast<float> (length - 1);
                band.pan.channel()[i] = left ? towards : 1.0f - towards;
                positions.push_back (band.pan.channel()[i]);
                band.audio.left[i] = band.audio.right[i] = static_cast<float> (input[(size_t)k]);
            }
            band.pan.perSample = true;
            band.audio.perSample = true;
            band.client.process (64);
            for (int i = 0; i < 64; ++i)
            {
                nearOut.push_back (left ? band.audio.left[i] : band.audio.right[i]);
                farOut.push_back (left ? band.audio.right[i] : band.audio.left[i]);
            }
        }
        for (int k = 0; k < length; ++k)
        {
            SCOPED_TRACE (testing::Message() << (left ? "left" : "right") << " sample " << k);
            ASSERT_NEAR (nearOut[(size_t)k], input[(size_t)k], 1e-6);
            const double amount = 0.5 + haasTime * (0.5 - positions[(size_t)k]);
            const double u = 2.0 * std::abs (amount - 0.5);
            const double seconds = (std::max (0.0, 2.0 * u * (1.0 - 2.0 * u)) + 40.0 * u * u * u) / 1000.0;
            const double x = k - seconds * rate;
            const double whole = std::floor (x);
            const double fraction = x - whole;
            const int j = static_cast<int> (whole);
            const double expected = (1.0 - fraction) * at (j) + fraction * at (j + 1);
            ASSERT_NEAR (farOut[(size_t)k], expected, 2e-4);
        }
        // The far channel really lags: the delay reaches tens of samples.
        EXPECT_GT (std::abs (farOut.back() - input.back()), 1e-3);
    }
}
} // namespace wr
