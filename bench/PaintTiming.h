#pragma once

// Timing of two paints taken alternately in one run, so that both see the same machine state: the medians of
// many single rounds.

#include <algorithm>
#include <chrono>
#include <vector>

namespace wr::bench
{
template <class Paint> double secondsOf (Paint&& paint)
{
    const auto start = std::chrono::steady_clock::now();
    paint();
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}

inline double median (std::vector<double> values)
{
    std::nth_element (values.begin(), values.begin() + (long) values.size() / 2, values.end());
    return values[values.size() / 2];
}

struct Medians
{
    double first = 0.0;
    double second = 0.0;

    double ratio() const { return second > 0.0 ? first / second : 0.0; }
};

/** The median seconds of `first` and of `second`, each run `rounds` times, one after the other. */
template <class First, class Second> Medians alternatingMedians (First&& first, Second&& second, int rounds = 200)
{
    std::vector<double> firstTimes, secondTimes;

    for (int round = 0; round < rounds; ++round)
    {
        firstTimes.push_back (secondsOf (first));
        secondTimes.push_back (secondsOf (second));
    }

    return { median (firstTimes), median (secondTimes) };
}
} // namespace wr::bench
