/*
 * Exercises queues built from a reserve, a growth step and a flag that is true for a bounded
 * queue. The single-threaded tests push and pop known sequences and check order, slot counts,
 * clearing and allocation. The concurrency tests use the values themselves as evidence, so that a
 * lost, doubled or reordered value can be told apart. There, several threads share the push side
 * of MultiInputFifo and the pop side of MultiOutputFifo, while DynamicFifo has one thread at each
 * end.
 */
#include "runtime/fifo/MultiInputFifo.h"
#include "runtime/fifo/MultiOutputFifo.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace wr
{
namespace
{
    /** Exposes the slot count and counts what a clear drops. */
    template <typename Base> class ProbeFifo : public Base
    {
    public:
        using Base::Base;
        std::vector<int> discarded;

    protected:
        // Receives values that are cleared rather than popped, so discarded shows what was dropped
        // and in which order.
        void discard (int& value) override { discarded.push_back (value); }
    };

    using IntFifo = ProbeFifo<ClearableFifo<int>>;
} // namespace

TEST (FifoTest, BoundedQueueTakesReservePlusOneThenRefusesAndKeepsOrder)
{
    IntFifo fifo (32, 8, true);
    for (int i = 0; i < 33; ++i)
        ASSERT_TRUE (fifo.push (i)) << i;
    // A reserve of 32 gives 33 slots; the 34th push is refused and the size stays as it was.
    EXPECT_FALSE (fifo.push (99));
    EXPECT_EQ (fifo.getSize(), 33);

    for (int i = 0; i < 33; ++i)
    {
        int v = -1;
        ASSERT_TRUE (fifo.pop (v));
        EXPECT_EQ (v, i);
    }
    int untouched = 1234;
    EXPECT_FALSE (fifo.pop (untouched));
    EXPECT_EQ (untouched, 1234);
    EXPECT_TRUE (fifo.isEmpty());
}

TEST (FifoTest, UnboundedQueueGrowsInStepsAndTrimsBackAfterDrain)
{
    DynamicFifo<int> fifo (2, 8, false);
    EXPECT_EQ (fifo.getSize(), 3);
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE (fifo.push (i));
    EXPECT_GE (fifo.getSize(), 100);
    // The size starts at 3, reserve plus one, and grows by 8. The smallest such size that holds
    // 100 values is 3 + 13 * 8 = 107.
    EXPECT_EQ ((fifo.getSize() - 3) % 8, 0);

    for (int i = 0; i < 100; ++i)
    {
        int v = -1;
        ASSERT_TRUE (fifo.pop (v));
        ASSERT_EQ (v, i);
    }

    int previous = fifo.getSize();
    // A round may give back at most one step of 8. From 107, 13 such steps lead back to 3, well
    // within 40 rounds.
    for (int i = 0; i < 40; ++i)
    {
        fifo.push (i);
        int v;
        fifo.pop (v);
        EXPECT_GE (fifo.getSize(), previous - 8);
        previous = fifo.getSize();
    }
    EXPECT_LE (fifo.getSize(), 2 + 8);
}

// The audio thread posts into the user side's task queue: when a burst made that queue grow, the pushes that
// trim it again must free nothing there. The trimmed nodes wait until a thread that may free releases them.
TEST (FifoTest, TrimmingFreesNothingOnThePushingThreadAndTheReleaseFreesIt)
{
    MultiInputFifo<int> fifo (4, 8, false);
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE (fifo.push (i));
    // Draining leaves the grown slots unused, which gives the pushes below something to trim.
    int v = -1;
    while (fifo.pop (v))
    {
    }
    const int grown = fifo.getSize();

    std::int64_t pushFrees = 0;
    std::thread pusher (
        [&]
        {
            // Made inside the thread and read before it ends, so the count spans just the 40
            // pushes.
            wr::test::AllocationCounter counter;
            for (int i = 0; i < 40; ++i)
                fifo.push (i);
            pushFrees = counter.releases();
        });
    pusher.join();
    EXPECT_LT (fifo.getSize(), grown) << "the pushes trimmed the queue";
    EXPECT_EQ (pushFrees, 0);
    ASSERT_TRUE (fifo.hasTrimmed());

    wr::test::AllocationCounter counter;
    fifo.releaseTrimmed();
    EXPECT_GE (counter.releases(), grown - fifo.getSize());
    EXPECT_FALSE (fifo.hasTrimmed());
    // The values pushed while the queue was being trimmed must survive the release, in order.
    for (int i = 0; i < 40; ++i)
    {
        ASSERT_TRUE (fifo.pop (v));
        EXPECT_EQ (v, i);
    }
}

TEST (FifoTest, ClearDropsEarlierValuesOnceAndKeepsLaterOnes)
{
    IntFifo fifo (4, 8, false);
    for (int i = 0; i < 3; ++i)
        fifo.push (i);
    fifo.clear();
    fifo.push (10);
    fifo.push (11);

    std::vector<int> popped;
    int v;
    while (fifo.pop (v))
        popped.push_back (v);
    EXPECT_EQ (popped, (std::vector<int>{10, 11}));
    EXPECT_EQ (fifo.discarded, (std::vector<int>{0, 1, 2}));

    // A clear on an empty queue leaves the next value live.
    fifo.clear();
    fifo.push (20);
    ASSERT_TRUE (fifo.pop (v));
    EXPECT_EQ (v, 20);

    // clearAndDrop drops at once, and destruction drops what is left.
    fifo.push (30);
    fifo.clearAndDrop();
    EXPECT_EQ (fifo.discarded.back(), 30);
    EXPECT_TRUE (fifo.isEmpty());
}

TEST (FifoTest, PushAndPopAllocateNothingWhileSlotsAreFree)
{
    MultiInputFifo<int> input (64, 8, false);
    MultiOutputFifo<int> output (64, 8, true);
    wr::test::AllocationCounter counter;
    for (int round = 0; round < 10; ++round)
    {
        // 60 stays below the reserve of 64, and both queues are drained before the next round, so
        // neither has to grow or refuse a value.
        for (int i = 0; i < 60; ++i)
        {
            input.push (i);
            output.push (i);
        }
        int v;
        while (input.pop (v))
        {
        }
        while (output.pop (v))
        {
        }
    }
    input.clear();
    EXPECT_EQ (counter.count(), 0);
}

TEST (FifoConcurrencyTest, SingleProducerSingleConsumerKeepsOrderWhileGrowing)
{
    DynamicFifo<int> fifo (4, 8, false);
    constexpr int count = 100000;
    std::thread producer (
        [&]
        {
            for (int i = 0; i < count; ++i)
                fifo.push (i);
        });
    // Serves as both the next value due and the number received, since the values run from 0
    // upwards.
    int expected = 0;
    while (expected < count)
    {
        int v;
        if (fifo.pop (v))
        {
            ASSERT_EQ (v, expected);
            ++expected;
        }
        else
        {
            std::this_thread::yield();
        }
    }
    producer.join();
    EXPECT_TRUE (fifo.isEmpty());
}

TEST (FifoConcurrencyTest, MultiOutputFifoHandsEachValueToExactlyOneConsumer)
{
    MultiOutputFifo<int> fifo (16, 8, false);
    constexpr int count = 20000;
    // One counter per value: 0 at the end means lost, 2 means handed out twice. Atomic because
    // both consumers write here.
    std::vector<std::atomic<int>> taken (count);
    std::atomic<bool> done{false};

    auto consume = [&]
    {
        for (;;)
        {
            int v;
            if (fifo.pop (v))
                taken[(size_t)v].fetch_add (1);
            else if (done.load())
            {
                // The failed pop may have come before the last push. Once done is seen no more
                // pushes follow, so an empty queue is now final; otherwise the loop pops again.
                if (fifo.isEmpty())
                    return;
            }
            else
                std::this_thread::yield();
        }
    };
    std::thread a (consume), b (consume);
    for (int i = 0; i < count; ++i)
        fifo.push (i);
    done = true;
    a.join();
    b.join();

    for (int i = 0; i < count; ++i)
        ASSERT_EQ (taken[(size_t)i].load(), 1) << i;
}

TEST (FifoConcurrencyTest, MultiInputFifoLosesNothingAndKeepsEachProducersOrder)
{
    MultiInputFifo<int> fifo (16, 8, false);
    constexpr int producers = 3;
    constexpr int perProducer = 5000;
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p)
        threads.emplace_back (
            [&fifo, p]
            {
                for (int i = 0; i < perProducer; ++i)
                    fifo.push (p * perProducer + i);
            });

    std::vector<int> next (producers, 0);
    int received = 0;
    while (received < producers * perProducer)
    {
        int v;
        if (!fifo.pop (v))
        {
            std::this_thread::yield();
            continue;
        }
        // The value carries its origin: 7003 is number 2003 from producer 1. Producers may
        // interleave freely, but within one of them a gap or a swap breaks the match with next.
        const int p = v / perProducer;
        ASSERT_EQ (v % perProducer, next[(size_t)p]);
        ++next[(size_t)p];
        ++received;
    }
    for (auto& t : threads)
        t.join();
    EXPECT_TRUE (fifo.isEmpty());
}
} // namespace wr
