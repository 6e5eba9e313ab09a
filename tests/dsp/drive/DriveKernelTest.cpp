/*
 * Runs whole blocks through the drive kernel at one, two and four values per input sample, and
 * tests the filters that change the rate around it. A fixture holds the four control ports, two
 * channel buffers and the clip memories; a test fills the buffers, calls the full, plain or grip
 * path, then reads the same buffers and memories back. Because the memories live in the fixture,
 * successive calls on one fixture behave like successive blocks of a stream, and a new fixture
 * starts afresh. The resampling tests use no fixture: they pass a signal up and down again and
 * look at delay, symmetry, level and reset.
 */
#include "dsp/drive/DriveKernel.h"
#include "dsp/drive/DriveResampling.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace wr
{
namespace
{
    /** The kernel's ports and a working buffer of `factor` values per input sample. */
    struct KernelFixture
    {
        MonoPort drive, grip, push, accent;
        std::vector<float> left = std::vector<float> (2048), right = std::vector<float> (2048);
        DriveStyles::Memories memories;

        // The order is drive, grip, push, accent. The defaults turn the first three off and put
        // accent at its middle.
        KernelFixture (float d = 0.0f, float g = 0.0f, float p = 0.0f, float a = 0.5f)
        {
            drive.setConstant (d);
            grip.setConstant (g);
            push.setConstant (p);
            accent.setConstant (a);
        }

        // `count` is in input samples, so the call works in place on the first count * Factor
        // values of each channel; that product must stay within the 2048 values of the buffers.
        template <int Factor> void full (int style, int count)
        {
            float* const channels[2]{left.data(), right.data()};
            DriveKernel<Factor>::full (channels, count, {style, drive, grip, push, accent}, memories);
        }

        template <int Factor> void plain (int style, int count)
        {
            float* const channels[2]{left.data(), right.data()};
            DriveKernel<Factor>::plain (channels, count, {style, drive, grip, push, accent}, memories);
        }

        // `n` counts buffer values, not input samples. The right channel gets the opposite sign,
        // so one fill tests both polarities.
        void fill (float value, int n)
        {
            std::fill (left.begin(), left.begin() + n, value);
            std::fill (right.begin(), right.begin() + n, -value);
        }
    };

    /** Spreads a port's constant value over every sample, keeping the value. */
    void makePerSample (MonoPort& port)
    {
        // The constant lives in element 0, which is why it is the source of the fill. Values meant
        // to differ must be written after this call, or they are overwritten.
        std::fill (port.values[0], port.values[0] + MonoPort::size, port.values[0][0]);
        port.perSample = true;
    }

    // Shapes one input sample, held for all its Factor values, with grip off. The fixture is new
    // on each call, so a style with memory shows its first step from a fresh start and not its
    // settled value.
    template <int Factor> float shapeOne (int style, float d, float p, float a, float x)
    {
        KernelFixture f (d, 0.0f, p, a);
        f.fill (x, Factor);
        f.full<Factor> (style, 1);
        return f.left[0];
    }

    TEST (DriveKernel, EachCurveThroughEachRate)
    {
        struct Case
        {
            int style;
            float drive, push, accent, x, expected, tolerance;
        };
        // The tolerance is relative and has to cover both sets of maths where they differ: for
        // style 3, 0.27345 * 1e-4 allows 2.7e-5, and the four-times result lies 2.0e-5 away. Style
        // 2 has no row here; the tests further down work through it.
        const Case cases[] = {
            {0, 0.0f, 0.0f, 0.5f, 0.5f, 0.375f, 1e-6f},
            {0, 0.0f, 0.0f, 0.5f, -1.0f, -0.8333333f, 1e-6f},
            {1, 0.0f, 0.0f, 0.5f, 2.0f, 0.9826923f, 1e-4f},
            {3, 1.0f, 0.0f, 0.5f, 0.5f, 0.27345f, 1e-4f},
            {4, 0.0f, 0.0f, 0.5f, 0.5f, 0.46581197f, 1e-6f},
            {5, 0.0f, 0.0f, 0.5f, -0.5f, -0.61255f, 1e-4f},
            {6, 0.0f, 0.0f, 0.5f, -1.5f, -0.5f, 1e-6f},
            {7, 0.0f, 0.0f, 0.5f, 1.0f, 0.8197457f, 1e-5f},
            {8, 0.0f, 0.0f, 0.5f, 2.0f, 0.57056f, 1e-5f},
            {8, 0.0f, 1.0f, 0.5f, -1.0f, 0.7080734f, 1e-5f},
            {9, 1.0f, 0.0f, 0.5f, 0.5f, 0.09563595f, 1e-6f},
            {10, 0.0f, 1.0f, 0.5f, 0.02f, -0.46323547f, 1e-6f},
            {11, 1.0f, 0.0f, 0.5f, 0.5f, -0.13780041f, 1e-6f},
            {11, 0.0f, 0.0f, 0.5f, 10.0f, -0.8200601f, 1e-6f},
        };
        for (const auto& c : cases)
        {
            const float results[] = {shapeOne<1> (c.style, c.drive, c.push, c.accent, c.x),
                                     shapeOne<2> (c.style, c.drive, c.push, c.accent, c.x),
                                     shapeOne<4> (c.style, c.drive, c.push, c.accent, c.x)};
            for (float r : results)
                EXPECT_NEAR (r, c.expected, std::fabs (c.expected) * c.tolerance + 1e-7f)
                    << "style " << c.style;
        }
        // The four-times kernel's own maths shows where it differs from the library's.
        EXPECT_NEAR (shapeOne<4> (3, 1.0f, 0.0f, 0.5f, 0.5f), 0.27347013f, 1e-7f);
        // At input 0 the approximated maths leaves a tiny residue at four times, while the
        // two-times kernel below gives exactly 0.
        EXPECT_NEAR (shapeOne<4> (3, 1.0f, 0.0f, 0.5f, 0.0f), 1.0432047e-06f, 1e-10f);
        EXPECT_EQ (shapeOne<2> (3, 1.0f, 0.0f, 0.5f, 0.0f), 0.0f);
    }

    template <int Factor> void expectStyleOutsideRangeChangesNothing()
    {
        // 12 is the first number past the last style, so an off-by-one in the range check shows up
        // here.
        for (int style : {12, -1, 1000})
        {
            KernelFixture f (1.0f, 1.0f, 1.0f);
            for (int i = 0; i < 8 * Factor; ++i)
                f.left[static_cast<size_t> (i)] = f.right[static_cast<size_t> (i)] =
                    0.1f * static_cast<float> (i);
            // A marker value: neither call may store anything in the memories, even though drive,
            // grip and push are all at 1.
            f.memories.hardClip[0] = 3.0;
            const auto left = f.left;
            f.full<Factor> (style, 8);
            f.plain<Factor> (style, 8);
            // Both channels began with the same ramp, so one copy serves for both. The whole
            // buffers are compared, so a changed value behind the eight samples would show as
            // well.
            EXPECT_EQ (f.left, left) << style;
            EXPECT_EQ (f.right, left) << style;
            EXPECT_EQ (f.memories.hardClip[0], 3.0);
        }
    }

    TEST (DriveKernel, StyleOutsideTheRangeChangesNothingEvenWithGrip)
    {
        expectStyleOutsideRangeChangesNothing<1>();
        expectStyleOutsideRangeChangesNothing<2>();
        expectStyleOutsideRangeChangesNothing<4>();
    }

    TEST (DriveKernel, GripConstantZeroIsBitIdenticalAndGripOneFollowsTheLaw)
    {
        // Drive is well above 0 here, so an unchanged buffer shows that grip 0 alone is enough to
        // switch the stage off.
        KernelFixture f (0.7f, 0.0f);
        for (int i = 0; i < 16; ++i)
            f.left[static_cast<size_t> (i)] = std::sin (0.37f * static_cast<float> (i));
        const auto before = f.left;
        float* const channels[2]{f.left.data(), f.right.data()};
        DriveKernel<4>::applyGrip (channels, 4, {0, f.drive, f.grip, f.push, f.accent});
        EXPECT_EQ (f.left, before);

        KernelFixture g (1.0f, 1.0f);
        // Four values make up one input sample at this rate. The checks take the first on the left
        // and the last on the right, so the stage must reach the whole group and keep the sign.
        // 0.15624 is the result of the fast maths; the margin excludes the exact 0.15625.
        g.fill (0.5f, 4);
        float* const gripped[2]{g.left.data(), g.right.data()};
        DriveKernel<4>::applyGrip (gripped, 1, {0, g.drive, g.grip, g.push, g.accent});
        EXPECT_NEAR (g.left[0], 0.15624f, 2e-6f);
        EXPECT_NEAR (g.right[3], -0.15624f, 2e-6f);
    }

    TEST (DriveKernel, NativeRateHardClipGivesItsWorkedSamples)
    {
        // Twelve samples per channel through the native-rate full kernel, style Hard Clip, continuing from
        // memories 0.5 and -2. Worked from the drive gain (1 + D)^8, the accent term and level compensation
        // (K = 0.5), the grip stage and the antiderivative quotient blended with the clip, in the widths
        // those give. First left sample of the first row: D = 0.125 gives G = 2.5657845, accent 0.3 gives
        // T = 1.4, m = 0.32857144, u = 0.51447207 and N = 0.41501424; x = -0.65625 * G = -1.6837960 clips
        // to q = -1; from P = 0.5 the quotient is (F(x) - F(P)) / (x - P) = (1.1837960 - 0.125) / -2.1837960
        // = -0.48484200, the blend weight 1 / (2.1837960 * 10000 + 1) = 4.5790e-5, so
        // y = ((q - a) * 4.5790e-5 + a) * N = -0.20122613.
        struct Case
        {
            bool perSampleDrive;
            float grip;
            bool perSampleAccent;
            float left[6], right[6]; // samples 0, 1, 2, 5, 8 and 11
            // The last input of each channel after grip and drive gain. In the first row sample 11
            // has D = 0.8125, so 0.21875 * 1.8125^8 = 25.4784. In the second, the gain alone would
            // give 0.21875 * 1.5^8 = 5.606; the stored 5.896 includes grip.
            double memories[2];
        };
        const Case cases[] = {
            {true,
             0.0f,
             false,
             {-2.01226130e-01f, -3.04043442e-01f, -2.45507032e-01f, 1.80072680e-01f, -1.56716600e-01f,
              1.40264809e-01f},
             {-4.56372909e-02f, 3.04043442e-01f, 1.46157309e-01f, 3.16857435e-02f, -1.51559502e-01f,
              1.43072516e-01f},
             {25.478401184082031, 36.397716522216797}},
            {false,
             0.4f,
             true,
             {-1.52655378e-01f, -1.72512010e-01f, -1.84137404e-01f, 2.23483250e-01f, -2.58471727e-01f,
              2.82964051e-01f},
             {1.28675446e-01f, 1.72512010e-01f, 1.73441797e-01f, 6.48926004e-07f, -2.43461430e-01f,
              3.09182256e-01f},
             {5.8962249755859375, 8.609710693359375}},
        };
        constexpr int samples[] = {0, 1, 2, 5, 8, 11};
        for (const auto& c : cases)
        {
            KernelFixture f (0.5f, c.grip, 0.0f, 0.3f);
            for (int i = 0; i < 12; ++i)
            {
                // The steps are exact binary fractions, so inputs and ramps carry no rounding of
                // their own. The different periods, 7 and 5, keep the channels from moving
                // together.
                f.left[static_cast<size_t> (i)] = static_cast<float> (i % 7 - 3) * 0.21875f;
                f.right[static_cast<size_t> (i)] = static_cast<float> (i % 5 - 2) * -0.3125f;
                f.drive.values[0][i] = static_cast<float> (i) * 0.0625f + 0.125f;
                f.accent.values[0][i] = static_cast<float> (i) * 0.0625f + 0.25f;
            }
            f.drive.perSample = c.perSampleDrive;
            f.accent.perSample = c.perSampleAccent;
            // The loop above has overwritten element 0, from which a constant port takes its
            // value, so the constant has to be put back.
            if (!c.perSampleDrive)
                f.drive.values[0][0] = 0.5f;
            if (!c.perSampleAccent)
                f.accent.values[0][0] = 0.3f;
            f.memories.hardClip[0] = 0.5;
            f.memories.hardClip[1] = -2.0;
            f.full<1> (DriveStyles::hardClip, 12);
            for (int j = 0; j < 6; ++j)
            {
                const auto at = static_cast<size_t> (samples[j]);
                // The fixed 2e-7 matters for results near 0. In the second row the right channel
                // jumps from -0.625 to 0.625 at sample 5; the antiderivative is equal at both
                // ends, the quotient cancels, and only the blend's 6.5e-7 is left.
                EXPECT_NEAR (f.left[at], c.left[j], 2e-7f + 4e-6f * std::fabs (c.left[j])) << "sample " << at;
                EXPECT_NEAR (f.right[at], c.right[j], 2e-7f + 4e-6f * std::fabs (c.right[j]))
                    << "sample " << at;
            }
            EXPECT_EQ (f.memories.hardClip[0], c.memories[0]);
            EXPECT_EQ (f.memories.hardClip[1], c.memories[1]);
        }
    }

    TEST (DriveKernel, PlainBlocksKeepTheClipMemoriesForTheNextFullBlock)
    {
        // A plain block ending on 0.25 / -0.5 leaves the memories there (times the clip's gain)...
        KernelFixture f;
        // With one input sample at four times, element 3 is the last value of the block, the one
        // the memories must keep.
        f.left[3] = 0.25f;
        f.right[3] = -0.5f;
        f.plain<4> (2, 1);
        f.plain<4> (4, 1);
        EXPECT_EQ (f.memories.hardClip[0], 0.25);
        EXPECT_EQ (f.memories.hardClip[1], -0.5);
        // Hard Square remembers its input times 10000, so 0.25 becomes 2500. Its memory is
        // separate from Hard Clip's, which still holds 0.25 after both calls.
        EXPECT_EQ (f.memories.hardSquare[0], 2500.0);
        EXPECT_EQ (f.memories.hardSquare[1], -5000.0);

        KernelFixture native;
        // This has to come before drive is set for sample 1, because it spreads the value of
        // sample 0 over the whole port.
        makePerSample (native.drive);
        native.drive.values[0][1] = 1.0f;
        native.left[1] = 0.25f;
        native.right[1] = -0.5f;
        native.plain<1> (2, 2);
        // The gain must be that of the last sample: drive 1 gives 2^8 = 256 and 0.25 * 256 = 64.
        // Using sample 0, with drive 0, would leave 0.25.
        EXPECT_EQ (native.memories.hardClip[0], 64.0);
        EXPECT_EQ (native.memories.hardClip[1], -128.0);

        // ... and the next full block continues from them, also at another rate: 0.25 -> 0.5 gives the mean.
        f.fill (0.5f, 2);
        f.full<2> (2, 1);
        // The mean of 0.25 and 0.5 is 0.375, and the blend adds about 0.00005, inside the margin.
        // A memory reset to 0 would give about 0.25 instead.
        EXPECT_NEAR (f.left[0], 0.375f, 1e-4f);
    }

    template <int Factor> void expectPerSamplePortsMatchConstantOnes (int style)
    {
        // One port at a time becomes per-sample while the other three stay constant, so a failure
        // names the port whose path differs. The comparison is exact: reading a value per sample
        // must not change the arithmetic.
        for (int which = 0; which < 4; ++which)
        {
            KernelFixture constant (0.6f, 0.3f, 0.4f, 0.7f), varying (0.6f, 0.3f, 0.4f, 0.7f);
            MonoPort* ports[] = {&varying.drive, &varying.grip, &varying.push, &varying.accent};
            makePerSample (*ports[which]);
            for (auto* f : {&constant, &varying})
                for (int i = 0; i < 8 * Factor; ++i)
                    f->left[static_cast<size_t> (i)] = f->right[static_cast<size_t> (i)] =
                        std::sin (0.3f * static_cast<float> (i));
            constant.full<Factor> (style, 8);
            varying.full<Factor> (style, 8);
            EXPECT_EQ (constant.left, varying.left) << "style " << style << " port " << which;
            EXPECT_EQ (constant.memories.hardClip[0], varying.memories.hardClip[0]);
            EXPECT_EQ (constant.memories.hardSquare[1], varying.memories.hardSquare[1]);
        }
    }

    TEST (DriveKernel, PerSamplePortHoldingOneValueEqualsTheConstantPort)
    {
        for (int style = 0; style < DriveStyles::numStyles; ++style)
        {
            expectPerSamplePortsMatchConstantOnes<1> (style);
            expectPerSamplePortsMatchConstantOnes<2> (style);
            expectPerSamplePortsMatchConstantOnes<4> (style);
        }
    }

    TEST (DriveKernel, FourAndTwoTimesShapeEqualInputAlike)
    {
        for (int style = 0; style < DriveStyles::numStyles; ++style)
        {
            // Memoryless values at 2x and 4x: the same input value per input sample at both rates.
            KernelFixture four (0.4f, 0.2f, 0.3f, 0.6f), two (0.4f, 0.2f, 0.3f, 0.6f);
            for (int i = 0; i < 16; ++i)
            {
                const float x = 0.8f * std::sin (0.5f * static_cast<float> (i));
                for (int k = 0; k < 4; ++k)
                    four.left[static_cast<size_t> (4 * i + k)] = x;
                for (int k = 0; k < 2; ++k)
                    two.left[static_cast<size_t> (2 * i + k)] = x;
            }
            four.full<4> (style, 16);
            two.full<2> (style, 16);
            for (int i = 0; i < 16; ++i)
            {
                // The last value of each group is compared. By then the input has repeated at both
                // rates, so styles with memory have moved past the step from the previous sample.
                const float a = four.left[static_cast<size_t> (4 * i + 3)],
                            b = two.left[static_cast<size_t> (2 * i + 1)];
                // The floor of 0.01 keeps the margin at 1e-5 or more. At sample 0 the input is 0,
                // where the fast maths can leave a small residue and the library's gives 0.
                EXPECT_NEAR (a, b, std::max (std::fabs (b), 0.01f) * 1e-3f)
                    << "style " << style << " sample " << i;
            }
        }
    }

    template <int Factor> std::vector<float> runThroughResampling (const std::vector<float>& input)
    {
        // The buffer limits the input to 2048 / Factor samples, 512 at four times. Both filters
        // are new on each call, so no run hears the one before.
        std::array<float, 2048> high{};
        std::vector<float> output (input.size());
        typename DriveResampling<Factor>::Upsampler up;
        typename DriveResampling<Factor>::Decimator down;
        const int n = static_cast<int> (input.size());
        up.process (input.data(), high.data(), n);
        down.process (high.data(), output.data(), n);
        return output;
    }

    TEST (DriveResampling, ImpulseLeavesSixteenSamplesLaterAndDcPasses)
    {
        std::vector<float> impulse (64, 0.0f);
        impulse[0] = 1.0f;
        const auto four = runThroughResampling<4> (impulse);
        // The round trip spreads the impulse, so its peak is 0.8161 and not 1. Equal values on
        // both sides of sample 16 show that the two filters together have linear phase.
        EXPECT_NEAR (four[16], 0.8161f, 1e-4f);
        EXPECT_NEAR (four[15], 0.1667f, 1e-4f);
        EXPECT_NEAR (four[17], 0.1667f, 1e-4f);
        for (int k = 1; k < 16; ++k)
            EXPECT_NEAR (four[static_cast<size_t> (16 - k)], four[static_cast<size_t> (16 + k)], 1e-6f) << k;

        const auto two = runThroughResampling<2> (impulse);
        const auto peak = std::max_element (two.begin(), two.end()) - two.begin();
        EXPECT_EQ (peak, 16);

        // After 64 samples of a constant the filters are full and the last output shows their gain
        // at zero frequency. The margin of 2e-5 is narrow enough to exclude exactly 1.
        const auto settled = runThroughResampling<4> (std::vector<float> (64, 1.0f));
        EXPECT_NEAR (settled.back(), 0.99994f, 2e-5f);
    }

    TEST (DriveResampling, ResetClearsTheHeldOutput)
    {
        std::array<float, 8> high;
        // Eight values make two output samples. The first pass fills the decimator with ones and
        // its output is ignored; after the reset, zeros must give exactly 0, which anything kept
        // from those ones would spoil.
        high.fill (1.0f);
        float out[2];
        DriveResampling<4>::Decimator down;
        down.process (high.data(), out, 2);
        down.reset();
        high.fill (0.0f);
        down.process (high.data(), out, 2);
        EXPECT_EQ (out[0], 0.0f);
        EXPECT_EQ (out[1], 0.0f);
    }
} // namespace
} // namespace wr
