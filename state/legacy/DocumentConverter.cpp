#include "state/legacy/DocumentConverter.h"
#include "state/legacy/LegacyChunkSizes.h"

#include "state/codec/DocumentIds.h"
#include "state/types/PrimitiveTypeDescriptor.h"
#include "state/types/VersionedTypeDescriptor.h"
#include "state/upgrade/UpgradeSupport.h"
#include "resources/constants/FrequencyScale.h"
#include "state/schema/split/BandSplitEnums.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

namespace wr
{
namespace
{
    constexpr int nameOffset = 4;
    constexpr int nameSize = 24;
    constexpr int contentOffset = nameOffset + nameSize;

    int trunc (float value)
    {
        return PrimitiveForms::saturatingToInt (static_cast<double> (value));
    }

    /** min(trunc((v + 0.00001) * steps), steps - 1): the old stepped-value rule, in single precision. */
    int stepOf (float value, int steps)
    {
        const float shifted = value + 0.00001f;
        const float scaled = shifted * static_cast<float> (steps);
        return std::min (trunc (scaled), steps - 1);
    }

    /** A chunk being built or read. Every access is checked against its size: offsets come from the fixed
        layouts, and the check keeps a slip in them from ever touching memory outside the chunk. */
    class Chunk
    {
    public:
        Chunk() = default;
        Chunk (const uint8_t* data, size_t size) : m_bytes (data, data + size) {}

        /** Room for chunks up to the size, so that refilling this one never reallocates. */
        void reserve (size_t size) { m_bytes.reserve (size); }
        /** `size` zero bytes, in the storage this chunk already has. */
        void reset (size_t size) { m_bytes.assign (size, 0); }
        /** A copy of the other chunk's bytes, in the storage this chunk already has. */
        void assign (const Chunk& other) { m_bytes.assign (other.m_bytes.begin(), other.m_bytes.end()); }

        size_t size() const { return m_bytes.size(); }
        const uint8_t* data() const { return m_bytes.data(); }
        std::vector<uint8_t>& bytes() { return m_bytes; }

        int32_t word (size_t offset) const
        {
            if (!fits (offset, 4))
                return 0;
            return static_cast<int32_t> (juce::ByteOrder::littleEndianInt (m_bytes.data() + offset));
        }

        void setWord (size_t offset, int32_t value)
        {
            if (!fits (offset, 4))
                return;
            const auto bits = static_cast<uint32_t> (value);
            for (int i = 0; i < 4; ++i)
                m_bytes[offset + static_cast<size_t> (i)] = static_cast<uint8_t> (bits >> (8 * i));
        }

        float real (size_t offset) const
        {
            const auto bits = static_cast<uint32_t> (word (offset));
            float value;
            std::memcpy (&value, &bits, sizeof (value));
            return value;
        }

        void setReal (size_t offset, float value)
        {
            uint32_t bits;
            std::memcpy (&bits, &value, sizeof (bits));
            setWord (offset, static_cast<int32_t> (bits));
        }

        uint8_t byte (size_t offset) const { return fits (offset, 1) ? m_bytes[offset] : 0; }
        void setByte (size_t offset, uint8_t value)
        {
            if (fits (offset, 1))
                m_bytes[offset] = value;
        }

        /** Copies `length` bytes from the source's offset to this chunk's offset. */
        void copy (size_t to, const Chunk& source, size_t from, size_t length)
        {
            if (fits (to, length) && source.fits (from, length))
                std::memcpy (m_bytes.data() + to, source.m_bytes.data() + from, length);
        }

        void clear (size_t offset, size_t length)
        {
            if (fits (offset, length))
                std::fill_n (m_bytes.begin() + static_cast<std::ptrdiff_t> (offset), length, uint8_t (0));
        }

    private:
        bool fits (size_t offset, size_t length) const
        {
            return offset <= m_bytes.size() && length <= m_bytes.size() - offset;
        }

        std::vector<uint8_t> m_bytes;
    };

    /** The offsets of the wave blocks' kind words of a format: `count` words, `stride` bytes apart from
       `first`. Worked out rather than listed, since every step of a conversion asks for them. */
    struct KindWords
    {
        size_t first = 0;
        size_t stride = 1204;
        int count = 0;

        size_t at (int k) const { return first + stride * static_cast<size_t> (k); }
    };

