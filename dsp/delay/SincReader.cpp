#include "dsp/delay/SincReader.h"

#include "resources/tables/SincTable.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

// GCC 12 takes the vectors its own intrinsics leave undefined on purpose for uninitialised values once they
// are inlined into a function compiled for a wider target.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace wr
{
namespace
{
    constexpr int tapCount = SincReader::tapCount;
    constexpr int tapCentre = SincReader::tapCentre;
    /** Taps a read computes: 63, and one more so that every vector width divides them. Its weight and
        products are never added. */
    constexpr int laneCount = 64;
    constexpr float pi = 3.14159265358979323846f;
    constexpr float windowScale = pi / 31.5f;

    /** An entry of the delay line's sinc table and the step to the next one: what the linear interpolation
        at that entry needs, in one 8-byte read. The step is the single-precision subtraction the
        interpolation would do. */
    struct Pair
    {
        float entry, step;
    };

    class SincPairs
    {
    public:
        static constexpr int capacity = 1024;

        explicit SincPairs (const SincTable& table) noexcept
        {
            const float* entries = table.getTable();
            count = std::min (capacity, table.getCount() - 1);
            for (int i = 0; i < count; ++i)
                pairs[i] = {entries[i], entries[i + 1] - entries[i]};
            last = static_cast<float> (count - 1);
            inverseStep = table.getInverseStep();
        }

        alignas (64) Pair pairs[capacity] = {};
        int count = 0;
        /** The highest position the plain code reads: beyond it the last pair. With the fraction and the
            cutoff of a read kept within their ranges no tap's position comes near it (the sinc's stay below
            994, the window's below 33), which the vector code relies on. */
        float last = 0.0f;
        float inverseStep = 0.0f;
    };

    // Built during static initialisation, after the table: both are defined in this unit, the table first.
    const SincPairs sincPairs (SincTables::delayLine);

    /** Per tap k: the distance of the sinc's argument from the fraction, |k − 31| (the argument is k − 31 −
       f, whose magnitude is 31 − k + f up to tap 31 and k − 31 − f from tap 32 on, the same floats), and the
        window's argument before the fraction, k − 30. */
    struct TapOffsets
    {
        alignas (64) float sinc[laneCount];
        alignas (64) float window[laneCount];

        TapOffsets() noexcept
        {
            for (int k = 0; k < laneCount; ++k)
            {
                sinc[k] = static_cast<float> (std::abs (k - tapCentre));
                window[k] = static_cast<float> (k - tapCentre + 1); // the window is one tap later
            }
        }
    };

    /** The taps up to the centre: their sinc argument is negative. */
    constexpr int tapsBeforeCentre = 32;

    const TapOffsets tapOffsets;

    std::atomic<SincReader::Width> widthLimit{SincReader::Width::avx512};

    /** Where a read's 64 samples of each channel are: straight in the ring when they lie there in one piece
        and are all written, otherwise copied (a tap not yet written repeats the last one before it). */
    struct TapSamples
    {
        const float* left;
        const float* right;
        alignas (64) float leftCopy[laneCount];
        alignas (64) float rightCopy[laneCount];

        TapSamples (const SincReader::Source& source, const SincReader::Read& read) noexcept
        {
            const std::int32_t first = read.whole - tapCentre;
            const std::uint32_t start = (source.end + static_cast<std::uint32_t> (first)) & source.mask;
            if (read.whole + tapCentre < 0 && start + laneCount <= source.mask + 1u)
            {
                left = source.left + start;
                right = source.right + start;
                return;
            }

            float l = 0.0f, r = 0.0f;
            for (int k = 0; k < tapCount; ++k)
            {
                const std::int32_t j = first + k;
                if (j < 0)
                {
                    const std::uint32_t at = (source.end + static_cast<std::uint32_t> (j)) & source.mask;
                    l = source.left[at];
                    r = source.right[at];
                }
                leftCopy[k] = l;
                rightCopy[k] = r;
            }
            leftCopy[tapCount] = rightCopy[tapCount] = 0.0f;
            left = leftCopy;
            right = rightCopy;
        }
    };

    /** Products of a batch of up to four reads: row q holds read q's 64 weighted samples of a channel. */
    struct Products
    {
        alignas (64) float left[4][laneCount];
        alignas (64) float right[4][laneCount];
    };

    /** Each channel's sum of the first 63 products of `n` rows, in tap order, into the reads' entries. With
        four rows the eight sums run interleaved. */
    inline void sumProducts (const Products& p, int n, const SincReader::Read* reads, float* outL,
                             float* outR) noexcept
    {
        if (n == 4)
        {
            float l0 = 0.0f, l1 = 0.0f, l2 = 0.0f, l3 = 0.0f;
            float r0 = 0.0f, r1 = 0.0f, r2 = 0.0f, r3 = 0.0f;
            for (int k = 0; k < tapCount; ++k)
            {
                l0 += p.left[0][k];
                r0 += p.right[0][k];
                l1 += p.left[1][k];
                r1 += p.right[1][k];
                l2 += p.left[2][k];
                r2 += p.right[2][k];
                l3 += p.left[3][k];
                r3 += p.right[3][k];
            }
            outL[reads[0].index] = l0;
            outR[reads[0].index] = r0;
            outL[reads[1].index] = l1;
            outR[reads[1].index] = r1;
            outL[reads[2].index] = l2;
            outR[reads[2].index] = r2;
            outL[reads[3].index] = l3;
            outR[reads[3].index] = r3;
            return;
        }

        for (int q = 0; q < n; ++q)
        {
            float l = 0.0f, r = 0.0f;
            for (int k = 0; k < tapCount; ++k)
            {
                l += p.left[q][k];
                r += p.right[q][k];
            }
            outL[reads[q].index] = l;
            outR[reads[q].index] = r;
        }
    }

    /** Batches of four reads: `weigh (read, samples, productsLeft, productsRight)` fills a row of products,
        `sum (products, 4, reads, outL, outR)` adds up the four rows. */
    template <class Weigh, class Sum>
    inline __attribute__ ((always_inline)) void
    readInBatches (const Weigh& weigh, const Sum& sum, const SincReader::Source& source,
                   const SincReader::Read* reads, int count, float* outL, float* outR) noexcept
    {
        Products products;
        for (int first = 0; first < count; first += 4)
        {
            const int n = std::min (4, count - first);
            for (int q = 0; q < n; ++q)
            {
                SincReader::Read read = reads[first + q];
                read.fraction = read.fraction >= 0.0f ? std::min (read.fraction, 1.0f) : 0.0f;
                read.cutoff = read.cutoff >= 0.0f ? std::min (read.cutoff, 1.0f) : 0.0f;
                const TapSamples samples (source, read);
                weigh (read, samples, products.left[q], products.right[q]);
            }
            // A short batch (a single read, the last few of a block) is added up row by row.
            if (n == 4)
                sum (products, n, reads + first, outL, outR);
            else
                sumProducts (products, n, reads + first, outL, outR);
        }
    }

    //==================================================================================================
    // One lane at a time: the definition the vector paths follow operation for operation.

    /** S(a): the table at |a| · inverseStep, interpolated linearly between the neighbouring entries. */
    inline float sincAt (float a) noexcept
    {
        float position = std::abs (a) * sincPairs.inverseStep;
        if (!(position < sincPairs.last))
            position = sincPairs.last;
        const auto i = static_cast<int> (position);
        const float f = position - static_cast<float> (i);
        const Pair& pair = sincPairs.pairs[i];
        return pair.entry + pair.step * f;
    }

    void weighPortable (const SincReader::Read& read, const TapSamples& samples, float* productsL,
                        float* productsR) noexcept
    {
        const float f = read.fraction;
        const float h = read.cutoff;
        const float ph = pi * h;
        for (int k = 0; k < tapCount; ++k)
        {
            const float x = static_cast<float> (k - tapCentre) - f;
            const float w = tapOffsets.window[k] - f;
            const float weight = h * sincAt (ph * x) * std::max (0.0f, sincAt (windowScale * w));
            productsL[k] = weight * samples.left[k];
            productsR[k] = weight * samples.right[k];
        }
    }

    void readPortable (const SincReader::Source& source, const SincReader::Read* reads, int count,
                       float* outL, float* outR) noexcept
    {
        readInBatches (weighPortable, sumProducts, source, reads, count, outL, outR);
    }

#if defined(__SSE2__)
    //==================================================================================================
    // Four lanes (SSE2): the table's pairs read one at a time.

    /** The table at each lane's position (|argument| · inverseStep), interpolated. */
    inline __m128 tableAt (__m128 position) noexcept
    {
        const __m128i i = _mm_cvttps_epi32 (position);
        const __m128 f = _mm_sub_ps (position, _mm_cvtepi32_ps (i));
        const Pair* pairs = sincPairs.pairs;
        auto pairAt = [pairs] (__m128i lanes)
        {
            const auto at = static_cast<std::uint32_t> (_mm_cvtsi128_si32 (lanes));
            return _mm_loadl_epi64 (reinterpret_cast<const __m128i*> (pairs + at));
        };
        const __m128i p0 = pairAt (i);
        const __m128i p1 = pairAt (_mm_shuffle_epi32 (i, _MM_SHUFFLE (1, 1, 1, 1)));
        const __m128i p2 = pairAt (_mm_shuffle_epi32 (i, _MM_SHUFFLE (2, 2, 2, 2)));
        const __m128i p3 = pairAt (_mm_shuffle_epi32 (i, _MM_SHUFFLE (3, 3, 3, 3)));
        const __m128 low = _mm_castsi128_ps (_mm_unpacklo_epi64 (p0, p1));  // e0 d0 e1 d1
        const __m128 high = _mm_castsi128_ps (_mm_unpacklo_epi64 (p2, p3)); // e2 d2 e3 d3
        const __m128 entry = _mm_shuffle_ps (low, high, _MM_SHUFFLE (2, 0, 2, 0));
        const __m128 step = _mm_shuffle_ps (low, high, _MM_SHUFFLE (3, 1, 3, 1));
        return _mm_add_ps (entry, _mm_mul_ps (step, f));
    }

    /** Four taps from k: the sinc at π·h·|k − 31 − f| (`distance`), the window at (π/31.5)·|k − 30 − f|. */
    inline void weighSse2Taps (int k, __m128 distance, __m128 f, __m128 h, __m128 ph,
                               const TapSamples& samples, float* productsL, float* productsR) noexcept
    {
        const __m128 inverseStep = _mm_set1_ps (sincPairs.inverseStep);
        const __m128 magnitude = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
        const __m128 w = _mm_and_ps (_mm_sub_ps (_mm_load_ps (tapOffsets.window + k), f), magnitude);
        // maxps keeps its second operand unless the first is greater: as max (0, window).
        const __m128 window = _mm_max_ps (
            tableAt (_mm_mul_ps (_mm_mul_ps (_mm_set1_ps (windowScale), w), inverseStep)), _mm_setzero_ps());
        const __m128 sinc = tableAt (_mm_mul_ps (_mm_mul_ps (ph, distance), inverseStep));
        const __m128 weight = _mm_mul_ps (_mm_mul_ps (h, sinc), window);
        _mm_store_ps (productsL + k, _mm_mul_ps (weight, _mm_loadu_ps (samples.left + k)));
        _mm_store_ps (productsR + k, _mm_mul_ps (weight, _mm_loadu_ps (samples.right + k)));
    }

    /** The sums of four rows as lanes of one vector per channel: four taps of the four rows transposed, then
        added tap by tap. */
    inline void sumSse2 (const Products& p, int n, const SincReader::Read* reads, float* outL,
                         float* outR) noexcept
    {
        __m128 sums[2] = {_mm_setzero_ps(), _mm_setzero_ps()};
        const float (*rows[2])[laneCount] = {p.left, p.right};
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < laneCount; k += 4)
            {
                __m128 t0 = _mm_load_ps (rows[c][0] + k), t1 = _mm_load_ps (rows[c][1] + k);
                __m128 t2 = _mm_load_ps (rows[c][2] + k), t3 = _mm_load_ps (rows[c][3] + k);
                _MM_TRANSPOSE4_PS (t0, t1, t2, t3);
                sums[c] = _mm_add_ps (sums[c], t0);
                sums[c] = _mm_add_ps (sums[c], t1);
                sums[c] = _mm_add_ps (sums[c], t2);
                if (k + 3 < tapCount)
                    sums[c] = _mm_add_ps (sums[c], t3);
            }
        alignas (16) float l[4], r[4];
        _mm_store_ps (l, sums[0]);
        _mm_store_ps (r, sums[1]);
        for (int q = 0; q < n; ++q)
        {
            outL[reads[q].index] = l[q];
            outR[reads[q].index] = r[q];
        }
    }

    void weighSse2 (const SincReader::Read& read, const TapSamples& samples, float* productsL,
                    float* productsR) noexcept
    {
        const __m128 f = _mm_set1_ps (read.fraction);
        const __m128 h = _mm_set1_ps (read.cutoff);
        const __m128 ph = _mm_set1_ps (pi * read.cutoff);
        for (int k = 0; k < tapsBeforeCentre; k += 4)
            weighSse2Taps (k, _mm_add_ps (_mm_load_ps (tapOffsets.sinc + k), f), f, h, ph, samples, productsL,
                           productsR);
        for (int k = tapsBeforeCentre; k < laneCount; k += 4)
            weighSse2Taps (k, _mm_sub_ps (_mm_load_ps (tapOffsets.sinc + k), f), f, h, ph, samples, productsL,
                           productsR);
    }

    void readSse2 (const SincReader::Source& source, const SincReader::Read* reads, int count, float* outL,
                   float* outR) noexcept
    {
        readInBatches (weighSse2, sumSse2, source, reads, count, outL, outR);
    }
#endif

#if defined(__x86_64__)
    //==================================================================================================
    // Eight lanes (AVX2): the table's pairs gathered four at a time.

    __attribute__ ((target ("avx2"), always_inline)) inline __m256 tableAt (__m256 position) noexcept
    {
        const __m256i i = _mm256_cvttps_epi32 (position);
        const __m256 f = _mm256_sub_ps (position, _mm256_cvtepi32_ps (i));

        // Gathered as lanes 0 1 4 5 and 2 3 6 7, so that one in-lane shuffle puts the entries in order.
        const __m256i order = _mm256_permutevar8x32_epi32 (i, _mm256_setr_epi32 (0, 1, 4, 5, 2, 3, 6, 7));
        const auto* pairs = reinterpret_cast<const double*> (sincPairs.pairs);
        const __m256 low = _mm256_castpd_ps (_mm256_i32gather_pd (pairs, _mm256_castsi256_si128 (order), 8));
        const __m256 high =
            _mm256_castpd_ps (_mm256_i32gather_pd (pairs, _mm256_extracti128_si256 (order, 1), 8));
        const __m256 entry = _mm256_shuffle_ps (low, high, _MM_SHUFFLE (2, 0, 2, 0));
        const __m256 step = _mm256_shuffle_ps (low, high, _MM_SHUFFLE (3, 1, 3, 1));
        return _mm256_add_ps (entry, _mm256_mul_ps (step, f));
    }

    __attribute__ ((target ("avx2"), always_inline)) inline void
    weighAvx2Taps (int k, __m256 distance, __m256 f, __m256 h, __m256 ph, const TapSamples& samples,
                   float* productsL, float* productsR) noexcept
    {
        const __m256 inverseStep = _mm256_set1_ps (sincPairs.inverseStep);
        const __m256 magnitude = _mm256_castsi256_ps (_mm256_set1_epi32 (0x7fffffff));
        const __m256 w = _mm256_and_ps (_mm256_sub_ps (_mm256_load_ps (tapOffsets.window + k), f), magnitude);
        const __m256 window = _mm256_max_ps (
            tableAt (_mm256_mul_ps (_mm256_mul_ps (_mm256_set1_ps (windowScale), w), inverseStep)),
            _mm256_setzero_ps());
        const __m256 sinc = tableAt (_mm256_mul_ps (_mm256_mul_ps (ph, distance), inverseStep));
        const __m256 weight = _mm256_mul_ps (_mm256_mul_ps (h, sinc), window);
        _mm256_store_ps (productsL + k, _mm256_mul_ps (weight, _mm256_loadu_ps (samples.left + k)));
        _mm256_store_ps (productsR + k, _mm256_mul_ps (weight, _mm256_loadu_ps (samples.right + k)));
    }

    /** The sums of four rows of both channels as the lanes of one vector: four taps of the eight rows
        transposed (the left rows in the low half, the right ones in the high half), then added tap by tap. */
    __attribute__ ((target ("avx2"), always_inline)) inline void
    sumAvx2 (const Products& p, int n, const SincReader::Read* reads, float* outL, float* outR) noexcept
    {
        __m256 sum = _mm256_setzero_ps();
        for (int k = 0; k < laneCount; k += 4)
        {
            __m256 rows[4];
            for (int q = 0; q < 4; ++q)
                rows[q] = _mm256_insertf128_ps (_mm256_castps128_ps256 (_mm_load_ps (p.left[q] + k)),
                                                _mm_load_ps (p.right[q] + k), 1);
            const __m256 t0 = _mm256_unpacklo_ps (rows[0], rows[1]);
            const __m256 t1 = _mm256_unpackhi_ps (rows[0], rows[1]);
            const __m256 t2 = _mm256_unpacklo_ps (rows[2], rows[3]);
            const __m256 t3 = _mm256_unpackhi_ps (rows[2], rows[3]);
            sum = _mm256_add_ps (sum, _mm256_shuffle_ps (t0, t2, _MM_SHUFFLE (1, 0, 1, 0)));
            sum = _mm256_add_ps (sum, _mm256_shuffle_ps (t0, t2, _MM_SHUFFLE (3, 2, 3, 2)));
            sum = _mm256_add_ps (sum, _mm256_shuffle_ps (t1, t3, _MM_SHUFFLE (1, 0, 1, 0)));
            if (k + 3 < tapCount)
                sum = _mm256_add_ps (sum, _mm256_shuffle_ps (t1, t3, _MM_SHUFFLE (3, 2, 3, 2)));
        }
        alignas (32) float sums[8];
        _mm256_store_ps (sums, sum);
        for (int q = 0; q < n; ++q)
        {
            outL[reads[q].index] = sums[q];
            outR[reads[q].index] = sums[4 + q];
        }
    }

    __attribute__ ((target ("avx2"))) void weighAvx2 (const SincReader::Read& read, const TapSamples& samples,
                                                      float* productsL, float* productsR) noexcept
    {
        const __m256 f = _mm256_set1_ps (read.fraction);
        const __m256 h = _mm256_set1_ps (read.cutoff);
        const __m256 ph = _mm256_set1_ps (pi * read.cutoff);
        for (int k = 0; k < tapsBeforeCentre; k += 8)
            weighAvx2Taps (k, _mm256_add_ps (_mm256_load_ps (tapOffsets.sinc + k), f), f, h, ph, samples,
                           productsL, productsR);
        for (int k = tapsBeforeCentre; k < laneCount; k += 8)
            weighAvx2Taps (k, _mm256_sub_ps (_mm256_load_ps (tapOffsets.sinc + k), f), f, h, ph, samples,
                           productsL, productsR);
    }

    __attribute__ ((target ("avx2"))) void readAvx2 (const SincReader::Source& source,
                                                     const SincReader::Read* reads, int count, float* outL,
                                                     float* outR) noexcept
    {
        readInBatches (weighAvx2, sumAvx2, source, reads, count, outL, outR);
    }

    //==================================================================================================
    // Sixteen lanes (AVX-512): the sinc's pairs gathered eight at a time; the window's arguments stay below
    // entry 32 for every tap that counts, so its entries and steps are kept in registers.

    struct Avx512Window
    {
        __m512 entryLow, entryHigh, stepLow, stepHigh;
    };

    __attribute__ ((target ("avx512f"), always_inline)) inline __m512 sincAt (__m512 position) noexcept
    {
        const __m512i i = _mm512_cvttps_epi32 (position);
        const __m512 f = _mm512_sub_ps (position, _mm512_cvtepi32_ps (i));

        const __m512 low =
            _mm512_castpd_ps (_mm512_i32gather_pd (_mm512_castsi512_si256 (i), sincPairs.pairs, 8));
        const __m512 high =
            _mm512_castpd_ps (_mm512_i32gather_pd (_mm512_extracti64x4_epi64 (i, 1), sincPairs.pairs, 8));
        const __m512i even = _mm512_setr_epi32 (0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
        const __m512i odd = _mm512_setr_epi32 (1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31);
        const __m512 entry = _mm512_permutex2var_ps (low, even, high);
        const __m512 step = _mm512_permutex2var_ps (low, odd, high);
        return _mm512_add_ps (entry, _mm512_mul_ps (step, f));
    }

    /** The window at positions below 32 (tap 63's, never added, may wrap around). */
    __attribute__ ((target ("avx512f"), always_inline)) inline __m512 windowAt (const Avx512Window& table,
                                                                                __m512 position) noexcept
    {
        const __m512i i = _mm512_cvttps_epi32 (position);
        const __m512 f = _mm512_sub_ps (position, _mm512_cvtepi32_ps (i));
        const __m512 entry = _mm512_permutex2var_ps (table.entryLow, i, table.entryHigh);
        const __m512 step = _mm512_permutex2var_ps (table.stepLow, i, table.stepHigh);
        return _mm512_add_ps (entry, _mm512_mul_ps (step, f));
    }

    /** Weighs a read's taps with the window's entries in registers. */
    struct WeighAvx512
    {
        Avx512Window table;

        __attribute__ ((target ("avx512f"), always_inline)) inline void
        taps (int k, __m512 distance, __m512 f, __m512 h, __m512 ph, const TapSamples& samples,
              float* productsL, float* productsR) const noexcept
        {
            const __m512 inverseStep = _mm512_set1_ps (sincPairs.inverseStep);
            const __m512 w = _mm512_castsi512_ps (_mm512_and_si512 (
                _mm512_castps_si512 (_mm512_sub_ps (_mm512_load_ps (tapOffsets.window + k), f)),
                _mm512_set1_epi32 (0x7fffffff)));
            const __m512 window = _mm512_max_ps (
                windowAt (table,
                          _mm512_mul_ps (_mm512_mul_ps (_mm512_set1_ps (windowScale), w), inverseStep)),
                _mm512_setzero_ps());
            const __m512 sinc = sincAt (_mm512_mul_ps (_mm512_mul_ps (ph, distance), inverseStep));
            const __m512 weight = _mm512_mul_ps (_mm512_mul_ps (h, sinc), window);
            _mm512_store_ps (productsL + k, _mm512_mul_ps (weight, _mm512_loadu_ps (samples.left + k)));
            _mm512_store_ps (productsR + k, _mm512_mul_ps (weight, _mm512_loadu_ps (samples.right + k)));
        }

        __attribute__ ((target ("avx512f"))) void operator() (const SincReader::Read& read,
                                                              const TapSamples& samples, float* productsL,
                                                              float* productsR) const noexcept
        {
            const __m512 f = _mm512_set1_ps (read.fraction);
            const __m512 h = _mm512_set1_ps (read.cutoff);
            const __m512 ph = _mm512_set1_ps (pi * read.cutoff);
            for (int k = 0; k < tapsBeforeCentre; k += 16)
                taps (k, _mm512_add_ps (_mm512_load_ps (tapOffsets.sinc + k), f), f, h, ph, samples,
                      productsL, productsR);
            for (int k = tapsBeforeCentre; k < laneCount; k += 16)
                taps (k, _mm512_sub_ps (_mm512_load_ps (tapOffsets.sinc + k), f), f, h, ph, samples,
                      productsL, productsR);
        }
    };

    __attribute__ ((target ("avx512f"))) void readAvx512 (const SincReader::Source& source,
                                                          const SincReader::Read* reads, int count,
                                                          float* outL, float* outR) noexcept
    {
        // Entries 0 to 31 and their steps (the last one to entry 32).
        alignas (64) float entries[32], steps[32];
        for (int i = 0; i < 32; ++i)
        {
            entries[i] = sincPairs.pairs[i].entry;
            steps[i] = sincPairs.pairs[i].step;
        }
        const WeighAvx512 weigh{{_mm512_load_ps (entries), _mm512_load_ps (entries + 16),
                                 _mm512_load_ps (steps), _mm512_load_ps (steps + 16)}};
        readInBatches (weigh, sumAvx2, source, reads, count, outL, outR);
    }
#endif
} // namespace

bool SincReader::isAvailable (Width width) noexcept
{
    switch (width)
    {
    case Width::portable:
    case Width::baseline:
        return true;
#if defined(__x86_64__)
    case Width::avx2:
        __builtin_cpu_init();
        return __builtin_cpu_supports ("avx2");
    case Width::avx512:
        __builtin_cpu_init();
        return __builtin_cpu_supports ("avx512f");
#else
    case Width::avx2:
    case Width::avx512:
        return false;
#endif
    }
    return false;
}

SincReader::Width SincReader::fastest() noexcept
{
    // Sanitizer builds keep to the baseline, as the other multi-versioned passes do (CMakeLists.txt says
    // why).
#if defined(WR_SANITIZED_BUILD)
    static const Width widest = Width::baseline;
#else
    static const Width widest = isAvailable (Width::avx512) ? Width::avx512
                                : isAvailable (Width::avx2) ? Width::avx2
                                                            : Width::baseline;
#endif
    return std::min (widest, widthLimit.load (std::memory_order_relaxed));
}

void SincReader::limitWidth (Width widest) noexcept
{
    widthLimit.store (widest, std::memory_order_relaxed);
}

const char* SincReader::getName (Width width) noexcept
{
    switch (width)
    {
    case Width::portable:
        return "portable";
    case Width::baseline:
        return "baseline";
    case Width::avx2:
        return "AVX2";
    case Width::avx512:
        return "AVX-512";
    }
    return "?";
}

void SincReader::read (Width width, const Source& source, const Read* reads, int count, float* left,
                       float* right) noexcept
{
    switch (width)
    {
#if defined(__x86_64__)
    case Width::avx512:
        return readAvx512 (source, reads, count, left, right);
    case Width::avx2:
        return readAvx2 (source, reads, count, left, right);
#endif
#if defined(__SSE2__)
    case Width::baseline:
        return readSse2 (source, reads, count, left, right);
#endif
    default:
        return readPortable (source, reads, count, left, right);
    }
}
} // namespace wr

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
