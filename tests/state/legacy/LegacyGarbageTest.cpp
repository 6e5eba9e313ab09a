// Data that starts like a legacy chunk but holds what no version ever wrote: refused with a reason, the bound
// document left as it was; programs as the old versions wrote them still load.

#include "LegacyTestSupport.h"

#include "support/QuietBoundTransmitter.h"

#include <cmath>
#include <limits>
#include <random>

namespace wr
{
using namespace legacyTest;

namespace
{
    struct Outcome
    {
        PluginStateTransmitter::Result result;
        bool loaded = false;
        size_t posted = 0;
    };

    /** Loads the bytes as a host restore, as `runLoaders` and as `loadState`. */
    Outcome restore (const void* data, size_t size)
    {
        TestBuiltInWaves waves;
        wr::test::QuietBoundTransmitter loader;
        loader.context.legacyWaves = &waves;
        const auto request = wr::test::QuietBoundTransmitter::request (data, size);
        Outcome outcome;
        outcome.result = loader.transmitter.runLoaders (request);
        outcome.loaded = loader.transmitter.loadState (request);
        outcome.posted = loader.side.posted.size();
        return outcome;
    }

    Outcome restore (const Bytes& bytes)
    {
        return restore (bytes.data(), bytes.size());
    }

    enum class Fill
    {
        zeros,
        ones,
        notANumber,
        random
    };

    /** A chunk of the format whose every byte after its format word is the fill. */
    Bytes filledChunk (int32_t format, Fill fill, std::mt19937& random)
    {
        auto chunk = Bytes::chunk (format);
        auto& bytes = chunk.bytes();
        const float nan = std::numeric_limits<float>::quiet_NaN();
        for (size_t offset = 4; offset < bytes.size(); ++offset)
            switch (fill)
            {
            case Fill::zeros:
                bytes[offset] = 0;
                break;
            case Fill::ones:
                bytes[offset] = 0xff;
                break;
            case Fill::notANumber:
                bytes[offset] = reinterpret_cast<const uint8_t*> (&nan)[offset % 4];
                break;
            case Fill::random:
                bytes[offset] = static_cast<uint8_t> (random());
                break;
            }
        return chunk;
    }

    /** A program as an old version wrote it: a name, every parameter a value within 0 to 1, and wave blocks
        without a wave (kind -1). */
    Bytes writtenProgram (int32_t format, std::mt19937& random)
    {
        auto chunk = Bytes::chunk (format, "Written");
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        const size_t parametersEnd = format <= 1 ? 524 : format < 13 ? 14364 : 31228;
        for (size_t offset = 28; offset < parametersEnd; offset += 4)
            chunk.setReal (offset, unit (random));
        if (format <= 1)
            for (size_t k = 0; k < 10; ++k)
                chunk.setWord (3404 + 484 * k, -1);
        else if (format < 13)
            for (size_t k = 0; k < (format <= 3 ? 8u : 9u); ++k)
                chunk.setWord (61964 + 1204 * k, -1);
        else
            for (size_t k = 0; k < 9; ++k)
                chunk.setWord (94828 + 1204 * k, -1);
        return chunk;
    }

