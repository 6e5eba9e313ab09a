/*
 * Checks the drive curves against fixed numbers, from single formulas up to whole styles. Gain
 * laws, grip and curve functions are called directly, while `derive` turns drive, push and accent
 * into a style's parameters and `shape` applies those to one sample, with a memory per channel for
 * styles that look back at an earlier input. Library and Fast select two sets of maths, so some
 * values appear once for each, with tolerances tight enough to tell them apart where that matters.
 * Calls that share a memory must keep their order, since a result can depend on the call before
 * it.
 */
#include "dsp/drive/DriveStyles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wr
{
namespace
{
    using namespace DriveCurves;
    using DriveMath::Fast;
    using DriveMath::Library;

    // The margin scales with the expected value, so one tolerance serves large and small results:
    // 0.375 at 1e-4 allows about 3.8e-5. The added 1e-7 leaves some margin when the expected value
    // is 0, as for hard rectify at -2.
    void expectRelative (float actual, float expected, float tolerance, const char* what)
    {
        EXPECT_NEAR (actual, expected, std::fabs (expected) * tolerance + 1e-7f) << what;
    }

    TEST (DriveCurves, GainLaws)
    {
        struct Case
        {
            float p, input, output;
        };
        // Both laws bend at 0.5. Input gain grows by a factor of 4 from 0 to 0.5 and by 64 from
        // there to 1; output gain has the two halves swapped. In these rows outputGain (p) equals
        // 1 / inputGain (1 - p): at 0.75 that is 1 / 0.5 = 2.
        const Case cases[] = {{0.5f, 1.0f, 1.0f},
                              {1.0f, 64.0f, 4.0f},
                              {0.0f, 0.25f, 1.0f / 64.0f},
                              {0.75f, 8.0f, 2.0f},
                              {0.25f, 0.5f, 0.125f}};
        for (const auto& c : cases)
        {
            EXPECT_FLOAT_EQ (inputGain (c.p), c.input) << c.p;
            EXPECT_FLOAT_EQ (outputGain (c.p), c.output) << c.p;
        }
        // EXPECT_FLOAT_EQ lets a few units in the last place pass. At the centre both gains must
        // be exactly 1, so that multiplying by them changes no sample.
        EXPECT_EQ (inputGain (0.5f), 1.0f);
        EXPECT_EQ (outputGain (0.5f), 1.0f);
    }

    TEST (DriveCurves, CompensationOfEachStyleAtFullDrive)
    {
        using namespace DriveStyles;
        struct Case
        {
            // The arguments are drive, push and accent, in that order.
            Parameters (*derive) (float, float, float);
            float accent0, accentHalf, accent1;
            const char* name;
        };
        const Case cases[] = {
            {derive<hardClip, Library>, 0.100406f, 0.172643f, 0.28172f, "standard"},
            {derive<softSquare, Library>, 0.21709f, 0.301914f, 0.425159f, "soft square"},
            {derive<hardSquare, Library>, 0.214713f, 0.240719f, 0.301217f, "hard square"},
            {derive<sawFold, Library>, 0.16122177f, 0.23234574f, 0.3316184f, "saw fold"},
            {derive<extremeFold, Library>, 0.064776614f, 0.10849003f, 0.17827682f, "extreme fold"},
        };
        for (const auto& c : cases)
        {
            expectRelative (c.derive (1.0f, 0.0f, 0.0f).compensation, c.accent0, 2e-5f, c.name);
            expectRelative (c.derive (1.0f, 0.0f, 0.5f).compensation, c.accentHalf, 2e-5f, c.name);
            expectRelative (c.derive (1.0f, 0.0f, 1.0f).compensation, c.accent1, 2e-5f, c.name);
        }

        // At drive 0 the compensation must be exactly 1 at each accent tried. The styles are
        // listed by hand, so a new one is covered only once it is added here.
        Parameters (*const every[]) (float, float, float) = {
            derive<softClip, Library>,     derive<smoothClip, Library>, derive<hardClip, Library>,
            derive<softSquare, Library>,   derive<hardSquare, Library>, derive<softRectify, Library>,
            derive<hardRectify, Library>,  derive<skewFold, Library>,   derive<sineFold, Library>,
            derive<triangleFold, Library>, derive<sawFold, Library>,    derive<extremeFold, Library>};
        for (auto d : every)
            for (float accent : {0.0f, 0.5f, 1.0f})
                EXPECT_EQ (d (0.0f, 0.0f, accent).compensation, 1.0f);
    }

    TEST (DriveCurves, CurvesAtDriveZero)
    {
        struct Case
        {
            float actual, expected;
            const char* what;
        };
        // Some rows can be checked by hand. Smooth clip bends at 0.85: for 2, t = (2 - 0.85) /
        // 0.15 = 7.6667 and 0.85 + 0.15 * t / (1 + t) = 0.98269. Triangle fold reflects 1.5 at 1
        // to 0.5, and sine fold at 1 is 0.5 + 0.5 * sin (1) = 0.92074. Soft clip is not
        // symmetrical, hence the separate rows for 1 and -1.
        const Case cases[] = {
            {softClipCurve (0.5f, 1.0f, 1.0f), 0.375f, "soft clip 0.5"},
            {softClipCurve (1.0f, 1.0f, 1.0f), 0.6f, "soft clip 1"},
            {softClipCurve (-1.0f, 1.0f, 1.0f), -0.8333333f, "soft clip -1"},
            {softClipCurve (10.0f, 1.0f, 1.0f), 1.3043479f, "soft clip 10"},
            {smoothClipCurve (1.0f, 1.0f, 0.85f, 1.0f), 0.925f, "smooth clip 1"},
            {smoothClipCurve (2.0f, 1.0f, 0.85f, 1.0f), 0.9826923f, "smooth clip 2"},
            {driveCurveSoftRectify (0.5f, 1.0f, 0.0f), 0.5582f, "soft rectify 0.5"},
            {driveCurveSoftRectify (-0.5f, 1.0f, 0.0f), -0.61255f, "soft rectify -0.5"},
            {driveCurveSoftRectify (1.0f, 1.0f, 0.0f), 0.9392f, "soft rectify 1"},
            {driveCurveSoftRectify (-1.0f, 1.0f, 0.0f), -0.9352f, "soft rectify -1"},
            {hardRectifyCurve (-1.5f, 1.0f, 0.0f), -0.5f, "hard rectify -1.5"},
            {hardRectifyCurve (-2.0f, 1.0f, 0.0f), 0.0f, "hard rectify -2"},
            {hardRectifyCurve (-3.0f, 1.0f, 0.0f), 1.0f, "hard rectify -3"},
            {driveCurveSkewFold (1.0f, 0.005f, 0.0f), 0.8197457f, "skew fold 1"},
            {driveCurveSineFold<Library> (1.0f, 1.0f, 0.0f), 0.9207355f, "sine fold 1"},
            {driveCurveSineFold<Library> (2.0f, 1.0f, 0.0f), 0.57056f, "sine fold 2"},
            {driveCurveSineFold<Library> (1.0f, 1.0f, 5.712389f), 0.7080734f, "sine fold push 1, 1"},
            {driveCurveSineFold<Library> (-1.0f, 1.0f, 5.712389f), 0.7080734f, "sine fold push 1, -1"},
            {driveCurveSineFold<Fast> (2.0f, 1.0f, 0.0f), 0.57056f, "sine fold 2, polynomial sine"},
            {triangleFoldCurve (1.5f, 1.0f, 0.0f, 1.0f), 0.5f, "triangle fold 1.5"},
            {sawFoldCurve (1.25f, 1.0f, 0.0f, 1.0f), 0.25f, "saw fold 1.25"},
            {driveCurveExtremeFold (0.5f, 1.0f, 0.0f), 0.446971f, "extreme fold 0.5"},
            {driveCurveExtremeFold (10.0f, 1.0f, 0.0f), -0.8200601f, "extreme fold 10"},
        };
        for (const auto& c : cases)
            expectRelative (c.actual, c.expected, 1e-4f, c.what);

        // One memory runs through both calls, so the second is handed whatever the first left in
        // it and the two values belong to this order.
        double memory = 0.0;
        EXPECT_NEAR (hardSquareSample (memory, 0.5f, 0.0f), 0.46581197f, 1e-6f);
        EXPECT_NEAR (hardSquareSample (memory, 1.0f, 0.0f), 0.7777778f, 1e-6f);
    }

    TEST (DriveCurves, StylesAtFullDrive)
    {
        using namespace DriveStyles;
        Memories memories;
        struct Case
        {
            float actual, expected, tolerance;
            const char* what;
        };
        const auto soft4 = derive<softSquare, Fast> (1.0f, 0.0f, 0.5f);
        const auto soft2 = derive<softSquare, Library> (1.0f, 0.0f, 0.5f);
        const auto skew = derive<skewFold, Library> (1.0f, 0.0f, 0.5f);
        const auto tri = derive<triangleFold, Library> (1.0f, 0.0f, 0.5f);
        const auto saw = derive<sawFold, Library> (0.0f, 1.0f, 0.5f);
        const auto extreme = derive<extremeFold, Library> (1.0f, 0.0f, 0.5f);
        // The soft square row at 0 holds the small residue of the Fast maths. Its margin is about
        // 1e-7 around 1.04e-6, so a plain 0 would fail there, whereas the Library version below
        // must give exactly 0.
        const Case cases[] = {
            {shape<softSquare, Fast> (soft4, 0.5f, memories, 0), 0.27347013f, 1e-6f, "soft square 4x"},
            {shape<softSquare, Library> (soft2, 0.5f, memories, 0), 0.27345f, 2e-5f, "soft square library"},
            {shape<softSquare, Fast> (soft4, 0.0f, memories, 0), 1.0432047e-06f, 1e-4f,
             "soft square 4x at 0"},
            {driveCurveSkewFold (0.5f, skew.gain, skew.shape), 0.004027f, 2e-3f, "skew fold curve"},
            {skew.compensation, 0.19669f, 1e-4f, "skew fold compensation"},
            {shape<triangleFold, Library> (tri, 0.5f, memories, 0), 0.09563595f, 1e-6f, "triangle fold"},
            {shape<sawFold, Library> (saw, 0.02f, memories, 0), -0.46323547f, 1e-6f, "saw fold, push 1"},
            {shape<extremeFold, Library> (extreme, 0.5f, memories, 0), -0.13780041f, 1e-6f, "extreme fold"},
        };
        for (const auto& c : cases)
            expectRelative (c.actual, c.expected, c.tolerance, c.what);
        EXPECT_EQ ((shape<softSquare, Library> (soft2, 0.0f, memories, 0)), 0.0f);

        // Hard Square at drive 1 once its memory has settled on the input.
        const auto hard = derive<hardSquare, Library> (1.0f, 0.0f, 0.5f);
        // The repeated input fills the memory of channel 1, which the table above leaves alone;
        // only the fifth result is compared.
        for (int i = 0; i < 4; ++i)
            (void)shape<hardSquare, Library> (hard, 0.5f, memories, 1);
        expectRelative (shape<hardSquare, Library> (hard, 0.5f, memories, 1), 0.223525f, 1e-5f,
                        "hard square steady");
    }

    TEST (DriveCurves, HardClipBlendsTheAntiderivativeQuotientWithTheClip)
    {
        struct Case
        {
            float inputs[4], outputs[4];
        };
        // From memory 0, input 1.5 gives the quotient (1.5 - 0.5) / 1.5 = 0.66667, and the blend
        // weight 1 / (1.5 * 10000 + 1) adds 0.0000222. When the input repeats, the difference is
        // 0, the weight is 1 and the clip alone remains. In the second row the step from 0.5 to
        // 0.5001 has weight 1/2, halfway between the mean 0.50005 and the clip 0.5001.
        const Case cases[] = {
            {{1.5f, 1.5f, 1.5f, 1.5f}, {0.6666889f, 1.0f, 1.0f, 1.0f}},
            {{0.5f, 0.5001f, 0.5002f, 0.6f}, {0.25004998f, 0.500075f, 0.500175f, 0.55014992f}}};
        for (const auto& c : cases)
        {
            // Each row starts from silence; a memory carried over from the row before would change
            // its first output.
            double memory = 0.0;
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR (hardClipSample (memory, c.inputs[i], 1.0f), c.outputs[i], 2e-6f) << i;
        }
    }

    TEST (DriveCurves, GripLaw)
    {
        struct Case
        {
            float x, g, d, expected, tolerance;
        };
        // With g and d at 1 the rows fit x times a gain of 2.5 * |x|^3, held at 1.25: 0.5 * 0.3125
        // = 0.15625, while 0.9 and 2 already get 1.25. The sign of x passes through.
        const Case cases[] = {{0.5f, 1.0f, 1.0f, 0.15625f, 1e-6f},
                              {0.9f, 1.0f, 1.0f, 1.125f, 1e-6f},
                              {-0.5f, 1.0f, 1.0f, -0.15625f, 1e-6f},
                              {0.1f, 1.0f, 1.0f, 0.00025f, 1e-8f},
                              {2.0f, 1.0f, 1.0f, 2.5f, 1e-6f},
                              {0.5f, 0.5f, 0.0f, 0.53125f, 1e-6f},
                              // drive beyond its range enters as 1
                              {0.5f, 1.0f, 3.0f, 0.15625f, 1e-6f}};
        for (const auto& c : cases)
        {
            EXPECT_NEAR (grip<Library> (c.x, c.g, c.d), c.expected, c.tolerance) << c.x;
            EXPECT_NEAR (grip<Fast> (c.x, c.g, c.d), c.expected, c.tolerance + std::fabs (c.expected) * 1e-4f)
                << c.x;
        }
        // The margin excludes the exact 0.15625, so this fails if Fast starts to use the library's
        // maths.
        EXPECT_NEAR (grip<Fast> (0.5f, 1.0f, 1.0f), 0.15624f, 2e-6f);
    }

    TEST (DriveCurves, FastMathsAgreeWithTheLibrary)
    {
        // The logarithm is held to an absolute error, the exponential below to a relative one,
        // because its results span from about 1e-6 to 256.
        for (float t : {1e-6f, 0.1f, 0.5f, 1.0f, 3.7f, 1000.0f})
            EXPECT_NEAR (DriveMath::fastLog2 (t), std::log2 (t), 1e-4f) << t;
        for (float y : {-20.0f, -1.0f, 0.0f, 0.5f, 8.0f})
            EXPECT_NEAR (DriveMath::fastExp2 (y), std::exp2 (y), std::exp2 (y) * 1e-4f) << y;
        // The approximation misses whole powers of two by one common factor: 256 * 0.9999252 =
        // 255.98085. Other pinned values depend on such small errors, so a more accurate
        // polynomial would change them too.
        EXPECT_FLOAT_EQ (DriveMath::fastExp2 (0.0f), 0.9999252f);
        EXPECT_FLOAT_EQ (DriveMath::fastExp2 (8.0f), 255.98085f);
        // The margin grows with the angle, from 2e-7 at 0 to 2.2e-6 at 100.
        for (float w : {-100.0f, -3.0f, -0.5f, 0.0f, 0.7f, 2.0f, 50.0f, 100.0f})
            EXPECT_NEAR (DriveMath::polynomialSine (w), std::sin (w), 2e-7f + std::fabs (w) * 2e-8f) << w;
    }

    TEST (DriveCurves, HugeAndNonFiniteArgumentsStayDefinedAndBounded)
    {
        // 3e9 lies beyond the range of a 32-bit int, where converting a float to that type is
        // undefined in C++. The bound of 2 is a loose one that also catches NaN, since comparisons
        // with NaN are false.
        for (float x : {1e30f, -1e30f, 3e9f, -3e9f})
        {
            for (float v : {DriveMath::polynomialSine (x), driveCurveSineFold<Fast> (x, 61.35923f, 0.0f),
                            driveCurveSineFold<Library> (x, 61.35923f, 5.712389f)})
            {
                EXPECT_TRUE (std::isfinite (v)) << x;
                EXPECT_LE (std::fabs (v), 2.0f) << x;
            }
            const float tri = triangleFoldCurve (x, 39.0625f, 0.0f, 1.0f);
            const float saw = sawFoldCurve (x, 22.627417f, 0.99f, 1.0f);
            EXPECT_TRUE (std::isfinite (tri) && std::fabs (tri) <= 2.0f) << x;
            EXPECT_TRUE (std::isfinite (saw) && std::fabs (saw) <= 2.0f) << x;
        }
        // Soft Clip's fifth power overflowed to inf/inf below about -5e7.
        for (float x : {-5.1e7f, -1e20f, -3e38f})
            EXPECT_FLOAT_EQ (softClipCurve (x, 1.0f, 1.0f), -1.0f) << x;
        // An infinite angle has to give 0, where std::sin would give NaN.
        EXPECT_EQ (DriveMath::polynomialSine (INFINITY), 0.0f);
    }
} // namespace
} // namespace wr
