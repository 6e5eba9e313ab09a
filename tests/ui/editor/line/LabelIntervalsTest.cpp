/*
 * Checks how overlapping label intervals are pushed apart: first against worked cases, then by the
 * rules that must hold for crowded input, namely unchanged widths, unchanged order and no overlap.
 * Touching ends are allowed.
 */
#include "ui/editor/line/LabelIntervals.h"

#include <gtest/gtest.h>

#include <ostream>

namespace wr
{
// googletest finds this by argument-dependent lookup, so it has to stand in the namespace of
// LabelInterval and not in the unnamed one.
void PrintTo (const LabelInterval& i, std::ostream* os)
{
    *os << "(" << i.start << ", " << i.end << ")";
}

namespace
{
    struct SpreadCase
    {
        const char* name;
        std::vector<LabelInterval> wanted;
        std::vector<LabelInterval> spread;
    };

    // A group shares one junction, the mean of where its members want it, cut toward zero. In the
    // third case the first label wants 10, the second 8 and the third 12 - 10 = 2, so 20 / 3 gives
    // 6 and the labels start at -4, 6 and 16.
    const SpreadCase spreadCases[] = {
        {"apart stay", {{0, 10}, {12, 22}}, {{0, 10}, {12, 22}}},
        {"pair meets at the mean", {{0, 10}, {5, 15}}, {{-3, 7}, {7, 17}}},
        {"third pulls the pair", {{0, 10}, {8, 18}, {12, 22}}, {{-4, 6}, {6, 16}, {16, 26}}},
        {"group stops at a gap", {{0, 10}, {20, 30}, {25, 35}}, {{0, 10}, {17, 27}, {27, 37}}},
        {"negative junction toward zero", {{-10, 2}, {-5, 5}}, {{-13, -1}, {-1, 9}}},
        {"single", {{4, 9}}, {{4, 9}}},
        {"empty", {}, {}},
        {"zero widths", {{5, 5}, {5, 5}}, {{5, 5}, {5, 5}}},
    };

    TEST (LabelIntervals, SpreadsOverlappingGroupsAroundOneJunction)
    {
        for (const auto& c : spreadCases)
            EXPECT_EQ (computeSplitIntervals (c.wanted), c.spread) << c.name;
    }

    TEST (LabelIntervals, KeepsWidthsAndOrderAndNeverOverlaps)
    {
        // A crowd of labels all wanting the same spot, and a row of overlapping neighbours.
        for (const auto& wanted :
             {std::vector<LabelInterval> (6, {100, 130}),
              std::vector<LabelInterval>{{0, 40}, {10, 30}, {20, 60}, {25, 26}, {90, 95}}})
        {
            const auto spread = computeSplitIntervals (wanted);
            // A wrong count ends the test here, as the loop indexes both lists.
            ASSERT_EQ (spread.size(), wanted.size());
            for (std::size_t i = 0; i < spread.size(); ++i)
            {
                EXPECT_EQ (spread[i].getWidth(), wanted[i].getWidth()) << i;
                if (i > 0)
                {
                    EXPECT_LE (spread[i - 1].end, spread[i].start) << i;
                }
            }
        }
    }
} // namespace
} // namespace wr