    KindWords kindWordsOf (int32_t format)
    {
        size_t first = 0, stride = 1204;
        int count = 0;
        switch (format)
        {
        case 0:
        case 1:
            first = 3404, stride = 484, count = 10;
            break;
        case 2:
        case 3:
            first = 61964, count = 8;
            break;
        case 4:
        case 10:
        case 11:
        case 12:
            first = 61964, count = 9;
            break;
        case 13:
            first = 94828, count = 9;
            break;
        default:
            break;
        }
        return {first, stride, count};
    }

    /** Makes `chunk` a new chunk of the format: zero but its wave blocks' kind words (-1), its format word
       set, the source's name copied. */
    void newChunk (Chunk& chunk, int32_t format, const Chunk& source)
    {
        chunk.reset (static_cast<size_t> (getLegacyChunkSize (format)));
        const auto kindWords = kindWordsOf (format);
        for (int k = 0; k < kindWords.count; ++k)
            chunk.setWord (kindWords.at (k), -1);
        chunk.setWord (0, format);
        chunk.copy (nameOffset, source, nameOffset, nameSize);
    }

    void step0To1 (const Chunk& s, Chunk& d)
    {
        newChunk (d, 1, s);
        d.copy (28, s, 28, 496);
        // Five point groups of 40 (x, y, f) triples, split in two runs of 20, become planar integer groups.
        for (size_t g = 0; g < 5; ++g)
            for (size_t p = 0; p < 40; ++p)
            {
                const size_t from = (p < 20 ? 524 + 240 * g + 12 * p : 1724 + 240 * g + 12 * (p - 20));
                const size_t to = 524 + 480 * g;
                d.setWord (to + 4 * p, std::min (trunc ((s.real (from) + 0.00001f) * 8192.0f), 8191));
                d.setReal (to + 160 + 4 * p, 2.0f * s.real (from + 4) - 1.0f);
                d.setWord (to + 320 + 4 * p, std::min (trunc ((s.real (from + 8) + 0.00001f) * 4.0f), 3));
            }
        for (size_t k = 0; k < 10; ++k)
        {
            const size_t block = 2924 + 484 * k;
            d.copy (block, s, block, 160);
            for (size_t p = 0; p < 40; ++p)
                d.setReal (block + 160 + 4 * p, 2.0f * s.real (block + 160 + 4 * p) - 1.0f);
            d.copy (block + 320, s, block + 320, 160);
        }
    }

    void step1To2 (const Chunk& s, Chunk& d)
    {
        newChunk (d, 2, s);
        d.copy (44, s, 492, 16);
        // (destination, source) float copies.
        static constexpr std::pair<size_t, size_t> copies[] = {
            {76, 176},   {1052, 188}, {1124, 44},  {1128, 48},  {1132, 52},  {1364, 172}, {1368, 172},
            {1372, 172}, {1564, 76},  {1568, 76},  {1608, 76},  {3100, 192}, {3172, 44},  {3176, 48},
            {3180, 52},  {3236, 44},  {3240, 48},  {3244, 52},  {3412, 172}, {3612, 92},  {4124, 196},
            {4180, 44},  {4184, 48},  {4188, 52},  {4196, 44},  {4200, 48},  {4204, 52},  {4212, 44},
            {4216, 48},  {4220, 52},  {4436, 172}, {4440, 172}, {4444, 172}, {6172, 200}, {6228, 44},
            {6232, 48},  {6236, 52},  {6244, 44},  {6248, 48},  {6252, 52},  {6260, 44},  {6264, 48},
            {6268, 52},  {6484, 172}, {6488, 172}, {6492, 172},
        };
        for (const auto& [to, from] : copies)
            d.copy (to, s, from, 4);
        // Settings that the older format did not have (zeros are already in place).
        static constexpr std::pair<size_t, float> constants[] = {
            {84, 1.0f},     {124, 0.0001f}, {128, 0.1251f}, {132, 0.2501f}, {136, 0.3751f}, {140, 0.5001f},
            {144, 0.6251f}, {148, 0.7501f}, {152, 0.8751f}, {1076, 1.0f},   {1084, 0.5f},   {1156, 1.0f},
            {1376, 1.0f},   {4148, 1.0f},   {4156, 0.5f},   {4228, 1.0f},   {4448, 1.0f},   {6196, 1.0f},
            {6204, 0.5f},   {6276, 1.0f},   {6496, 1.0f},   {41568, 1.0f},  {44768, 1.0f},
        };
        for (const auto& [to, value] : constants)
            d.setReal (to, value);
        d.setWord (41572, 3);
        d.setWord (44772, 3);

        static constexpr size_t groupTargets[] = {15964, 23964, 25564, 28764, 43164};
        for (size_t g = 0; g < 5; ++g)
            for (size_t p = 0; p < 40; ++p)
                for (size_t v = 0; v < 3; ++v)
                    d.copy (groupTargets[g] + 16 * p + 4 * v, s, 524 + 480 * g + 160 * v + 4 * p, 4);
        for (size_t k = 0; k < 8; ++k)
        {
            const size_t from = 2924 + 484 * k, to = 60764 + 1204 * k;
            for (size_t p = 0; p < 40; ++p)
                for (size_t v = 0; v < 3; ++v)
                    d.copy (to + 12 * p + 4 * v, s, from + 160 * v + 4 * p, 4);
            d.copy (to + 1200, s, from + 480, 4);
        }
    }

