#pragma once

#include "runtime/fifo/RealtimeMutex.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>
#include <type_traits>

namespace wr
{
/** The pooled part of an object that travels between threads: it can be reset and returned to its pool.

    A pooled object is given back, never deleted: its destructor is not public (see Recycler). */
class Recyclable
{
public:
    /** Releases what the object holds from its last use. */
    virtual void reset() = 0;

    /** Resets the object and gives it back to its pool. */
    virtual void recycle() = 0;

protected:
    Recyclable() = default;
    virtual ~Recyclable() = default;
};

/** How often, in this process, a pool was empty when an element was asked of it, so that one was allocated
    instead: pools are sized so that this stays 0 (see the drain benchmark). */
inline std::atomic<std::int64_t>& recyclerRanDry() noexcept
{
    static std::atomic<std::int64_t> count{0};
    return count;
}

/** How many elements, in this process, were still out when their pool was destroyed: each of them is lost,
    or returns to freed memory when it is recycled later. Every element must be back first, so this stays 0.
 */
inline std::atomic<std::int64_t>& recyclerDestroyedWithElementsOut() noexcept
{
    static std::atomic<std::int64_t> count{0};
    return count;
}

/** A pool of elements of type E (which must be a Recyclable), so that the audio thread neither allocates
    nor frees while the pool lasts.

    Pools are sized for bursts (a host changing every parameter in one block) that most instances never see,
    so only the first elements (up to `builtAhead`) are made with the pool: everyday traffic circulates among
    them. The rest of the reserve is storage taken at once but left unwritten, and an element there is built
    in place the first time a burst reaches it: no allocation on the thread that asks, and an instance that
    never bursts never touches those pages (the first touch of one falls on the thread that obtains from it).

    An element is obtained and given back (recycle()), never deleted: only the pool makes and destroys its
    elements, and a `delete` of one would free a pointer into the middle of the deep part's block (which the
    pool then destroys a second time). So the element type's constructor and destructor are the pool's alone,
    and E itself must not be destructible from outside (its destructor protected), so that a pointer to E
    cannot be deleted either. Every element must be back before the pool goes: the pool destroys the deep
    part whole, and an element recycled after it is gone would return to freed memory.

    The free list is bounded: it takes back one element more than the reserve (an element allocated while
    the pool was empty), and one beyond that is deleted when it is recycled. obtain() may be called from any
    number of threads; elements of one pool must be recycled by one thread at a time.
*/
template <typename E> class Recycler
{
public:
    /** How many elements a pool builds when it is made; the rest of a larger reserve is built on demand. */
    static constexpr int builtAhead = 64;

    static_assert (std::is_base_of<Recyclable, E>::value, "a pooled element is a Recyclable");
    static_assert (!std::is_destructible<E>::value,
                   "a pooled element is given back, never deleted: its destructor is protected");

    /** What the pool hands out: made and destroyed by the pool only. */
    class RecyclableElement : public E
    {
    public:
        void recycle() override
        {
            this->reset();
            Recycler* pool = m_recycler;
            if (pool == nullptr)
                return;
            m_recycler = nullptr;
            pool->takeBack (*this);
        }

        /** The pool the element returns to; null while it lies in the pool. */
        Recycler* m_recycler = nullptr;

    private:
        friend class Recycler;

        RecyclableElement() = default;
        ~RecyclableElement() override = default;
        RecyclableElement (const RecyclableElement&) = delete;
        RecyclableElement& operator= (const RecyclableElement&) = delete;

        /** Counted in what the free list has room for: an element of the reserve, or the one extra taken
            back. Set by the pool only. */
        bool m_kept = false;
    };

    static_assert (alignof (RecyclableElement) <= alignof (std::max_align_t),
                   "the deep part's storage comes from the C allocator's alignment");

    explicit Recycler (int reserve)
        : m_reserve (reserve < 0 ? 0 : reserve), m_ringSize (static_cast<std::size_t> (m_reserve) + 2),
          m_deepCapacity (m_reserve > builtAhead ? m_reserve - builtAhead : 0)
    {
        // Neither block is written here: the ring's slots are written as elements come back, the deep part
        // as it is reached, so their pages stay untouched until then.
        m_ring = static_cast<RecyclableElement**> (::operator new (m_ringSize * sizeof (RecyclableElement*)));
        if (m_deepCapacity > 0)
            m_deep = static_cast<RecyclableElement*> (
                ::operator new (static_cast<std::size_t> (m_deepCapacity) * sizeof (RecyclableElement)));
        for (int i = m_deepCapacity; i < m_reserve; ++i)
        {
            auto* element = new RecyclableElement();
            element->m_kept = true;
            push (element);
        }
    }

    virtual ~Recycler()
    {
        if (const int out = getNumOut(); out > 0)
            recyclerDestroyedWithElementsOut().fetch_add (out, std::memory_order_relaxed);
        RecyclableElement* element = nullptr;
        while (pop (element))
            if (!isDeep (element))
                delete element;
        for (int i = 0; i < m_deepBuilt; ++i)
            m_deep[i].~RecyclableElement();
        ::operator delete (m_deep);
        ::operator delete (m_ring);
    }

    Recycler (const Recycler&) = delete;
    Recycler& operator= (const Recycler&) = delete;

    /** A pooled element, or a new one when the pool is empty; either way it will return to this pool. */
    RecyclableElement* obtain()
    {
        RecyclableElement* element = nullptr;
        {
            std::lock_guard<RealtimeMutex> lock (m_obtainLock);
            if (!pop (element) && m_deepBuilt < m_deepCapacity)
            {
                // Building in place allocates nothing: the storage is there already.
                element = new (m_deep + m_deepBuilt) RecyclableElement();
                element->m_kept = true;
                ++m_deepBuilt;
            }
        }
        if (element == nullptr)
        {
            recyclerRanDry().fetch_add (1, std::memory_order_relaxed);
            m_allocatedDry.fetch_add (1, std::memory_order_relaxed);
            element = new RecyclableElement();
        }
        element->m_recycler = this;
        return element;
    }

    /** Whether the pool has nothing left to hand out without allocating; for diagnostics and tests. */
    bool isEmpty()
    {
        std::lock_guard<RealtimeMutex> lock (m_obtainLock);
        return m_deepBuilt == m_deepCapacity &&
               m_head.load (std::memory_order_relaxed) == m_tail.load (std::memory_order_acquire);
    }

    /** How many elements of the reserve have been built so far; for diagnostics and tests. */
    int getNumBuilt()
    {
        std::lock_guard<RealtimeMutex> lock (m_obtainLock);
        return m_reserve - m_deepCapacity + m_deepBuilt;
    }

    /** How many elements are out (obtained and not yet recycled); for diagnostics and tests. Counted from
        what the pool keeps anyway, so that obtaining and recycling pay nothing for it. */
    int getNumOut()
    {
        std::lock_guard<RealtimeMutex> lock (m_obtainLock);
        const auto head = m_head.load (std::memory_order_relaxed);
        const auto tail = m_tail.load (std::memory_order_acquire);
        const auto inPool = static_cast<int> (tail >= head ? tail - head : tail + m_ringSize - head);
        const int made = m_reserve - m_deepCapacity + m_deepBuilt +
                         m_allocatedDry.load (std::memory_order_relaxed) -
                         m_deletedExtra.load (std::memory_order_relaxed);
        return made - inPool;
    }

private:
    bool isDeep (const RecyclableElement* element) const noexcept
    {
        return m_deep != nullptr && element >= m_deep && element < m_deep + m_deepCapacity;
    }

    /** The recycling thread: keeps the element unless it is an allocated one beyond the one extra. */
    void takeBack (RecyclableElement& element)
    {
        if (!element.m_kept)
        {
            if (m_extraKept)
            {
                m_deletedExtra.fetch_add (1, std::memory_order_relaxed);
                delete &element;
                return;
            }
            element.m_kept = true;
            m_extraKept = true;
        }
        push (&element);
    }

    /** Producer side of the ring; one thread at a time. Every kept element has its slot (the reserve and
        one extra, in a ring that holds one less than its size), so this never finds the ring full. */
    void push (RecyclableElement* element) noexcept
    {
        const auto tail = m_tail.load (std::memory_order_relaxed);
        m_ring[tail] = element;
        m_tail.store (tail + 1 == m_ringSize ? 0 : tail + 1, std::memory_order_release);
    }

    /** Consumer side of the ring, under the obtain lock (or in the destructor). */
    bool pop (RecyclableElement*& element) noexcept
    {
        const auto head = m_head.load (std::memory_order_relaxed);
        if (head == m_tail.load (std::memory_order_acquire))
            return false;
        element = m_ring[head];
        m_head.store (head + 1 == m_ringSize ? 0 : head + 1, std::memory_order_release);
        return true;
    }

    const int m_reserve;
    const std::size_t m_ringSize;
    const int m_deepCapacity;
    RecyclableElement** m_ring = nullptr;
    RecyclableElement* m_deep = nullptr;
    /** Elements built in the deep part so far; under the obtain lock. */
    int m_deepBuilt = 0;
    /** Whether the one extra element is kept; recycling thread only. */
    bool m_extraKept = false;
    /** Elements allocated because the pool was empty, and those of them deleted when they came back. */
    std::atomic<int> m_allocatedDry{0};
    std::atomic<int> m_deletedExtra{0};
    std::atomic<std::size_t> m_head{0};
    std::atomic<std::size_t> m_tail{0};
    RealtimeMutex m_obtainLock;
};
} // namespace wr
