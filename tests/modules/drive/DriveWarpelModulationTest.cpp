/*
 * Drives one band client directly, without the processor around it, and checks its latency, kernel
 * choice, peak records, reset behaviour, handling of extreme input and allocations. The rig owns
 * the block, style and ports; a test changes these between calls, and the client picks the changes
 * up when it processes the block in place. The client keeps history from call to call, so the
 * order of runs, rate changes and resets within a test matters.
 */
#include "dsp/block/TestAudioNode.h"
#include "support/TestHelpers.h"

#include "modules/drive/DriveWarpelModulation.h"
#include "state/model/EnumState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace wr
{
namespace
{
    /** A Drive band client with its own block, style and ports, all at their defaults (drive 0). */
    struct DriveRig
    {
        explicit DriveRig (double sampleRate = 44100.0) : node (sampleRate)
        {
            // Drive, grip and push are neutral at 0, while the four below are neutral at 0.5. The
            // kernel choice test relies on this starting point and moves one port at a time away
            // from it.
            for (auto* port : {&drive, &grip, &push})
                port->setConstant (0.0f);
            for (auto* port : {&accent, &tone, &inputGain, &outputGain})
                port->setConstant (0.5f);
            client = std::make_unique<DriveWarpelModulation> (
                &node,
                DriveWarpelModulation::Ports{block, style, drive, grip, push, accent, tone, inputGain,
                                             outputGain},
                DriveWarpelModulation::Peaks{driveLow, driveHigh, inputLow, inputHigh});
        }

        void setStyle (int s) { style.m_value = static_cast<Defs::DriveStyle> (s); }
        // Changes the rate on the node only. The client is neither rebuilt nor reset, so it meets
        // the new rate in its next block with the history it already has.
        void setRate (double rate) { node.math.setSampleRate (512, rate); }

        /** Runs `input` (the right channel negated) through the client in blocks of `blockSize`; returns the
           left output and checks that the right one mirrors it. */
        std::vector<float> run (const std::vector<float>& input, int blockSize = maxBlockSize)
        {
            std::vector<float> out;
            // The last block may be shorter than `blockSize`. The client is not reset between
            // blocks or between calls of run(), so successive calls continue one stream.
            for (size_t start = 0; start < input.size(); start += static_cast<size_t> (blockSize))
            {
                const int n = static_cast<int> (
                    std::min<size_t> (static_cast<size_t> (blockSize), input.size() - start));
                // The block has to be refilled each time because process() replaces its contents
                // with the output.
                test::fillBlock (block, n,
                                 [&] (int c, int i) {
                                     return (c == 0 ? 1.0f : -1.0f) * input[start + static_cast<size_t> (i)];
                                 });
                client->process (n);
                out.insert (out.end(), block.left, block.left + n);
            }
            return out;
        }

        test::TestAudioNode node;
        StereoBlock block;
        EnumState<Defs::DriveStyle> style;
        MonoPort drive, grip, push, accent, tone, inputGain, outputGain;
        AtomicPeakValue driveLow, driveHigh, inputLow, inputHigh;
        // Declared last so that it is destroyed first, before the node, block and ports it was
        // built on.
        std::unique_ptr<DriveWarpelModulation> client;
    };

    // The phase starts at 0 on each call, so two calls in a row do not join into one continuous
    // sine.
    std::vector<float> sine (int n, float frequency, float rate, float amplitude)
    {
        std::vector<float> x (static_cast<size_t> (n));
        for (int i = 0; i < n; ++i)
            x[static_cast<size_t> (i)] =
                amplitude * std::sin (6.2831853f * frequency * static_cast<float> (i) / rate);
        return x;
    }

    // Largest magnitude, 0 for an empty vector. A NaN would not show up here, since std::max (m,
    // NaN) keeps m; tests that care about NaN check std::isfinite on the samples.
    float largest (const std::vector<float>& x)
    {
        float m = 0.0f;
        for (float v : x)
            m = std::max (m, std::fabs (v));
        return m;
    }

    TEST (DriveWarpelModulation, LatencyAndImpulseDelayPerRate)
    {
        struct Case
        {
            double rate;
            int latency;
        };
        for (const auto& c :
             {Case{44100.0, 16}, Case{88200.0, 16}, Case{96000.0, 16}, Case{176400.0, 0}, Case{192000.0, 0}})
        {
            DriveRig rig (c.rate);
            EXPECT_TRUE (rig.client->hasLatency());
            EXPECT_EQ (rig.client->getLatencySamples(), c.latency) << c.rate;

            // 64 samples leave room for the longest expected delay of 16, so the peak cannot fall
            // outside the output.
            std::vector<float> impulse (64, 0.0f);
            impulse[0] = 1.0f;
            const auto out = rig.run (impulse);
            // The left channel gets the positive impulse, so the largest signed sample marks the
            // delay: index 16 up to 96 kHz, index 0 from 176.4 kHz.
            const auto peak = std::max_element (out.begin(), out.end()) - out.begin();
            EXPECT_EQ (peak, c.latency) << c.rate;
            if (c.rate == 44100.0)
            {
                // The resamplers' response, less a trace of the DC blocker.
                EXPECT_NEAR (out[16], 0.8161f, 2e-3f);
                // Equal neighbours on both sides of the peak: the response is symmetric around
                // sample 16, which is why the delay is a whole number of samples.
                EXPECT_NEAR (out[15], 0.1667f, 2e-3f);
                EXPECT_NEAR (out[17], 0.1667f, 2e-3f);
            }
        }
    }

    TEST (DriveWarpelModulation, KernelChoiceFollowsTheNeutralSettings)
    {
        DriveRig rig;
        rig.push.setConstant (0.5f);
        // With push at 0.5 and the rest neutral, styles 0 to 4 still manage without the full
        // kernel and styles 5 to 11 need it.
        for (int style = 0; style < 12; ++style)
        {
            rig.setStyle (style);
            // The choice is made while a block is processed, so a short one has to run before
            // needsFullKernel() is asked.
            rig.run (std::vector<float> (8, 0.1f));
            EXPECT_EQ (rig.client->needsFullKernel(), style >= 5) << style;
        }
        rig.setStyle (0);
        rig.push.setConstant (0.0f);
        struct Change
        {
            MonoPort* port;
            float value;
            bool full;
        };
        // Even a drive of 0.01 calls for the full kernel, while accent and tone may move without
        // it as long as drive, grip, push and input gain are neutral.
        for (const auto& c : {Change{&rig.inputGain, 0.6f, true}, Change{&rig.drive, 0.01f, true},
                              Change{&rig.grip, 0.2f, true}, Change{&rig.accent, 0.9f, false},
                              Change{&rig.tone, 0.1f, false}})
        {
            // Put back after the case so that each one differs from the neutral settings in a
            // single port.
            const float before = c.port->values[0][0];
            c.port->setConstant (c.value);
            rig.run (std::vector<float> (8, 0.1f));
            EXPECT_EQ (rig.client->needsFullKernel(), c.full) << c.value;
            c.port->setConstant (before);
        }
    }

    TEST (DriveWarpelModulation, PeaksAreTakenAfterExpansionAndResetClearsOnlyTheInputPeaks)
    {
        DriveRig rig;
        rig.drive.setConstant (0.25f);
        float value = 0.0f;
        // The records start at 0 with a count of 1: read once, so that the next block publishes afresh.
        for (auto* record : {&rig.driveLow, &rig.driveHigh, &rig.inputLow, &rig.inputHigh})
            record->read (value);
        // A constant block with different channels: the positive peak comes from the left at 0.4,
        // the negative one from the right at -0.7.
        rig.block.setConstant (0.4f, -0.7f);
        rig.client->process (16);
        EXPECT_GT (rig.inputHigh.read (value), 0);
        EXPECT_FLOAT_EQ (value, 0.4f);
        // The low input record holds a magnitude, so -0.7 reads as 0.7. The drive records below
        // keep their sign and read 0.25 and -0.25 for a drive of 0.25.
        rig.inputLow.read (value);
        EXPECT_FLOAT_EQ (value, 0.7f);
        rig.driveHigh.read (value);
        EXPECT_FLOAT_EQ (value, 0.25f);
        rig.driveLow.read (value);
        EXPECT_FLOAT_EQ (value, -0.25f);

        // Another block publishes new peaks after the reads above, so the reset has something to
        // clear.
        rig.client->process (16);
        rig.client->reset();
        EXPECT_EQ (rig.inputHigh.peek(), 0.0f);
        EXPECT_EQ (rig.inputLow.peek(), 0.0f);
        // After the reset the input records are back in their starting state, a value of 0 with a
        // count of 1, while the drive record keeps its last value.
        EXPECT_EQ (rig.inputHigh.getCount(), 1);
        EXPECT_FLOAT_EQ (rig.driveHigh.peek(), 0.25f);
    }

    TEST (DriveWarpelModulation, ResetThenSilenceGivesExactSilence)
    {
        for (double rate : {44100.0, 96000.0, 192000.0})
        {
            DriveRig rig (rate);
            rig.drive.setConstant (0.8f);
            rig.tone.setConstant (0.3f);
            rig.setStyle (2);
            rig.run (sine (512, 1000.0f, static_cast<float> (rate), 0.8f));
            rig.client->reset();
            const auto out = rig.run (std::vector<float> (64, 0.0f));
            // Compared with exactly 0: a single value left in a filter, a resampler or the DC
            // blocker would come out as a small non-zero sample.
            EXPECT_EQ (largest (out), 0.0f) << rate;
        }
    }

    TEST (DriveWarpelModulation, NonFiniteSamplesAndPortValuesDoNotPoisonLaterBlocks)
    {
        for (int style = 0; style < 12; ++style)
        {
            DriveRig rig;
            rig.setStyle (style);
            rig.drive.setConstant (0.6f);
            rig.tone.setConstant (0.3f);
            auto input = sine (64, 500.0f, 44100.0f, 0.5f);
            // One NaN and one infinity in separate places. Any recursive state that took them in
            // would stay non-finite from then on. The output of this run is not checked, only that
            // of the last one.
            input[10] = std::numeric_limits<float>::quiet_NaN();
            input[20] = std::numeric_limits<float>::infinity();
            rig.run (input);
            // A per-sample drive with a NaN, and a NaN grip and push.
            std::fill (rig.drive.values[0], rig.drive.values[0] + maxBlockSize, 0.6f);
            rig.drive.values[0][3] = std::numeric_limits<float>::quiet_NaN();
            rig.drive.perSample = true;
            rig.grip.setConstant (std::numeric_limits<float>::quiet_NaN());
            // Both ports are constant here, so the bad value applies to the whole block, unlike
            // the single NaN in the per-sample drive.
            rig.push.setConstant (-std::numeric_limits<float>::infinity());
            rig.run (sine (64, 500.0f, 44100.0f, 0.5f));
            // All three ports return to finite values before the last run, so a non-finite output
            // there can only come from state kept inside the client.
            rig.drive.setConstant (0.6f);
            rig.grip.setConstant (0.0f);
            rig.push.setConstant (0.0f);
            const auto out = rig.run (sine (64, 500.0f, 44100.0f, 0.5f));
            for (float v : out)
                ASSERT_TRUE (std::isfinite (v)) << "style " << style;
            // Finite output alone would also be met by a client that had fallen silent, so some
            // signal is required too.
            EXPECT_GT (largest (out), 0.0f) << "style " << style;
        }
    }

    TEST (DriveWarpelModulation, HugeSamplesThroughTheFoldsStayBounded)
    {
        for (double rate : {44100.0, 96000.0, 192000.0})
            for (int style : {8, 9, 10})
            {
                DriveRig rig (rate);
                rig.setStyle (style);
                rig.drive.setConstant (1.0f);
                // The square of 1e30 is beyond the range of a float, so a fold that multiplies its
                // input without limiting it first would reach infinity.
                const auto out = rig.run (std::vector<float> (64, 1e30f));
                for (float v : out)
                    ASSERT_TRUE (std::isfinite (v) && std::fabs (v) < 100.0f)
                        << "style " << style << " at " << rate;
            }
    }

    TEST (DriveWarpelModulation, ReturningToARateDoesNotReplayItsOldHistory)
    {
        DriveRig rig (96000.0);
        rig.run (sine (512, 3000.0f, 96000.0f, 0.5f));
        rig.setRate (44100.0);
        // This silence runs at 44.1 kHz, so it does not flush the histories used at 96 kHz. They
        // must be cleared on the rate change, or the 3 kHz sine would reappear in the last run.
        rig.run (std::vector<float> (512, 0.0f));
        rig.setRate (96000.0);
        // What is left is the DC blocker's tail, far below the sine's last samples that the 2x histories
        // held.
        const auto out = rig.run (std::vector<float> (32, 0.0f));
        EXPECT_LT (largest (out), 0.01f);
    }

    TEST (DriveWarpelModulation, NoAllocationInAnyBlock)
    {
        for (double rate : {44100.0, 96000.0, 192000.0})
        {
            DriveRig rig (rate);
            rig.drive.setConstant (0.7f);
            rig.grip.setConstant (0.3f);
            rig.push.setConstant (0.4f);
            rig.tone.setConstant (0.2f);
            const auto input = sine (512, 440.0f, static_cast<float> (rate), 0.5f);
            for (int style = 0; style < 12; ++style)
            {
                rig.setStyle (style);
                test::fillBlock (rig.block, 512, [&] (int, int i) { return input[static_cast<size_t> (i)]; });
                // The counter starts after the rig, the input and the block are set up, so only
                // process() and reset() are counted. run() is avoided because its output vector
                // allocates.
                test::AllocationCounter counter;
                rig.client->process (512);
                rig.client->reset();
                EXPECT_EQ (counter.count(), 0) << "style " << style << " at " << rate;
            }
        }
    }
} // namespace
} // namespace wr