    void step2To3 (const Chunk& s, Chunk& d)
    {
        d.assign (s);
        d.setWord (0, 3);
        static constexpr int counts[8] = {1, 1, 0, 1, 2, 1, 2, 1};
        static constexpr float levels[8] = {1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f};
        for (size_t m = 0; m < 8; ++m)
            for (size_t e = 0; e < static_cast<size_t> (counts[m]); ++e)
            {
                const size_t b = 1024 * m + 64 * e;
                if (!(s.real (1156 + b) >= 0.5f))
                    continue;
                for (size_t v = 0; v < 3; ++v)
                {
                    d.setReal (1156 + b + 4 * v, levels[m]);
                    d.copy (1108 + b + 4 * v, s, 1124 + b + 4 * v, 4);
                    d.copy (1140 + b + 4 * v, s, 1124 + b + 4 * v, 4);
                }
            }
        for (size_t m = 0; m < 8; ++m)
        {
            const size_t b = 1024 * m;
            if (!(s.real (1376 + b) >= 0.5f))
                continue;
            d.setReal (1380 + b, 1.0f);
            d.setReal (1384 + b, 1.0f);
            d.copy (1364 + b, s, 1368 + b, 4);
            d.copy (1372 + b, s, 1368 + b, 4);
        }
    }

    /** The content of the source from offset 28 on, up to `end`, into `d` as a new chunk of the format. */
    void grown (Chunk& d, int32_t format, const Chunk& s, size_t end)
    {
        newChunk (d, format, s);
        d.copy (contentOffset, s, contentOffset, end - contentOffset);
    }

    void step4To10 (const Chunk& s, Chunk& d)
    {
        grown (d, 10, s, 71600);
        // Switches of the older format become flag bytes.
        static constexpr std::pair<size_t, size_t> flags[] = {
            {71600, 1156}, {71601, 1160}, {71602, 1164}, {71606, 3188}, {71609, 3252}, {71612, 4228},
            {71613, 4232}, {71614, 4236}, {71621, 6276}, {71622, 6280}, {71623, 6284}, {71630, 8324},
            {71631, 8328}, {71632, 8332}, {71633, 1376}, {71634, 1380}, {71635, 1384}, {71642, 4448},
            {71643, 4452}, {71644, 4456}, {71648, 6496}, {71649, 6500}, {71650, 6504}, {71654, 8544},
            {71655, 8548}, {71656, 8552},
        };
        for (const auto& [to, from] : flags)
            d.setByte (to, s.real (from) >= 0.5f ? 1 : 0);
    }

    void step10To11 (const Chunk& s, Chunk& d)
    {
        grown (d, 11, s, 71657);
        d.clear (1576, 12);
    }

    void step11To12 (const Chunk& s, Chunk& d)
    {
        grown (d, 12, s, 71657);
        d.setWord (2076, 0);
    }

    /** The float of parameter entry n of a format-12 or format-13 chunk. */
    size_t entry (size_t n)
    {
        return contentOffset + 4 * n;
    }

