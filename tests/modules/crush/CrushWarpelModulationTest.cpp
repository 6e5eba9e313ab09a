#include "dsp/block/TestAudioNode.h"
#include "support/TestHelpers.h"

#include "modules/crush/CrushWarpelModulation.h"
#include "state/model/BoolState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace wr
{
using wr::test::TestAudioNode;

namespace
{
    /** A band client with its own block and input ports: bits, decimate and treble at 1 (no crushing),
        push and jitter at 0, dither and pre-filter off. */
    struct CrushRig
    {
        explicit CrushRig (double sampleRate = 48000.0) : node (sampleRate)
        {
            setConstant (bits, 1.0f);
            setConstant (push, 0.0f);
            setConstant (decimate, 1.0f);
            setConstant (jitter, 0.0f);
            setConstant (treble, 1.0f);
            client = std::make_unique<CrushWarpelModulation> (
                &node,
                CrushWarpelModulation::Ports{block, bits, push, dither, decimate, jitter, preFilter, treble});
        }

        static void setConstant (MonoPort& port, float value)
        {
            port.values[0][0] = value;
            port.perSample = false;
        }

        /** Runs `input` (left and right alike unless `right` is given) through the client in blocks of 512
           and returns the left output. */
        std::vector<float> run (const std::vector<float>& input, std::vector<float>* rightOut = nullptr)
        {
            std::vector<float> out;
            for (size_t start = 0; start < input.size(); start += maxBlockSize)
            {
                const int n = static_cast<int> (std::min<size_t> (maxBlockSize, input.size() - start));
                for (int i = 0; i < n; ++i)
                    block.left[i] = block.right[i] = input[start + static_cast<size_t> (i)];
                block.perSample = true;
                client->process (n);
                out.insert (out.end(), block.left, block.left + n);
                if (rightOut != nullptr)
                    rightOut->insert (rightOut->end(), block.right, block.right + n);
            }
            return out;
        }

        TestAudioNode node;
        StereoBlock block;
        MonoPort bits, push, decimate, jitter, treble;
        BoolState dither, preFilter;
        std::unique_ptr<CrushWarpelModulation> client;
    };

    std::vector<float> noise (int count, std::uint32_t seed = 1)
    {
        std::vector<float> v (static_cast<size_t> (count));
        for (auto& x : v)
        {
            seed = seed * 1664525u + 1013904223u;
            x = static_cast<float> (seed >> 8) / 8388608.0f - 1.0f;
        }
        return v;
    }

    /** What the 10 Hz DC blocker that ends the chain makes of `x`. */
    std::vector<float> dcBlocked (const std::vector<float>& x, float sampleRate = 48000.0f)
    {
        CrushDsp::OnePole filter;
        const float gain = CrushDsp::onePoleGain (10.0f, sampleRate);
        std::vector<float> y;
        for (float s : x)
            y.push_back (s - filter.lowPass (s, gain));
        return y;
    }

    /** The input of the DC blocker that gave `y` (the blocker is y = (x - s)(1 - G), s its state). */
    std::vector<float> undoDcBlocker (const std::vector<float>& y, float sampleRate = 48000.0f)
    {
        const double gain = CrushDsp::onePoleGain (10.0f, sampleRate);
        double state = 0.0;
        std::vector<float> x;
        for (float out : y)
        {
            const double in = static_cast<double> (out) / (1.0 - gain) + state;
            const double v = (in - state) * gain;
            state = state + v + v;
            x.push_back (static_cast<float> (in));
        }
        return x;
    }
} // namespace

TEST (CrushWarpelModulation, FullBitsAndFullRatePassTheSignalBitExact)
{
    // Bits 1 with any push: the quantiser passes the input, the level compensation is 1, decimate 1 (held
    // or per sample, jitter 0) passes, treble 1 is skipped: only the DC blocker remains.
    for (const bool perSampleDecimate : {false, true})
    {
        CrushRig rig;
        CrushRig::setConstant (rig.push, 0.7f);
        rig.dither.m_value = true;
        if (perSampleDecimate)
        {
            std::fill (rig.decimate.values[0], rig.decimate.values[0] + maxBlockSize, 1.0f);
            rig.decimate.perSample = true;
        }
        const auto input = noise (3000);
        EXPECT_EQ (rig.run (input), dcBlocked (input)) << perSampleDecimate;
    }
}

TEST (CrushWarpelModulation, HalfBitsRoundToTheLevelGridAndLoseAThirtySecond)
{
    // Bits 0.5: N = 32767 * c + 1, just under 8 steps. An input held within one level cell comes out of the
    // quantiser as floor (N x + 0.5) / N, and the level compensation scales it by 1 - 0.25 / 8.
    const CrushDsp::BitMapping mapping (0.5f);
    EXPECT_NEAR (mapping.n, 32767.0f * 7.0f / 32768.0f + 1.0f, 1e-4f);

    for (const float x : {0.1f, 0.3f, -0.4f, 0.77f, -0.9f})
    {
        CrushRig rig;
        CrushRig::setConstant (rig.bits, 0.5f);
        const float expected = std::floor (mapping.n * x + 0.5f) / mapping.n * 0.96875f;
        const auto beforeDcBlocker = undoDcBlocker (rig.run (std::vector<float> (600, x)));
        // The first sample still crosses the levels from the cleared state.
        for (size_t i = 1; i < beforeDcBlocker.size(); ++i)
            ASSERT_NEAR (beforeDcBlocker[i], expected, 2e-6f) << "x " << x << " sample " << i;
    }
}

TEST (CrushWarpelModulation, SilenceStaysExactlyZero)
{
    // From the second silent sample on the quantiser's two paths see the same values and the same noise.
    for (const bool dither : {false, true})
        for (const float push : {0.0f, 0.35f, 1.0f})
        {
            CrushDsp::StaircaseQuantiser quantiser;
            const CrushDsp::BitMapping mapping (0.3f);
            for (float x : noise (100))
                quantiser.process (x, mapping, push * 0.499f + 0.5f);
            for (int i = 0; i < 50; ++i)
            {
                const float noiseValue = dither ? quantiser.random.triangular() * 0.5f : 0.0f;
                const float y = quantiser.process (0.0f, mapping, push * 0.499f + 0.5f + noiseValue);
                if (i > 0)
                {
                    ASSERT_EQ (y, 0.0f) << "dither " << dither << " push " << push << " sample " << i;
                }
            }
        }

    // A fresh or reset client keeps silence at exactly 0 through every stage, crushing or not.
    CrushRig rig;
    CrushRig::setConstant (rig.bits, 0.2f);
    CrushRig::setConstant (rig.push, 0.6f);
    CrushRig::setConstant (rig.decimate, 0.3f);
    CrushRig::setConstant (rig.jitter, 0.5f);
    CrushRig::setConstant (rig.treble, 0.2f);
    rig.dither.m_value = rig.preFilter.m_value = true;
    for (int pass = 0; pass < 2; ++pass)
    {
        for (float y : rig.run (std::vector<float> (2000, 0.0f)))
            ASSERT_EQ (y, 0.0f);
        rig.run (noise (1000));
        rig.client->reset();
    }
}

TEST (CrushWarpelModulation, DcDecaysThroughTheHighPass)
{
    CrushRig rig;
    const auto out = rig.run (std::vector<float> (48000, 0.5f));
    EXPECT_GT (out[0], 0.49f);
    for (size_t i = 1; i < out.size(); ++i)
        ASSERT_LE (out[i], out[i - 1]);
    // Down by more than 80 dB after half a second (the single-precision integrator settles within 5e-5).
    EXPECT_LT (std::abs (out[24000]), 5e-5f);
}

TEST (CrushWarpelModulation, ReducedRateHoldsSamplesAtThatRate)
{
    // Decimate 0.5 is 3000 Hz; without jitter the held value changes 3000 times a second, with the
    // pre-filter as well; jitter moves the moments but keeps the rate close.
    for (const float jitterAmount : {0.0f, 0.3f})
        for (const bool preFilter : {false, true})
        {
            CrushRig rig;
            CrushRig::setConstant (rig.decimate, 0.5f);
            CrushRig::setConstant (rig.jitter, jitterAmount);
            rig.preFilter.m_value = preFilter;

            CrushDsp::SampleRateReducer reducer;
            CrushDsp::SampleRateReducer::Settings settings;
            settings.ratio = CrushDsp::rateRatio (0.5f, 48000.0f);
            settings.jitter = jitterAmount * jitterAmount;
            settings.preFilter = preFilter;
            settings.stageGain = preFilter ? CrushDsp::preFilterGain (settings.ratio) : 0.0f;
            settings.active = true;
            // Each hold is a plateau of the rising ramp (the sample before it blends old and new value).
            int holds = 0;
            float last = -1.0f, beforeLast = -2.0f;
            for (int i = 0; i < 48000; ++i)
            {
                const float y = reducer.process (static_cast<float> (i) / 48000.0f, settings);
                holds += y == last && last != beforeLast ? 1 : 0;
                beforeLast = last;
                last = y;
            }
            EXPECT_NEAR (holds, 3000, jitterAmount == 0.0f ? 2 : 150) << preFilter;
        }

    EXPECT_NEAR (CrushDsp::rateRatio (0.0f, 1.0f), 8.82f, 0.01f);
    EXPECT_EQ (CrushDsp::rateRatio (1.0f, 22050.0f), 1.0f);
}

TEST (CrushWarpelModulation, TheSampleWhereTheHoldMovesOnWeighsOldAndNewHeldValues)
{
    // Rate ratio 0.3, no jitter, no pre-filter: the phase runs 0, 0.3, 0.6, 0.9 and wraps during the fourth
    // sample, a third of a sample interval after the third: t = (1 - 0.9) / 0.3 = 1/3. The new held value is
    // the line from the previous input to this one at t, and the fourth sample is t * old held +
    // (1 - t) * new held. A step below 0.99 adds nothing of the input itself.
    CrushDsp::SampleRateReducer reducer;
    CrushDsp::SampleRateReducer::Settings settings;
    settings.ratio = 0.3f;
    settings.active = true;
    const float input[] = {0.5f, -0.25f, 1.0f, 0.75f, -0.5f, 0.25f, 0.125f, -1.0f};
    std::vector<float> out;
    for (float x : input)
        out.push_back (reducer.process (x, settings));

    // Worked out by hand: before the first wrap the held value is the cleared state, 0.
    EXPECT_EQ (out[0], 0.0f);
    EXPECT_EQ (out[1], 0.0f);
    EXPECT_EQ (out[2], 0.0f);
    // Fourth sample: new held = 1 + (0.75 - 1) / 3 = 11/12; y = 1/3 * 0 + 2/3 * 11/12 = 11/18.
    EXPECT_NEAR (out[3], 11.0 / 18.0, 1e-6);
    // Then held at 11/12 while the phase runs 0.2, 0.5, 0.8; the seventh sample wraps (0.8 + 0.3) at
    // t = 0.2 / 0.3 = 2/3: new held = 0.25 + (0.125 - 0.25) * 2/3 = 1/6; y = 2/3 * 11/12 + 1/3 * 1/6 = 2/3.
    EXPECT_NEAR (out[4], 11.0 / 12.0, 1e-6);
    EXPECT_NEAR (out[5], 11.0 / 12.0, 1e-6);
    EXPECT_NEAR (out[6], 2.0 / 3.0, 1e-6);
    EXPECT_NEAR (out[7], 1.0 / 6.0, 1e-6);
}

TEST (CrushWarpelModulation, IdleReducerKeepsItsFilterPrimed)
{
    // Held at decimate 1 with the pre-filter on, the reducer follows its input; a drop below 1 then starts
    // from the held input instead of ringing up from 0.
    CrushDsp::SampleRateReducer reducer;
    CrushDsp::SampleRateReducer::Settings settings;
    settings.preFilter = true;
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ (reducer.process (0.3f, settings), 0.3f);
    settings.active = true;
    settings.ratio = CrushDsp::rateRatio (0.9f, 48000.0f);
    settings.stageGain = CrushDsp::preFilterGain (settings.ratio);
    for (int i = 0; i < 100; ++i)
        ASSERT_NEAR (reducer.process (0.3f, settings), 0.3f, 1e-6f);
}

TEST (CrushWarpelModulation, ResetGivesAFreshClientsOutputAndChannelsStayInStep)
{
    CrushRig used, fresh;
    for (auto* rig : {&used, &fresh})
    {
        // Bits and decimate move per sample; every option on.
        for (int i = 0; i < maxBlockSize; ++i)
        {
            rig->bits.values[0][i] = 0.3f + 0.2f * std::sin (static_cast<float> (i) * 0.01f);
            rig->decimate.values[0][i] = 0.4f + 0.3f * std::cos (static_cast<float> (i) * 0.02f);
        }
        rig->bits.perSample = rig->decimate.perSample = true;
        CrushRig::setConstant (rig->push, 0.4f);
        CrushRig::setConstant (rig->jitter, 0.6f);
        CrushRig::setConstant (rig->treble, 0.1f);
        rig->dither.m_value = rig->preFilter.m_value = true;
    }
    used.run (noise (5000, 7));
    used.client->reset();

    const auto input = noise (4000, 3);
    std::vector<float> usedRight;
    const auto usedLeft = used.run (input, &usedRight);
    EXPECT_EQ (usedLeft, fresh.run (input));
    // Equal channels in, equal channels out: both channels' generators advance together.
    EXPECT_EQ (usedLeft, usedRight);
}

TEST (CrushWarpelModulation, NonFiniteAndHugeValuesAreDefinedAndPass)
{
    // The integer parts of the quantiser and the phase never see a value they cannot hold.
    EXPECT_EQ (CrushDsp::floorOf (-2.5f), -3.0f);
    EXPECT_EQ (CrushDsp::floorOf (2.75f), 2.0f);
    EXPECT_EQ (CrushDsp::floorOf (1.0e30f), 1.0e30f);
    EXPECT_EQ (CrushDsp::floorOf (-3.0e9f), -3.0e9f);
    EXPECT_EQ (CrushDsp::fractionOf (5.0e9f), 0.0f);
    EXPECT_TRUE (std::isnan (CrushDsp::floorOf (std::numeric_limits<float>::quiet_NaN())));
    EXPECT_TRUE (std::isnan (CrushDsp::floorOf (std::numeric_limits<float>::infinity())));

    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float bad : {nan, inf, -inf, 1.0e30f, -1.0e30f})
        for (int which = 0; which < 6; ++which)
        {
            CrushRig rig;
            CrushRig::setConstant (rig.bits, 0.4f);
            CrushRig::setConstant (rig.decimate, 0.5f);
            CrushRig::setConstant (rig.treble, 0.3f);
            rig.dither.m_value = rig.preFilter.m_value = true;
            MonoPort* ports[] = {&rig.bits, &rig.push, &rig.decimate, &rig.jitter, &rig.treble, nullptr};
            std::vector<float> input = noise (1024);
            if (ports[which] != nullptr)
                CrushRig::setConstant (*ports[which], bad);
            else
                input[100] = bad; // a bad input sample
            rig.run (input);

            CrushRig::setConstant (rig.bits, 0.4f);
            CrushRig::setConstant (rig.push, 0.0f);
            CrushRig::setConstant (rig.decimate, 0.5f);
            CrushRig::setConstant (rig.jitter, 0.0f);
            CrushRig::setConstant (rig.treble, 0.3f);
            for (float y : rig.run (noise (2048, 5)))
                ASSERT_TRUE (std::isfinite (y)) << "value " << bad << " port " << which;
        }
}

} // namespace wr

