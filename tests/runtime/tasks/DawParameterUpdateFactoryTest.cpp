/*
 * Follows a host's parameter changes from postHostValue, which stores the value and marks the
 * parameter pending, to the drain of the queue, in which the factory calls m_receiver with the
 * latest value. A parameter that is not registered with the factory queues a task for each
 * accepted change; a registered one sets a flag and queues none. The tests move time by writing
 * fakeNow and read the outcome from the delivered list. Between them they pin down order, holds,
 * budgets and the absence of allocations.
 */
#include "runtime/tasks/DawParameterUpdateFactory.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include <cmath>
#include <memory>
#include <vector>

namespace wr
{
namespace
{
    // Lives outside the fixture because the factory is given a plain function as its clock. It
    // keeps its value from one test to the next, so SetUp puts it back to 1000.
    std::uint32_t fakeNow = 0;
    std::uint32_t fakeClock()
    {
        return fakeNow;
    }

    class DawParameterTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            fakeNow = 1000;
            factory = &queue.addFactory (std::make_unique<DawParameterUpdateFactory>());
            factory->setClock (&fakeClock);
            for (int i = 0; i < 4; ++i)
                addParameter (i * 10);
        }

        DawParameterBase& addParameter (int index)
        {
            auto p = std::make_unique<DawParameterBase>();
            p->m_index = index;
            p->m_connected = true;
            p->m_updateFactory = factory;
            // The raw pointer is taken before p is moved into params. Moving the unique_ptr leaves
            // the parameter at its address, so the capture stays good even when the vector grows.
            p->m_receiver = [this, raw = p.get()] (float v) { delivered.push_back ({raw->m_index, v}); };
            params.push_back (std::move (p));
            return *params.back();
        }

        // Members go in reverse order of declaration, so the queue and the factory it owns are
        // destroyed while the parameters and the delivery log still exist.
        std::vector<std::unique_ptr<DawParameterBase>> params;
        std::vector<std::pair<int, float>> delivered;
        // Sized for two changes of every parameter, which is what the full burst test posts before
        // a single drain, with 1000 to spare.
        TaskQueue queue{2 * DawParameterUpdateFactory::numParameters + 1000};
        DawParameterUpdateFactory* factory = nullptr;
    };
} // namespace

TEST_F (DawParameterTest, BurstOfChangesReachesReceiverOnceWithLatestValue)
{
    for (int i = 1; i <= 10; ++i)
        params[0]->postHostValue ((float)i / 10.0f);
    // Ten changes give ten tasks, but the parameter is pending once: the drain calls the receiver
    // a single time, with 10 / 10 = 1.0.
    EXPECT_EQ (queue.getPendingTasks(), 10);
    queue.executeAll();
    ASSERT_EQ (delivered.size(), 1u);
    EXPECT_EQ (delivered[0].first, 0);
    EXPECT_FLOAT_EQ (delivered[0].second, 1.0f);
    EXPECT_EQ (factory->getNumPending(), 0);
}

TEST_F (DawParameterTest, RepeatedUnconnectedOrNonFiniteChangesPostNothing)
{
    // Makes 0.5 the stored value, so that posting it again after the drain counts as no change.
    params[1]->postHostValue (0.5f);
    queue.executeAll();
    delivered.clear();

    params[1]->postHostValue (0.5f); // unchanged
    params[2]->m_connected = false;
    params[2]->postHostValue (0.7f); // stored, not posted
    EXPECT_EQ (queue.getPendingTasks(), 0);
    EXPECT_FLOAT_EQ (params[2]->m_value.load(), 0.7f);

    // A host value that is not finite would reach the state and the DSP as it is: refused.
    params[3]->postHostValue (std::nanf (""));
    params[3]->postHostValue (std::numeric_limits<float>::infinity());
    EXPECT_EQ (queue.getPendingTasks(), 0);
    EXPECT_FLOAT_EQ (params[3]->m_value.load(), 0.0f);
}