    void fillWaveSelections (Chunk& d, const Chunk& s, DocumentConverter::Context& context)
    {
        struct Row
        {
            int group;
            size_t source;
            size_t area;
        };
        static constexpr Row rows[] = {
            {0, 1120, 0},  {0, 1136, 1},   {0, 1152, 2},   {2, 3184, 7},   {3, 3248, 10},
            {4, 4192, 12}, {4, 4208, 13},  {4, 4224, 14},  {7, 6240, 21},  {7, 6256, 22},
            {7, 6272, 23}, {10, 8288, 30}, {10, 8304, 31}, {10, 8320, 32},
        };
        constexpr size_t areaSize = 1600, maxPoints = 100;
        std::vector<LegacyWavePoint> points;
        for (const auto& row : rows)
        {
            const int w = stepOf (s.real (row.source), 110);
            if (w <= 0)
                continue;
            const size_t area = 31228 + areaSize * row.area;
            d.clear (area, areaSize);
            if (w < 10)
            {
                const size_t block = 60764 + 1204 * static_cast<size_t> (w - 1);
                for (size_t p = 0; p < maxPoints; ++p)
                    d.copy (area + 16 * p, s, block + 12 * p, 12);
                continue;
            }
            points.clear();
            if (context.waves == nullptr || !context.waves->getWave (row.group, w - 10, points))
            {
                context.warnings.add ("Built-in wave " + juce::String (w) + " of legacy wave group " +
                                      juce::String (row.group) +
                                      " is not available; the wave is left empty.");
                continue;
            }
            for (size_t p = 0; p < std::min (points.size(), maxPoints); ++p)
            {
                d.setWord (area + 16 * p, points[p].x);
                d.setReal (area + 16 * p + 4, points[p].y);
                d.setWord (area + 16 * p + 8, points[p].factor);
                d.setWord (area + 16 * p + 12, static_cast<int32_t> (p));
            }
        }
    }

