#pragma once

#include "runtime/fifo/MultiOutputFifo.h"

#include <atomic>
#include <cstdint>

namespace wr
{
/** The pooled part of an object that travels between threads: it can be reset and returned to its pool. */
class Recyclable
{
public:
    virtual ~Recyclable() = default;

    /** Releases what the object holds from its last use. */
    virtual void reset() = 0;

    /** Resets the object and gives it back to its pool. */
    virtual void recycle() = 0;
};

/** How often, in this process, a pool was empty when an element was asked of it, so that one was allocated
    instead: pools are sized so that this stays 0 (see the drain benchmark). */
inline std::atomic<std::int64_t>& recyclerRanDry() noexcept
{
    static std::atomic<std::int64_t> count{0};
    return count;
}

/** A pool of elements of type E (which must be a Recyclable), so that the audio thread neither allocates
    nor frees while the pool lasts.

    The free list F (always MultiOutputFifo) is bounded: it takes back one element more than the pool was
    filled with, and an element beyond that is deleted when it is recycled. obtain() may be called from any
    number of threads; elements of one pool must be recycled by one thread at a time.
*/
template <typename E, template <typename> class F> class Recycler
{
public:
    class RecyclableElement : public E
    {
    public:
        RecyclableElement() = default;

        void recycle() override
        {
            this->reset();
            Recycler* pool = m_recycler;
            if (pool == nullptr)
                return;
            m_recycler = nullptr;
            if (!pool->m_free.push (this))
                delete this;
        }

        /** The pool the element returns to; null while it lies in the pool. */
        Recycler* m_recycler = nullptr;
    };

    Recycler (int reserve, int growStep) : m_free (reserve, growStep, true)
    {
        for (int i = 0; i < reserve; ++i)
        {
            auto* element = new RecyclableElement();
            if (!m_free.push (element))
                delete element;
        }
    }

    virtual ~Recycler()
    {
        for (;;)
        {
            RecyclableElement* element = nullptr;
            if (!m_free.pop (element))
                break;
            delete element;
        }
    }

    Recycler (const Recycler&) = delete;
    Recycler& operator= (const Recycler&) = delete;

    /** A pooled element, or a new one when the pool is empty; either way it will return to this pool. */
    RecyclableElement* obtain()
    {
        RecyclableElement* element = nullptr;
        if (!m_free.pop (element))
        {
            recyclerRanDry().fetch_add (1, std::memory_order_relaxed);
            element = new RecyclableElement();
        }
        element->m_recycler = this;
        return element;
    }

    /** Whether the free list is empty; for diagnostics and tests. */
    bool isEmpty() { return m_free.isEmpty(); }

private:
    F<RecyclableElement*> m_free;
};
} // namespace wr
