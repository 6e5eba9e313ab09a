/*
 * Checks three small helpers: pan gains against tabulated values, a sliding maximum against a
 * plain scan, and a time-ordered event list of fixed capacity. The last two also count allocations
 * after setup, since pushing, querying, inserting and clearing must work within the storage they
 * already hold.
 */
#include "dsp/primitives/EventList.h"
#include "dsp/primitives/PanLaws.h"
#include "dsp/primitives/SlidingMaximum.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <random>

namespace wr
{
TEST (SmallHelpers, PanLaws)
{
    const float root2 = std::sqrt (2.0f), steep = std::exp2 (0.75f);
    struct Case
    {
        // Since C++17 noexcept is part of the function type, so a law that lost it would no longer
        // compile in this table.
        std::pair<float, float> (*law) (float) noexcept;
        float value, a, b;
    };
    // Centre gives 1 on both sides and a hard side gives sqrt 2, or 2^0.75 for the steep law.
    // Out-of-range input is clamped, so -3 acts as 0, and the steep law treats NaN as 0 too.
    const Case cases[] = {
        {computePanGains, 0.5f, 1.0f, 1.0f},      {computePanGains, 0.0f, root2, 0.0f},
        {computePanGains, 1.0f, 0.0f, root2},     {computePanGains, -3.0f, root2, 0.0f},
        {computePanGainsSteep, 0.5f, 1.0f, 1.0f}, {computePanGainsSteep, 0.0f, steep, 0.0f},
        {computePanGainsSteep, NAN, steep, 0.0f},
    };
    for (const auto& c : cases)
    {
        const auto [a, b] = c.law (c.value);
        EXPECT_NEAR (a, c.a, 2e-6f) << c.value;
        EXPECT_NEAR (b, c.b, 2e-6f) << c.value;
    }
}

TEST (SmallHelpers, SlidingMaximum)
{
    SlidingMaximum m;
    m.init (100);
    EXPECT_EQ (m.getLength(), 128);
    EXPECT_EQ (m.getNumLevels(), 8);
    for (float v : {1.0f, 5.0f, 2.0f})
        m.push (v);
    EXPECT_EQ (m.getMax (1), 2.0f);
    EXPECT_EQ (m.getMax (3), 5.0f);
    // Counts without any samples have fixed results: 0 for none, the lowest float for a negative
    // count.
    EXPECT_EQ (m.getMax (0), 0.0f);
    EXPECT_EQ (m.getMax (-1), -3.4028235e38f);
    // A full window of zeros pushes the earlier 5 out of reach.
    for (int i = 0; i < 128; ++i)
        m.push (0.0f);
    EXPECT_EQ (m.getMax (128), 0.0f);

    // Against a plain scan, across many wraps of the ring; negative values and NaN count as 0.
    std::mt19937 rng (3);
    std::uniform_real_distribution<float> d (-0.2f, 1.0f);
    std::deque<float> recent;
    for (int step = 0; step < 2000; ++step)
    {
        float v = step % 97 == 0 ? NAN : d (rng);
        m.push (v);
        recent.push_front (v > 0.0f ? v : 0.0f);
        if (recent.size() > 128)
            recent.pop_back();
        // Counts run from 1 to 200; beyond 128 the result must equal the maximum of the last 128.
        const int count = 1 + step % 200;
        float expected = 0.0f;
        for (int k = 0; k < std::min<int> (count, static_cast<int> (recent.size())); ++k)
            expected = std::max (expected, recent[static_cast<size_t> (k)]);
        ASSERT_EQ (m.getMax (count), expected) << step << " " << count;
    }

    wr::test::AllocationCounter counter;
    m.push (0.5f);
    (void)m.getMax (50);
    EXPECT_EQ (counter.count(), 0);
}

TEST (SmallHelpers, EventsAreInsertedInTimeOrderWithoutEverGrowing)
{
    struct Event
    {
        std::int32_t time;
        int arrival;
    };
    EventList<Event> list (4);
    int arrival = 0;
    // Equal times keep their order of arrival, so the second 3 lands after the first and before
    // both 5s.
    for (int t : {5, 3, 5, 3})
        EXPECT_TRUE (list.insert ({t, arrival++}));

    std::vector<std::pair<int, int>> order;
    for (const auto& e : list.getEvents())
        order.push_back ({e.time, e.arrival});
    EXPECT_EQ (order, (std::vector<std::pair<int, int>>{{3, 1}, {3, 3}, {5, 0}, {5, 2}}));

    wr::test::AllocationCounter counter;
    // Time 1 would sort first, yet a full list turns the newcomer away instead of displacing a
    // later event.
    EXPECT_FALSE (list.insert ({1, arrival++})) << "full: dropped";
    EXPECT_EQ (list.getDropped(), 1);
    EXPECT_EQ (list.getEvents().size(), 4u);
    list.clear();
    EXPECT_TRUE (list.insert ({0, arrival++}));
    EXPECT_EQ (counter.count(), 0);
    EXPECT_EQ (list.getCapacity(), 4u);
}
} // namespace wr
