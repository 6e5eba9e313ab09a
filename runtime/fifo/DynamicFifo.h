#pragma once

#include <atomic>
#include <cstdint>

namespace wr
{
/** The operations every queue of the FIFO family offers. */
template <typename T> class Fifo
{
public:
    virtual ~Fifo() = default;

    /** Appends a value; false only when a bounded queue is full at its limit (the value is not stored). */
    virtual bool push (const T& value) = 0;

    /** Takes the oldest live value into out; false (out unchanged) when there is none. */
    virtual bool pop (T& out) = 0;

    virtual bool isEmpty() = 0;
};

/** A single-producer, single-consumer queue over a ring of linked nodes.

    One node of the ring always stays empty, so a ring of n nodes holds n - 1 values. The producer owns the
    free nodes (the write node up to, not including, the read node) and is the only thread that links or
    unlinks nodes; the consumer only moves the read node. The queue grows by a step of nodes when it is full
    (unless it is bounded) and trims spare nodes again, a step at a time, once it has been drained. A producer
    may be the audio thread, which must not free: trimmed nodes are only set aside, and `releaseTrimmed`
    frees them on a thread that may (the destructor frees what is left). Values are not owned.
*/
template <typename T> class DynamicFifo : public Fifo<T>
{
public:
    /** One node of the ring. */
    class Carrier
    {
    public:
        virtual ~Carrier() = default;

        T m_value{};
        Carrier* m_next = nullptr;
    };

    /** A queue with reserve + 1 usable slots; a bounded queue never grows beyond that. */
    DynamicFifo (int reserve, int growStep, bool bounded)
        : DynamicFifo (reserve, growStep, bounded, DeferBuild{})
    {
        build();
    }

    ~DynamicFifo() override
    {
        releaseTrimmed();
        Carrier* start = m_read.exchange (nullptr);
        m_write.exchange (nullptr);
        if (start == nullptr)
            return;

        Carrier* node = start->m_next;
        while (node != start)
        {
            Carrier* next = node->m_next;
            delete node;
            node = next;
        }
        delete start;
    }

    DynamicFifo (const DynamicFifo&) = delete;
    DynamicFifo& operator= (const DynamicFifo&) = delete;

    bool push (const T& value) override
    {
        Carrier* w = m_write.load (std::memory_order_relaxed);
        Carrier* n = w->m_next;
        Carrier* r = m_read.load (std::memory_order_acquire);

        // Trim spare nodes left behind by an earlier burst, a step at a time.
        if (n != r && m_growStep > 0 && m_size > m_reserve + m_growStep)
        {
            for (int i = 0; i < m_growStep; ++i)
            {
                Carrier* spare = n->m_next;
                if (spare == r)
                    break;
                n->m_next = spare->m_next;
                setAside (*spare);
                --m_size;
            }
        }

        if ((n == r && !m_bounded) || m_size < m_reserve)
        {
            grow (*w, m_growStep);
            n = w->m_next;
        }

        if (n == r)
            return false;

        store (*w, value);
        m_write.store (n, std::memory_order_release);
        return true;
    }

    bool pop (T& out) override
    {
        Carrier* c = front();
        if (c == nullptr)
            return false;
        out = valueOf (*c);
        advance (*c);
        return true;
    }

    bool isEmpty() override { return front() == nullptr; }

    /** Usable slots (nodes minus one); producer side. */
    int getSize() const noexcept { return m_size; }

    /** Frees the nodes that trimming set aside. Any thread that may free, one at a time; producers may push
        meanwhile. */
    void releaseTrimmed() noexcept
    {
        Carrier* node = m_trimmed.exchange (nullptr, std::memory_order_acquire);
        while (node != nullptr)
        {
            Carrier* next = node->m_next;
            delete node;
            node = next;
        }
    }

    /** Whether trimmed nodes wait to be freed. */
    bool hasTrimmed() const noexcept { return m_trimmed.load (std::memory_order_relaxed) != nullptr; }

protected:
    struct DeferBuild
    {
    };

    /** For subclasses with their own node type: they call build() from their own constructor. */
    DynamicFifo (int reserve, int growStep, bool bounded, DeferBuild)
        : m_reserve (reserve < 0 ? 0 : reserve), m_growStep (growStep < 0 ? 0 : growStep), m_bounded (bounded)
    {
    }

    /** Builds the initial ring of two nodes, then adds the reserve. */
    void build()
    {
        Carrier* first = createCarrier();
        Carrier* second = createCarrier();
        first->m_next = second;
        second->m_next = first;
        m_size = 1;
        m_read.store (first, std::memory_order_relaxed);
        m_write.store (first, std::memory_order_release);
        initialise (true);
    }

    /** With prefill, inserts the reserve as spare nodes after the write node. */
    virtual void initialise (bool prefill)
    {
        if (prefill)
            grow (*m_write.load (std::memory_order_relaxed), m_reserve);
    }

    virtual Carrier* createCarrier() { return new Carrier(); }

    virtual void store (Carrier& carrier, const T& value) { carrier.m_value = value; }

    virtual T& valueOf (Carrier& carrier) { return carrier.m_value; }

    /** The node of the oldest live value, or null. Consumer side. */
    virtual Carrier* front()
    {
        Carrier* r = m_read.load (std::memory_order_relaxed);
        return r != m_write.load (std::memory_order_acquire) ? r : nullptr;
    }

    /** Makes the node's successor the read node. Consumer side. */
    virtual void advance (Carrier& carrier) { m_read.store (carrier.m_next, std::memory_order_release); }

private:
    /** Links a node unlinked from the ring into the list of trimmed nodes (producer side, never frees). */
    void setAside (Carrier& node) noexcept
    {
        Carrier* head = m_trimmed.load (std::memory_order_relaxed);
        do
            node.m_next = head;
        while (!m_trimmed.compare_exchange_weak (head, &node, std::memory_order_release,
                                                 std::memory_order_relaxed));
    }

    void grow (Carrier& after, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Carrier* node = createCarrier();
            node->m_next = after.m_next;
            after.m_next = node;
            ++m_size;
        }
    }

    std::atomic<Carrier*> m_write{nullptr};
    std::atomic<Carrier*> m_read{nullptr};
    /** Nodes trimmed from the ring, linked through m_next, not yet freed. */
    std::atomic<Carrier*> m_trimmed{nullptr};
    int m_reserve = 0;
    int m_growStep = 0;
    int m_size = 0;
    bool m_bounded = false;
};
} // namespace wr