TEST_F (DawParameterTest, DeliveryKeepsPendingOrder)
{
    // The first change fixes a parameter's place and later ones replace its value there. Index 20
    // is pending first, so it arrives first with 0.3, ahead of index 10.
    params[2]->postHostValue (0.2f); // B
    params[1]->postHostValue (0.1f); // A
    params[2]->postHostValue (0.3f);
    queue.executeAll();
    ASSERT_EQ (delivered.size(), 2u);
    EXPECT_EQ (delivered[0].first, 20);
    EXPECT_FLOAT_EQ (delivered[0].second, 0.3f);
    EXPECT_EQ (delivered[1].first, 10);
}

TEST_F (DawParameterTest, HeldParameterWaitsWhileOthersPassInOrder)
{
    params[0]->m_holdUntil = fakeNow + 500; // a user edit just happened
    params[0]->postHostValue (0.4f);
    params[1]->postHostValue (0.5f);
    params[2]->postHostValue (0.6f);
    queue.executeAll();
    ASSERT_EQ (delivered.size(), 2u);
    EXPECT_EQ (delivered[0].first, 10);
    EXPECT_EQ (delivered[1].first, 20);

    // The hold ends at 1500 and the clock now shows 1499, so index 0 still waits. Its new value
    // replaces 0.4 without a delivery, while index 30 passes it.
    fakeNow += 499;
    params[0]->postHostValue (0.45f);
    params[3]->postHostValue (0.9f);
    queue.executeAll();
    ASSERT_EQ (delivered.size(), 3u);
    EXPECT_EQ (delivered[2].first, 30);

    // A hold is over at the very millisecond it names: at 1500 the parameter is delivered, with no
    // new change needed to trigger it.
    fakeNow += 1;
    queue.executeAll();
    ASSERT_EQ (delivered.size(), 4u);
    EXPECT_EQ (delivered[3].first, 0);
    EXPECT_FLOAT_EQ (delivered[3].second, 0.45f);

    queue.executeAll();
    EXPECT_EQ (delivered.size(), 4u);
}

