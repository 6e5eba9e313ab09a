/*
 * Pins down how a stored value tells its listeners about changes: who is called, in which order,
 * and what happens when a listener or the value itself goes away in the middle of a broadcast. A
 * listener stays attached as long as the caller holds the returned pointer. The lambdas record
 * calls in local variables, which the tests then compare.
 */
#include "dsp/core/ModifiableStateValue.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace wr
{
TEST (ModifiableStateValue, NotifiesChangesOnlyInRegistrationOrder)
{
    ModifiableStateValue<float> value;
    EXPECT_EQ (value.getIndex(), -1);
    EXPECT_EQ (value.m_value, 0.0f);

    std::vector<std::pair<int, float>> calls;
    auto first = value.createStateValueListener (true, [&] (const float& v) { calls.push_back ({1, v}); });
    ASSERT_EQ (calls.size(), 1u) << "called at once, before the listener is returned";
    auto second = value.createStateValueListener (false, [&] (const float& v) { calls.push_back ({2, v}); });
    EXPECT_EQ (calls.size(), 1u);

    value.setValue (0.5f);
    value.setValue (0.5f);
    EXPECT_EQ (calls, (std::vector<std::pair<int, float>>{{1, 0.0f}, {1, 0.5f}, {2, 0.5f}}));

    calls.clear();
    // Two listeners times two sets gives four calls, because the comparison that suppresses a
    // repeated 0.5 cannot suppress a repeated NaN.
    value.setValue (NAN);
    value.setValue (NAN);
    EXPECT_EQ (calls.size(), 4u) << "a NaN never equals the stored value";

    second.reset();
    calls.clear();
    value.setValue (1.0f);
    EXPECT_EQ (calls.size(), 1u) << "a deleted listener is detached";
}

TEST (ModifiableStateValue, AListenerRemovingItselfDoesNotStopTheOthers)
{
    ModifiableStateValue<int> value;
    std::unique_ptr<ModifiableStateValue<int>::FunctionListener> self;
    int others = 0;
    // The callback destroys the listener it is running in, so the broadcast must not depend on
    // that listener once the call returns.
    self = value.createStateValueListener (false, [&] (const int&) { self.reset(); });
    auto other = value.createStateValueListener (false, [&] (const int&) { ++others; });

    value.setValue (3);
    EXPECT_EQ (self, nullptr);
    EXPECT_EQ (others, 1);
}

TEST (ModifiableStateValue, SetValueAllocatesNothingAndWorksThroughTheStateValueInterface)
{
    ModifiableStateValue<int> value;
    StateValue<int>& asStateValue = value;
    int seen = -1;
    std::unique_ptr<StateValueListener> listener (
        asStateValue.addValueListener (true, [&] (int v) { seen = v; }));
    EXPECT_EQ (seen, 0);

    // Counting starts after registration, so only the two sets and their callbacks are measured.
    wr::test::AllocationCounter counter;
    value.setValue (7);
    value.setValue (8);
    EXPECT_EQ (counter.count(), 0);
    EXPECT_EQ (seen, 8);
}

TEST (ModifiableStateValue, DestroyingTheValueDuringABroadcastEndsIt)
{
    auto value = std::make_unique<ModifiableStateValue<int>>();
    int later = 0;
    // Both listeners outlive the value here, so their own destruction at the end of the test must
    // not reach back into it.
    auto killer = value->createStateValueListener (false, [&] (const int&) { value.reset(); });
    auto after = value->createStateValueListener (false, [&] (const int&) { ++later; });
    value->setValue (1);
    EXPECT_EQ (value, nullptr);
    EXPECT_EQ (later, 0);
}
} // namespace wr
