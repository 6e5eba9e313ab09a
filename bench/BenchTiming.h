#pragma once

// Timing helpers of the benchmarks that compare two pieces of work in the same run.

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace wr::bench
{
/** How long `work` takes once, in seconds. */
template <class Work> double secondsOf (Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}

inline double median (std::vector<double> values)
{
    std::nth_element (values.begin(), values.begin() + (long) values.size() / 2, values.end());
    return values[values.size() / 2];
}

/** The median seconds of `first` and of `second`, timed alternately `rounds` times. */
template <class First, class Second> std::pair<double, double> alternateMedians (int rounds, First&& first, Second&& second)
{
    std::vector<double> firstTimes, secondTimes;
    for (int round = 0; round < rounds; ++round)
    {
        firstTimes.push_back (secondsOf (first));
        secondTimes.push_back (secondsOf (second));
    }
    return {median (firstTimes), median (secondTimes)};
}
} // namespace wr::bench
