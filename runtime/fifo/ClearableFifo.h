#pragma once

#include "runtime/fifo/DynamicFifo.h"

namespace wr
{
/** A DynamicFifo that any thread can empty in constant time.

    Every value is stamped with the clear count at the moment it is stored; a clear only advances the count.
    The consumer drops values with an older stamp when it reaches them, handing each to discard() once.
*/
template <typename T> class ClearableFifo : public DynamicFifo<T>
{
public:
    using Carrier = typename DynamicFifo<T>::Carrier;

    class ActiveIndexCarrier : public Carrier
    {
    public:
        std::int32_t m_activeIndex = 0;
    };

    ClearableFifo (int reserve, int growStep, bool bounded)
        : DynamicFifo<T> (reserve, growStep, bounded, typename DynamicFifo<T>::DeferBuild{})
    {
        this->build();
    }

    /** Drops what is left; a subclass whose discard() does work must drop its values in its own destructor,
        because the subclass part is gone by the time this one runs. */
    ~ClearableFifo() override
    {
        advanceClearCount();
        ClearableFifo::front();
    }

    /** Clears, then drops the stale values at once. Consumer side. */
    virtual void clearAndDrop()
    {
        clear();
        front();
    }

    /** Logically empties the queue; any thread. */
    virtual void clear() { advanceClearCount(); }

protected:
    /** Called once for each value that a clear dropped. */
    virtual void discard (T&) {}

    Carrier* createCarrier() override { return new ActiveIndexCarrier(); }

    void store (Carrier& carrier, const T& value) override
    {
        carrier.m_value = value;
        static_cast<ActiveIndexCarrier&> (carrier).m_activeIndex =
            m_activeIndex.load (std::memory_order_relaxed);
    }

    Carrier* front() override
    {
        for (;;)
        {
            Carrier* node = DynamicFifo<T>::front();
            if (node == nullptr)
                return nullptr;
            // Stamps are compared for equality only, so the clear count may wrap.
            if (static_cast<ActiveIndexCarrier*> (node)->m_activeIndex ==
                m_activeIndex.load (std::memory_order_acquire))
                return node;
            discard (this->valueOf (*node));
            this->advance (*node);
        }
    }

    void advanceClearCount() noexcept
    {
        // Unsigned arithmetic wraps without undefined behaviour.
        std::int32_t expected = m_activeIndex.load();
        while (!m_activeIndex.compare_exchange_weak (
            expected, static_cast<std::int32_t> (static_cast<std::uint32_t> (expected) + 1u)))
        {
        }
    }

private:
    std::atomic<std::int32_t> m_activeIndex{0};
};
} // namespace wr