TEST_F (DawParameterTest, HoldSurvivesMillisecondCounterWrap)
{
    struct Case
    {
        std::uint32_t now;
        std::uint32_t holdUntil;
        bool held;
    };
    // Comparing the two counters by size fails in the first row, where the hold is the smaller
    // number but lies 0x200 = 512 ms ahead. The sign of the difference is not enough either: in
    // the row with 0x90000000, 0 minus now gives 0x70000000, which is positive although nothing is
    // held.
    const Case cases[] = {
        {0xFFFFFF00u, 0x00000100u, true},  // hold set just before the wrap, ending just after it
        {0x00000101u, 0x00000100u, false}, // after the wrap, past the hold
        {0xFFFFFFF0u, 0xFFFFFFF0u, false}, // exactly now
        {5000u, 0u, false},                // never held
        {0x90000000u, 0u, false},          // a stale hold from half a counter cycle ago
        {0xFFFFFF00u, 0xFFFFFF00u + 1200u, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ (DawParameterUpdateFactory::isHeld (c.holdUntil, c.now), c.held)
            << c.now << " " << c.holdUntil;

    fakeNow = 0xFFFFFF00u;
    // 0xFFFFFF00 lies 256 below the wrap, so the hold becomes 1200 - 256 = 944. Adding 1200 to the
    // clock later lands on the same number and ends the hold.
    params[0]->m_holdUntil = fakeNow + 1200u; // wraps to a small number
    params[0]->postHostValue (0.8f);
    queue.executeAll();
    EXPECT_TRUE (delivered.empty());
    fakeNow += 1200u;
    queue.executeAll();
    ASSERT_EQ (delivered.size(), 1u);
}

TEST_F (DawParameterTest, FullBurstOfAllParametersDrainsWithoutAllocating)
{
    std::vector<std::unique_ptr<DawParameterBase>> all;
    int deliveredCount = 0;
    for (int i = 0; i < DawParameterUpdateFactory::numParameters; ++i)
    {
        auto p = std::make_unique<DawParameterBase>();
        p->m_index = i;
        p->m_connected = true;
        p->m_updateFactory = factory;
        p->m_receiver = [&deliveredCount] (float) { ++deliveredCount; };
        all.push_back (std::move (p));
    }

    // Starts after the parameters and their receivers are built, so that it counts the posts and
    // the drain alone.
    wr::test::AllocationCounter counter;
    // The rounds post 0.5 and then 1.5: two different values, so neither is dropped as unchanged.
    // Each parameter is still delivered once.
    for (int round = 0; round < 2; ++round)
        for (auto& p : all)
            p->postHostValue ((float)round + 0.5f);
    queue.executeAll();
    EXPECT_EQ (counter.count(), 0);
    EXPECT_EQ (deliveredCount, DawParameterUpdateFactory::numParameters);
}
} // namespace wr

namespace wr
{
TEST_F (DawParameterTest, ABudgetCarriesTheRestToLaterDrainsInOrderWithTheLatestValues)
{
    factory->setDeliveryBudget (2);
    params[0]->m_holdUntil = fakeNow + 10; // held: keeps its place without using the budget
    for (int i = 0; i < 4; ++i)
        params[size_t (i)]->postHostValue (0.1f * static_cast<float> (i + 1));
    addParameter (40).postHostValue (0.5f);

    // Pending are 0, 10, 20, 30 and 40. The held 0 is passed over at no cost, 10 and 20 use up the
    // budget of two, and 30 and 40 stay.
    queue.executeAll();
    EXPECT_EQ (delivered, (std::vector<std::pair<int, float>>{{10, 0.2f}, {20, 0.3f}}));
    params[3]->postHostValue (0.75f); // still pending: delivered once, with this value, in its place
    params[1]->postHostValue (0.25f); // delivered already: pending again, behind the others
    // Ends the hold on index 0, which comes next because it kept its place at the front. The four
    // left, 0, 30, 40 and the renewed 10, need at least two drains.
    fakeNow += 10;
    queue.executeAll();
    queue.executeAll();
    queue.executeAll();
    EXPECT_EQ (delivered, (std::vector<std::pair<int, float>>{
                              {10, 0.2f}, {20, 0.3f}, {0, 0.1f}, {30, 0.75f}, {40, 0.5f}, {10, 0.25f}}));
    EXPECT_EQ (factory->getNumPending(), 0);
}

TEST_F (DawParameterTest, AFullBurstUnderABudgetArrivesWhole)
{
    std::vector<std::unique_ptr<DawParameterBase>> all;
    std::vector<int> order;
    // Room for every index in advance, since the receivers append while allocations are being
    // counted.
    order.reserve (DawParameterUpdateFactory::numParameters);
    for (int i = 0; i < DawParameterUpdateFactory::numParameters; ++i)
    {
        auto p = std::make_unique<DawParameterBase>();
        p->m_index = i;
        p->m_connected = true;
        p->m_updateFactory = factory;
        p->m_receiver = [&order, i] (float) { order.push_back (i); };
        all.push_back (std::move (p));
    }
    factory->setDeliveryBudget (256);
    for (auto& p : all)
        p->postHostValue (0.5f);

    wr::test::AllocationCounter counter;
    int drains = 0;
    // Drains at least once and until nothing is pending. The step sets before to the size reached
    // so far, so the difference checked in the body is what that one drain delivered.
    for (size_t before = 0; factory->getNumPending() > 0 || drains == 0; before = order.size(), ++drains)
    {
        queue.executeAll();
        EXPECT_LE (order.size() - before, 256u);
    }
    EXPECT_EQ (counter.count(), 0);
    // Division rounded up: 600 parameters, for instance, would take (600 + 255) / 256 = 3 drains,
    // the last one partly filled.
    EXPECT_EQ (drains, (DawParameterUpdateFactory::numParameters + 255) / 256);
    ASSERT_EQ (order.size(), size_t (DawParameterUpdateFactory::numParameters));
    EXPECT_TRUE (std::is_sorted (order.begin(), order.end()));
}

TEST_F (DawParameterTest, HostChangesWaitForTheTasksACarryingDrainLeftBehind)
{
    // Tasks queued before the host changes (user edits) run first, whichever drain it takes them.
    struct Edit : TaskQueue::Task
    {
        Edit (std::vector<std::pair<int, float>>& log, int id) : m_log (log), m_id (id) {}
        // Logs the negated id, which cannot be mistaken for a parameter's index in the shared
        // list.
        void run() override { m_log.push_back ({-m_id, 0.0f}); }
        std::vector<std::pair<int, float>>& m_log;
        int m_id;
    };
    queue.setDrainBudget (1);
    for (auto& p : params)
        ASSERT_TRUE (factory->registerParameter (*p)); // flagged, not posted: no task of their own
    queue.push (new Edit (delivered, 1));
    queue.push (new Edit (delivered, 2));
    params[1]->postHostValue (0.5f);
    params[1]->postHostValue (0.75f);

    // With a budget of one this drain runs edit 1 and carries edit 2 over. The flagged host change
    // has to wait as well, or it would overtake an edit that was queued before it. The next drain
    // carries nothing, so the change follows edit 2.
    queue.executeAll();
    EXPECT_EQ (delivered, (std::vector<std::pair<int, float>>{{-1, 0.0f}}));
    queue.executeAll();
    EXPECT_EQ (delivered, (std::vector<std::pair<int, float>>{{-1, 0.0f}, {-2, 0.0f}, {10, 0.75f}}));
    EXPECT_EQ (factory->getNumPending(), 0);
}
} // namespace wr

namespace wr
{
TEST_F (DawParameterTest, FlagsInEveryWordReachTheirReceiversOnceInIndexOrder)
{
    // The first and last index of words across the whole range, flagged out of order and some twice.
    const int last = DawParameterUpdateFactory::numParameters - 1;
    // 63 and 64, 127 and 128, and 2047 and 2048 lie on either side of a multiple of 64, where a
    // mistake in finding the word or the bit would show.
    const std::vector<int> indices{last, 64, 63, 1, 2900, 127, 128, 2047, 2048};
    std::vector<DawParameterBase*> flagged;
    for (int index : indices)
    {
        auto& p = addParameter (index);
        ASSERT_TRUE (factory->registerParameter (p));
        flagged.push_back (&p);
    }
    // The second round shows that a drain clears the flags and that they can be set again. Its
    // values differ from the first round's, 0.5 instead of 0.25, so they are not dropped as
    // unchanged.
    for (int round = 1; round <= 2; ++round)
    {
        delivered.clear();
        for (auto* p : flagged)
            p->postHostValue (0.25f * static_cast<float> (round));
        // Index 64 is changed a second time, hence the exception for it in the expected list.
        flagged[1]->postHostValue (0.125f);
        EXPECT_EQ (queue.getPendingTasks(), 0);
        // Flagged parameters arrive by index, unlike posted ones, which keep the order of their
        // first change.
        queue.executeAll();
        std::vector<std::pair<int, float>> expected;
        for (int index : {1, 63, 64, 127, 128, 2047, 2048, 2900, last})
            expected.push_back ({index, index == 64 ? 0.125f : 0.25f * static_cast<float> (round)});
        EXPECT_EQ (delivered, expected) << "round " << round;
        queue.executeAll();
        EXPECT_EQ (delivered.size(), expected.size()) << "a second drain finds nothing flagged";
    }
}
} // namespace wr
