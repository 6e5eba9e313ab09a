#include "dsp/delay/SincReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace wr
{
namespace
{
    using Width = SincReader::Width;

    /** A ring of noise with the values that take other roads through the arithmetic: NaN, infinities,
        subnormals and negative zero. */
    struct NoisyRing
    {
        static constexpr int size = 4096;
        std::vector<float> left = std::vector<float> (size), right = std::vector<float> (size);

        NoisyRing()
        {
            std::mt19937 random (3);
            std::uniform_real_distribution<float> d (-1.0f, 1.0f);
            for (int i = 0; i < size; ++i)
            {
                left[static_cast<size_t> (i)] = d (random);
                right[static_cast<size_t> (i)] = d (random);
            }
            left[700] = std::numeric_limits<float>::quiet_NaN();
            right[1500] = std::numeric_limits<float>::infinity();
            left[1501] = -std::numeric_limits<float>::infinity();
            for (int i = 2500; i < 2600; ++i)
                right[static_cast<size_t> (i)] = 1.0e-40f * static_cast<float> (i % 7 - 3);
            left[2550] = -0.0f;
        }

        SincReader::Source at (std::uint32_t end) const
        {
            return {left.data(), right.data(), static_cast<std::uint32_t> (size - 1), end};
        }
    };

    /** Reads of every kind: taps that reach the unwritten end, positions whose taps wrap around the ring,
        fractions at 0 and just below 1, every cutoff from the full band to the narrowest; the outputs in
        another order than the reads. */
    std::vector<SincReader::Read> mixedReads (int count, unsigned seed)
    {
        std::mt19937 random (seed);
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        const float fractions[] = {0.0f, 1.0e-7f, 0.5f, 0.99999994f, 1.0f};
        const float cutoffs[] = {1.0f, 0.9f, 0.45f, 0.03125f, 0.0625f};
        std::vector<SincReader::Read> reads;
        for (int i = 0; i < count; ++i)
        {
            SincReader::Read r;
            const int kind = static_cast<int> (random() % 4);
            r.whole = kind == 0 ? -2 - static_cast<int> (random() % 40) // taps beyond the end
                                : -2 - static_cast<int> (random() % 4000);
            r.fraction = random() % 3 == 0 ? fractions[random() % 5] : unit (random);
            r.cutoff = random() % 3 == 0 ? cutoffs[random() % 5] : 0.03125f + unit (random) * 0.87f;
            r.index = count - 1 - i;
            reads.push_back (r);
        }
        return reads;
    }

    struct Frames
    {
        std::vector<float> left, right;
    };

    Frames readWith (Width width, const SincReader::Source& source,
                     const std::vector<SincReader::Read>& reads)
    {
        Frames f{std::vector<float> (reads.size(), 7.0f), std::vector<float> (reads.size(), 7.0f)};
        SincReader::read (width, source, reads.data(), static_cast<int> (reads.size()), f.left.data(),
                          f.right.data());
        return f;
    }

    bool sameBytes (const std::vector<float>& a, const std::vector<float>& b)
    {
        return a.size() == b.size() && std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0;
    }

    class SincReaderPath : public ::testing::TestWithParam<Width>
    {
    };

    TEST_P (SincReaderPath, GivesTheBaselineBytes)
    {
        const Width width = GetParam();
        if (!SincReader::isAvailable (width))
            GTEST_SKIP() << "this processor has no " << SincReader::getName (width);

        const NoisyRing ring;
        // Batches of every length up to a few groups, on ring ends that make the taps wrap or not.
        for (const std::uint32_t end : {5u, 60u, 2000u, 4095u})
            for (const int count : {1, 2, 3, 4, 5, 7, 8, 9, 37, 512})
            {
                const auto reads = mixedReads (count, static_cast<unsigned> (count) * 131u + end);
                const auto expected = readWith (Width::baseline, ring.at (end), reads);
                const auto got = readWith (width, ring.at (end), reads);
                EXPECT_TRUE (sameBytes (got.left, expected.left))
                    << "end " << end << ", " << count << " reads";
                EXPECT_TRUE (sameBytes (got.right, expected.right))
                    << "end " << end << ", " << count << " reads";
            }
    }

    INSTANTIATE_TEST_SUITE_P (Widths, SincReaderPath,
                              ::testing::Values (Width::portable, Width::avx2, Width::avx512),
                              [] (const ::testing::TestParamInfo<Width>& info)
                              {
                                  return info.param == Width::portable ? std::string ("Portable")
                                         : info.param == Width::avx2   ? std::string ("Avx2")
                                                                       : std::string ("Avx512");
                              });

    TEST (SincReader, AReadIsTheWindowedSincOfItsTaps)
    {
        // An impulse read at fraction f with cutoff h gives the weight of the tap that lands on it: the
        // baseline follows the plain per-tap definition.
        std::vector<float> left (1024, 0.0f), right (1024, 0.0f);
        left[1000] = 1.0f;  // 24 samples before the end at 1024 (masked to 0)
        right[1001] = 2.0f; // 23 before
        const SincReader::Source source{left.data(), right.data(), 1023u, 1024u};

        const float pi = 3.14159265358979323846f;
        auto s = [] (float a)
        {
            const double x = static_cast<double> (std::abs (a));
            return x == 0.0 ? 1.0 : std::sin (x) / x;
        };
        for (const float h : {0.9f, 0.45f, 1.0f})
            for (const float f : {0.0f, 0.25f, 0.7f})
            {
                const SincReader::Read read{-20, f, h, 0};
                float l = 0.0f, r = 0.0f;
                SincReader::read (Width::baseline, source, &read, 1, &l, &r);
                // The impulse sits at -24, tap k = -24 - (-20) + 31 = 27; the right one at tap 28.
                auto weight = [&] (int k)
                {
                    return h * s (pi * h * (static_cast<float> (k - 31) - f)) *
                           std::max (0.0, s ((pi / 31.5f) * (static_cast<float> (k - 30) - f)));
                };
                EXPECT_NEAR (l, weight (27), 2.0e-3) << h << " " << f;
                EXPECT_NEAR (r, 2.0 * weight (28), 4.0e-3) << h << " " << f;
            }
    }

    TEST (SincReader, TapsBeyondTheEndRepeatTheLastWrittenSample)
    {
        // A constant signal up to the end reads as that constant times the sum of the weights, also when
        // half the taps lie beyond the end; a read right at the end sees no later sample.
        std::vector<float> left (256, 0.5f), right (256, -0.25f);
        const SincReader::Source source{left.data(), right.data(), 255u, 100u};
        const SincReader::Read nearEnd{-2, 0.5f, 1.0f, 0};
        const SincReader::Read farBack{-80, 0.5f, 1.0f, 1};
        // Behind the end the samples change: a read that repeated later ones would see them.
        for (int i = 100; i < 140; ++i)
            left[static_cast<size_t> (i)] = right[static_cast<size_t> (i)] = 1000.0f;
        const SincReader::Read reads[] = {nearEnd, farBack};
        float l[2], r[2];
        SincReader::read (Width::baseline, source, reads, 2, l, r);
        EXPECT_EQ (l[0], l[1]);
        EXPECT_EQ (r[0], r[1]);
        EXPECT_NEAR (l[0], 0.5f, 0.025f);
        EXPECT_NEAR (r[0], -0.25f, 0.0125f);
    }

    TEST (SincReader, TheFastestPathIsAvailableAndTheLimitHoldsIt)
    {
        EXPECT_TRUE (SincReader::isAvailable (SincReader::fastest()))
            << SincReader::getName (SincReader::fastest());
        SincReader::limitWidth (Width::baseline);
        EXPECT_EQ (SincReader::fastest(), Width::baseline);
        SincReader::limitWidth (Width::avx512);
        EXPECT_TRUE (SincReader::isAvailable (SincReader::fastest()));
    }
} // namespace
} // namespace wr
