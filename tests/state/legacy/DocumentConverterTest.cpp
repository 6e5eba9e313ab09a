/*
 * Checks the conversion of binary program chunks from older formats up to format 13. The tests
 * build chunks with known values at fixed byte offsets, convert them, and read the result back at
 * the offsets of the target format. They cover the size of each format, plain copying, refusal of
 * bad input, the whole climb from format 0, and the last step from 12 to 13 in detail. Built-in
 * waves and warnings travel through the context passed to each conversion.
 */
#include "LegacyTestSupport.h"

#include <climits>
#include <cmath>

namespace wr
{
using namespace legacyTest;

TEST (DocumentConverter, ChunkSizes)
{
    // Neighbouring formats can share a size, so a size alone does not identify a format. Numbers
    // between or beyond the known formats, and negative ones, give -1.
    const std::pair<int32_t, int> sizes[] = {{0, 7764},   {1, 7764},   {2, 70396},  {3, 70396},   {4, 71600},
                                             {10, 71660}, {11, 71660}, {12, 71660}, {13, 104536}, {5, -1},
                                             {9, -1},     {14, -1},    {-1, -1},    {INT_MIN, -1}};
    for (const auto& [format, size] : sizes)
        EXPECT_EQ (getLegacyChunkSize (format), size) << format;
}

TEST (DocumentConverter, AChunkConvertedToItsOwnFormatIsCopied)
{
    DocumentConverter::Context context;
    for (const int32_t format : {13, 10, 0})
    {
        SCOPED_TRACE (format);
        auto source = Bytes::chunk (format);
        // The fill starts behind the format word and runs from 1 to 250, never zero, so any word
        // the copy clears shows up as a difference.
        for (size_t i = 4; i < source.size(); ++i)
            source.bytes()[i] = static_cast<uint8_t> (1 + i % 250);
        const auto copy = converted (source, format, context);
        ASSERT_EQ (copy.size(), source.size());
        size_t cleared = 0;
        for (size_t i = 0; i < source.size(); i += 4)
            if (copy.word (i) != source.word (i))
            {
                // Only format 10 has its sixty unused words cleared.
                const size_t inBlock = (i - 1120) % 1024;
                EXPECT_EQ (format, 10);
                EXPECT_TRUE (i >= 1120 && i < 1120 + 10 * 1024 &&
                             (inBlock == 0 || inBlock == 16 || inBlock == 32 || inBlock == 64 ||
                              inBlock == 80 || inBlock == 96))
                    << i;
                EXPECT_EQ (copy.word (i), 0);
                ++cleared;
            }
        // Ten blocks of 1024 bytes with six cleared words each make 60. Counting them also catches
        // a copy that clears too few.
        EXPECT_EQ (cleared, format == 10 ? 60u : 0u);
    }
    EXPECT_TRUE (context.warnings.isEmpty());
}

TEST (DocumentConverter, WhatCannotBeConvertedIsRefusedWithoutWriting)
{
    struct Case
    {
        const char* what;
        Bytes source;
        int32_t target;
    };
    const Case cases[] = {
        {"format 5", Bytes::chunk (0).setWord (0, 5), 13},
        {"negative format", Bytes::chunk (0).setWord (0, -1), 13},
        {"target before the source", Bytes::chunk (13), 12},
        {"target without a format", Bytes::chunk (0), 7},
        {"short chunk", Bytes::chunk (2).resize (70395), 13},
        {"no format word", Bytes (std::vector<uint8_t> (3, 0)), 13},
    };
    for (const auto& c : cases)
    {
        DocumentConverter::Context context;
        // The five sevens are a marker: a refused conversion must leave both the size and the
        // contents of the destination as they were.
        std::vector<uint8_t> destination (5, 7);
        EXPECT_FALSE (DocumentConverter::setProgramChunk (c.source.data(), c.source.size(), destination,
                                                          c.target, context))
            << c.what;
        EXPECT_EQ (destination, std::vector<uint8_t> (5, 7)) << c.what;
    }

    // A record's format word must be repeated by its chunk and its size must be exactly the chunk's plus 4.
    const auto record = Bytes::chunk (0).record();
    // A format 0 record has 7764 + 4 = 7768 bytes, so 7767 and 7769 miss by one on either side.
    // Formats 0 and 1 have equal chunk sizes, so in the first record only the mismatch of the two
    // format words can be noticed.
    const Bytes records[] = {Bytes (record).setWord (4, 1), Bytes (record).resize (7767),
                             Bytes (record).resize (7769), Bytes::chunk (13).record().setWord (0, 12)};
    for (const auto& r : records)
    {
        DocumentConverter::Context context;
        // -7 is no known format, so it shows whether a refused record wrote to the output
        // argument.
        int32_t format = -7;
        std::vector<uint8_t> destination;
        EXPECT_FALSE (
            DocumentConverter::convertProgramChunk (r.data(), r.size(), format, destination, context));
        EXPECT_EQ (format, -7);
        EXPECT_TRUE (destination.empty());
    }
}

TEST (DocumentConverter, AFormat0ChunkClimbsEveryStepToFormat13)
{
    auto source = Bytes::chunk (0, "legacy 0");
    source.setReal (492, 0.11f).setReal (496, 0.12f).setReal (500, 0.13f).setReal (504, 0.14f);
    source.setReal (188, 0.3f).setReal (200, 0.4f).setReal (176, 0.6f).setReal (76, 0.7f);
    source.setReal (524, 0.5f).setReal (528, 0.75f).setReal (532, 0.75f);  // group 0, point 0
    // Points of one group lie 60 bytes apart in format 0: 524 + 20 * 60 = 1724.
    source.setReal (1724, 1.0f).setReal (1728, 0.0f).setReal (1732, 1.0f); // group 0, point 20
    source.setWord (2924, 100).setReal (3084, 0.25f).setWord (3244, 1);    // wave block 0, point 0

    DocumentConverter::Context context;
    int32_t format = 0;
    std::vector<uint8_t> destination;
    // The record puts a second copy of the format word in front of the chunk, which
    // convertProgramChunk compares with the chunk's own.
    const auto record = source.record();
    ASSERT_TRUE (
        DocumentConverter::convertProgramChunk (record.data(), record.size(), format, destination, context));
    EXPECT_EQ (format, 13);
    const Bytes d (destination);
    ASSERT_EQ (d.size(), 104536u);
    EXPECT_EQ (d.word (0), 13);
    EXPECT_EQ (std::string (reinterpret_cast<const char*> (d.data() + 4)), "legacy 0");

    const std::pair<size_t, float> reals[] = {
        {44, 0.11f},   {48, 0.12f},  {52, 0.13f},   {56, 0.14f},   {76, 0.6f},     {84, 1.0f},
        {124, 0.0f},   {128, 0.1f},  {152, 0.7f},   {164, 1.0f},   {2428, 0.3f},   {2940, 0.75f},
        {2944, 0.75f}, {2984, 0.7f}, {14428, 0.4f}, {32832, 0.5f}, {33152, -1.0f}, {93632, -0.5f},
    };
    for (const auto& [offset, value] : reals)
        EXPECT_EQ (d.real (offset), value) << offset;
    // Point 0 went in as 0.5 and 0.75 and comes out as 4096, close to 0.5 * 8191, and 2 * 0.75 - 1
    // = 0.5. Point 20 likewise turns 1.0 and 0.0 into 8191 and -1.0. The wave point keeps its 100,
    // while 0.25 becomes 2 * 0.25 - 1 = -0.5. Its three values lie 160 bytes apart in the source
    // but in adjacent words here.
    const std::pair<size_t, int32_t> words[] = {{32828, 4096}, {32836, 3}, {33148, 8191}, {33156, 3},
                                                {93628, 100},  {93636, 1}, {94828, -1},   {104460, -1}};
    for (const auto& [offset, value] : words)
        EXPECT_EQ (d.word (offset), value) << offset;
    // Switches of format 2 became the link flags of the first section and module.
    for (size_t offset : {104464, 104465, 104466, 104503, 104504, 104505})
        EXPECT_EQ (d.data()[offset], 1) << offset;
}

TEST (DocumentConverter, TheLastStepRemapsMovesAndFillsWaves)
{
    auto s = Bytes::chunk (12);
    s.setReal (1112, 1.0f).setReal (1128, 0.5f).setReal (1144, -1.0f); // LFO lengths
    // Three kinds that get new numbers, then zero and two out-of-range values that must pass
    // through unchanged.
    const int32_t kinds[] = {6, 7, 8, 0, -1, INT_MAX};
    for (size_t k = 0; k < 6; ++k)
        s.setWord (61964 + 1204 * k, kinds[k]);
    s.setReal (108, 1.0f).setReal (1068, 0.5f).setReal (1076, 1.0f).setReal (1072, 0.6f).setReal (1080, 0.4f);
    s.setReal (1564, 0.25f).setReal (1568, 1.0f).setReal (1572, 0.0f);
    s.setReal (3612, 0.25f).setReal (3412, 0.125f).setReal (4636, 0.625f).setReal (3172, 0.8f);
    s.bytes()[71600] = 1, s.bytes()[71606] = 1, s.bytes()[71633] = 1, s.bytes()[71639] = 1,
    s.bytes()[71632] = 1;
    // Wave selections: 0.05 selects stored wave 5, 0.0 nothing, 1.0 built-in entry 99, 0.1 and 0.11 built-in
    // entries 1 and 2 of groups 2 and 3.
    s.setReal (1120, 0.05f)
        .setReal (1136, 0.0f)
        .setReal (1152, 1.0f)
        .setReal (3184, 0.1f)
        .setReal (3248, 0.11f);
    // A stored wave point takes 12 bytes, so the offset 1188 = 99 * 12 addresses point 99. Setting
    // the first and the last of 100 points shows that the whole wave is carried over.
    s.setWord (65580, 7).setReal (65584, 0.25f).setWord (65588, 2);
    s.setWord (65580 + 1188, 9).setReal (65584 + 1188, 0.75f).setWord (65588 + 1188, 1);
    s.setWord (14464, 5).setWord (15964, 42).setWord (17564, 5);

    // The selections set above fit a number of value * 109, rounded: 5, 0, 109, 11 and 12. Numbers
    // above 10 are built-in waves, counted from 10, so 109 is entry 99 and 12 is entry 2.
    TestBuiltInWaves waves;
    DocumentConverter::Context context;
    context.waves = &waves;
    const auto d = converted (s, 13, context);
    ASSERT_EQ (d.size(), 104536u);

    // 6, 7 and 8 become 7, 10 and 12. The last three slots were not set in the source and stay 0.
    const int32_t renumbered[] = {7, 10, 12, 0, -1, INT_MAX, 0, 0, 0};
    for (size_t k = 0; k < 9; ++k)
        EXPECT_EQ (d.word (94828 + 1204 * k), renumbered[k]) << k;

    // About 0.503. It is worked out in double while the chunk stores a float, hence the tolerance
    // instead of an exact comparison.
    const double frequency = (std::log2 (25.0 / 20.60172230705437) + 9.5 * 0.5) / 10.0;
    EXPECT_NEAR (d.real (2444), frequency, 1e-6);
    const std::pair<size_t, float> reals[] = {
        {2488, 1.0f},
        {2504, 14.0f / 23.0f},
        {2520, -17.0f / 23.0f},
        {108, 10.0f / 13.0f},
        {2452, 1.0f},
        {2448, 1.0f},
        {2456, 0.0f},
        {2940, 0.5f},
        {2944, 1.0f},
        {2948, 0.0f},
        {entry (1806), 1.0f},
        {entry (1808), 0.5f},
        {entry (1928), 0.5555556f},
        {entry (1932), 0.25f},
        {entry (1936), 0.5555556f},
        {entry (1879), 0.125f},
        {entry (1878), 1.0f},
        {entry (1818), 0.8f},
        {entry (1814), 0.8f},
        {entry (1822), 0.8f},
        {entry (2528), 0.625f},
        {entry (2530), 0.35532f},
        {entry (3729), 0.5f},
        {entry (3856 + 7), 0.5f},
        {entry (3856 + 16), 1.0f},
        {entry (3856 + 17), 0.5f},
        {entry (5056 + 8), 0.75f},
        {entry (5056 + 16), 0.0f},
        {entry (2176 + 1), 1.0f},
        {entry (2176 + 10), 0.1f},
        {40832, 1.0f},
        {48832, -1.0f},
    };
    for (const auto& [offset, value] : reals)
        EXPECT_EQ (d.real (offset), value) << offset;
    EXPECT_EQ (d.word (40836), 3);

    const std::pair<size_t, uint8_t> flags[] = {{104464, 1}, {104470, 1}, {104471, 1}, {104472, 1},
                                                {104496, 1}, {104503, 1}, {104509, 0}};
    for (const auto& [offset, value] : flags)
        EXPECT_EQ (d.data()[offset], value) << offset;

    // Area 0: stored wave 5 (points as (x, y, f, 0)); area 1 kept; area 2 cleared; area 7: the first 100 of
    // 150 built-in points with running numbers; area 10 cleared.
    const std::pair<size_t, int32_t> words[] = {
        {31228, 7},          {31236, 2},         {31228 + 1584, 9}, {31228 + 1592, 1}, {31328, 0},
        {32828, 42},         {34428, 0},         {42428, 10},       {42436, 3},        {42440, 0},
        {42428 + 1584, 109}, {42428 + 1596, 99}, {44036, 3},        {47228, 0},
    };
    // Areas lie 1600 bytes apart, 100 points of 16 bytes, so area 7 starts at 31228 + 7 * 1600 =
    // 42428. Its point 99 is 99 * 16 = 1584 bytes further on, with the running number in the
    // fourth word, at 1596.
    for (const auto& [offset, value] : words)
        EXPECT_EQ (d.word (offset), value) << offset;
    EXPECT_EQ (d.real (31232), 0.25f);
    EXPECT_EQ (d.real (44032), 1.0f); // area 8 still holds its default point
    // Only two of the three built-in selections leave a warning here, and the one for group 0
    // comes first.
    ASSERT_EQ (context.warnings.size(), 2);
    EXPECT_TRUE (context.warnings[0].contains ("109") && context.warnings[0].contains ("group 0"))
        << context.warnings[0];
    EXPECT_TRUE (context.warnings[1].contains ("12") && context.warnings[1].contains ("group 3"))
        << context.warnings[1];

    // Without built-in waves every built-in selection is left empty and named.
    DocumentConverter::Context without;
    // This context has no waves set, so the selections 1.0, 0.1 and 0.11 each add a warning, and
    // area 7 has 0 in its first word instead of 10.
    EXPECT_EQ (converted (s, 13, without).word (42428), 0);
    EXPECT_EQ (without.warnings.size(), 3);
}
} // namespace wr
