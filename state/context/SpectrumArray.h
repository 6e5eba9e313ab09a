#pragma once

#include <array>
#include <atomic>

namespace wr
{
/** The magnitude spectrum shared by the audio-side analyser and the spectrum views: 2048 floats, of which
    the first 1024 are the smoothed magnitudes of FFT bins 0 ... 1023 and the rest stay 0.

    The analyser writes on the audio thread while views read on the message thread, neither taking a lock:
    each element is stored and loaded as a whole float, so a reader may see two consecutive frames mixed but
    never a torn value. */
class SpectrumArray
{
public:
    static constexpr int size = 2048;

    SpectrumArray() noexcept { clear(); }

    SpectrumArray (const SpectrumArray&) = delete;
    SpectrumArray& operator= (const SpectrumArray&) = delete;

    float get (int i) const noexcept
    {
        return m_values[static_cast<size_t> (i)].load (std::memory_order_relaxed);
    }
    void set (int i, float value) noexcept
    {
        m_values[static_cast<size_t> (i)].store (value, std::memory_order_relaxed);
    }

    /** The sample rate the frames were analysed at (0 before the first frame). The analyser publishes it with
        every frame, so that a view maps bins to pixels on its own thread whenever the rate changed. */
    void setSampleRate (float rate) noexcept { m_sampleRate.store (rate, std::memory_order_relaxed); }
    float getSampleRate() const noexcept { return m_sampleRate.load (std::memory_order_relaxed); }

    void clear() noexcept
    {
        for (auto& value : m_values)
            value.store (0.0f, std::memory_order_relaxed);
    }

private:
    alignas (64) std::array<std::atomic<float>, size> m_values;
    std::atomic<float> m_sampleRate{0.0f};
};
} // namespace wr
