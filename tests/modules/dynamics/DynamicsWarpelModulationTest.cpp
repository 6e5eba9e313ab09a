/*
 * Checks the gain stage of one band client on hand-made blocks: a section gain, then a makeup gain
 * computed from the follower's settings and ports. Blocks and ports are either constant, with only
 * the first value in use, or per sample, and the tests cover how the two kinds combine and which
 * kind comes out. The client overwrites the block, so each comparison keeps a copy or knows the
 * input. Makeup is reckoned in units, 6 to a doubling, by the same static functions that some
 * tests call for their expected values.
 */
#include "dsp/block/TestAudioNode.h"
#include "modules/dynamics/DynamicsWarpelModulation.h"
#include "state/schema/envelope/EnvelopeFollowerWarpelRackState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace wr
{
namespace
{
    /** One band client on its own block, section port and follower ports. */
    struct DynamicsBand
    {
        DynamicsBand()
        {
            // Set after the client has been built on these ports, which works because it reads
            // them when it processes. Index 0 is the threshold, 1 the amount and 3 the makeup; a
            // section gain of 1 and a makeup of 0.5 are neutral.
            setPort (section, 1.0f);
            setPort (ports[0].port, 0.0f);
            setPort (ports[1].port, 0.5f);
            setPort (ports[3].port, 0.5f);
        }

        static void setPort (MonoPort& port, float value)
        {
            // A constant port uses only its first value. The rest of the array keeps what an
            // earlier per-sample test wrote, so set the whole range before switching perSample
            // back on.
            port.values[0][0] = value;
            port.perSample = false;
        }

        /** A per-sample block of distinct values in both channels. */
        void fill (int n)
        {
            // The channels are one radian apart, so swapped or shared channels would show up in a
            // comparison.
            test::fillBlock (
                block, n,
                [] (int c, int i)
                { return 0.25f * std::sin (0.1f * static_cast<float> (i) + static_cast<float> (c)); });
        }

        /** Runs n samples and returns the largest deviation of the block from input times `factor`. */
        float gainError (float factor, int n = 64)
        {
            fill (n);
            // A copy of the whole block, taken before process() overwrites it.
            StereoBlock in = block;
            client.process (n);
            float e = 0.0f;
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < n; ++i)
                    e = std::max (e, std::abs (block.channel (c)[i] - in.channel (c)[i] * factor));
            return e;
        }

        test::TestAudioNode node;
        StereoBlock block;
        MonoPort section;
        DynamicsWarpelModulation::FollowerPorts ports;
        EnvelopeFollowerWarpelRackState follower;
        // Must stay last: it is initialised from the node, block, ports and follower declared
        // above it.
        DynamicsWarpelModulation client{&node, block, section, ports, follower};
    };
} // namespace

TEST (DynamicsWarpelModulation, SectionGainOfZeroOrOneShortCutsAPerSampleBlock)
{
    DynamicsBand band;
    band.fill (64);
    const StereoBlock in = band.block;
    band.client.process (64);
    EXPECT_TRUE (band.block.perSample);
    // Exact equality: a gain of 1 has to leave the samples as they are.
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ (band.block.left[i], in.left[i]) << i;

    DynamicsBand::setPort (band.section, 0.0f);
    band.client.process (64);
    // A gain of 0 turns the per-sample block into a constant one, so only the first value of each
    // channel has a meaning afterwards.
    EXPECT_FALSE (band.block.perSample);
    EXPECT_EQ (band.block.left[0], 0.0f);
    EXPECT_EQ (band.block.right[0], 0.0f);
}

