/*
 * Checks how flip and set controls step an index held in a `ValueAdapter`, and how that index in
 * turn decides their state and enablement. A click writes to the adapter, and the control follows
 * the adapter's index whether a click or outside code changed it. The tests therefore move the
 * index both ways and read the control afterwards. No window is needed, since clicks come from
 * `performClick`.
 */
#include "ControlTestSupport.h"

#include "ui/toolkit/controls/FlipControl.h"

namespace wr::test
{
namespace
{
    constexpr int up = 0;
    constexpr int down = 1;

    // The flip owns its adapter, so tests reach the index through `getValueAdapter`.
    std::unique_ptr<FlipControl> makeFlip (const UicCarrier& carrier, int index, int count, int direction,
                                           bool cyclic)
    {
        return std::make_unique<FlipControl> (&carrier, std::make_unique<ValueAdapter> (index, count),
                                              nullptr, direction, cyclic);
    }
} // namespace

using FlipSetControls = ToolkitFixture;

TEST_F (FlipSetControls, ACyclicFlipTogglesTwoValues)
{
    auto flip = makeFlip (carrier, 1, 2, up, true);
    EXPECT_EQ (flip->getStateIndex(), ON);
    // Stepping up from 1, the last of two values, wraps round to 0.
    flip->performClick ({});
    EXPECT_EQ (flip->getValueAdapter()->getIndex(), 0);
    EXPECT_EQ (flip->getStateIndex(), NORMAL);
    flip->performClick ({});
    EXPECT_EQ (flip->getValueAdapter()->getIndex(), 1);

    // The range's end is exclusive, so this limit holds index 0 alone; a non-cyclic arrow up would
    // be disabled here.
    flip->setLimit (juce::Range<int> (0, 1));
    EXPECT_TRUE (flip->isEnabled()) << "a cyclic flip keeps its enablement";
}

TEST_F (FlipSetControls, ArrowsDisableThemselvesAtTheEndsOfTheirRange)
{
    struct Case
    {
        int direction;
        std::optional<juce::Range<int>> limit;
        std::vector<bool> enabledAt; // per index 0..4
    };
    // Ends are exclusive: up with a limit of 0 to 3 is enabled at 0 and 1 but not at 2, the last
    // index allowed. Down with 1 to 5 is disabled at 1, its lowest, and also at 0, below the
    // range.
    const std::vector<Case> cases{
        {up, std::nullopt, {true, true, true, true, false}},
        {down, std::nullopt, {false, true, true, true, true}},
        {up, juce::Range<int> (1, 5), {true, true, true, true, false}},
        {down, juce::Range<int> (1, 5), {false, false, true, true, true}},
        {up, juce::Range<int> (0, 3), {true, true, false, false, false}},
    };
    for (const auto& c : cases)
    {
        auto flip = makeFlip (carrier, 0, 5, c.direction, false);
        flip->setLimit (c.limit);
        for (int i = 0; i < 5; ++i)
        {
            // Moves the index behind the control's back: the enablement has to follow the adapter,
            // not just clicks.
            flip->getValueAdapter()->setIndex (i);
            EXPECT_EQ (flip->isEnabled(), c.enabledAt[(std::size_t)i])
                << "direction " << c.direction << " index " << i;
        }
    }
}

TEST_F (FlipSetControls, AStepDownToTheLowestIndexDisablesTheArrow)
{
    auto flip = makeFlip (carrier, 1, 5, down, false);
    ASSERT_TRUE (flip->isEnabled());
    flip->performClick ({});
    EXPECT_EQ (flip->getValueAdapter()->getIndex(), 0);
    EXPECT_FALSE (flip->isEnabled());
    flip->performClick ({});
    EXPECT_EQ (flip->getValueAdapter()->getIndex(), 0) << "a disabled arrow does not step";
}

TEST_F (FlipSetControls, ASetControlIsOnExactlyWhileItsIndexIsChosen)
{
    // Starts at index 0 of four; the last argument, 2, is the index this control stands for.
    SetControl set (&carrier, std::make_unique<ValueAdapter> (0, 4), nullptr, 2);
    EXPECT_EQ (set.getStateIndex(), NORMAL);
    set.getValueAdapter()->setIndex (2);
    EXPECT_EQ (set.getStateIndex(), ON);
    set.getValueAdapter()->setIndex (3);
    EXPECT_EQ (set.getStateIndex(), NORMAL);
    // A click writes the control's own index, so 3 becomes 2 rather than stepping on to the next.
    set.performClick ({});
    EXPECT_EQ (set.getValueAdapter()->getIndex(), 2);
    EXPECT_EQ (set.getStateIndex(), ON);
}

TEST_F (FlipSetControls, WithoutAnAdapterClicksDoNothing)
{
    SetControl set (&carrier, nullptr, nullptr, 0);
    FlipControl flip (&carrier, nullptr, nullptr, up, false);
    set.performClick ({});
    flip.performClick ({});
    EXPECT_FALSE (set.isToggled());
    EXPECT_EQ (set.getStateIndex(), NORMAL);
    // Without an index there is no end of a range to be at, so the arrow stays enabled.
    EXPECT_TRUE (flip.isEnabled());
}
} // namespace wr::test
