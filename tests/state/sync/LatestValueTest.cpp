// The audio side's uncounted changes reach the user side as each node's latest value: the audio thread writes
// the value beside the update that will apply it, never waiting, and the message thread reads it whole when
// the update runs. Exercised as it runs: an audio-thread poster against a message-thread drain, round after
// round, and automation that goes on after a drain.

#include "fixtures/TwoSideHarness.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>

namespace wr
{
using namespace synctest;

namespace
{
    /** A value's context carries a detail made from the value, so that a value read with another write's
        context shows. Details 1 to 3 are gesture phases: the ones used here lie above them. */
    constexpr std::uint32_t firstDetail = 4;
    constexpr std::uint32_t details = 200;

    StateUpdateContext contextFor (std::int32_t value)
    {
        return StateUpdateContext::make (StateUpdateContext::Kind::audioUnacknowledged,
                                         firstDetail + static_cast<std::uint32_t> (value) % details);
    }

    /** Records, on the destination, every value that arrives with a context not made from it. */
    struct ArrivalCheck : StateModel::ListenerBase
    {
        explicit ArrivalCheck (SimpleStateModel<int>& node) : m_node (node) { node.addListener (this); }
        ~ArrivalCheck() override { m_node.removeListener (this); }

        void stateChanged (const StateUpdateContext& context, StateModel&) override
        {
            ++arrivals;
            if (context.getDetail() != contextFor (m_node.m_value).getDetail())
                ++mismatched;
        }

        SimpleStateModel<int>& m_node;
        std::atomic<std::int64_t> arrivals{0};
        std::int64_t mismatched = 0;
    };

    /** Both threads meet here before each round, so that the poster's write and the drain run at once. */
    class Meeting
    {
    public:
        void arrive (std::uint32_t round, int parties)
        {
            if (m_arrived.fetch_add (1) + 1 == parties * static_cast<int> (round + 1))
                m_round.store (round + 1);
            // Spins while the other thread is on its way, and lets a loaded machine run it when it is not.
            for (int spins = 0; m_round.load() <= round; ++spins)
                if (spins > 2000)
                    std::this_thread::yield();
        }

    private:
        std::atomic<int> m_arrived{0};
        std::atomic<std::uint32_t> m_round{0};
    };

