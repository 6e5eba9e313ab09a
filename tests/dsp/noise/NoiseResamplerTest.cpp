/*
 * Reads a looped recording through a table of start positions and checks which recorded frame
 * lands in each output slot. One resampler serves the whole table, so its position carries over
 * and the order of the rows decides which reads continue and which jump. The callback turns the
 * pointers it receives back into frame indexes.
 */
#include "dsp/noise/NoiseResampler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace wr
{
TEST (NoiseResampler, RunsReadEveryFrameFromTheStartModuloTheLengthWhereverTheStartComesFrom)
{
    // Reading on from where the last read stopped, jumping, going back, from negative starts and with the
    // loop's length changing: each output frame d of a read from `start` is recorded frame
    // (start + d) modulo the length.
    std::vector<std::int16_t> frames (1000);
    // The row {2512, 300, 700} starts at frame 412 and crosses the loop's end after 288 frames,
    // leaving 12 from the beginning. Starts of 5000000000 do not fit in 32 bits.
    const struct
    {
        std::int64_t start;
        int n;
        std::int32_t length;
    } reads[] = {{0, 512, 1000},        {512, 512, 1000},       {1024, 1, 1000},   {1025, 975, 1000},
                 {2000, 512, 1000},     {2512, 300, 700},       {2812, 300, 1000}, {2812, 300, 1000},
                 {5000000000, 37, 999}, {5000000037, 600, 999}, {-5, 10, 1000},    {5, 0, 1000},
                 {5, 3, 1000},          {2000, 1000, 1000},     {3000, 1, 1}};
    NoiseResampler resampler;
    for (const auto& read : reads)
    {
        const NoiseLoop loop{frames.data(), frames.data(), read.length, 1.0f};
        // -1 is no valid frame index, so a slot that no run covers fails below.
        std::vector<std::int64_t> frameOf (static_cast<size_t> (read.n), -1);
        resampler.forEachRun (loop, read.start, read.n,
                              [&] (const std::int16_t* left, const std::int16_t* right, int done, int count)
                              {
                                  EXPECT_EQ (left, right);
                                  for (int k = 0; k < count; ++k)
                                      frameOf[static_cast<size_t> (done + k)] = left + k - frames.data();
                              });
        for (int d = 0; d < read.n; ++d)
        {
            // The remainder of a negative number is negative in C++: -5 % 1000 is -5, and adding
            // the length gives 995.
            const std::int64_t expected = ((read.start + d) % read.length + read.length) % read.length;
            ASSERT_EQ (frameOf[static_cast<size_t> (d)], expected)
                << read.start << " " << read.length << " " << d;
        }
        // One past the last frame read, left unwrapped: 975 frames from 1025 end at 1000, not 0.
        const std::int64_t end = ((read.start + read.n - 1) % read.length + read.length) % read.length + 1;
        if (read.n > 0)
        {
            EXPECT_EQ (resampler.getPosition(), static_cast<double> (end)) << read.start;
        }
    }
}
} // namespace wr
