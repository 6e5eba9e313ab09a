#include "dsp/core/AudioMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace wr
{
namespace
{
    struct RateRecorder : SamplerateBroadcaster::Listener
    {
        void sampleRateChanged (double rate) override { rates.push_back (rate); }
        std::vector<double> rates;
    };
} // namespace

TEST (AudioMath, ListenersHearTheRateAtOnceAndOnEveryChange)
{
    AudioMath math;
    EXPECT_EQ (math.getSampleRate(), 44100.0);
    EXPECT_EQ (math.getRingSize(), 16384);

    RateRecorder recorder;
    math.addListener (recorder);
    math.addListener (recorder);
    EXPECT_EQ (recorder.rates, (std::vector<double>{44100.0, 44100.0}));
    EXPECT_EQ (math.getNumListeners(), 1) << "registered once";

    math.setSampleRate (512, 48000.0);
    EXPECT_EQ (math.getSampleRateFloat(), 48000.0f);
    EXPECT_EQ (math.getRingSize(), 16384);
    ASSERT_EQ (recorder.rates.size(), 3u);
    EXPECT_EQ (recorder.rates.back(), 48000.0);

    // The same rate again changes nothing, not even the block size.
    math.setSampleRate (64, 48000.0);
    EXPECT_EQ (math.getBlockSize(), 512u);
    EXPECT_EQ (recorder.rates.size(), 3u);

    math.setSampleRate (512, 192000.0);
    EXPECT_EQ (math.getRingSize(), 32768);

    math.removeListener (recorder);
    math.setSampleRate (512, 96000.0);
    EXPECT_EQ (recorder.rates.size(), 4u);
}

TEST (AudioMath, AdvanceBackAndForthRestoresThePositions)
{
    AudioMath math;
    math.setTempo (90.0);
    math.setPpqAt (0, 7.0);
    math.setTimeAt (0, 8.0);
    math.advance (1000);
    EXPECT_NEAR (math.getTimePosition(), 1000.0 / 44100.0, 1e-12);
    math.advance (-1000);
    EXPECT_NEAR (math.getPpqPosition(), 0.0, 1e-12);
    EXPECT_EQ (math.ppqAt (0), 7.0) << "the read index is back where it was";
    EXPECT_EQ (math.timeAt (0), 8.0) << "the read index is back where it was";
}

TEST (AudioMath, ANonFiniteTempoLeavesTheMusicalPositionWhereItWas)
{
    AudioMath math;
    math.setTempo (120.0);
    math.advance (44100);
    ASSERT_NEAR (math.getPpqPosition(), 2.0, 1e-12);

    for (const double tempo :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    {
        math.setTempo (tempo);
        math.advance (512);
        EXPECT_NEAR (math.getPpqPosition(), 2.0, 1e-12) << tempo;
        EXPECT_NEAR (math.getTimePosition(), 1.0 + 512.0 / 44100.0, 1e-12) << tempo;
        math.advance (-512);
    }

    math.setTempo (60.0);
    math.advance (44100);
    EXPECT_NEAR (math.getPpqPosition(), 3.0, 1e-12) << "the position recovers with the next finite tempo";
}

TEST (AudioMath, AnUnusableSampleRateIsIgnored)
{
    AudioMath math;
    math.setSampleRate (512, 48000.0);
    RateRecorder recorder;
    math.addListener (recorder);

    for (const double rate :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 0.0, -44100.0})
    {
        math.setSampleRate (256, rate);
        EXPECT_EQ (math.getSampleRate(), 48000.0) << rate;
        EXPECT_EQ (math.getBlockSize(), 512u) << rate;
        EXPECT_EQ (math.getRingSize(), 16384) << rate;
    }
    EXPECT_EQ (recorder.rates.size(), 1u) << "listeners hear no unusable rate";
    math.removeListener (recorder);
}
namespace
{
    /** One host block: the transport the host reports and the block's length. */
    struct HostBlock
    {
        bool playing;
        double tempo, ppq, time;
        int numSamples;
    };

    /** Runs the blocks as the processor does (take the transport, then advance over the block). */
    void runBlock (AudioMath& math, const HostBlock& block)
    {
        math.takeTransport (block.playing, block.tempo, block.ppq, block.time, block.numSamples);
        math.advance (block.numSamples);
        math.advance (-block.numSamples);
    }

    /** Steady blocks of `numSamples` at 120 bpm from `first` on, continuing the host's position. */
    std::vector<HostBlock> steadyBlocks (int count, int numSamples, double rate, double startSample = 0.0)
    {
        std::vector<HostBlock> blocks;
        for (int i = 0; i < count; ++i)
        {
            const double sample = startSample + static_cast<double> (i) * numSamples;
            blocks.push_back ({true, 120.0, sample / rate * 2.0, sample / rate, numSamples});
        }
        return blocks;
    }

    /** Runs of host blocks that exercise the kept fills: steady, overflowing the fills kept, relocations,
       tempo changes, stops, mixed and empty blocks, blocks longer than the ring. */
    struct BlockPattern
    {
        const char* name;
        std::vector<HostBlock> blocks;
        int readEvery;
    };

    std::vector<BlockPattern> blockPatterns (double rate)
    {
        auto withJumps = steadyBlocks (40, 512, rate);
        withJumps[10].ppq += 8.0;   // a relocation
        withJumps[20].tempo = 97.0; // a tempo change
        withJumps[25].playing = withJumps[26].playing = false;
        auto mixed = steadyBlocks (30, 300, rate);
        for (auto& block : steadyBlocks (30, 2048, rate, 9000.0))
            mixed.push_back (block);
        mixed.push_back ({true, 120.0, 1.0, 0.5, 0}); // an empty block

        return {
            {"steady 512, read once at the end", steadyBlocks (100, 512, rate), 1000},
            {"tiny blocks, more than the fills kept", steadyBlocks (400, 3, rate), 150},
            {"jumps, tempo change, stop and start", withJumps, 7},
            {"mixed sizes and an empty block", mixed, 11},
            {"blocks longer than the ring", steadyBlocks (5, 12000, rate), 2},
        };
    }

    int lookBehind (double rate)
    {
        return static_cast<int> (std::ceil (0.024 * rate)) + 16;
    }

    /** Every position the block and its look-behind reach reads the same in both. */
    void expectSamePositions (const AudioMath& a, const AudioMath& b, const HostBlock& block, double rate,
                              const std::string& where)
    {
        for (int k = -std::max (0, block.numSamples - 1); k <= lookBehind (rate); ++k)
        {
            ASSERT_EQ (a.ppqAt (k), b.ppqAt (k)) << where << ", k " << k;
            ASSERT_EQ (a.timeAt (k), b.timeAt (k)) << where << ", k " << k;
        }
    }
} // namespace

TEST (AudioMath, PositionsReadAfterUnreadBlocksEqualThoseReadEveryBlock)
{
    // A rack whose modules read no position leaves the rings unread for many blocks; whatever is read later
    // (the look-behind and the block ahead) must be what reading every block would have found.
    constexpr double rate = 48000.0;
    for (const auto& c : blockPatterns (rate))
    {
        AudioMath everyBlock, seldom;
        everyBlock.setSampleRate (512, rate);
        seldom.setSampleRate (512, rate);
        everyBlock.resetTransport();
        seldom.resetTransport();
        for (size_t i = 0; i < c.blocks.size(); ++i)
        {
            const auto& block = c.blocks[i];
            runBlock (everyBlock, block);
            runBlock (seldom, block);
            everyBlock.ppqAt (0);
            if ((i + 1) % static_cast<size_t> (c.readEvery) != 0 && i + 1 != c.blocks.size())
                continue;
            expectSamePositions (seldom, everyBlock, block, rate,
                                 std::string (c.name) + ", block " + std::to_string (i));
        }
    }
}

TEST (AudioMath, PositionsReadFromKeptFillsEqualThoseWrittenIntoTheRings)
{
    // Reading takes a position from the newest kept fill that covers it; writing any position first writes
    // every kept fill into the rings. Written after every block, the rings must hold what the fills give,
    // wherever the reads fall (several fills back, a fill longer than the ring, fills dropped or
    // overflowing).
    constexpr double rate = 48000.0;
    for (const auto& c : blockPatterns (rate))
    {
        AudioMath written, kept;
        for (auto* math : {&written, &kept})
        {
            math->setSampleRate (512, rate);
            math->resetTransport();
        }
        const int far = written.getRingSize() / 2;
        for (size_t i = 0; i < c.blocks.size(); ++i)
        {
            const auto& block = c.blocks[i];
            runBlock (written, block);
            runBlock (kept, block);
            written.setTimeAt (far, written.timeAt (far));
            expectSamePositions (kept, written, block, rate,
                                 std::string (c.name) + ", block " + std::to_string (i));
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

TEST (AudioMath, UnreadBlocksStillLeaveTheHostsPositionsInTheRings)
{
    constexpr double rate = 48000.0;
    AudioMath math;
    math.setSampleRate (512, rate);
    math.resetTransport();
    const auto blocks = steadyBlocks (200, 512, rate);
    for (const auto& block : blocks)
        runBlock (math, block);

    const double last = 199.0 * 512.0;
    for (const int k : {-511, -1, 0, 1, 512, 1168})
    {
        EXPECT_NEAR (math.ppqAt (k), (last - k) / rate * 2.0, 1e-9) << k;
        EXPECT_NEAR (math.timeAt (k), (last - k) / rate, 1e-9) << k;
    }
}
TEST (AudioMath, APositionReadAgainAfterAChangeIsTheNewOne)
{
    // The last position looked up is kept for the next reader of the same sample; every way a position can
    // change must be seen by the read after it, exactly as by a copy that never read before.
    constexpr double rate = 48000.0;
    struct Change
    {
        const char* what;
        void (*apply) (AudioMath&);
    };
    const Change changes[] = {
        {"next block",
         [] (AudioMath& m) {
             runBlock (m, {true, 120.0, 0.3, 0.15, 512});
         }},
        {"relocation",
         [] (AudioMath& m) {
             runBlock (m, {true, 120.0, 9.0, 4.5, 512});
         }},
        {"empty block", [] (AudioMath& m) { m.takeTransport (true, 90.0, 3.0, 2.0, 0); }},
        {"stop and start",
         [] (AudioMath& m)
         {
             runBlock (m, {false, 120.0, 0.0, 0.0, 512});
             runBlock (m, {true, 120.0, 6.0, 3.0, 512});
         }},
        {"written", [] (AudioMath& m) { m.setPpqAt (-512, 77.0); }},
        {"moved on and back",
         [] (AudioMath& m)
         {
             m.advance (100);
             m.setPpqAt (100, 5.0);
             m.advance (-100);
         }},
        {"transport reset", [] (AudioMath& m) { m.resetTransport(); }},
        {"rate change", [] (AudioMath& m) { m.setSampleRate (512, 44100.0); }},
    };
    // Each read after the change starts from the same history, the last sample read before being the one
    // the next block starts on.
    for (const auto& change : changes)
        for (const int k : {0, -512, 7, 512, -300})
        {
            AudioMath reader, fresh;
            for (auto* math : {&reader, &fresh})
            {
                math->setSampleRate (512, rate);
                math->resetTransport();
                runBlock (*math, {true, 120.0, 1.0, 0.5, 512});
            }
            for (const int before : {0, 7, 512, -512})
                reader.ppqAt (before);
            change.apply (reader);
            change.apply (fresh);
            const double expected = fresh.ppqAt (k);
            EXPECT_EQ (reader.ppqAt (k), expected) << change.what << ", " << k;
            EXPECT_EQ (reader.ppqAt (k), expected) << change.what << ", again, " << k;
        }
}
} // namespace wr