    void spin (std::uint32_t count)
    {
        for (volatile std::uint32_t i = 0; i < count; i = i + 1)
        {
        }
    }
} // namespace

// The poster writes values as fast as it can while the drain applies them as fast as it can: no value is read
// half of one write and half of the next (its context tells the value it was written with), and once both
// stop, the user side holds the last value written.
TEST (LatestValues, AValueIsReadWholeWhileThePosterWritesTheNext)
{
    TwoSides sides;
    auto& node = sides.user.document->m_mode;
    sides.user.factory->keepLatestValues();
    ArrivalCheck check (node);
    // Until the drain has taken many values beside the poster, or the poster has written more than enough and
    // the drain has taken its share: on a machine busy with other work the drain may get the processor
    // seldom, and the poster goes on until it has (up to the largest value a node holds).
    constexpr std::int64_t arrivals = 1000000;
    constexpr std::int32_t most = 100000000;
    constexpr std::int32_t largest = 2000000000;
    std::atomic<bool> posting{true};
    std::atomic<std::int32_t> last{0};
    std::thread audio (
        [&]
        {
            const auto more = [&] (std::int32_t v)
            {
                const auto taken = check.arrivals.load (std::memory_order_relaxed);
                return taken < arrivals && (v < most || (taken <= arrivals / 100 && v < largest));
            };
            std::int32_t v = 1;
            for (; more (v); ++v)
                sides.user.factory->postLatestValue (contextFor (v), SimpleValue::fromInt (v), node.m_index,
                                                     sides.audio.factory);
            last = v - 1;
            posting = false;
        });
    while (posting)
        sides.user.drain();
    audio.join();
    sides.user.drain();

    EXPECT_EQ (node.m_value, last.load());
    EXPECT_GT (check.arrivals.load(), arrivals / 100) << "the drain seldom ran beside the poster";
    EXPECT_EQ (check.mismatched, 0) << "values were read with the context of another write";
}

// Each round an update waits with a value; then the poster writes a newer one while the drain runs that
// update. The poster either leaves its value to the update (which then reads it) or posts one of its own:
// after the round the user side holds the newer value. The poster's write is shifted against the drain from
// round to round, so that every order of the two threads' few steps comes up.
TEST (LatestValues, AValueWrittenWhileItsUpdateStartsIsNeverLost)
{
    TwoSides sides;
    auto& node = sides.user.document->m_mode;
    sides.user.factory->keepLatestValues();
    constexpr std::uint32_t rounds = 200000;
    Meeting meeting;
    std::atomic<std::uint32_t> lost{0};
    std::atomic<std::int32_t> written{0};
    std::thread audio (
        [&]
        {
            for (std::uint32_t round = 0; round < rounds; ++round)
            {
                const auto older = static_cast<std::int32_t> (2 * round + 1);
                sides.user.factory->postLatestValue (contextFor (older), SimpleValue::fromInt (older),
                                                     node.m_index, sides.audio.factory);
                meeting.arrive (3 * round, 2);
                spin (round % 97);
                const auto newer = older + 1;
                sides.user.factory->postLatestValue (contextFor (newer), SimpleValue::fromInt (newer),
                                                     node.m_index, sides.audio.factory);
                written = newer;
                meeting.arrive (3 * round + 1, 2);
                // Nothing more is written until the round's outcome is looked at.
                meeting.arrive (3 * round + 2, 2);
            }
        });
    for (std::uint32_t round = 0; round < rounds; ++round)
    {
        meeting.arrive (3 * round, 2);
        spin ((round / 97) % 29);
        sides.user.drain();
        meeting.arrive (3 * round + 1, 2);
        sides.user.drain();
        if (node.m_value != written.load())
            ++lost;
        meeting.arrive (3 * round + 2, 2);
    }
    audio.join();
    EXPECT_EQ (lost.load(), 0u) << "rounds whose newer value the user side never took";
}

// Host automation that goes on after the message thread drained: however many values each node takes, at
// most one update per node waits for the user side, and posting takes nothing from the heap (more values than
// the pool holds updates).
TEST (LatestValues, AutomationAfterADrainKeepsOneUpdateWaitingPerNode)
{
    TwoSides sides;
    SimpleStateModel<int>* nodes[] = {&sides.user.document->m_mode, &sides.user.document->m_selected};
    sides.user.factory->keepLatestValues();
    const auto post = [&] (std::int32_t from, std::int32_t count)
    {
        for (std::int32_t v = from; v < from + count; ++v)
            for (auto* node : nodes)
                sides.user.factory->postLatestValue (contextFor (v), SimpleValue::fromInt (v), node->m_index,
                                                     sides.audio.factory);
    };
    post (1, 100);
    EXPECT_EQ (sides.user.queue->getPendingTasks(), 2);
    sides.user.drain();
    for (auto* node : nodes)
        EXPECT_EQ (node->m_value, 100);

    constexpr std::int32_t many = 2 * StateModelUpdateFactory::simpleModificationReserve;
    for (int drains = 0; drains < 3; ++drains)
    {
        wr::test::AllocationCounter counter;
        post (1000 * (drains + 1), many);
        EXPECT_EQ (counter.count(), 0) << "after drain " << drains;
        EXPECT_EQ (sides.user.queue->getPendingTasks(), 2) << "after drain " << drains;
        sides.user.drain();
        for (auto* node : nodes)
            EXPECT_EQ (node->m_value, 1000 * (drains + 1) + many - 1);
    }
}
} // namespace wr