    const int32_t garbageFormats[] = {0, 1, 2, 3, 4, 10, 11, 12};
} // namespace

TEST (LegacyGarbage, ChunksFilledWithWhatNoVersionWroteAreRefusedAndTheDocumentStays)
{
    std::mt19937 random (60);
    int refused = 0;
    for (const auto format : garbageFormats)
        for (const auto fill : {Fill::zeros, Fill::ones, Fill::notANumber, Fill::random})
            for (const bool record : {false, true})
            {
                const auto chunk = filledChunk (format, fill, random);
                const auto bytes = record ? chunk.record() : chunk;
                SCOPED_TRACE (::testing::Message()
                              << "format " << format << " fill " << static_cast<int> (fill)
                              << (record ? " record" : " chunk"));
                const auto outcome = restore (bytes);
                EXPECT_FALSE (outcome.loaded);
                EXPECT_EQ (outcome.posted, 0u);
                EXPECT_EQ (outcome.result.m_state, nullptr);
                EXPECT_EQ (outcome.result.m_refusal, LoadRefusal::damaged);
                EXPECT_EQ (outcome.result.m_message, LoadReport::loadPresetFailedDamaged);
                ASSERT_EQ (outcome.result.m_errors.size(), 1);
                EXPECT_TRUE (outcome.result.m_warnings.isEmpty());
                refused += outcome.loaded ? 0 : 1;
            }
    EXPECT_EQ (refused, 64);
}

TEST (LegacyGarbage, NumbersWithinZeroToOneThroughoutAreNoProgram)
{
    // Noise that passes the value checks: every word after the name a float within 0 to 1. What the format
    // fixes besides its values (the positions and factors of the points in use, the link flags) refuses it.
    std::mt19937 random (63);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    for (const int32_t format : {0, 2, 4, 10, 12, 13})
        for (const bool record : {false, true})
        {
            SCOPED_TRACE (::testing::Message() << "format " << format << (record ? " record" : " chunk"));
            auto chunk = Bytes::chunk (format, "Noise");
            for (size_t offset = 28; offset + 4 <= chunk.size(); offset += 4)
                chunk.setReal (offset, unit (random));
            const auto outcome = restore (record ? chunk.record() : chunk);
            EXPECT_FALSE (outcome.loaded);
            EXPECT_EQ (outcome.posted, 0u);
            EXPECT_EQ (outcome.result.m_message, LoadReport::loadPresetFailedDamaged);
            ASSERT_EQ (outcome.result.m_errors.size(), 1);
            EXPECT_TRUE (outcome.result.m_errors[0].startsWith ("A point of legacy") ||
                         outcome.result.m_errors[0].startsWith ("The legacy link flag"))
                << outcome.result.m_errors[0];
        }
}

TEST (LegacyGarbage, ZerosOfAnyLengthAreRefused)
{
    // 7764 zero bytes read as a bare format-0 chunk, 7768 as a format-0 record; 64 MB is far longer than any
    // stored program.
    for (const size_t size : {size_t (7764), size_t (7768), size_t (7764 + 104540), size_t (64) << 20})
    {
        SCOPED_TRACE (size);
        const std::vector<uint8_t> zeros (size, 0);
        const auto outcome = restore (zeros.data(), zeros.size());
        EXPECT_FALSE (outcome.loaded);
        EXPECT_EQ (outcome.posted, 0u);
        EXPECT_EQ (outcome.result.m_message, size > 7764 + 104540 ? LoadReport::loadPresetFailedTooLarge
                                                                  : LoadReport::loadPresetFailedDamaged);
    }
}

TEST (LegacyGarbage, OneValueThatNoVersionWroteRefusesTheProgram)
{
    struct Case
    {
        const char* what;
        int32_t format;
        size_t offset;
        float value;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"a parameter that is no number", 13, entry (100), nan},
        {"an infinite parameter", 13, entry (7799), -infinity},
        {"a parameter far above 1", 13, entry (3), 7.5f},
        {"a parameter below 0", 12, entry (0), -0.5f},
        {"a format-0 parameter that is no number", 0, 176, nan},
        {"a point level that is no number", 13, 31228 + 1600 * 2 + 16 * 5 + 4, nan},
        {"a user-wave level far outside", 13, 93628 + 1204 * 8 + 12 * 99 + 4, 1e30f},
        {"a format-4 user-wave level that is no number", 4, 60764 + 4, nan},
    };
    std::mt19937 random (61);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto program = writtenProgram (c.format, random);
        ASSERT_TRUE (restore (program.record()).loaded);
        program.setReal (c.offset, c.value);
        const auto outcome = restore (program.record());
        EXPECT_FALSE (outcome.loaded);
        EXPECT_EQ (outcome.posted, 0u);
        EXPECT_EQ (outcome.result.m_message, LoadReport::loadPresetFailedDamaged);
    }
}

