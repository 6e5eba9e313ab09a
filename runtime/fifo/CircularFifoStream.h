#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

namespace wr
{
/** Where a producer writes elements. */
template <class T> class DataSink
{
public:
    virtual ~DataSink() = default;
    /** Stores up to `count` elements; returns how many were stored (the rest is dropped). */
    virtual int write (const T* elements, int count) = 0;
};

/** Where a consumer reads elements. */
template <class T> class DataSource
{
public:
    virtual ~DataSource() = default;
    /** Removes up to `count` elements in order into `destination`; returns how many. */
    virtual int read (T* destination, int count) = 0;
};

/** A lock-free ring between one writing thread and one reading thread. A ring of N slots (a power of two)
    holds at most N - 1 unread elements; a full ring drops what does not fit. Never allocates after
    construction. */
template <class T> class CircularFifoStream final : public DataSink<T>, public DataSource<T>
{
    static_assert (std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                   "elements are copied by assignment and released without destructors");

public:
    /** `slots` is rounded up to a power of two (at least 2). */
    explicit CircularFifoStream (int slots)
    {
        int n = 2;
        while (n < slots)
            n <<= 1;
        m_mask = n - 1;
        m_buffer.reset (new (std::align_val_t{16}) T[static_cast<size_t> (n)]());
    }

    int getNumSlots() const noexcept { return m_mask + 1; }

    /** Writer thread. */
    int write (const T* elements, int count) override
    {
        const int w = m_write.load (std::memory_order_relaxed);
        const int r = m_read.load (std::memory_order_acquire);
        const int stored = std::min (count, (r - w - 1) & m_mask);
        for (int i = 0; i < stored; ++i)
            m_buffer[static_cast<size_t> ((w + i) & m_mask)] = elements[i];
        m_write.store ((w + stored) & m_mask, std::memory_order_release);
        return stored;
    }

    /** Reader thread. */
    int read (T* destination, int count) override
    {
        const int r = m_read.load (std::memory_order_relaxed);
        const int w = m_write.load (std::memory_order_acquire);
        const int taken = std::min (count, (w - r) & m_mask);
        for (int i = 0; i < taken; ++i)
            destination[i] = m_buffer[static_cast<size_t> ((r + i) & m_mask)];
        m_read.store ((r + taken) & m_mask, std::memory_order_release);
        return taken;
    }

    /** Unread elements (exact on either side's own thread, a snapshot elsewhere). */
    int getNumReady() const noexcept
    {
        return (m_write.load (std::memory_order_acquire) - m_read.load (std::memory_order_acquire)) & m_mask;
    }

private:
    struct AlignedDelete
    {
        void operator() (T* p) const noexcept { ::operator delete[](p, std::align_val_t{16}); }
    };

    std::unique_ptr<T[], AlignedDelete> m_buffer;
    int m_mask = 1;
    std::atomic<int> m_write{0};
    std::atomic<int> m_read{0};
};

/** Folds every element into an accumulator by the rule `Accumulate` (a type with
    `static void add (T& accumulator, const T& element)`) and, each time `period` elements have been folded,
    writes the accumulated element to its target and starts again from the zero element. */
template <class T, class Accumulate> class DataAggregator final : public DataSink<T>
{
public:
    DataAggregator (DataSink<T>& target, int period) : m_target (target), m_period (std::max (1, period)) {}

    int write (const T* elements, int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            Accumulate::add (m_accumulated, elements[i]);
            if (++m_counter >= m_period)
            {
                m_target.write (&m_accumulated, 1);
                m_accumulated = T{};
                m_counter = 0;
            }
        }
        return count;
    }

    /** A period below 1 counts as 1. */
    void setPeriod (int period) noexcept { m_period = std::max (1, period); }
    int getPeriod() const noexcept { return m_period; }

private:
    DataSink<T>& m_target;
    int m_period;
    int m_counter = 0;
    T m_accumulated{};
};
} // namespace wr
