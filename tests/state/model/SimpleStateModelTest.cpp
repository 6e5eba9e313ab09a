/*
 * Exercises a plain value node through its two modifiers: a write stores the value and tells the
 * listeners, unless the new value equals the old one and the context does not force the call. The
 * tests count or collect listener calls, feed the direct modifier values of matching and foreign
 * types, and count allocations during repeated float writes.
 */
#include "state/model/SimpleStateModel.h"
#include "state/sync/SimpleValue.h"

#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace wr
{
namespace
{
    // Makes one write to a fresh node and returns how often the listener ran. The listener is
    // added without an immediate call, so the count comes from the write alone.
    template <class T> int countNotifications (T initial, T next, std::uint32_t context = 0)
    {
        SimpleStateModel<T> node (initial);
        int calls = 0;
        std::unique_ptr<StateValueListener> listener (node.addValueListener (false, [&] (T) { ++calls; }));
        node.getSimpleModifier()->setValue (next, context);
        return calls;
    }

    enum class Colour
    {
        red,
        green,
        blue
    };
} // namespace

TEST (SimpleStateModel, EqualityDecidesWhetherListenersHear)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ (countNotifications (5, 5), 0);
    EXPECT_EQ (countNotifications (5, 5, 5), 1);
    EXPECT_EQ (countNotifications (5, 6), 1);
    // NaN compares unequal to itself, so writing it again counts as a change, while 0.0f == -0.0f
    // makes the next row an unchanged value.
    EXPECT_EQ (countNotifications (nan, nan), 1);
    EXPECT_EQ (countNotifications (0.0f, -0.0f), 0);
    EXPECT_EQ (countNotifications (1.0f, 1.5f), 1);
    EXPECT_EQ (countNotifications (true, true), 0);
    EXPECT_EQ (countNotifications (juce::String ("a"), juce::String ("a")), 0);
    EXPECT_EQ (countNotifications (juce::String ("a"), juce::String ("A")), 1);
    EXPECT_EQ (countNotifications (Colour::red, Colour::blue), 1);
}

TEST (SimpleStateModel, ValueListenerLifecycle)
{
    std::vector<int> seen;
    auto node = std::make_unique<SimpleStateModel<int>> (3);

    std::unique_ptr<StateValueListener> now (
        node->addValueListener (true, [&] (int v) { seen.push_back (v); }));
    EXPECT_EQ (seen, (std::vector<int>{3}));
    std::unique_ptr<StateValueListener> later (
        node->addValueListener (false, [&] (int v) { seen.push_back (-v); }));
    EXPECT_EQ (seen.size(), 1u);

    node->getSimpleModifier()->setValue (4, 0);
    // Listeners run in the order they were added: 4 from the first, then -4 from the second.
    EXPECT_EQ (seen, (std::vector<int>{3, 4, -4}));

    // Deleting a listener stops its calls.
    later.reset();
    node->getSimpleModifier()->setValue (5, 0);
    EXPECT_EQ (seen, (std::vector<int>{3, 4, -4, 5}));

    // Destroying the node first leaves the listener detached and safe to delete.
    node.reset();
    now.reset();
}

TEST (SimpleStateModel, DirectSetSimpleValueUsesTheTypesAlternative)
{
    SimpleStateModel<int> number;
    number.getDirectModifier()->setSimpleValue (SimpleValue::fromInt (-7), 0);
    EXPECT_EQ (number.m_value, -7);

    SimpleStateModel<bool> flag;
    flag.getDirectModifier()->setSimpleValue (SimpleValue::fromInt (2), 0);
    EXPECT_TRUE (flag.m_value);

    SimpleStateModel<float> level;
    level.getDirectModifier()->setSimpleValue (SimpleValue::fromFloat (0.75f), 0);
    EXPECT_EQ (level.m_value, 0.75f);

    SimpleStateModel<Colour> colour;
    colour.getDirectModifier()->setSimpleValue (SimpleValue::fromInt (2), 0);
    EXPECT_EQ (colour.m_value, Colour::blue);

    SimpleStateModel<juce::String> text (juce::String ("keep"));
    // A number has no meaning for a text node, so the write is dropped; it is not turned into "1".
    text.getDirectModifier()->setSimpleValue (SimpleValue::fromInt (1), 0);
    EXPECT_EQ (text.m_value, "keep");
}

TEST (SimpleStateModel, AssignCopiesTheValueAndIgnoresOtherTypes)
{
    SimpleStateModel<int> node (1);
    int calls = 0;
    std::unique_ptr<StateValueListener> listener (node.addValueListener (false, [&] (int) { ++calls; }));

    SimpleStateModel<int> source (9);
    node.getDirectModifier()->assign (source, 0);
    EXPECT_EQ (node.m_value, 9);
    EXPECT_EQ (calls, 1);

    // The types must match exactly: 2.0f is not converted to 2, and the listener is not called
    // either.
    SimpleStateModel<float> wrongType (2.0f);
    node.getDirectModifier()->assign (wrongType, 0);
    EXPECT_EQ (node.m_value, 9);
    EXPECT_EQ (calls, 1);
}

TEST (SimpleStateModel, SetValueOnTheAudioPathAllocatesNothing)
{
    SimpleStateModel<float> node;
    int calls = 0;
    std::unique_ptr<StateValueListener> listener (node.addValueListener (false, [&] (float) { ++calls; }));
    node.getSimpleModifier()->setValue (0.1f, 2); // first broadcast may size the iteration list

    wr::test::AllocationCounter counter;
    // The values 0 to 99 each differ from the one before, starting from 0.1, so every write
    // notifies: 100 calls here and one from the first broadcast make 101.
    for (int i = 0; i < 100; ++i)
        node.getSimpleModifier()->setValue (static_cast<float> (i), 2);
    EXPECT_EQ (counter.count(), 0);
    EXPECT_EQ (calls, 101);
}
} // namespace wr
