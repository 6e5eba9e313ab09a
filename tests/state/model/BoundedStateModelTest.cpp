/*
 * Checks the bool, int, enum and float state nodes, the first three also through the integer
 * interface they share. Values go in through setValue and come back from the getters and from
 * listeners, which receive an update context with each value. A context joins the node's default
 * kind with any flags of the call, so the tests compare the raw numbers. The limit is only
 * reported: an int node keeps a value beyond it.
 */
#include "state/model/BoolState.h"
#include "state/model/EnumState.h"
#include "state/model/FloatState.h"
#include "state/model/IntState.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace wr
{
namespace
{
    enum class LfoLength
    {
        first,
        last = 22
    };

    using Calls = std::vector<std::pair<std::uint32_t, int>>;
} // namespace

// The limit is a count, one more than the highest enumerator: 22 + 1. The specialisation must
// stand before the first use of EnumState<LfoLength> that would instantiate it.
template <> struct EnumLimit<LfoLength>
{
    static constexpr int value = 23;
};

TEST (BoundedStateModels, LimitedIntInterfaceStoresWithoutClamping)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<LimitedIntState>()> make;
        int set;
        int expectedValue;
        int expectedLimit;
    };
    // The bool rows that expect 0 start from true, so a write that was ignored would show. For a
    // bool 2 and -1 both become 0, while the int rows keep 250 and -3 as they are.
    const Case cases[]{
        {"bool 1", [] { return std::make_unique<BoolState>(); }, 1, 1, 2},
        {"bool 2", [] { return std::make_unique<BoolState> (true); }, 2, 0, 2},
        {"bool -1", [] { return std::make_unique<BoolState> (true); }, -1, 0, 2},
        {"int above limit", [] { return std::make_unique<IntState<100>>(); }, 250, 250, 100},
        {"int negative", [] { return std::make_unique<IntState<100>>(); }, -3, -3, 100},
        {"enum", [] { return std::make_unique<EnumState<LfoLength>>(); }, 22, 22, 23},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto state = c.make();
        state->setValue (c.set);
        EXPECT_EQ (state->getValue(), c.expectedValue);
        EXPECT_EQ (state->getLimit(), c.expectedLimit);
    }
}

TEST (BoundedStateModels, DefaultsAreReportedNotStored)
{
    BoolState on (true);
    IntState<129> note (60);
    EnumState<LfoLength> length (LfoLength::last);
    FloatState gain (0.5f);

    EXPECT_EQ (on.getDefault(), 1);
    EXPECT_EQ (note.getDefault(), 60);
    EXPECT_EQ (length.getDefault(), 22);
    EXPECT_EQ (gain.getDefault(), 0.5f);

    // A new value must leave the default given at construction alone.
    note.setValue (3);
    EXPECT_EQ (note.getDefault(), 60);
    EXPECT_EQ (note.getValue(), 3);
}

TEST (BoundedStateModels, LimitedIntListenerCallsAtOnceAndOnEveryChange)
{
    BoolState on (true);
    on.m_defaultKind = StateUpdateContext::Kind::user;
    Calls calls;
    // Passing true asks for a call during creation, with the current value, before any change. The
    // listener is declared after the node and the list it writes to, so it is destroyed before
    // both.
    std::unique_ptr<StateValueListener> listener (
        on.createLimitedIntListener (true,
                                     [&] (StateUpdateContext c, int v) {
                                         calls.push_back ({c, v});
                                     }));
    EXPECT_EQ (calls, (Calls{{3u, 1}}));

    on.setValue (0);
    // The flag is added to the node's kind: 0x0100 with user, 3, arrives as 0x0103.
    on.setValue (1, 0x0100);
    EXPECT_EQ (calls, (Calls{{3u, 1}, {3u, 0}, {0x0103u, 1}}));

    // Destroying the listener ends its calls, so the next change leaves the count at 3.
    listener.reset();
    on.setValue (0);
    EXPECT_EQ (calls.size(), 3u);

    EnumState<LfoLength> length;
    Calls enumCalls;
    std::unique_ptr<StateValueListener> enumListener (
        length.createLimitedIntListener (false,
                                         [&] (StateUpdateContext c, int v) {
                                             enumCalls.push_back ({c, v});
                                         }));
    // No default kind was set on this node, so the context is 1, and with false there was no call
    // at creation.
    length.setValue (5);
    EXPECT_EQ (enumCalls, (Calls{{1u, 5}}));
}

TEST (BoundedStateModels, GesturesNotifyWithoutChangingTheValue)
{
    FloatState gain (0.25f);
    gain.m_defaultKind = StateUpdateContext::Kind::user;
    std::vector<std::pair<std::uint32_t, float>> calls;
    std::unique_ptr<StateValueListener> listener (gain.createListener (false,
                                                                       [&] (StateUpdateContext c, float v) {
                                                                           calls.push_back ({c, v});
                                                                       }));

    gain.beginGesture();
    gain.setValue (0.5f);
    gain.endGesture();

    ASSERT_EQ (calls.size(), 3u);
    // Each gesture call carries the value of its moment: 0.25 before the change and 0.5 after it.
    // The low byte stays at the user kind, 3, and the next byte tells the start, 1, from the end,
    // 2.
    EXPECT_EQ (calls[0], std::make_pair (0x0103u, 0.25f));
    EXPECT_EQ (calls[1], std::make_pair (3u, 0.5f));
    EXPECT_EQ (calls[2], std::make_pair (0x0203u, 0.5f));
}

TEST (BoundedStateModels, InterfacesReachTheNode)
{
    IntState<1001> state (0);
    state.m_index = 17;
    LimitedIntState& limited = state;
    EXPECT_EQ (limited.getIndex(), 17);
    // The cast makes both sides pointers to the StateModel base, which need not share an address
    // with the interface.
    EXPECT_EQ (limited.getModel(), static_cast<StateModel*> (&state));
    // The type descriptor stays the one of the simple node: only the value is stored.
    EXPECT_EQ (&state.getTypeDescriptor(), &SimpleStateModel<int>::getStaticTypeDescriptor());
}
} // namespace wr
