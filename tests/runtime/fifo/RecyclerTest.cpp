#include "runtime/fifo/MultiOutputFifo.h"
#include "runtime/fifo/Recycler.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <thread>
#include <vector>

namespace wr
{
namespace
{
    std::atomic<int> liveItems{0};
    std::atomic<int> resets{0};

    class Item : public Recyclable
    {
    public:
        Item() { ++liveItems; }
        void reset() override
        {
            ++resets;
            m_payload = 0;
        }
        int m_payload = 0;

    protected:
        ~Item() override { --liveItems; }
    };

    /** Whether `delete` of a T* compiles here. */
    template <typename T, typename = void> struct CanDelete : std::false_type
    {
    };
    template <typename T> struct CanDelete<T, decltype (delete std::declval<T*>())> : std::true_type
    {
    };

    using ItemPool = Recycler<Item>;

    class RecyclerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            liveItems = 0;
            resets = 0;
        }
    };
} // namespace

TEST_F (RecyclerTest, PoolServesItsReserveThenAllocatesAndTakesBackOneMore)
{
    {
        ItemPool pool (32);
        EXPECT_EQ (liveItems.load(), 32);

        std::vector<ItemPool::RecyclableElement*> taken;
        taken.reserve (40);
        {
            wr::test::AllocationCounter counter;
            for (int i = 0; i < 32; ++i)
                taken.push_back (pool.obtain());
            EXPECT_EQ (counter.count(), 0);
        }
        EXPECT_TRUE (pool.isEmpty());
        const auto ranDry = recyclerRanDry().load();
        taken.push_back (pool.obtain()); // the 33rd is new
        EXPECT_EQ (liveItems.load(), 33);
        auto* extra = pool.obtain(); // the 34th, too
        EXPECT_EQ (liveItems.load(), 34);
        EXPECT_EQ (recyclerRanDry().load() - ranDry, 2);

        {
            wr::test::AllocationCounter counter;
            for (auto* item : taken)
            {
                EXPECT_EQ (item->m_recycler, &pool);
                item->m_payload = 7;
                item->recycle();
            }
            EXPECT_EQ (counter.count(), 0);
        }
        EXPECT_EQ (liveItems.load(), 34); // all 33 went back
        extra->recycle();                 // no room for the 34th: deleted
        EXPECT_EQ (liveItems.load(), 33);
        EXPECT_EQ (resets.load(), 34);
    }
    EXPECT_EQ (liveItems.load(), 0);
}

TEST_F (RecyclerTest, AnElementIsObtainedAndGivenBackButNeitherMadeNorDeletedOutsideItsPool)
{
    static_assert (!CanDelete<ItemPool::RecyclableElement>::value, "only the pool destroys its elements");
    static_assert (!CanDelete<Item>::value, "nor through the pooled type");
    static_assert (!CanDelete<Recyclable>::value, "nor through the pooled part");
    static_assert (!std::is_default_constructible<ItemPool::RecyclableElement>::value,
                   "only the pool makes its elements");
    static_assert (CanDelete<std::string>::value, "the check itself sees a delete that compiles");

    // Given back twice, an element is in the free list once: the second time it is only reset.
    ItemPool pool (4);
    auto* element = pool.obtain();
    element->recycle();
    element->recycle();
    EXPECT_EQ (resets.load(), 2);
    std::set<ItemPool::RecyclableElement*> taken;
    const auto ranDry = recyclerRanDry().load();
    for (int i = 0; i < 4; ++i)
        taken.insert (pool.obtain());
    EXPECT_EQ (taken.size(), 4u);
    EXPECT_EQ (recyclerRanDry().load() - ranDry, 0);
    EXPECT_TRUE (pool.isEmpty());
    for (auto* e : taken)
        e->recycle();
}

TEST_F (RecyclerTest, ConcurrentObtainHandsOutEveryElementOnce)
{
    ItemPool pool (1);
    for (int round = 0; round < 200; ++round)
    {
        ItemPool::RecyclableElement* a = nullptr;
        ItemPool::RecyclableElement* b = nullptr;
        std::thread t1 ([&] { a = pool.obtain(); });
        std::thread t2 ([&] { b = pool.obtain(); });
        t1.join();
        t2.join();
        ASSERT_NE (a, b);
        a->recycle();
        b->recycle();
    }
    EXPECT_EQ (liveItems.load(), 2);
}

TEST_F (RecyclerTest, ElementsCirculateBetweenThreadsWithoutLossOrDuplication)
{
    // A pool built whole, and one whose deep part the takers build while they race.
    for (const int reserve : {ItemPool::builtAhead, 1000})
    {
        ItemPool pool (reserve);
        MultiOutputFifo<ItemPool::RecyclableElement*> handOver (256, 8, false);
        constexpr int perThread = 5000;
        std::atomic<int> posted{0};

        // Two takers pass elements to one returner, as posting threads hand tasks to the draining thread.
        auto taker = [&]
        {
            for (int i = 0; i < perThread; ++i)
            {
                auto* e = pool.obtain();
                ASSERT_EQ (e->m_payload, 0);
                e->m_payload = 1;
                static RealtimeMutex pushLock; // handOver has one producer side
                std::lock_guard<RealtimeMutex> lock (pushLock);
                handOver.push (e);
                ++posted;
            }
        };
        std::thread t1 (taker), t2 (taker);
        int returned = 0;
        while (returned < 2 * perThread)
        {
            ItemPool::RecyclableElement* e = nullptr;
            if (handOver.pop (e))
            {
                ASSERT_EQ (e->m_payload, 1);
                e->recycle();
                ++returned;
            }
            else
                std::this_thread::yield();
        }
        t1.join();
        t2.join();
        EXPECT_EQ (posted.load(), 2 * perThread) << reserve;
        EXPECT_LE (liveItems.load(), reserve + 1) << reserve;
    }
    EXPECT_EQ (liveItems.load(), 0);
}

