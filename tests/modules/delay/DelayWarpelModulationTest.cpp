/*
 * Drives the delay's band client directly, with hand-set ports and tempo, and checks where its
 * echoes land and how strong they are. A rig owns the ports, cuts the test signal into blocks,
 * lets the client work on each block in place and joins the results. The client puts out echoes
 * alone, so an impulse at sample 0 reads back as a list of delay times in samples. State in the
 * delay line carries over from one run to the next on the same rig, so cases that must not hear
 * each other build their own.
 */
#include "dsp/block/TestAudioNode.h"
#include "support/TestHelpers.h"

#include "modules/delay/DelayWarpelModulation.h"
#include "state/model/BoolState.h"
#include "state/model/EnumState.h"
#include "state/model/FloatState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace wr
{
using wr::test::AllocationCounter;
using wr::test::TestAudioNode;
using Centre = Defs::DelayTimeCenter;

namespace
{
    /** A band client at 48 kHz and 120 beats per minute with its own ports: send and volume 1, no sweep,
        no feedback, the filters fully open. */
    struct DelayRig
    {
        DelayRig()
        {
            node.math.setTempo (120.0);
            setConstant (send, 1.0f);
            setConstant (volume, 1.0f);
            // Half way is the neutral sweep position: T (1 - e) + 2 T e t gives exactly T at t =
            // 0.5, whatever the intensity e.
            setConstant (time, 0.5f);
            setConstant (lp, 1.0f);
            setConstant (hp, 0.0f);
            modulation.m_value = 0.0f;
            feedback.m_value = 0.0f;
            // The ports refer to the rig's own members, which is how tests can change a setting
            // after construction, or between two runs, and have the client pick it up.
            client = std::make_unique<DelayWarpelModulation> (
                &node, DelayWarpelModulation::Ports{block, send, volume, time, lp, hp, centre, modulation,
                                                    feedback, pingPong, stereoOffset, scratch});
        }

        // Writes just the first value and marks the port as held, so a port that carried
        // per-sample values before goes back to one value for the whole block.
        static void setConstant (MonoPort& port, float value)
        {
            port.values[0][0] = value;
            port.perSample = false;
        }

        /** Runs left/right input through the client in blocks of 512; returns left and right output. */
        std::pair<std::vector<float>, std::vector<float>> run (const std::vector<float>& left,
                                                               const std::vector<float>& right)
        {
            // Both inputs must be equally long, since the length of the left one sets the number
            // of blocks. The last block may be shorter than 512: 13000 samples make 25 full blocks
            // and one of 200.
            std::vector<float> outLeft, outRight;
            for (size_t start = 0; start < left.size(); start += maxBlockSize)
            {
                const int n = static_cast<int> (std::min<size_t> (maxBlockSize, left.size() - start));
                std::copy (left.begin() + static_cast<long> (start),
                           left.begin() + static_cast<long> (start) + n, block.left);
                std::copy (right.begin() + static_cast<long> (start),
                           right.begin() + static_cast<long> (start) + n, block.right);
                // The flag is set anew for each block, because the block is also the output and
                // the client may have changed it. The expansion after processing has to come
                // before the copies, which read n values from each channel.
                block.perSample = true;
                client->process (n);
                block.expand (n);
                outLeft.insert (outLeft.end(), block.left, block.left + n);
                outRight.insert (outRight.end(), block.right, block.right + n);
            }
            return {outLeft, outRight};
        }

        TestAudioNode node{48000.0};
        StereoBlock block;
        MonoPort send, volume, time, lp, hp;
        EnumState<Centre> centre{Centre::D1_8D};
        FloatState modulation, feedback, stereoOffset{0.5f};
        BoolState pingPong;
        DelayWarpelModulation::Scratch scratch;
        // Declared last so that it is destroyed first, while the node, ports and scratch memory it
        // was given still exist.
        std::unique_ptr<DelayWarpelModulation> client;
    };

    // The length must be at least 1, as the first sample is written unconditionally.
    std::vector<float> impulse (int length, float value = 1.0f)
    {
        std::vector<float> v (static_cast<size_t> (length), 0.0f);
        v[0] = value;
        return v;
    }

    /** Indices of the samples whose magnitude is above 1e-6. */
    std::vector<size_t> audible (const std::vector<float>& v)
    {
        std::vector<size_t> at;
        for (size_t i = 0; i < v.size(); ++i)
            if (std::abs (v[i]) > 1e-6f)
                at.push_back (i);
        return at;
    }

    // Sums squares in double over [from, to). An end beyond the signal is clipped, so a window may
    // reach past the last sample.
    double energy (const std::vector<float>& v, size_t from, size_t to)
    {
        double sum = 0.0;
        for (size_t i = from; i < to && i < v.size(); ++i)
            sum += static_cast<double> (v[i]) * v[i];
        return sum;
    }
} // namespace

// A beat at 120 BPM lasts 0.5 s and a whole note 2 s, so a dotted eighth is 2 * 3/16 = 0.375 s and
// 16/4 is 8 s. At 90 BPM a quarter is 60/90 s. Tempo 0 must give time 0 rather than a division by
// zero.
TEST (DelayWarpelModulation, NoteValuesAtTheHostTempo)
{
    EXPECT_EQ (DelayWarpelModulation::getCentreTime (120.0, Centre::D1_8D), 0.375f);
    EXPECT_EQ (DelayWarpelModulation::getCentreTime (120.0, Centre::D16_4), 8.0f);
    EXPECT_EQ (DelayWarpelModulation::getCentreTime (90.0, Centre::D1_4), 2.0f / 3.0f);
    EXPECT_EQ (DelayWarpelModulation::getNoteFactor (static_cast<Centre> (57)), 1.0f);
    EXPECT_EQ (DelayWarpelModulation::getCentreTime (0.0, Centre::D1_4), 0.0f);

    // Without sweep depth the Time section does nothing: "1/8d" at 120 BPM is an echo 18000 samples later,
    // unfiltered without feedback, on both channels.
    DelayRig rig;
    // A fast ramp on the Time port would shift or smear the echo if any of it reached the delay
    // time at intensity 0.
    for (int i = 0; i < maxBlockSize; ++i)
        rig.time.values[0][i] = static_cast<float> (i % 7) / 7.0f;
    rig.time.perSample = true;
    // Unequal levels show that the channels stay apart: 0.8 and 0.4 must each return unchanged on
    // their own side.
    const auto [left, right] = rig.run (impulse (20000, 0.8f), impulse (20000, 0.4f));
    EXPECT_EQ (audible (left), std::vector<size_t> ({18000}));
    EXPECT_EQ (audible (right), std::vector<size_t> ({18000}));
    EXPECT_EQ (left[18000], 0.8f);
    EXPECT_EQ (right[18000], 0.4f);
}

TEST (DelayWarpelModulation, SweepRunsFromShortToLongAroundTheCentre)
{
    // Intensity 0.5 and a held Time value t: the time is T (1 - e) + 2 T e t = 0.375 (0.5 + t) s.
    for (const auto& [t, expected] : std::vector<std::pair<float, size_t>>{{0.0f, 9000}, {1.0f, 27000}})
    {
        DelayRig rig;
        rig.modulation.m_value = 0.5f;
        DelayRig::setConstant (rig.time, t);
        // 28000 samples are enough to hold the later of the two echoes, 0.375 * 1.5 s = 27000
        // samples.
        const auto [left, right] = rig.run (impulse (28000), impulse (28000));
        EXPECT_EQ (audible (left), std::vector<size_t> ({expected})) << t;
    }
}

TEST (DelayWarpelModulation, StereoOffsetLengthensOneSide)
{
    struct Case
    {
        float offset;
        size_t left, right;
        float leftOffset, rightOffset;
    };
    // "1/16" at 120 BPM: 6000 samples.
    for (const auto& c : {Case{0.5f, 6000, 6000, 0.0f, 0.0f}, Case{0.0f, 12000, 6000, 1.0f, 0.0f},
                          Case{1.0f, 6000, 12000, 0.0f, 1.0f}, Case{0.75f, 6000, 9000, 0.0f, 0.5f}})
    {
        DelayRig rig;
        rig.centre.m_value = Centre::D1_16;
        rig.stereoOffset.m_value = c.offset;
        const auto [left, right] = rig.run (impulse (13000), impulse (13000));
        EXPECT_EQ (rig.client->getLeftOffset(), c.leftOffset);
        EXPECT_EQ (rig.client->getRightOffset(), c.rightOffset);
        EXPECT_EQ (audible (left), std::vector<size_t> ({c.left})) << c.offset;
        EXPECT_EQ (audible (right), std::vector<size_t> ({c.right})) << c.offset;
    }
}

TEST (DelayWarpelModulation, PingPongStartsRightWithTheMonoSumThenAlternates)
{
    {
        // Without feedback: one echo, right only, the mono sum, unfiltered.
        DelayRig rig;
        rig.centre.m_value = Centre::D1_16;
        rig.pingPong.m_value = true;
        const auto [left, right] = rig.run (impulse (13000, 1.0f), impulse (13000, 0.5f));
        EXPECT_TRUE (audible (left).empty());
        EXPECT_EQ (audible (right), std::vector<size_t> ({6000}));
        // The mono sum is the average of both sides, (1.0 + 0.5) / 2 = 0.75.
        EXPECT_EQ (right[6000], 0.75f);
    }

    // With feedback the echoes change sides: right, left, right, left.
    DelayRig rig;
    rig.centre.m_value = Centre::D1_16;
    rig.pingPong.m_value = true;
    rig.feedback.m_value = 0.7f;
    const auto [left, right] = rig.run (impulse (25000, 1.0f), impulse (25000, 0.5f));
    EXPECT_EQ (energy (left, 0, 5990), 0.0);
    EXPECT_EQ (energy (right, 0, 5990), 0.0);
    for (int echo = 1; echo <= 4; ++echo)
    {
        // Each window opens 10 samples ahead of its echo and spans one delay: 5990 to 11990 for
        // the first. The fourth would end at 29990 and is cut at the signal's 25000 samples.
        const auto from = static_cast<size_t> (6000 * echo - 10), to = from + 6000;
        const auto& loud = echo % 2 == 1 ? right : left;
        const auto& quiet = echo % 2 == 1 ? left : right;
        EXPECT_GT (energy (loud, from, to), 0.01) << echo;
        EXPECT_LT (energy (quiet, from, to), 1e-6 * energy (loud, from, to)) << echo;
    }
}

TEST (DelayWarpelModulation, SendZeroStopsNewInputWhileEchoesRing)
{
    // An impulse, then loud input at send 0 gives the same output as the impulse followed by silence.
    std::vector<float> noisy = impulse (40000);
    for (size_t i = 512; i < noisy.size(); ++i)
        noisy[i] = std::sin (static_cast<float> (i) * 0.3f);

    DelayRig quietRig, sendOffRig;
    for (auto* rig : {&quietRig, &sendOffRig})
    {
        rig->centre.m_value = Centre::D1_16;
        rig->feedback.m_value = 0.5f;
    }
    const auto reference = quietRig.run (impulse (40000), impulse (40000));

    // Exactly one full block, so send drops on a block boundary and both rigs see the same
    // division into blocks, which the exact comparison below relies on.
    auto first = sendOffRig.run (impulse (512), impulse (512));
    DelayRig::setConstant (sendOffRig.send, 0.0f);
    const std::vector<float> rest (noisy.begin() + 512, noisy.end());
    auto later = sendOffRig.run (rest, rest);
    first.first.insert (first.first.end(), later.first.begin(), later.first.end());
    EXPECT_EQ (first.first, reference.first);
    EXPECT_GT (energy (reference.first, 11990, 12100), 0.01); // the second echo still sounds
}

TEST (DelayWarpelModulation, FeedbackFiltersAndResetSilencesTheLine)
{
    // With feedback the first echo passes the feedback filters: a low-pass at the bottom of the range
    // leaves little of an impulse.
    DelayRig rig;
    rig.centre.m_value = Centre::D1_16;
    rig.feedback.m_value = 0.5f;
    DelayRig::setConstant (rig.lp, 0.3f);
    auto [left, right] = rig.run (impulse (7000), impulse (7000));
    EXPECT_LT (std::abs (left[6000]), 0.1f);
    EXPECT_GT (std::abs (left[6000]), 0.0f);
    EXPECT_TRUE (rig.client->hasTail());

    // The rings are cleared (the feedback filters keep their state, so listen without them).
    rig.client->reset();
    EXPECT_FALSE (rig.client->hasTail());
    rig.feedback.m_value = 0.0f;
    // 20000 samples span more than three delays of 6000, long enough for the impulse or its
    // fed-back echo to show up had the line kept them.
    const auto silent = rig.run (std::vector<float> (20000, 0.0f), std::vector<float> (20000, 0.0f));
    EXPECT_TRUE (audible (silent.first).empty());
    EXPECT_TRUE (audible (silent.second).empty());
}

TEST (DelayWarpelModulation, BlocksAllocateNothing)
{
    DelayRig rig;
    rig.feedback.m_value = 0.5f;
    rig.pingPong.m_value = true;
    rig.stereoOffset.m_value = 0.2f;
    rig.modulation.m_value = 0.3f;
    for (int i = 0; i < maxBlockSize; ++i)
        rig.time.values[0][i] = rig.lp.values[0][i] = static_cast<float> (i) / maxBlockSize;
    rig.time.perSample = rig.lp.perSample = true;
    const std::vector<float> input (4096, 0.25f);
    // Counting starts once the rig and the input vector exist. The blocks are fed by hand because
    // the rig's own run function grows vectors, which would be counted too.
    AllocationCounter counter;
    for (int n = 0; n < 8; ++n)
    {
        // Refilled on each pass, since processing overwrites the block with its output.
        std::copy (input.begin(), input.begin() + maxBlockSize, rig.block.left);
        std::copy (input.begin(), input.begin() + maxBlockSize, rig.block.right);
        rig.block.perSample = true;
        rig.client->process (maxBlockSize);
    }
    EXPECT_EQ (counter.count(), 0);
}
} // namespace wr
