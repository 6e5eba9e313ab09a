#pragma once

#include <cmath>
#include <cstdint>

namespace wr
{
namespace triggerTest
{
    /** A burst of exponentially decaying noise every 500 ms, starting at 100 ms. */
    inline float drumHits (int n, double rate)
    {
        const int period = static_cast<int> (0.5 * rate);
        const int start = static_cast<int> (0.1 * rate);
        if (n < start)
            return 0.0f;
        const int t = (n - start) % period;
        std::uint32_t x = static_cast<std::uint32_t> (n) * 2654435761u + 12345u;
        x ^= x >> 13;
        x *= 0x5bd1e995u;
        x ^= x >> 15;
        const float noise = static_cast<float> (x & 0xFFFF) / 32768.0f - 1.0f;
        return 0.8f * noise * std::exp (-static_cast<float> (t) / static_cast<float> (0.03 * rate));
    }
} // namespace triggerTest
} // namespace wr
