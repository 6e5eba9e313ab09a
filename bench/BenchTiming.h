#pragma once

// Timing helpers of the benchmarks that compare two pieces of work in the same run.

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace wr::bench
{
/** The best of twenty rounds of `repeats` calls of `f`, in seconds: the figure the ratio counters divide. */
template <class F> double bestTimeOf (int repeats, F&& f)
{
    double best = 1e9;
    for (int round = 0; round < 20; ++round)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < repeats; ++i)
            f();
        best =
            std::min (best, std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

/** How long `work` takes once, in seconds. */
template <class Work> double secondsOf (Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}

inline double median (std::vector<double> values)
{
    std::nth_element (values.begin(), values.begin() + (long)values.size() / 2, values.end());
    return values[values.size() / 2];
}

/** Two medians in seconds, and the first as a share of the second. */
struct Medians
{
    double first = 0.0;
    double second = 0.0;

    double ratio() const { return second > 0.0 ? first / second : 0.0; }
};

/** The median seconds of `first` and of `second`, timed alternately `rounds` times, so that both see the same
    machine state. */
template <class First, class Second> Medians alternateMedians (int rounds, First&& first, Second&& second)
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
