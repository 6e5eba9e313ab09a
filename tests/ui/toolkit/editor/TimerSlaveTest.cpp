/*
 * Exercises a list of timer slaves by calling its passes by hand, so no real time has to elapse. A
 * slave joins the list of its carrier's context when constructed and leaves it when destroyed, and
 * both may happen in the middle of a pass. The last test uses the same passes to fade an indicator
 * that a state change sets off.
 */
#include "../ToolkitTestSupport.h"

#include "state/model/SimpleStateModel.h"
#include "ui/toolkit/core/QvComponent.h"
#include "ui/toolkit/editor/TimerSlave.h"
#include "ui/toolkit/editor/TriggerIndicator.h"

#include <functional>

namespace wr::test
{
namespace
{
    struct Slave : TimerSlave
    {
        Slave (const UicCarrier& carrier, std::vector<int>& calls, int id)
            : TimerSlave (&carrier), calls (calls), id (id)
        {
        }
        void timerCallback() override
        {
            // The id is recorded before the hook runs, because the hook may delete this slave; no
            // member may be touched after it returns.
            calls.push_back (id);
            if (onTick)
                onTick();
        }

        std::vector<int>& calls;
        int id;
        std::function<void()> onTick;
    };
} // namespace

using TimerSlaves = ToolkitFixture;

TEST_F (TimerSlaves, APassCallsTheSlavesInOrderAndADeletedSlaveLeaves)
{
    auto& list = context->getData().getTimerSlaves();
    std::vector<int> calls;
    list.runPass(); // empty: nothing happens
    {
        Slave first (carrier, calls, 1), second (carrier, calls, 2);
        auto third = std::make_unique<Slave> (carrier, calls, 3);
        third.reset();
        list.runPass();
        EXPECT_EQ (calls, (std::vector<int>{1, 2}));
    }
    // Leaving the scope destroyed the two remaining slaves, which took themselves off the list.
    EXPECT_EQ (list.size(), 0);
}

TEST_F (TimerSlaves, ASlaveRemovedDuringThePassIsNotCalledNorReadAfterwards)
{
    auto& list = context->getData().getTimerSlaves();
    std::vector<int> calls;
    auto first = std::make_unique<Slave> (carrier, calls, 1);
    auto second = std::make_unique<Slave> (carrier, calls, 2);
    auto third = std::make_unique<Slave> (carrier, calls, 3);
    std::unique_ptr<Slave> added;
    // The first deletes the slave after it and itself; the third adds one, which the same pass reaches.
    first->onTick = [&]
    {
        second.reset();
        // This has to come last: it destroys the slave together with the function being run, whose
        // captured references are needed to reach second.
        first.reset();
    };
    third->onTick = [&]
    {
        // Adds a slave in the first pass only, so the second pass sees a stable list of 3 and 4.
        if (added == nullptr)
            added = std::make_unique<Slave> (carrier, calls, 4);
    };
    list.runPass();
    EXPECT_EQ (calls, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ (list.size(), 2);

    calls.clear();
    list.runPass();
    EXPECT_EQ (calls, (std::vector<int>{3, 4}));
}
TEST_F (TimerSlaves, ATriggerFlashesTheIndicatorAndAChangeWhileFadingRestartsItAtFullLevel)
{
    QvComponent flash (carrier);
    SimpleStateModel<int> triggerState;
    TriggerIndicator indicator (&flash, triggerState, 0.75f);
    auto& list = context->getData().getTimerSlaves();
    // The counter makes every call set a different value, so each one is a real change of state.
    auto change = [&, value = 0]() mutable
    {
        triggerState.getSimpleModifier()->setValue (
            ++value, StateUpdateContext::make (StateUpdateContext::Kind::plain));
    };

    list.runPass();
    EXPECT_FALSE (flash.isVisible()); // nothing triggered yet

    change();
    list.runPass();
    EXPECT_TRUE (flash.isVisible());
    // 0.5625 is 0.75 x 0.75. The tolerance is one step of the 8 bits in which JUCE stores a
    // component's alpha.
    EXPECT_NEAR (flash.getAlpha(), 0.5625f, 1.0f / 255.0f);
    // Starts at 2 because the first pass has already run above, which makes ten in all.
    for (int tick = 2; tick <= 10; ++tick)
        list.runPass();
    EXPECT_LT (indicator.getLevel(), 0.06f);

    change(); // still fading: back to full strength
    EXPECT_EQ (indicator.getLevel(), 1.0f);
    int ticks = 0;
    // Counts passes up to and including the one that hides the indicator, and makes at least one.
    while (flash.isVisible() || ticks == 0)
    {
        list.runPass();
        ++ticks;
    }
    EXPECT_EQ (ticks, 26); // 1.3 s of 50 ms ticks
}
} // namespace wr::test
