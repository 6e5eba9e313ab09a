/*
 * Checks how the fourteen stored slot numbers become the visible module order, and how drags,
 * quick presets and repairs write an order back. The tests fill a Rack with raw numbers and a set
 * of visible modules, run the WarpelSlotOrder functions on it, and compare the order read or the
 * numbers left in the slots. Written slots follow one rule: the modules of the rack order first,
 * then the rest by ascending number.
 */
#include "DocumentTestSupport.h"

#include "state/document/WarpelSlotOrder.h"

#include <set>

namespace wr
{
using namespace documentTest;

namespace
{
    using W = WarpelId;

    /** Slots and the visibility of each module, as a root state would hold them. */
    struct Rack
    {
        WarpelSlots slots;
        std::set<WarpelId> visible;

        void setSlots (std::initializer_list<int> values)
        {
            int i = 0;
            for (int value : values)
                slots.getElement (i++)->m_value = static_cast<WarpelId> (value);
        }

        // The slots alone don't settle the order: the same numbers read differently once the
        // visible set changes.
        WarpelOrder read() const
        {
            return WarpelSlotOrder::readRackOrder (slots,
                                                   [this] (WarpelId id) { return visible.count (id) > 0; });
        }

        std::vector<int> values() const
        {
            std::vector<int> result;
            for (int i = 0; i < slots.size(); ++i)
                result.push_back ((int)slots.getElement (i)->m_value);
            return result;
        }
    };

