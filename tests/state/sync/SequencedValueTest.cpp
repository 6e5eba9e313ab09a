// A value read under a sequence count is read whole: a write that overtakes a read between its loads sends
// the read round again, whatever the threads' timing. The interleaving is driven through the read's pause, so
// that each case happens every run. And a write's last store is seen by a reader that takes itself off the
// waiting count after the writer found it there, on a model of a processor that holds stores back.

#include "state/sync/SequencedValue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace wr
{
namespace
{
    StateUpdateContext contextOf (std::uint32_t detail)
    {
        return StateUpdateContext::make (StateUpdateContext::Kind::audioUnacknowledged, detail);
    }

    /** Memory as x86-64 orders it, for two threads the test takes turns with: a thread's stores wait in its
        own store buffer, in order, until a sequentially consistent store or fence or a read-modify-write of
        that thread drains it; its loads see its own waiting stores first, the other thread's loads only
        what was drained. The only reordering it makes is the processor's own (a load passing an earlier
        store), at the latest moment, every run: a real one makes it now and then. */
    class HeldStores
    {
    public:
        static HeldStores& get()
        {
            static HeldStores model;
            return model;
        }

        struct Store
        {
            const void* cell;
            std::uint64_t bits;
            std::function<void()> apply;
        };

        std::vector<Store>& own() { return m_buffers[m_thread]; }
        void drainOwn()
        {
            for (auto& store : own())
                store.apply();
            own().clear();
        }
        void reset()
        {
            m_buffers[0].clear();
            m_buffers[1].clear();
            m_thread = 0;
        }

        int m_thread = 0;

    private:
        std::vector<Store> m_buffers[2];
    };

    struct HeldStoreAtomics
    {
        template <class T> class Atomic
        {
        public:
            Atomic (T value) noexcept : m_memory (value) {}

            T load (std::memory_order = std::memory_order_seq_cst) const
            {
                const auto& own = HeldStores::get().own();
                for (auto store = own.rbegin(); store != own.rend(); ++store)
                    if (store->cell == this)
                    {
                        T value;
                        std::memcpy (&value, &store->bits, sizeof (T));
                        return value;
                    }
                return m_memory;
            }
            void store (T value, std::memory_order order = std::memory_order_seq_cst)
            {
                std::uint64_t bits = 0;
                std::memcpy (&bits, &value, sizeof (T));
                HeldStores::get().own().push_back ({this, bits, [this, value] { m_memory = value; }});
                if (order == std::memory_order_seq_cst)
                    HeldStores::get().drainOwn();
            }
            T fetch_add (T delta, std::memory_order = std::memory_order_seq_cst)
            {
                HeldStores::get().drainOwn();
                const T before = m_memory;
                m_memory = static_cast<T> (before + delta);
                return before;
            }
            T fetch_sub (T delta, std::memory_order order = std::memory_order_seq_cst)
            {
                return fetch_add (static_cast<T> (-delta), order);
            }

        private:
            T m_memory;
        };

        static void fence (std::memory_order order)
        {
            if (order == std::memory_order_seq_cst)
                HeldStores::get().drainOwn();
        }
    };
} // namespace

// The writer's half of a latest value's hand-over: it writes, then looks whether an update that has not yet
// started still waits (then that one reads the value, and no other is posted). The update's half: it takes
// itself off the count, then reads. Whichever falls first, a reader the writer found still counted reads the
// value just written, even while the writer's plain stores are still on their way to memory.
TEST (SequencedValue, AReaderTheWriterFoundStillWaitingReadsTheWrite)
{
    auto& memory = HeldStores::get();
    memory.reset();
    constexpr int writer = 0, reader = 1;
    BasicSequencedValue<HeldStoreAtomics> shared;
    HeldStoreAtomics::Atomic<std::int32_t> waiting{0};

    // An earlier value, and the update posted for it, long in memory.
    memory.m_thread = writer;
    shared.write (SimpleValue::fromInt (1), contextOf (6), 1);
    waiting.fetch_add (1);

    shared.write (SimpleValue::fromInt (2), contextOf (7), 2);
    const bool foundWaiting = waiting.load (std::memory_order_seq_cst) > 0;
    ASSERT_TRUE (foundWaiting) << "the writer's look came after the reader's: no case for the order";

    memory.m_thread = reader;
    waiting.fetch_sub (1);
    SimpleValue value;
    StateUpdateContext context;
    int revision = 0;
    shared.read (value, context, revision);

    EXPECT_EQ (revision, 2) << "the latest value was taken as read and never reached the reader";
    ASSERT_TRUE (value.holds (SimpleValue::integer));
    EXPECT_EQ (value.getInt(), 2);
    EXPECT_EQ (context.getValue(), contextOf (7).getValue());
    memory.reset();
}

TEST (SequencedValue, AWriteThatOvertakesAReadBetweenItsLoadsIsReadWhole)
{
    struct Case
    {
        const char* what;
        /** How many of the read's passes a write overtakes. */
        int overtaken;
    };
    const Case cases[] = {
        {"no write amid the read", 0}, {"one write amid it", 1}, {"three writes, one a pass", 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        SequencedValue shared;
        shared.write (SimpleValue::fromInt (1), contextOf (6), 1);
        // Each write holds another kind of value from the one before, with a context and revision of its own:
        // half of one and half of the next shows in the tag, the bits, the context or the revision.
        int passes = 0;
        const auto overtake = [&]
        {
            if (passes < c.overtaken)
            {
                const int n = passes + 2;
                shared.write (n % 2 == 0 ? SimpleValue::fromFloat (static_cast<float> (n) + 0.5f)
                                         : SimpleValue::fromInt (n),
                              contextOf (static_cast<std::uint32_t> (5 + n)), n);
            }
            ++passes;
        };
        SimpleValue value;
        StateUpdateContext context;
        int revision = 0;
        shared.read (value, context, revision, overtake);

        const int last = c.overtaken + 1;
        EXPECT_EQ (passes, c.overtaken + 1);
        EXPECT_EQ (revision, last);
        EXPECT_EQ (context.getValue(), contextOf (static_cast<std::uint32_t> (5 + last)).getValue());
        if (last % 2 == 0)
        {
            ASSERT_TRUE (value.holds (SimpleValue::floatingPoint));
            EXPECT_EQ (value.getFloat(), static_cast<float> (last) + 0.5f);
        }
        else
        {
            ASSERT_TRUE (value.holds (SimpleValue::integer));
            EXPECT_EQ (value.getInt(), last);
        }
    }
}
} // namespace wr