TEST (LegacyGarbage, OneWordOrFlagThatNoVersionWroteRefusesTheProgram)
{
    constexpr size_t wave = 31228 + 1600 * 2 + 16 * 5;
    constexpr size_t userWave = 93628 + 1204 * 3 + 12 * 7;
    struct Case
    {
        const char* what;
        size_t x, factor;
        int32_t xValue, factorValue;
        const char* error;
    };
    const Case cases[] = {
        {"a point beyond a period", wave, wave + 8, 8193, 1,
         "A point of legacy wave 2 has the position 8193, outside -8192 to 8192."},
        {"a user-wave point before a period", userWave, userWave + 8, -8193, 3,
         "A point of legacy user wave 3 has the position -8193, outside -8192 to 8192."},
        {"a point with a fourth factor", wave, wave + 8, 100, 4,
         "A point of legacy wave 2 has the factor 4, outside 1 to 3."},
    };
    std::mt19937 random (64);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto program = writtenProgram (13, random);
        program.setWord (c.x, c.xValue).setWord (c.factor, c.factorValue);
        const auto outcome = restore (program.record());
        EXPECT_FALSE (outcome.loaded);
        EXPECT_EQ (outcome.result.m_errors, juce::StringArray (c.error));
    }
    // A slot out of use (factor 0 or below) holds whatever it held.
    auto unused = writtenProgram (13, random);
    unused.setWord (wave, 1 << 30).setWord (wave + 8, 0);
    EXPECT_TRUE (restore (unused.record()).loaded);

    auto flagged = writtenProgram (13, random);
    flagged.bytes()[104464 + 3 * 12 + 2] = 1;
    EXPECT_TRUE (restore (flagged.record()).loaded);
    flagged.bytes()[104503 + 3 * 9 + 2] = 2;
    const auto outcome = restore (flagged.record());
    EXPECT_FALSE (outcome.loaded);
    EXPECT_EQ (outcome.result.m_errors,
               juce::StringArray ("The legacy link flag at byte 104532 holds 2, where a flag is 0 or 1."));
}

TEST (LegacyGarbage, ProgramsAsTheOldVersionsWroteThemLoad)
{
    std::mt19937 random (62);
    for (const int32_t format : {0, 1, 2, 3, 4, 10, 11, 12, 13})
        for (const bool record : {false, true})
        {
            SCOPED_TRACE (::testing::Message() << "format " << format << (record ? " record" : " chunk"));
            auto program = writtenProgram (format, random);
            // Values at the very ends of their ranges, and the rounding a format step leaves, are kept.
            program.setReal (entry (1), 1.0f).setReal (entry (2), 0.0f).setReal (entry (4), 1.0004f);
            const auto outcome = restore (record ? program.record() : program);
            EXPECT_TRUE (outcome.loaded) << outcome.result.m_errors.joinIntoString ("|");
            EXPECT_EQ (outcome.posted, 1u);
            ASSERT_NE (outcome.result.m_state, nullptr);
            EXPECT_EQ (outcome.result.m_state->metaData.programName.m_value, "Written");
            // Nothing in a legacy program tells it from noise that passes every check: the status says no
            // more than what was loaded.
            EXPECT_EQ (outcome.result.m_message, LoadReport::loadPresetLegacy);
        }
    // Points at the ends of what the format holds: a period either side of zero, the first and last factor.
    auto edges = writtenProgram (13, random);
    edges.setWord (31228, -8192).setReal (31228 + 4, -1.0f).setWord (31228 + 8, 1);
    edges.setWord (31228 + 16, 8192).setReal (31228 + 20, 1.0f).setWord (31228 + 24, 3);
    EXPECT_TRUE (restore (edges.record()).loaded);
    // A few bytes after a bare chunk (a program file's chunk runs to the end of the file) are read past.
    auto padded = writtenProgram (2, random);
    padded.resize (padded.size() + 100);
    EXPECT_TRUE (restore (padded).loaded);
}
} // namespace wr