    void step12To13 (const Chunk& s, Chunk& d, DocumentConverter::Context& context)
    {
        newChunk (d, 13, s);
        static constexpr size_t moves[][3] = {
            {28, 28, 1024},        {1052, 2428, 1024},   {3100, 7228, 1024},   {4124, 9628, 1024},
            {6172, 14428, 1024},   {8220, 19228, 1024},  {14364, 31228, 4800}, {23964, 42428, 1600},
            {25564, 47228, 1600},  {27164, 50428, 4800}, {41564, 64828, 4800}, {55964, 79228, 4800},
            {60764, 93628, 10836},
        };
        for (const auto& move : moves)
            d.copy (move[1], s, move[0], move[2]);

        // 1. Wave kinds renumbered (the stored number is outside input: the shift saturates).
        const auto kindWords = kindWordsOf (13);
        for (int k = 0; k < kindWords.count; ++k)
        {
            const auto offset = kindWords.at (k);
            const int32_t kind = d.word (offset);
            if (kind == 6)
                d.setWord (offset, 7);
            else if (kind == 7)
                d.setWord (offset, 10);
            else if (kind >= 8)
                d.setWord (offset, kind > INT32_MAX - 4 ? INT32_MAX : kind + 4);
        }

        // 2. LFO lengths from 18 to 23 steps.
        auto remapLength = [&d] (size_t offset)
        {
            static constexpr int newSteps[8] = {0, 1, 2, 4, 7, 8, 10, 11};
            const int s18 = stepOf (d.real (offset), 18);
            const int step = s18 >= 0 && s18 <= 7 ? newSteps[s18] : (s18 < 0 ? s18 : s18 + 5);
            d.setReal (offset, step == 22 ? 1.0f : static_cast<float> (step) / 23.0f);
        };
        for (size_t k = 0; k < 10; ++k)
            for (size_t offset : {2488, 2504, 2520})
                remapLength (offset + 2400 * k);
        for (size_t offset : {2552, 2568, 2584})
            remapLength (offset + 4800);

        // 3. Flag bytes, and the oldest setting of steps.
        d.copy (104464, s, 71600, 32);
        d.copy (104496, s, 71632, 1);
        d.copy (104503, s, 71633, 16);
        d.copy (104519, s, 71649, 8);
        d.setByte (104471, d.byte (104470));
        d.setByte (104472, d.byte (104470));
        d.setByte (104474, d.byte (104473));
        d.setByte (104475, d.byte (104473));
        d.clear (104509, 3);
        d.setReal (108, static_cast<float> (stepOf (d.real (108), 11)) / 13.0f);

        // 4. Eight stepped values, then 32 bytes of new settings.
        for (size_t offset = 124; offset <= 152; offset += 4)
            d.setReal (offset, static_cast<float> (stepOf (d.real (offset), 8)) / 10.0f);
        d.clear (156, 32);
        d.setReal (164, 1.0f);

        // 5. Frequencies from 25 Hz * 2^(9.5 v) onto the scale of wr::FrequencyScale (10 octaves up from its
        // lowestHz).
        for (size_t offset : {2444, 2452, 9644, 9652, 14444, 14452, 19244, 19252})
        {
            const double v = d.real (offset);
            if (v != 0.0 && v != 1.0)
                d.setReal (offset,
                           static_cast<float> (std::log (std::pow (2.0, 9.5 * v) * 1.213490776518213) /
                                               wr::FrequencyScale::tenLn2));
        }

        // 6. Switches.
        for (size_t offset : {2448, 2456, 9648, 9656, 14448, 14456, 19248, 19256})
            d.setReal (offset, trunc ((d.real (offset) + 0.00001f) * 2.0f) != 0 ? 1.0f : 0.0f);

        // 7. Five choices onto eight.
        for (size_t offset : {2940, 2944, 2948})
        {
            const int k = stepOf (d.real (offset), 5);
            const int mapped = k == 0 ? 0 : k + 3; // k is at least INT_MIN: no overflow
            d.setReal (offset, mapped == 7 ? 1.0f : static_cast<float> (mapped) * 0.125f);
        }

        // 8. Settings new in this format.
        struct Follower
        {
            size_t block;
            int sections;
            float p1, p7, p8, p13;
            bool volume;
        };
        static constexpr Follower followers[] = {
            {1800, 2, 1.0f, 0.0f, 0.5f, 0.0f, false},
            {2400, 1, 0.0f, 0.0f, 0.625f, 0.0f, false},
            {3600, 1, 0.0f, 0.5f, 0.5f, 1.0f, true},
            {4800, 1, 0.0f, 0.0f, 0.75f, 0.0f, false},
        };
        for (const auto& f : followers)
            for (size_t i = 0; i < static_cast<size_t> (f.sections); ++i)
                for (size_t b = 0; b < static_cast<size_t> (Defs::kNumBands); ++b)
                {
                    const size_t p = f.block + 256 + 72 * i + 24 * b;
                    const float values[18] = {0.0f, f.p1, 0.0f, 0.0f, 0.0f,  0.0f, 1.0f, f.p7, f.p8,
                                              0.0f, 0.1f, 0.0f, 0.2f, f.p13, 0.5f, 0.5f, 1.0f, 0.5f};
                    for (size_t n = 0; n < (f.volume ? 18u : 16u); ++n)
                        d.setReal (entry (p + n), values[n]);
                }
        const float split[6] = {0.0f, 0.0f, 1.0f, 0.0f, 0.5f, 0.0f};
        for (size_t n = 0; n < 6; ++n)
            d.setReal (entry (1804 + n), split[n]);
        for (size_t n = 0; n < 4; ++n)
        {
            for (size_t to : {1814, 1822})
                d.copy (entry (to + n), d, entry (1818 + n), 4);
            for (size_t to : {1830, 1838})
                d.copy (entry (to + n), d, entry (1834 + n), 4);
        }
        d.setReal (entry (1878), 1.0f);
        d.copy (entry (1879), s, entry (846), 4);
        d.setReal (entry (1880), 1.0f);
        constexpr float tenOfEighteen = 0.5555556f;
        d.setReal (entry (1928), tenOfEighteen);
        d.copy (entry (1932), s, entry (896), 4);
        d.setReal (entry (1936), tenOfEighteen);
        for (size_t w : {6, 8, 9, 11})
        {
            const size_t slot = 31228 + 1600 * w;
            d.setWord (slot, 0);
            d.setReal (slot + 4, w < 9 ? 1.0f : -1.0f);
            d.setWord (slot + 8, 3);
        }
        for (size_t b = 0; b < static_cast<size_t> (Defs::kNumBands); ++b)
        {
            d.copy (entry (2528 + 4 * b), s, entry (1152 + b), 4);
            d.setReal (entry (2529 + 4 * b), 0.0f);
            d.setReal (entry (2530 + 4 * b), 0.35532f);
            d.setReal (entry (2531 + 4 * b), 0.0f);
        }
        for (size_t n : {3728, 3729, 3730})
            d.setReal (entry (n), 0.5f);

        // 9. Wave selections become waves.
        fillWaveSelections (d, s, context);
    }

