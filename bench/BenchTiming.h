#pragma once

#include <algorithm>
#include <chrono>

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
        best = std::min (best, std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
    }
    return best;
}
} // namespace wr::bench
