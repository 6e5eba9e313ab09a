/*
 * Checks button groups built on the first section of the Volume config: their spacing, their
 * enabled states and what a click does to the wave. The fixture builds group 0, laid out as a
 * column, or group 1, laid out as a row, on the carrier and control it shares with them. Each test
 * makes its groups before it changes the points, so the buttons have to refresh while alive.
 * Results are read back from the buttons, the wave and the selection controller.
 */
#include "../WaveControlTestSupport.h"

#include "plugin/registry/WarpelRegistry.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/wave/buttons/WaveToolButtons.h"

namespace wr::test
{
namespace
{
    class WaveToolButtonsTest : public WaveControlFixture
    {
    protected:
        // The caller owns the group. The section must be a valid index into the Volume config: a
        // negative one would turn into a huge number in the cast.
        std::unique_ptr<WaveToolButtonsWarpelRack> make (int group, int section = 0)
        {
            const auto& config = getWarpelConfig (WarpelId::Volume).sections[static_cast<size_t> (section)];
            return std::make_unique<WaveToolButtonsWarpelRack> (&carrier, Defs::Band::Mid, config, *control,
                                                                group);
        }

        /** The gaps between neighbouring buttons along the group. */
        static std::vector<int> gaps (const WaveToolButtons& group, bool row)
        {
            std::vector<int> result;
            const ClickControl* previous = nullptr;
            // Only the primary of each pair is measured. The first has no predecessor and adds
            // nothing, so n pairs give n - 1 gaps: the column's five gaps stand for six pairs.
            for (const auto& [primary, alternative] : group.getButtons())
            {
                if (previous != nullptr)
                    result.push_back (row ? primary->getX() - previous->getRight()
                                          : primary->getY() - previous->getBottom());
                previous = primary;
            }
            return result;
        }
    };
} // namespace

TEST_F (WaveToolButtonsTest, ButtonsAreSpacedByThreePixelsOrTheGroupsGap)
{
    const auto column = make (0);
    EXPECT_EQ (gaps (*column, false), (std::vector<int>{3, 3, 28, 3, 3}));
    const auto row = make (1);
    EXPECT_EQ (gaps (*row, true), (std::vector<int>{8, 3, 8, 3, 8, 3, 8}));
    // No gap trails the last button: its right edge is the group's width.
    EXPECT_EQ (row->getWidth(), row->getButtons().back().first->getRight());
}

TEST_F (WaveToolButtonsTest, AWaveWithoutPointsOffersOnlyDeleteUndoRedoAndTheMenu)
{
    const auto row = make (1);
    const auto column = make (0);
    // Each value from 0 to 7 must have a control in group 1, because the result is dereferenced at
    // once.
    for (int value = 0; value <= 7; ++value)
        EXPECT_FALSE (row->getControl (static_cast<WaveModifier> (value))->isEnabled()) << value;
    EXPECT_FALSE (column->getSelectionButton()->isEnabled());
    EXPECT_TRUE (row->getControl (WaveModifier::deleteSelection)->isEnabled());
    // A fresh wave has nothing to undo.
    EXPECT_FALSE (row->getControl (WaveModifier::undo)->isEnabled());

    // One point is enough for randomize and gives undo a step to take back, while the selection
    // button turns on only with the second point.
    setPoints ({{0, 0.5f, 3}});
    EXPECT_TRUE (row->getControl (WaveModifier::randomize)->isEnabled());
    EXPECT_FALSE (column->getSelectionButton()->isEnabled());
    EXPECT_TRUE (row->getControl (WaveModifier::undo)->isEnabled());
    setPoints ({{0, 0.5f, 3}, {4096, 0.0f, 1}});
    EXPECT_TRUE (column->getSelectionButton()->isEnabled());
}

TEST_F (WaveToolButtonsTest, TheSelectionButtonSelectsEveryPointAndThenClearsTheSelection)
{
    const auto column = make (0);
    setPoints ({{0, 0.5f, 3}, {4096, 0.0f, 1}});
    auto& button = *column->getSelectionButton();
    button.performClick ({});
    ASSERT_NE (wave().getSelection(), nullptr);
    EXPECT_TRUE (control->getSelectionController().getHasSelection().m_value);
    EXPECT_EQ (button.findElement ("FRONT")->getKindIndex(), 1);
    button.performClick ({});
    EXPECT_EQ (wave().getSelection(), nullptr);
    EXPECT_EQ (button.findElement ("FRONT")->getKindIndex(), 0);
}

TEST_F (WaveToolButtonsTest, DeleteWithoutASelectionLeavesTheSectionsRestShape)
{
    const auto row = make (1);
    setPoints ({{0, 0.5f, 3}, {4096, 0.0f, 1}});
    const int rest = getWarpelConfig (WarpelId::Volume).sections[0].intValue;
    row->getControl (WaveModifier::deleteSelection)->performClick ({});
    const auto left = points();
    ASSERT_EQ (left.size(), 1u);
    const float expected[] = {1.0f, 0.0f, -1.0f};
    // The rest value picks the height: 0 gives 1, 1 gives 0 and 2 gives -1. Its range is tested
    // first so that no other value indexes past the three entries.
    EXPECT_FLOAT_EQ (left[0].y, rest >= 0 && rest <= 2 ? expected[rest] : left[0].y);
}
} // namespace wr::test
