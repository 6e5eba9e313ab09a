#pragma once

#include "state/model/StateUpdateContext.h"
#include "state/sync/SimpleValue.h"

#include <atomic>
#include <cstdint>
#include <thread>

namespace wr
{
/** The atomics a `BasicSequencedValue` is made of: the standard ones. (A test gives a model of a processor
    that holds stores back, to see the orders the value asks for kept.) */
struct StandardAtomics
{
    template <class T> using Atomic = std::atomic<T>;
    static void fence (std::memory_order order) noexcept { std::atomic_thread_fence (order); }
};

/** A simple value (no shared object), its context and its revision, written by one thread and read whole by
    another under a sequence count (odd while the writer writes), so that the writer never waits and the
    reader never takes half of one write and half of another. */
template <class Atomics = StandardAtomics> class BasicSequencedValue
{
    template <class T> using Atomic = typename Atomics::template Atomic<T>;

public:
    /** Nothing done between a read's loads. */
    struct NoPause
    {
        void operator()() const noexcept {}
    };

    /** The one writer. */
    void write (const SimpleValue& value, StateUpdateContext context, int revision) noexcept
    {
        const auto sequence = m_sequence.load (std::memory_order_relaxed);
        m_sequence.store (sequence + 1, std::memory_order_relaxed);
        Atomics::fence (std::memory_order_release);
        m_tag.store (value.getTag(), std::memory_order_relaxed);
        m_bits.store (value.getWord(), std::memory_order_relaxed);
        m_context.store (context.getValue(), std::memory_order_relaxed);
        m_revision.store (revision, std::memory_order_relaxed);
        // Sequentially consistent: ordered before the writer's next look at what waits for the value (see
        // StateModelUpdateFactory::postLatestValue). Released only, it may still wait in the processor's
        // store buffer while that look is made (x86 lets a load pass an earlier plain store), the reader
        // take itself off the count and read the write before this one, and the writer, seeing the reader
        // still counted, post no update for this value: the latest value never reaches the other side.
        m_sequence.store (sequence + 2, std::memory_order_seq_cst);
    }

    /** The reader. `pause` runs after the first word is loaded and before the rest: where a write that
        overtakes the read falls (a test drives that interleaving through it). */
    template <class Pause = NoPause>
    void read (SimpleValue& value, StateUpdateContext& context, int& revision,
               Pause&& pause = {}) const noexcept
    {
        for (;;)
        {
            // Sequentially consistent, though on x86-64 it is the same plain load as a relaxed one (there the
            // locked instruction of the reader's taking itself off the waiting count is the barrier): it must
            // be acquire, so that the words below are loaded after it and an even count means they are the
            // write that stored it; and it must come in the one order of sequentially consistent operations
            // after the reader's taking itself off the count, as the writer's last store comes before its
            // look at the count, so that a write the writer took as read (the update still counted) is the
            // one read here. Relaxed, a weaker processor may load the words first, or the count from before
            // that write.
            const auto before = m_sequence.load (std::memory_order_seq_cst);
            if ((before & 1u) != 0)
            {
                // The writer (the audio thread) is amid a few stores: it is never made to wait.
                std::this_thread::yield();
                continue;
            }
            const auto tag = m_tag.load (std::memory_order_relaxed);
            pause();
            const auto bits = m_bits.load (std::memory_order_relaxed);
            const auto word = m_context.load (std::memory_order_relaxed);
            const auto stamp = m_revision.load (std::memory_order_relaxed);
            Atomics::fence (std::memory_order_acquire);
            // The second look: a write that began after the first one changed the count, and what was loaded
            // may be of two writes.
            if (m_sequence.load (std::memory_order_relaxed) != before)
                continue;
            value = SimpleValue::fromPlainBits (tag, bits);
            context = StateUpdateContext (word);
            revision = stamp;
            return;
        }
    }

    /** The revision written last; the writer's own. */
    int getWrittenRevision() const noexcept { return m_revision.load (std::memory_order_relaxed); }

private:
    Atomic<std::uint32_t> m_sequence{0};
    Atomic<std::int32_t> m_tag{SimpleValue::nothing};
    Atomic<std::uint64_t> m_bits{0};
    Atomic<std::uint32_t> m_context{0};
    Atomic<std::int32_t> m_revision{0};
};

using SequencedValue = BasicSequencedValue<>;
} // namespace wr
