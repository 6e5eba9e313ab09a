/*
 * Checks the drive's gain, tone and DC-blocking stages by running short stereo blocks through them
 * in place. The expected values are fixed numbers, a copy of the input taken beforehand, or a
 * filter worked out again beside the stage. Controls arrive as mono ports, either constant or per
 * sample, and both forms must give the same audio.
 */
#include "dsp/drive/DriveCurves.h"
#include "dsp/drive/DriveStages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wr
{
namespace
{
    MonoPort constantPort (float value)
    {
        MonoPort port;
        port.setConstant (value);
        return port;
    }

    // Despite the name this writes a sine to the left and a half-height cosine to the right, so
    // mixed-up channels would show. The flag must be set as well, or the block would still count
    // as constant.
    void fillRamp (StereoBlock& block, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            block.left[i] = std::sin (0.2f * static_cast<float> (i));
            block.right[i] = 0.5f * std::cos (0.3f * static_cast<float> (i));
        }
        block.perSample = true;
    }

    TEST (DriveStages, GainStagesExpandAConstantBlockAndMatchPerSamplePorts)
    {
        StereoBlock block;
        block.setConstant (0.3f, -0.1f);
        applyDriveInputGain (block, constantPort (0.75f), 4);
        EXPECT_TRUE (block.perSample);
        // The control 0.75 stands for a factor of 8, and four equal frames show that the single
        // constant was written out over the whole count.
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_FLOAT_EQ (block.left[i], 0.3f * 8.0f);
            EXPECT_FLOAT_EQ (block.right[i], -0.1f * 8.0f);
        }

        MonoPort perSample = constantPort (0.25f);
        std::fill (perSample.values[0], perSample.values[0] + 8, 0.25f);
        perSample.perSample = true;
        StereoBlock a, b;
        fillRamp (a, 8);
        fillRamp (b, 8);
        applyDriveOutputGain (a, constantPort (0.25f), 8);
        applyDriveOutputGain (b, perSample, 8);
        // Exact equality is meant: the constant and the per-sample path must agree to the last
        // bit, not just closely.
        for (int i = 0; i < 8; ++i)
        {
            EXPECT_EQ (a.left[i], b.left[i]);
            EXPECT_EQ (a.right[i], b.right[i]);
        }
        EXPECT_FLOAT_EQ (a.left[3], std::sin (0.6f) * 0.125f);
    }

    TEST (DriveStages, ToneIsTransparentAtNeutralAndItsStatesFollowTheLastSample)
    {
        struct Case
        {
            float tone, drive;
        };
        // Two independent ways to be neutral: tone 0.5 at full drive, and an off-centre tone at
        // drive 0.
        for (const auto& c : {Case{0.5f, 1.0f}, Case{0.1f, 0.0f}})
        {
            StereoBlock block, original;
            fillRamp (block, 16);
            original = block;
            DriveTone tone;
            tone.process (block, constantPort (c.tone), constantPort (c.drive), 44100.0f, 16);
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ (block.left[i], original.left[i]);
            // The filter states must track the input even while the output is untouched, so both
            // end at sample 15, the last of the 16.
            for (int ch = 0; ch < 2; ++ch)
            {
                EXPECT_EQ (tone.lowPassState (ch), original.channel (ch)[15]);
                EXPECT_EQ (tone.highPassState (ch), original.channel (ch)[15]);
            }
        }
    }

    TEST (DriveStages, ToneBlendsTheTwoFilters)
    {
        const auto k = DriveTone::coefficients (0.48f, 1.0f / 44100.0f);
        EXPECT_NEAR (k.blend, 0.1f, 1e-6f);
        EXPECT_NEAR (k.lowPass, DriveCurves::onePoleCoefficient (11623.0f / 44100.0f), 2e-4f);
        EXPECT_NEAR (k.highPass, DriveCurves::onePoleCoefficient (29.1f / 44100.0f), 1e-5f);

        // Tone 0.48 at drive 1: the output is 80 % filtered, the filtered value 10 % high-pass, 90 %
        // low-pass.
        StereoBlock block, original;
        fillRamp (block, 32);
        original = block;
        DriveTone tone;
        tone.process (block, constantPort (0.48f), constantPort (1.0f), 44100.0f, 32);
        // The reference filters start from zero like the fresh DriveTone, and carry their state
        // from sample to sample.
        float low = 0.0f, high = 0.0f;
        for (int i = 0; i < 32; ++i)
        {
            const float x = original.left[i];
            const float l = DriveCurves::onePoleLowPass (x, k.lowPass, low);
            const float m = DriveCurves::onePoleLowPass (x, k.highPass, high);
            const float f = (x - m - l) * k.blend + l;
            EXPECT_NEAR (block.left[i], x + (f - x) * 0.8f, 1e-6f) << i;
        }
    }

    TEST (DriveStages, DcBlockerRemovesAConstant)
    {
        EXPECT_NEAR (DriveDcBlocker::coefficient (44100.0f), 0.000712f, 1e-6f);
        DriveDcBlocker blocker;
        float last = 1.0f;
        // The blocker outlives the loop while the block is refilled, so its state spans 200 * 512
        // = 102400 samples of the same constant. The remainder may never grow from one block end
        // to the next.
        for (int b = 0; b < 200; ++b)
        {
            StereoBlock block;
            block.setConstant (0.5f, -0.5f);
            blocker.process (block, 44100.0f, 512);
            EXPECT_LE (std::fabs (block.left[511]), last);
            last = std::fabs (block.left[511]);
        }
        EXPECT_LT (last, 1e-4f);
    }
} // namespace
} // namespace wr
