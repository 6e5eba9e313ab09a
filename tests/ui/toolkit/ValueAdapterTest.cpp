/*
 * Checks how a value adapter turns a state or a local value into an index, a normalised value and
 * a text, and how it tells its listeners about changes. With n steps the index runs from 0 to n -
 * 1 and the normalised value is the index divided by n - 1. Changes arrive either through the
 * adapter's own setters or from the state behind it, and both paths end at the same listeners.
 */
#include "ui/toolkit/controls/ValueAdapter.h"

#include "state/model/FloatState.h"
#include "state/model/IntState.h"

#include <gtest/gtest.h>

namespace wr::test
{
TEST (ValueAdapter, SteppedStatesConvertBetweenIndexAndNormalisedValue)
{
    IntState<5> state (0);
    ValueAdapter adapter (state, nullptr);
    struct Case
    {
        float normalised;
        int index;
    };
    // Five steps span four intervals: 0.62 x 4 = 2.48 gives index 2, while 1.2 and -3 are held to
    // the ends, 4 and 0.
    for (auto c : {Case{0.62f, 2}, Case{1.2f, 4}, Case{0.0f, 0}, Case{-3.0f, 0}})
    {
        adapter.setNormalisedValue (c.normalised);
        EXPECT_EQ (adapter.getIndex(), c.index) << c.normalised;
    }
    adapter.setIndex (3);
    // Index 3 of the last index 4 is 0.75.
    EXPECT_FLOAT_EQ (adapter.getNormalisedValue(), 0.75f);
    EXPECT_EQ (adapter.getText(), "3");
}

TEST (ValueAdapter, TheIndexNeverLeavesTheSteps)
{
    IntState<5> outOfRange (9);
    EXPECT_EQ (ValueAdapter (outOfRange, nullptr).getIndex(), 4);
    IntState<5> negative (-2);
    EXPECT_EQ (ValueAdapter (negative, nullptr).getIndex(), 0);
    // With a count of 0 the last index would be -1, so the lower bound has to win.
    EXPECT_EQ (ValueAdapter (0, 0).getIndex(), 0); // no steps: index 0, not -1
    // NaN fails every ordered comparison and would slip through a plain clamp, and converting it
    // to int is undefined.
    EXPECT_EQ (ValueAdapter (std::numeric_limits<float>::quiet_NaN()).getIndex(), 0);
    // The value must be limited before it becomes an int, because 1.0e30 does not fit in one.
    EXPECT_EQ (ValueAdapter (1.0e30f).getIndex(), 1);
}

TEST (ValueAdapter, FloatStatesAreTwoSteppedAndWrittenWithTwoDecimals)
{
    // Just below one half, so index 0; the 0.5 set later is the first value of index 1.
    FloatState state (0.49f, 0.25f);
    ValueAdapter adapter (state, nullptr);
    EXPECT_EQ (adapter.getIndex(), 0);
    EXPECT_FLOAT_EQ (adapter.getDefault(), 0.25f);
    state.setValue (0.5f);
    EXPECT_EQ (adapter.getIndex(), 1);
    EXPECT_EQ (adapter.getText(), "0.50");
    // A formatter passed in takes the place of the two-decimal text.
    EXPECT_EQ (ValueAdapter (state, [] (float v) { return juce::String (v * 100.0f) + " %"; }).getText(),
               "50 %");
}

TEST (ValueAdapter, LocalValuesNotifyOnceWithTheUserContextOnlyWhenChanged)
{
    ValueAdapter adapter (1, 4);
    std::vector<std::uint32_t> contexts;
    struct Listener : ValueAdapter::ListenerBase
    {
        explicit Listener (std::vector<std::uint32_t>& out) : out (out) {}
        void valueAdapterChanged (ValueAdapter&, const StateUpdateContext& context) override
        {
            out.push_back (context);
        }
        std::vector<std::uint32_t>& out;
    } listener (contexts);
    adapter.addListener (&listener);

    adapter.setIndex (1);
    EXPECT_TRUE (contexts.empty());
    adapter.setIndex (2);
    // The single entry shows both that the listener ran once and that it received context 3.
    EXPECT_EQ (contexts, (std::vector<std::uint32_t>{3}));

    int lambdaCalls = 0;
    auto lambda = adapter.createListener ([&] (ValueAdapter&) { ++lambdaCalls; });
    // 1.0 is index 3 of four steps, a real change from 2.
    adapter.setNormalisedValue (1.0f);
    EXPECT_EQ (lambdaCalls, 1);
    // The returned handle holds the subscription, so dropping it ends the calls although the next
    // index is a change.
    lambda.reset();
    adapter.setIndex (0);
    EXPECT_EQ (lambdaCalls, 1);
}

TEST (ValueAdapter, StateNotificationsReachListenersAndARebuiltChoiceListRereadsTheCount)
{
    struct Choices : IntState<5>
    {
        int getLimit() const override { return limit; }
        int limit = 5;
    } state;
    ValueAdapter adapter (state, nullptr);
    int seenCount = 0;
    auto listener = adapter.createListener ([&] (ValueAdapter& a) { seenCount = a.getCount(); });

    state.setValue (2);
    EXPECT_EQ (seenCount, 5);

    // A plain member write notifies nobody, so the test calls stateChanged itself.
    state.limit = 9;
    // The detail sits above the low eight bits of the context, hence the shift; it makes the
    // adapter read the limit again before its listeners run.
    adapter.stateChanged (StateUpdateContext (ValueAdapter::choicesRebuiltDetail << 8), state);
    EXPECT_EQ (seenCount, 9);
    adapter.stateChanged (StateUpdateContext (0), state); // another origin leaves the count
    EXPECT_EQ (adapter.getCount(), 9);
}

TEST (ValueAdapter, FixedTextReplacesTheIndex)
{
    ValueAdapter adapter (1, 3);
    adapter.setFixedText ("Choose");
    // Set after the fixed text, to show that a later index change does not bring the number back.
    adapter.setIndex (2);
    EXPECT_EQ (adapter.getText(), "Choose");
}
} // namespace wr::test