TEST (DynamicsWarpelModulation, SectionGainOnConstantAndPerSampleBlocksAndPorts)
{
    DynamicsBand band;
    // A per-sample gain on a constant block makes it per sample.
    band.block.setConstant (0.5f, -0.25f);
    // The ramp consists of multiples of 1/32, and the products with 0.5 and -0.25 are exact in a
    // float, so the results can be compared with EXPECT_EQ. Sample 8 gives 0.5 * 0.25 = 0.125 on
    // the left.
    for (int i = 0; i < 32; ++i)
        band.section.values[0][i] = static_cast<float> (i) / 32.0f;
    band.section.perSample = true;
    band.client.process (32);
    ASSERT_TRUE (band.block.perSample);
    for (int i = 0; i < 32; ++i)
    {
        EXPECT_EQ (band.block.left[i], 0.5f * static_cast<float> (i) / 32.0f);
        EXPECT_EQ (band.block.right[i], -0.25f * static_cast<float> (i) / 32.0f);
    }

    // A constant block of zeros stays constant, and a constant gain keeps a constant block constant.
    band.block.setConstant (0.0f, 0.0f);
    // The section port still holds the per-sample ramp, which made the block per sample above.
    // Zeros need no expansion, as the product is zero at each sample.
    band.client.process (32);
    EXPECT_FALSE (band.block.perSample);
    DynamicsBand::setPort (band.section, 0.5f);
    band.block.setConstant (0.5f, 1.0f);
    band.client.process (32);
    EXPECT_FALSE (band.block.perSample);
    EXPECT_EQ (band.block.left[0], 0.25f);
    EXPECT_EQ (band.block.right[0], 0.5f);

    // A per-sample gain on a per-sample block multiplies sample by sample.
    band.section.perSample = true;
    // The port's array still holds the old ramp behind its first value, so it is refilled; it now
    // falls from 1 to 33/64.
    for (int i = 0; i < 32; ++i)
        band.section.values[0][i] = 1.0f - static_cast<float> (i) / 64.0f;
    band.fill (32);
    const StereoBlock in = band.block;
    band.client.process (32);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ (band.block.right[i], in.right[i] * band.section.values[0][i]) << i;
}

