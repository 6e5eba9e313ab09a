#pragma once

#include <algorithm>
#include <array>
#include <cstring>

/** A preallocated block of C channels of N floats that audio clients work on in place.

    `m_varying` clear marks a constant block: only the first sample of each channel counts, and every other
    sample of that channel is taken to hold the same value. A consumer that needs the samples expands the
    block first; producers of a constant value write one sample per channel. Chunks never exceed N samples.
*/
template <int N, int C> struct Port
{
    static constexpr int numSamples = N;
    static constexpr int numChannels = C;

    float* channel (int c) noexcept { return m_data[static_cast<size_t> (c)].data(); }
    const float* channel (int c) const noexcept { return m_data[static_cast<size_t> (c)].data(); }

    bool isVarying() const noexcept { return m_varying; }

    /** Fills every channel with its first sample and marks the block varying. */
    void expand() noexcept
    {
        if (m_varying)
            return;
        for (auto& samples : m_data)
            std::fill (samples.begin() + 1, samples.end(), samples[0]);
        m_varying = true;
    }

    /** Makes the block constant with one value in every channel. */
    void setConstant (float value) noexcept
    {
        for (auto& samples : m_data)
            samples[0] = value;
        m_varying = false;
    }

    /** Zeroes every sample and makes the block constant. */
    void clear() noexcept
    {
        for (auto& samples : m_data)
            samples.fill (0.0f);
        m_varying = false;
    }

    /** Copies `count` samples of every channel (only the first ones when `source` is constant) and the flag.
     */
    void copyFrom (const Port& source, int count) noexcept
    {
        const int n = source.m_varying ? std::clamp (count, 0, N) : 1;
        for (int c = 0; c < C; ++c)
            std::memcpy (channel (c), source.channel (c), sizeof (float) * static_cast<size_t> (n));
        m_varying = source.m_varying;
    }

    std::array<std::array<float, N>, C> m_data{};
    bool m_varying = false;
};

/** The stereo audio block of the rack: 512 left floats, 512 right floats and the varying flag. */
using StereoBlock = Port<512, 2>;

/** The mono control block: mix, delay time, LFO output. */
using MonoPort = Port<512, 1>;