TEST_F (RecyclerTest, DeepReserveIsBuiltOnlyAsFarAsItIsReached)
{
    constexpr int reserve = 5000;
    {
        ItemPool pool (reserve);
        EXPECT_EQ (liveItems.load(), ItemPool::builtAhead);

        // Everyday traffic, one element out at a time, circulates among the elements built ahead.
        for (int i = 0; i < 3 * reserve; ++i)
            pool.obtain()->recycle();
        EXPECT_EQ (liveItems.load(), ItemPool::builtAhead);
        EXPECT_EQ (pool.getNumBuilt(), ItemPool::builtAhead);

        // A burst as deep as the reserve: built in place, no allocation and every element distinct.
        std::vector<ItemPool::RecyclableElement*> taken;
        taken.reserve (reserve + 2);
        {
            wr::test::AllocationCounter counter;
            for (int i = 0; i < 100; ++i)
                taken.push_back (pool.obtain());
            EXPECT_EQ (pool.getNumBuilt(), 100);
            for (int i = 100; i < reserve; ++i)
                taken.push_back (pool.obtain());
            EXPECT_EQ (counter.count(), 0);
        }
        EXPECT_TRUE (pool.isEmpty());
        EXPECT_EQ (liveItems.load(), reserve);
        EXPECT_EQ (std::set<ItemPool::RecyclableElement*> (taken.begin(), taken.end()).size(),
                   static_cast<size_t> (reserve));

        const auto ranDry = recyclerRanDry().load();
        taken.push_back (pool.obtain());
        taken.push_back (pool.obtain());
        EXPECT_EQ (recyclerRanDry().load() - ranDry, 2);

        // All back: the reserve and one extra are kept without allocating; the other extra is deleted.
        {
            wr::test::AllocationCounter counter;
            for (auto* item : taken)
            {
                item->m_payload = 3;
                item->recycle();
            }
            EXPECT_EQ (counter.count(), 0);
            EXPECT_EQ (counter.releases(), 1);
        }
        EXPECT_EQ (liveItems.load(), reserve + 1);

        // The built elements are served again (reset), before anything new is made.
        {
            wr::test::AllocationCounter counter;
            for (int i = 0; i <= reserve; ++i)
            {
                taken[static_cast<size_t> (i)] = pool.obtain();
                EXPECT_EQ (taken[static_cast<size_t> (i)]->m_payload, 0);
            }
            EXPECT_EQ (counter.count(), 0);
        }
        EXPECT_EQ (recyclerRanDry().load() - ranDry, 2);
        for (int i = 0; i <= reserve; ++i)
            taken[static_cast<size_t> (i)]->recycle();
    }
    EXPECT_EQ (liveItems.load(), 0);
}
// What a pool says is out is what its users still hold, wherever the elements came from; a pool destroyed
// while some are out says so (those elements are lost, or recycled later into freed memory).
TEST_F (RecyclerTest, APoolCountsTheElementsThatAreOutAndThoseItIsDestroyedWithout)
{
    const auto destroyedWithOut = recyclerDestroyedWithElementsOut().load();
    {
        ItemPool pool (ItemPool::builtAhead + 6);
        EXPECT_EQ (pool.getNumOut(), 0);
        std::vector<ItemPool::RecyclableElement*> taken;
        for (int i = 0; i < ItemPool::builtAhead + 8; ++i) // built ahead, built in place, and two allocated
        {
            taken.push_back (pool.obtain());
            ASSERT_EQ (pool.getNumOut(), i + 1);
        }
        taken[3]->recycle();
        taken[3]->recycle(); // a second time it is only reset
        taken.back()->recycle();
        taken[taken.size() - 2]->recycle(); // no room for it: deleted
        EXPECT_EQ (pool.getNumOut(), ItemPool::builtAhead + 5);
        for (int i = 0; i < 70; ++i)
            pool.obtain()->recycle();
        EXPECT_EQ (pool.getNumOut(), ItemPool::builtAhead + 5);

        // All back but the last one built in place, which goes with the pool's storage.
        for (size_t i = 0; i + 3 < taken.size(); ++i)
            if (i != 3)
                taken[i]->recycle();
        EXPECT_EQ (pool.getNumOut(), 1);
        EXPECT_EQ (recyclerDestroyedWithElementsOut().load(), destroyedWithOut);
    }
    EXPECT_EQ (recyclerDestroyedWithElementsOut().load() - destroyedWithOut, 1);
    EXPECT_EQ (liveItems.load(), 0);
}
} // namespace wr