TEST (DynamicsWarpelModulation, MakeupFollowsTheFollowerSettings)
{
    struct Case
    {
        bool active, automatic, sidechain;
        float makeup, threshold, amount, attack, factor;
    };
    // 6 units double the amplitude: makeup 0.5 is 0 units, 1 is +24 (x16), 0 is -24 (x1/16). Threshold 0.5,
    // amount 0 and attack 0 add 0.75 x 0.99 x 30 = 22.275 units.
    const float automaticHalf = std::exp2 (22.275f / 6.0f);
    // Row by row: neutral, full and lowest manual makeup, automatic makeup, automatic makeup at
    // threshold 1, where it adds nothing, sidechain on, which drops the automatic part and leaves
    // the manual 16, and an inactive follower, which ignores both.
    for (const auto& c : {Case{true, false, false, 0.5f, 0.5f, 0.0f, 0.0f, 1.0f},
                          Case{true, false, false, 1.0f, 0.5f, 0.0f, 0.0f, 16.0f},
                          Case{true, false, false, 0.0f, 0.5f, 0.0f, 0.0f, 1.0f / 16.0f},
                          Case{true, true, false, 0.5f, 0.5f, 0.0f, 0.0f, automaticHalf},
                          Case{true, true, false, 0.5f, 1.0f, 0.0f, 0.0f, 1.0f},
                          Case{true, true, true, 1.0f, 0.5f, 0.0f, 0.0f, 16.0f},
                          Case{false, true, false, 1.0f, 0.5f, 0.0f, 0.0f, 1.0f}})
    {
        // A new band per case, so no setting or state carries over from the row before.
        DynamicsBand band;
        band.follower.active.m_value = c.active;
        band.follower.autoMakeup.m_value = c.automatic;
        band.follower.useSidechain.m_value = c.sidechain;
        band.follower.attack.m_value = c.attack;
        DynamicsBand::setPort (band.ports[3].port, c.makeup);
        DynamicsBand::setPort (band.ports[0].port, c.threshold);
        DynamicsBand::setPort (band.ports[1].port, c.amount);
        // The tolerance grows with the gain because the rounding error does: 1.6e-5 at a factor of
        // 16.
        EXPECT_LE (band.gainError (c.factor), 1e-6f * c.factor)
            << c.active << c.automatic << c.sidechain << " makeup " << c.makeup << " threshold "
            << c.threshold;
    }
    EXPECT_NEAR (DynamicsWarpelModulation::makeupUnits (0.5f, 0.5f, 0.0f, 0.0f, true), 22.275f, 1e-4f);

    // With an attack the automatic makeup shrinks with the square of (1 - attack): the units are
    // 48 makeup - 24 - 0.75 s (1 - attack)^2 (60 threshold - 60), s = min(0.99, 1 - amount), and 6 units
    // double the amplitude.
    const auto expectedFactor = [] (double makeup, double threshold, double amount, double attack)
    {
        // The cap matters only for amounts below 0.01: amount 0 gives 0.99 rather than 1, amount
        // 0.5 gives 0.5.
        const double s = std::min (0.99, 1.0 - amount);
        const double units =
            48.0 * makeup - 24.0 - 0.75 * s * (1.0 - attack) * (1.0 - attack) * (60.0 * threshold - 60.0);
        return static_cast<float> (std::exp2 (units / 6.0));
    };
    struct AttackCase
    {
        float makeup, threshold, amount, attack;
    };
    // The second case has 48 * 0.75 - 24 = 12 manual units and 0.75 * 0.5 * 0.49 * 45 = 8.27
    // automatic ones, together 20.27 or a factor of about 10.4. In the last case an attack of 1
    // removes the automatic part and the factor is 1.
    for (const auto& c : {AttackCase{0.5f, 0.5f, 0.0f, 0.5f}, AttackCase{0.75f, 0.25f, 0.5f, 0.3f},
                          AttackCase{0.25f, 0.0f, 0.2f, 0.9f}, AttackCase{0.5f, 0.1f, 0.0f, 1.0f}})
    {
        DynamicsBand band;
        band.follower.active.m_value = true;
        band.follower.autoMakeup.m_value = true;
        band.follower.attack.m_value = c.attack;
        DynamicsBand::setPort (band.ports[3].port, c.makeup);
        DynamicsBand::setPort (band.ports[0].port, c.threshold);
        DynamicsBand::setPort (band.ports[1].port, c.amount);
        const float factor = expectedFactor (c.makeup, c.threshold, c.amount, c.attack);
        EXPECT_LE (band.gainError (factor), 1e-5f * factor)
            << "attack " << c.attack << " threshold " << c.threshold << " amount " << c.amount;
    }
    EXPECT_NEAR (std::exp2 (22.275f / 6.0f), 13.109f, 1e-3f);
}

TEST (DynamicsWarpelModulation, MovingMakeupPortsApplyPerSample)
{
    DynamicsBand band;
    band.follower.active.m_value = true;
    band.follower.autoMakeup.m_value = true;
    band.follower.attack.m_value = 0.2f;
    auto& threshold = band.ports[0].port;
    threshold.perSample = true;
    // Dividing by 63 makes the last sample exactly 1, the threshold at which the automatic part
    // vanishes.
    for (int i = 0; i < 64; ++i)
        threshold.values[0][i] = static_cast<float> (i) / 63.0f;
    band.fill (64);
    const StereoBlock in = band.block;
    band.client.process (64);
    for (int i = 0; i < 64; ++i)
    {
        // The expected gain comes from the client's own functions, so this test shows that each
        // sample uses its own threshold; the formula itself is checked in the test above. Makeup
        // and amount are the 0.5 set by the constructor. At threshold 0 that makes 0.75 * 0.5 *
        // 0.64 * 60 = 14.4 units, a gain of about 5.3.
        const float gain = DynamicsWarpelModulation::unitsToGain (
            DynamicsWarpelModulation::makeupUnits (0.5f, threshold.values[0][i], 0.5f, 0.2f, true));
        EXPECT_FLOAT_EQ (band.block.left[i], in.left[i] * gain) << i;
    }
    EXPECT_FLOAT_EQ (band.block.left[63], in.left[63]); // threshold 1 adds nothing
}
} // namespace wr
