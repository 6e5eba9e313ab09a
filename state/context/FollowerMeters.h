#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace wr
{
/** Hands the most extreme value since the last read from one audio-side writer to one reader on another
    thread, without locks. The writer publishes a value when the reader has taken the previous one (count 0)
    or when the new one is more extreme in the writer's sense, then counts it; the reader takes the value and
    sets the count back to 0. */
class AtomicPeakValue
{
public:
    explicit AtomicPeakValue (float value = 0.0f, std::int32_t count = 1) noexcept
        : m_value (value), m_count (count)
    {
    }

    /** Writer: keeps the larger value. */
    void publishMax (float value) noexcept
    {
        if (m_count.load (std::memory_order_acquire) == 0 || value > m_value.load (std::memory_order_relaxed))
            m_value.store (value, std::memory_order_relaxed);
        m_count.fetch_add (1, std::memory_order_release);
    }

    /** Writer: keeps the smaller value. */
    void publishMin (float value) noexcept
    {
        if (m_count.load (std::memory_order_acquire) == 0 || value < m_value.load (std::memory_order_relaxed))
            m_value.store (value, std::memory_order_relaxed);
        m_count.fetch_add (1, std::memory_order_release);
    }

    /** Writer: replaces value and count outright. */
    void set (float value, std::int32_t count) noexcept
    {
        m_value.exchange (value, std::memory_order_relaxed);
        m_count.exchange (count, std::memory_order_release);
    }

    /** Reader: the value, after which the writer starts afresh. Returns the number of publications the value
        stands for (0: nothing new since the last read). */
    std::int32_t read (float& value) noexcept
    {
        auto count = m_count.load (std::memory_order_acquire);
        do
            value = m_value.load (std::memory_order_relaxed);
        while (
            !m_count.compare_exchange_weak (count, 0, std::memory_order_acq_rel, std::memory_order_acquire));
        return count;
    }

    float peek() const noexcept { return m_value.load (std::memory_order_relaxed); }
    std::int32_t getCount() const noexcept { return m_count.load (std::memory_order_acquire); }

private:
    std::atomic<float> m_value;
    std::atomic<std::int32_t> m_count;
};

/** The levels one envelope follower shows on its panel: the two input peaks and its modulation. Aligned so
    that the three never straddle two cache lines (an idle follower looks at all of them every block). */
struct alignas (32) EnvelopeFollowerMeters
{
    AtomicPeakValue inputLeft{-120.0f, 1};
    AtomicPeakValue inputRight{-120.0f, 1};
    AtomicPeakValue modulation{0.0f, 1};
};

/** The meters of every (module, band, section) that has an envelope follower, made on first request and kept
    as long as the table, so the audio-side follower and the panel can hold references to them. */
class EnvelopeFollowerMeterTable
{
public:
    /** Message thread (or any thread building processors or panels); never the audio thread. */
    EnvelopeFollowerMeters& get (int module, int band, int section)
    {
        const auto key = ((module & 0xFF) << 16) | ((band & 0xFF) << 8) | (section & 0xFF);
        std::lock_guard<std::mutex> lock (m_lock);
        auto& meters = m_meters[key];
        if (meters == nullptr)
            meters = std::make_unique<EnvelopeFollowerMeters>();
        return *meters;
    }

private:
    std::mutex m_lock;
    std::map<int, std::unique_ptr<EnvelopeFollowerMeters>> m_meters;
};
} // namespace wr