namespace wr
{
TEST (CrushWarpelModulation, LevelCompensationFollowsBitsAndPush)
{
    // A held input after its first sample: the quantiser gives (floor (N x + o) - floor (o)) / N, and the
    // level compensation scales it by 1 - 0.25 (a + p a^3), a = (1 - b)^3, p = push^3. Everything here is
    // worked out in double from those rules alone, not through the client's own helpers.
    struct Case
    {
        double bits, push, x;
    };
    const Case cases[] = {
        {0.5, 0.6, 0.3},  {0.25, 1.0, -0.45}, {0.75, 0.3, 0.61}, {0.1, -0.5, 0.2},
        {0.8, 2.0, -0.7}, {0.4, 0.8, 0.83},   {0.6, -1.0, -0.2},
    };
    for (const auto& c : cases)
    {
        const double b = c.bits;
        const double steps =
            32767.0 * (std::pow (b, 32.0) * (1.0 - 14.0 / 32768.0) + b * 14.0 / 32768.0) + 1.0;
        const double offset = c.push * 0.499 + 0.5;
        const double level = (std::floor (steps * c.x + offset) - std::floor (offset)) / steps;
        const double a = std::pow (1.0 - b, 3.0);
        const double gain = 1.0 - 0.25 * (a + std::pow (c.push, 3.0) * std::pow (a, 3.0));
        const double expected = level * gain;
        // The level must not lie at a cell boundary, where single and double precision may round apart.
        const double cell = steps * c.x + offset;
        ASSERT_GT (std::abs (cell - std::round (cell)), 1e-3) << c.bits << " " << c.push;

        CrushRig rig;
        CrushRig::setConstant (rig.bits, static_cast<float> (c.bits));
        CrushRig::setConstant (rig.push, static_cast<float> (c.push));
        const auto beforeDcBlocker =
            undoDcBlocker (rig.run (std::vector<float> (600, static_cast<float> (c.x))));
        for (size_t i = 1; i < beforeDcBlocker.size(); ++i)
            ASSERT_NEAR (beforeDcBlocker[i], expected, 4e-6)
                << "bits " << c.bits << " push " << c.push << " sample " << i;
        // The compensation really acts: it differs from 1 by more than the tolerance.
        EXPECT_GT (1.0 - gain, 1e-3) << c.bits << " " << c.push;
    }
}
} // namespace wr