    // Fourteen values, all distinct, with 0 lowest and 13 highest leave no room for a gap. The
    // size checks come first because begin and rbegin must not be dereferenced on an empty set.
    bool isPermutation (const std::vector<int>& values)
    {
        std::set<int> seen (values.begin(), values.end());
        return values.size() == 14 && seen.size() == 14 && *seen.begin() == 0 && *seen.rbegin() == 13;
    }
} // namespace

TEST (WarpelSlots, FourteenSlotsOfTimeWithFourteenValues)
{
    WarpelSlots slots;
    ASSERT_EQ (slots.size(), 14);
    for (int i = 0; i < 14; ++i)
    {
        EXPECT_EQ (slots.getElement (i)->getValue(), 0);
        EXPECT_EQ (slots.getElement (i)->getLimit(), 14);
        EXPECT_EQ (slots.getElement (i)->getDefault(), 0);
    }
}

TEST (WarpelSlotOrder, ReadingSkipsRepeatsInvisibleAndDisabledModules)
{
    struct Case
    {
        const char* name;
        std::vector<int> slots;
        std::set<WarpelId> visible;
        WarpelOrder expected;
    };
    // Slots a case doesn't list stay 0, which is Time. In the first case Time isn't visible, so
    // the slots yield nothing and Drive and Filter come from the default order.
    const Case cases[] = {
        {"fresh root, Drive and Filter visible", {}, {W::Drive, W::Filter}, {W::Drive, W::Filter}},
        {"repeated 9 skipped", {9, 9, 2}, {W::Drive, W::Filter}, {W::Drive, W::Filter}},
        {"slot order wins over default order", {2, 9}, {W::Drive, W::Filter}, {W::Filter, W::Drive}},
        {"Delay and Shift never enter", {6, 13, 3}, {W::Delay, W::Shift, W::Pan}, {W::Pan}},
        {"numbers naming no module are skipped", {99, -1, 3}, {W::Pan, W::Time}, {W::Pan, W::Time}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Rack rack;
        rack.visible = c.visible;
        for (size_t i = 0; i < c.slots.size(); ++i)
            rack.slots.getElement ((int)i)->m_value = static_cast<WarpelId> (c.slots[i]);
        EXPECT_TRUE (rack.read() == c.expected);
    }
}

TEST (WarpelSlotOrder, DraggingTheThirdOfFiveToTheFrontCompletesInAscendingOrder)
{
    Rack rack;
    rack.visible = {W::Time, W::Drive, W::Noise, W::Filter, W::Liquid};
    // The five visible modules read as 0, 9, 8, 2, 11, and complete appends the nine others
    // ascending, from 1 to 13.
    WarpelSlotOrder::writeSlots (rack.slots, WarpelSlotOrder::complete (rack.read()));
    ASSERT_EQ (rack.values(), (std::vector<int>{0, 9, 8, 2, 11, 1, 3, 4, 5, 6, 7, 10, 12, 13}));

    // The listeners are added after the first write, so only the drop is counted.
    int calls = 0;
    for (int i = 0; i < 14; ++i)
    {
        auto* listener = new StateModel::FunctionListener ([&calls] (StateUpdateContext) { ++calls; });
        listener->m_deleteWhenDetached = true; // the slot owns it
        rack.slots.getElement (i)->addListener (listener);
    }

    // The third visible module (Noise) dropped onto the first place.
    EXPECT_TRUE (WarpelSlotOrder::dropModule (
        rack.slots, [&] (W id) { return rack.visible.count (id) > 0; }, W::Noise, 0));
    // Noise, 8, moves to the front and pushes 0 and 9 one place on; the slots from the fourth on
    // keep their numbers.
    EXPECT_EQ (rack.values(), (std::vector<int>{8, 0, 9, 2, 11, 1, 3, 4, 5, 6, 7, 10, 12, 13}));
    EXPECT_GT (calls, 0);

    // Dropping it where it already stands writes nothing.
    calls = 0;
    EXPECT_FALSE (WarpelSlotOrder::dropModule (
        rack.slots, [&] (W id) { return rack.visible.count (id) > 0; }, W::Noise, 0));
    EXPECT_EQ (calls, 0);
}

TEST (WarpelSlotOrder, DropPositionRoundsToTheNearestPlaceAndClamps)
{
    // Buttons 40 wide with a 10 gap (pitch 50), starting at 20; five modules in the line.
    const std::pair<int, int> cases[] = {{20, 0}, {44, 0}, {45, 1}, {120, 2}, {-500, 0}, {5000, 4}};
    // The distance from the start is divided by the pitch and rounded: 44 gives 24 / 50 = 0.48, so
    // place 0, while 45 gives 0.5 and goes up to 1.
    for (const auto& [x, position] : cases)
        EXPECT_EQ (WarpelSlotOrder::getDropPosition (x, 20, 50, 5), position) << x;

    WarpelOrder line{W::Time, W::Drive, W::Noise};
    // The place is counted with the moved module taken out, so 2 is behind Noise.
    EXPECT_TRUE (WarpelSlotOrder::moveModule (line, W::Time, 2));
    EXPECT_TRUE (line == (WarpelOrder{W::Drive, W::Noise, W::Time}));
    EXPECT_TRUE (WarpelSlotOrder::moveModule (line, W::Pan, 10)); // past the end appends
    EXPECT_TRUE (line == (WarpelOrder{W::Drive, W::Noise, W::Time, W::Pan}));
}

TEST (WarpelSlotOrder, AQuickPresetModuleLandsRightAfterTheRack)
{
    Rack rack;
    rack.visible = {W::Filter, W::Drive};
    const auto before = rack.read();
    // The order before is Drive, Filter, so Reverb, 4, is written third although the visible set
    // doesn't hold it.
    WarpelSlotOrder::writeAfterQuickPreset (rack.slots, before, W::Reverb, StateUpdateContext (1));
    EXPECT_EQ (rack.values(), (std::vector<int>{9, 2, 4, 0, 1, 3, 5, 6, 7, 8, 10, 11, 12, 13}));
}

TEST (WarpelSlotOrder, RepairTurnsAnySlotContentIntoAPermutationKeepingTheRackOrder)
{
    const std::vector<std::vector<int>> broken = {
        {},                                         // all Time
        {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, // one module repeated
        {2, 99, -7, 9, 2, 13, 6, 5, 1000, 0, 0, 0, 3, 4},
        {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
    };
    for (const auto& values : broken)
    {
        Rack rack;
        // Shift is visible but never enters the rack order, so it must come back through the
        // completion. In the third row the order read is 2, 9, 5.
        rack.visible = {W::Filter, W::Drive, W::Volume, W::Shift};
        for (size_t i = 0; i < values.size(); ++i)
            rack.slots.getElement ((int)i)->m_value = static_cast<WarpelId> (values[i]);
        const auto orderBefore = rack.read();

        WarpelSlotOrder::repairDecoded (rack.slots, [&] (W id) { return rack.visible.count (id) > 0; });

        const auto repaired = rack.values();
        EXPECT_TRUE (isPermutation (repaired));
        EXPECT_TRUE (rack.read() == orderBefore); // the user sees the same rack
        for (int i = 0; i < orderBefore.size(); ++i)
            EXPECT_EQ (repaired[(size_t)i], (int)orderBefore[i]); // visible modules first
    }
}
} // namespace wr
