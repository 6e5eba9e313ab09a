#pragma once

#include <cstdint>

namespace wr
{
/** A small seeded generator (splitmix64) whose sequence depends on nothing but its seed, so that
    generated resources are the same on every machine and every build. */
class SeededRandom
{
public:
    explicit SeededRandom (std::uint64_t seed) noexcept : m_state (seed) {}

    std::uint64_t nextBits() noexcept
    {
        auto z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    /** Uniform in [0, 1). */
    double nextUnit() noexcept { return static_cast<double> (nextBits() >> 11) * (1.0 / 9007199254740992.0); }

    /** Uniform in [-1, 1). */
    double nextSigned() noexcept { return nextUnit() * 2.0 - 1.0; }

private:
    std::uint64_t m_state;
};
} // namespace wr