    /** Writes the chunk of the next format into `next`. */
    void stepUp (const Chunk& source, Chunk& next, DocumentConverter::Context& context)
    {
        switch (source.word (0))
        {
        case 0:
            return step0To1 (source, next);
        case 1:
            return step1To2 (source, next);
        case 2:
            return step2To3 (source, next);
        case 3:
            return grown (next, 4, source, 70396);
        case 4:
            return step4To10 (source, next);
        case 10:
            return step10To11 (source, next);
        case 11:
            return step11To12 (source, next);
        default:
            return step12To13 (source, next, context);
        }
    }
} // namespace

static_assert (legacyChunkSizeOf (13) == LegacyBankState::recordSize);

int getLegacyChunkSize (int32_t format) noexcept
{
    return legacyChunkSizeOf (format);
}

bool DocumentConverter::setProgramChunk (const uint8_t* source, size_t size,
                                         std::vector<uint8_t>& destination, int32_t target, Context& context)
{
    if (source == nullptr || size < 4)
        return false;
    const auto format = static_cast<int32_t> (juce::ByteOrder::littleEndianInt (source));
    const int chunkSize = getLegacyChunkSize (format);
    if (chunkSize < 0 || getLegacyChunkSize (target) < 0 || target < format ||
        size < static_cast<size_t> (chunkSize))
        return false;

    // The chunks live on the heap (host threads may have small stacks), in two buffers that take turns as
    // source and result: a format-0 chunk passes eight steps, and the sizes only grow up to the target's.
    Chunk chunk (source, static_cast<size_t> (chunkSize)), next;
    const auto largest = static_cast<size_t> (getLegacyChunkSize (target));
    chunk.reserve (largest);
    next.reserve (largest);
    if (format == 10 && target == 10)
        for (size_t k = 0; k < 10; ++k)
            for (size_t offset : {0, 16, 32, 64, 80, 96})
                chunk.setWord (1120 + 1024 * k + offset, 0);
    while (chunk.word (0) != target)
    {
        stepUp (chunk, next, context);
        std::swap (chunk, next);
    }
    destination = std::move (chunk.bytes());
    return true;
}

bool DocumentConverter::convertProgramChunk (const uint8_t* record, size_t size, int32_t& format,
                                             std::vector<uint8_t>& destination, Context& context)
{
    if (record == nullptr || size < 8)
        return false;
    const auto outer = static_cast<int32_t> (juce::ByteOrder::littleEndianInt (record));
    const auto inner = static_cast<int32_t> (juce::ByteOrder::littleEndianInt (record + 4));
    const int chunkSize = getLegacyChunkSize (outer);
    if (chunkSize < 0 || inner != outer || size != static_cast<size_t> (chunkSize) + 4)
        return false;
    if (!setProgramChunk (record + 4, size - 4, destination, 13, context))
        return false;
    format = 13;
    return true;
}

namespace
{
    /** The slots of this program's documents carry a trigger flag that no bank ever held: each converted slot
       gets the flag at its default, so that loading a bank does not report the flag missing nine times. */
    void addSlotTriggerFlags (juce::ValueTree& document)
    {
        const auto& flag = DocumentUpgrade::key ("triggerIndicator");
        for (auto slot :
             document.getChildWithProperty (DocumentIds::id(), DocumentUpgrade::key ("userWaves")))
            if (!slot.getChildWithProperty (DocumentIds::id(), flag).isValid())
                slot.appendChild (DocumentUpgrade::boolNode (flag, false), nullptr);
    }
} // namespace

namespace
{
    /** Why a chunk of a known format could not be converted: the format is read, so the reason is the
       data's (it is cut short, or a record's two format words differ). */
    juce::String whyNotConverted (const uint8_t* bytes, size_t size, int chunkSize)
    {
        const auto format = static_cast<int32_t> (juce::ByteOrder::littleEndianInt (bytes));
        const auto formatText = juce::String (format);
        // A record is its chunk behind one more copy of the format word.
        const bool record =
            size >= 8 && static_cast<int32_t> (juce::ByteOrder::littleEndianInt (bytes + 4)) == format;
        const auto needed = static_cast<size_t> (chunkSize) + (record ? 4u : 0u);
        if (size < needed)
            return "The legacy program is cut short: a " + juce::String (record ? "record" : "program") +
                   " of format " + formatText + " holds " + juce::String (static_cast<juce::int64> (needed)) +
                   " bytes, the data " + juce::String (static_cast<juce::int64> (size)) + ".";
        if (size >= 8)
            return "The legacy record names format " + formatText + " but holds a program of format " +
                   juce::String (static_cast<int32_t> (juce::ByteOrder::littleEndianInt (bytes + 4))) + ".";
        return "The legacy program of format " + formatText + " could not be converted.";
    }
} // namespace

LegacyDocument readLegacyDocument (const void* data, int32_t size, const juce::String& productFolderName,
                                   const LegacyBuiltInWaves* waves,
                                   const VersionedTypeDescriptor& description)
{
    LegacyDocument document;
    const auto* version = description.findVersion ("Legacy");
    const auto* legacy =
        dynamic_cast<const VersionedTypeDescriptor::ToValueTreeVersion<LegacyBankState>*> (version);
    if (legacy == nullptr || !legacy->getConversion() || legacy->getTarget() == nullptr || data == nullptr ||
        size < 4)
    {
        document.errors.add ("Legacy document not supported.");
        document.refusal = LegacyDocument::Refusal::unknownKind;
        return document;
    }

    DocumentConverter::Context context;
    context.waves = waves;
    const auto* bytes = static_cast<const uint8_t*> (data);
    const auto byteCount = static_cast<size_t> (size);
    const auto storedFormat = static_cast<int32_t> (juce::ByteOrder::littleEndianInt (bytes));
    const int chunkSize = getLegacyChunkSize (storedFormat);
    const auto refuse = [&document] (LegacyDocument::Refusal refusal, const juce::String& reason)
    {
        document.errors.add (reason);
        document.refusal = refusal;
        return document;
    };
    if (chunkSize < 0)
        return refuse (LegacyDocument::Refusal::unknownKind, "Legacy document not supported.");

    const bool isRecord = byteCount == static_cast<size_t> (chunkSize) + 4;
    // A bare chunk may be followed by a few bytes (a program file's chunk runs to the end of the file), never
    // by more than a whole program: such data is no chunk that was ever stored.
    if (!isRecord && byteCount > static_cast<size_t> (chunkSize) + maxBytesAfterLegacyChunk)
        return refuse (
            LegacyDocument::Refusal::tooLong,
            "The legacy program is followed by " +
                juce::String (static_cast<juce::int64> (byteCount - static_cast<size_t> (chunkSize))) +
                " more bytes than its format holds.");
    std::vector<uint8_t> record;
    int32_t format = 13;
    const bool converted =
        isRecord ? DocumentConverter::convertProgramChunk (bytes, byteCount, format, record, context)
                 : DocumentConverter::setProgramChunk (bytes, byteCount, record, 13, context);
    // A chunk that cannot be converted is refused: loading the default record instead would report the
    // program as loaded while losing all of it.
    if (!converted)
        return refuse (LegacyDocument::Refusal::damaged, whyNotConverted (bytes, byteCount, chunkSize));
    // Every program has something past its format word: a name, a value, a wave. Bytes that are all zero
    // there (what an empty or wiped buffer holds) are no program.
    const auto* chunk = bytes + (isRecord ? 4 : 0);
    if (std::all_of (chunk + 4, chunk + chunkSize, [] (uint8_t b) { return b == 0; }))
        return refuse (LegacyDocument::Refusal::damaged,
                       "The legacy program holds nothing: every byte after its format number is zero.");

    // The bank is a whole format-13 record: on the heap, once per load, and built around the converted
    // record rather than a default one that the conversion would only replace.
    auto bank = std::make_unique<LegacyBankState> (std::move (record), format);
    if (const auto reason = bank->findValueNoVersionWrote (storedFormat); reason.isNotEmpty())
        return refuse (LegacyDocument::Refusal::damaged, reason);
    bank->limitStoredValues();
    bank->parameterNodes = false;
    bank->waveNodes = false;
    bank->version = "legacy " + juce::String (bank->format);
    bank->productName = productFolderName;
    bank->productVersion = "legacy";
    document.recordName = bank->getRecordName();
    document.tree = legacy->getConversion() (*bank, nullptr);
    addSlotTriggerFlags (document.tree);
    document.tree.setProperty ("version", legacy->getTarget()->getName(), nullptr);
    document.warnings = context.warnings;
    return document;
}
} // namespace wr
