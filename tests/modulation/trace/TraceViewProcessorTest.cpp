/*
 * Feeds a trace processor known phases and sample values and checks the commands it queues for the
 * views. The calls keep one order: an optional requestResync or restart, then setBlockStart with
 * the oscillator's phase and frequency, then pushBlock with the samples, then a read of the ring.
 * Samples collect into points whose length follows from the frequency, and a point that isn't full
 * yet waits in the processor for the next block. What one push leaves over can therefore appear in
 * a later read, and several expected ranges below depend on such leftovers. Wraps, resyncs and
 * restarts add commands of their own beside the segments.
 */
#include "modulation/trace/TraceViewProcessor.h"

#include "dsp/core/AudioMath.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace wr
{
namespace
{
    // Context and node in one object, so a processor gets a parent and a sample rate without a
    // larger graph.
    class Root : public AudioNodeContext, public AudioNode
    {
    public:
        // AudioNode receives this as its context while math is still unconstructed, because bases
        // come before members; the sample rate can only be set in the body.
        explicit Root (double sampleRate) : AudioNode (this, nullptr)
        {
            math.setSampleRate (512, sampleRate);
        }
        AudioMath& getAudioMath() override { return math; }
        AudioMath math;
    };

    class TraceViewProcessorTest : public testing::Test
    {
    protected:
        /** Everything sent since the last call. */
        std::vector<TraceViewCommand> take()
        {
            // Reading empties the ring, so each call starts afresh. The buffer has numSlots
            // entries, one more than a full ring hands out, and is then cut to the number actually
            // read.
            std::vector<TraceViewCommand> commands (TraceViewProcessor::numSlots);
            commands.resize (static_cast<size_t> (
                trace.getInput().read (commands.data(), static_cast<int> (commands.size()))));
            return commands;
        }

        /** A block of per-sample values 0, 1, 2, ... from `first`. */
        void push (int n, float first = 0.0f)
        {
            for (int i = 0; i < n; ++i)
                port.channel()[i] = first + static_cast<float> (i);
            port.perSample = true;
            trace.pushBlock (port, n);
        }

        // Declared before trace, which holds a node built on its address: members are constructed
        // in this order and destroyed in reverse.
        Root root{44100.0};
        TraceViewProcessor trace{&root};
        MonoPort port;
    };

    // Turns the phase span of each segment back into a number of samples, skipping other command
    // types. Start and end are floats, so the quotient is slightly off a whole number; at 1 Hz one
    // sample is about 2.3e-5 of a cycle, far above float rounding, and lround recovers the exact
    // count.
    std::vector<int> segmentGaps (const std::vector<TraceViewCommand>& commands, double increment)
    {
        std::vector<int> gaps;
        for (const auto& c : commands)
            if (c.type == TraceViewCommand::segment)
                gaps.push_back (static_cast<int> (std::lround ((c.end - c.start) / increment)));
        return gaps;
    }
} // namespace

// The length of a point is the samples per cycle over 1018, rounded down. At 1 Hz that is 43, so
// 512 samples fill 11 points and leave 39 waiting; at 2000 samples per cycle it is 1, so 100
// samples give 100 segments.
TEST_F (TraceViewProcessorTest, PointsFollowTheOscillatorCycle)
{
    struct Case
    {
        double frequency;
        int samples;
        size_t segments;
        int samplesPerSegment;
    };
    // 44100 / 1018 = 43.3 samples per point at 1 Hz; below 2036 samples per cycle every sample is a point.
    for (const auto& c : {Case{1.0, 512, 11, 43}, Case{44100.0 / 2000.0, 100, 100, 1}})
    {
        SCOPED_TRACE (c.frequency);
        TraceViewProcessor fresh{&root};
        fresh.setBlockStart (0.0, c.frequency);
        port.setConstant (0.25f);
        fresh.pushBlock (port, c.samples);
        // Has more room than the expected count, so surplus commands show up as a wrong size
        // instead of being cut off by the read.
        std::vector<TraceViewCommand> commands (64 + static_cast<size_t> (c.samples));
        commands.resize (static_cast<size_t> (
            fresh.getInput().read (commands.data(), static_cast<int> (commands.size()))));
        ASSERT_EQ (commands.size(), c.segments);
        const double increment = c.frequency / 44100.0;
        for (auto gap : segmentGaps (commands, increment))
            EXPECT_EQ (gap, c.samplesPerSegment);
        EXPECT_FLOAT_EQ (commands.front().start, 0.0f);
        EXPECT_FLOAT_EQ (commands.front().minimum, 0.25f);
        EXPECT_FLOAT_EQ (commands.front().maximum, 0.25f);
        EXPECT_FLOAT_EQ (commands.front().increment, static_cast<float> (increment));
        // The points join up.
        for (size_t i = 1; i < commands.size(); ++i)
            EXPECT_EQ (commands[i].start, commands[i - 1].end);
    }
}

// The values are -10 to 89. The first 43 end at 32 and the next 43 at 75; the last 14 don't fill a
// point and must not be sent.
TEST_F (TraceViewProcessorTest, SegmentsCarryTheRangeOfTheirSamples)
{
    trace.setBlockStart (0.0, 1.0);
    push (100, -10.0f);
    const auto commands = take();
    ASSERT_EQ (commands.size(), 2u);
    EXPECT_FLOAT_EQ (commands[0].minimum, -10.0f);
    EXPECT_FLOAT_EQ (commands[0].maximum, 32.0f);
    EXPECT_FLOAT_EQ (commands[1].minimum, 33.0f);
    EXPECT_FLOAT_EQ (commands[1].maximum, 75.0f);
}

TEST_F (TraceViewProcessorTest, AWrapEndsTheCycleAtOneAndStartsTheNext)
{
    const double increment = 1.0 / 44100.0;
    // The request accounts for the first of the three commands, which is checked and then erased
    // so that the wrap's own pair starts at index 0.
    trace.requestResync();
    // The half sample keeps the wrap clear of rounding: samples fall 2.5, 1.5 and 0.5 steps before
    // the end, then 0.5 and 1.5 steps after it. The segment closed by the wrap thus covers the
    // values 7, 8 and 9.
    trace.setBlockStart (1.0 - 2.5 * increment, 1.0);
    push (5, 7.0f);
    auto commands = take();
    ASSERT_EQ (commands.size(), 3u);
    EXPECT_EQ (commands[0].type, TraceViewCommand::nextCycle);
    commands.erase (commands.begin());
    EXPECT_EQ (commands[0].type, TraceViewCommand::segment);
    EXPECT_FLOAT_EQ (commands[0].start, static_cast<float> (1.0 - 2.5 * increment));
    EXPECT_EQ (commands[0].end, 1.0f);
    EXPECT_FLOAT_EQ (commands[0].minimum, 7.0f);
    EXPECT_FLOAT_EQ (commands[0].maximum, 9.0f);
    EXPECT_EQ (commands[1].type, TraceViewCommand::nextCycle);
    EXPECT_EQ (commands[1].start, 0.0f);
    EXPECT_EQ (commands[1].end, 0.0f);
    EXPECT_EQ (commands[1].minimum, 0.0f);
    EXPECT_EQ (commands[1].maximum, 0.0f);

    // The range goes on over the wrap; the next point starts at 0.
    trace.setBlockStart (2.5 * increment, 1.0);
    // The wrap resets neither the sample count nor the range. Five samples are already counted, so
    // 38 more complete the 43: the values 100 to 137, with the minimum still the 7 from before the
    // wrap. The last three stay collected.
    push (41, 100.0f);
    const auto next = take();
    ASSERT_EQ (next.size(), 1u);
    EXPECT_EQ (next[0].start, 0.0f);
    EXPECT_FLOAT_EQ (next[0].minimum, 7.0f);
    EXPECT_FLOAT_EQ (next[0].maximum, 137.0f);
}

TEST_F (TraceViewProcessorTest, AResyncFollowsOnlyJumpsBeyondTheTolerance)
{
    const double increment = 1.0 / 44100.0;
    trace.setBlockStart (0.5, 1.0);
    push (10);
    ASSERT_TRUE (take().empty());

    // A small jump: nothing sent, the point now starts where the oscillator is.
    const double near = 0.5 + 10 * increment + 0.0009;
    trace.requestResync();
    trace.setBlockStart (near, 1.0);
    // The accepted resync starts the point over: these 43 samples fill it alone and nothing is
    // left. Had the earlier ten still counted, ten values up to 43 would remain and break the
    // range of 3 to 7 expected below.
    push (43, 1.0f);
    auto commands = take();
    ASSERT_EQ (commands.size(), 1u);
    EXPECT_EQ (commands[0].type, TraceViewCommand::segment);
    EXPECT_EQ (commands[0].start, static_cast<float> (near));
    EXPECT_FALSE (trace.isResyncRequested());

    // A larger one: the collected samples are sent, then the trace goes on at the new phase.
    push (5, 3.0f);
    trace.requestResync();
    trace.setBlockStart (0.2, 1.0);
    push (1, -4.0f);
    commands = take();
    ASSERT_EQ (commands.size(), 2u);
    EXPECT_EQ (commands[0].type, TraceViewCommand::segment);
    EXPECT_FLOAT_EQ (commands[0].minimum, 3.0f);
    EXPECT_FLOAT_EQ (commands[0].maximum, 7.0f);
    // A nextCycle from a resync carries the new phase as start and end and the first new sample as
    // its range, whereas the one from a wrap is all zeros.
    EXPECT_EQ (commands[1].type, TraceViewCommand::nextCycle);
    EXPECT_EQ (commands[1].start, 0.2f);
    EXPECT_EQ (commands[1].end, 0.2f);
    EXPECT_EQ (commands[1].minimum, -4.0f);
    EXPECT_EQ (commands[1].maximum, -4.0f);

    // Without a resync the trace never runs backwards: an earlier block start moves the point's start.
    trace.setBlockStart (0.1, 1.0);
    push (43);
    commands = take();
    ASSERT_EQ (commands.size(), 1u);
    EXPECT_EQ (commands[0].start, 0.1f);
}

// Unlike a large resync, which first sends the collected samples as a segment, a restart discards
// them: the 20 pushed here produce no segment, only the clear and then the new position.
TEST_F (TraceViewProcessorTest, RestartClearsTheViewsAndResynchronises)
{
    trace.setBlockStart (0.3, 1.0);
    push (20);
    trace.restart();
    trace.setBlockStart (0.6, 1.0);
    push (1, 5.0f);
    const auto commands = take();
    ASSERT_EQ (commands.size(), 2u);
    EXPECT_EQ (commands[0].type, TraceViewCommand::clear);
    EXPECT_EQ (commands[0].start, 0.0f);
    EXPECT_EQ (commands[0].increment, 0.0f);
    // What was collected before the restart is gone.
    EXPECT_EQ (commands[1].type, TraceViewCommand::nextCycle);
    EXPECT_EQ (commands[1].start, 0.6f);
    EXPECT_EQ (commands[1].minimum, 5.0f);
}

TEST_F (TraceViewProcessorTest, AFullRingDropsWithoutAllocatingAndBadInputStaysFinite)
{
    // 100 samples per cycle make every sample a point, so the 20 blocks below offer at least 10240
    // commands, enough to fill the ring.
    trace.setBlockStart (0.0, 44100.0 / 100.0);
    port.setConstant (0.0f);
    {
        // The scope ends before take(), whose vector would otherwise be counted. The restart runs
        // inside it so that it is also covered while the ring is full.
        wr::test::AllocationCounter counter;
        for (int block = 0; block < 20; ++block)
            trace.pushBlock (port, 512);
        trace.restart();
        EXPECT_EQ (counter.count(), 0);
    }
    // A full ring yields one command fewer than it has slots.
    EXPECT_EQ (take().size(), static_cast<size_t> (TraceViewProcessor::numSlots - 1));

    // First phase and frequency are both NaN, then the phase alone. Only positions and increments
    // have to come out finite; the sample ranges are not checked, as the input itself is NaN.
    trace.setBlockStart (std::nan (""), std::nan (""));
    port.setConstant (std::nanf (""));
    trace.pushBlock (port, 512);
    trace.setBlockStart (std::nan (""), 441.0);
    trace.pushBlock (port, 512);
    const auto commands = take();
    EXPECT_FALSE (commands.empty());
    for (const auto& c : commands)
    {
        EXPECT_TRUE (std::isfinite (c.start));
        EXPECT_TRUE (std::isfinite (c.end));
        EXPECT_TRUE (std::isfinite (c.increment));
    }
}

// Both increments, 1/16384 and 3/65536, are exact in binary, so start * increment carries no
// rounding error and every block length sees the same phases. In the second case a cycle is
// 21845.33 samples and a point 21, so wraps fall inside points.
TEST (TraceViewProcessorBlocks, RecordsDoNotDependOnHowTheHostCutsTheBlocks)
{
    // Phase steps that add up exactly, so that each block may start at the phase the last one reached: the
    // records of one long signal must then come out bit for bit the same in blocks of any length, with NaNs,
    // signed zeros (the first zero in time gives a range end its sign) and cycle wraps within and between
    // points.
    struct Case
    {
        const char* name;
        double frequency; // at 48 kHz
    };
    const Case cases[] = {
        {"a wrap at a point's end", 48000.0 / 16384.0}, // 16 samples a point, 1024 points a cycle
        {"a wrap within a point", 48000.0 * 3.0 / 65536.0},
    };
    const auto sample = [] (int i)
    {
        // The product wraps modulo 2^32 and its top five bits give a scattered h from 0 to 31: 0
        // and 1 become NaN, 2 to 11 zeros, negative for odd h, and the rest a ramp from -0.1 to
        // about 0.2.
        const auto h = (static_cast<std::uint32_t> (i) * 2654435761u) >> 27;
        if (h < 2)
            return std::nanf ("");
        if (h < 12)
            return (h & 1) != 0 ? -0.0f : 0.0f;
        return 0.001f * static_cast<float> (i % 300) - 0.1f;
    };
    // Comparing bit patterns lets a NaN match an identical NaN and tells -0 from 0; == would do
    // neither.
    const auto bits = [] (float v)
    {
        std::uint32_t b;
        std::memcpy (&b, &v, sizeof b);
        return b;
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::vector<std::vector<TraceViewCommand>> runs;
        for (const int blockSize : {512, 37, 1})
        {
            Root root (48000.0);
            TraceViewProcessor trace (&root);
            MonoPort port;
            std::vector<TraceViewCommand> records, read (TraceViewProcessor::numSlots);
            const double increment = c.frequency / 48000.0;
            for (int start = 0; start < 50000; start += blockSize)
            {
                const int n = std::min (blockSize, 50000 - start);
                for (int i = 0; i < n; ++i)
                    port.channel()[i] = sample (start + i);
                port.perSample = true;
                const double phase = static_cast<double> (start) * increment;
                trace.setBlockStart (phase - std::floor (phase), c.frequency);
                trace.pushBlock (port, n);
                // Draining after each block keeps the ring from filling up. Dropped commands would
                // depend on the block length and make the runs differ.
                const int count = trace.getInput().read (read.data(), static_cast<int> (read.size()));
                records.insert (records.end(), read.begin(), read.begin() + count);
            }
            runs.push_back (records);
        }
        // Guards against a comparison of nearly empty runs: 50000 samples give about 3125 points
        // in the first case and 2380 in the second.
        ASSERT_GT (runs[0].size(), 2000u);
        for (size_t r = 1; r < runs.size(); ++r)
        {
            ASSERT_EQ (runs[r].size(), runs[0].size()) << "run " << r;
            for (size_t k = 0; k < runs[0].size(); ++k)
            {
                const auto& a = runs[0][k];
                const auto& b = runs[r][k];
                ASSERT_EQ (a.type, b.type) << "run " << r << ", record " << k;
                ASSERT_EQ (bits (a.start), bits (b.start)) << "run " << r << ", record " << k;
                ASSERT_EQ (bits (a.end), bits (b.end)) << "run " << r << ", record " << k;
                ASSERT_EQ (bits (a.minimum), bits (b.minimum)) << "run " << r << ", record " << k;
                ASSERT_EQ (bits (a.maximum), bits (b.maximum)) << "run " << r << ", record " << k;
            }
        }
    }
}
} // namespace wr
