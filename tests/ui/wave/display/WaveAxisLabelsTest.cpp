/*
 * Checks where axis labels land by comparing the boxes from layoutLabels with pixel positions
 * worked out by hand. Labels along x give one box each, and labels along y give one box per line
 * of text. The tests set a size and labels first, then change the style or the position function
 * on the same object and lay out again, so a layout must follow the current settings. One test
 * paints instead, to show that an empty label list leaves the image clear.
 */
#include "ui/wave/display/WaveAxisLabels.h"

#include "ui/styles/StyleListBuilder.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/ToolkitTestSupport.h"

#include <gtest/gtest.h>

namespace wr::test
{
namespace
{
    using Flags = juce::Justification::Flags;

    std::vector<int> xs (const std::vector<WaveAxisLabelBox>& boxes)
    {
        std::vector<int> result;
        for (const auto& b : boxes)
            result.push_back (b.box.getX());
        return result;
    }

    std::vector<int> tops (const std::vector<WaveAxisLabelBox>& boxes)
    {
        std::vector<int> result;
        for (const auto& b : boxes)
            result.push_back (b.box.getY());
        return result;
    }

    // Vertical flags are masked off first, so a justification that also carries a vertical part
    // still matches.
    bool horizontally (const WaveAxisLabelBox& box, int flag)
    {
        return (box.justification.getOnlyHorizontalFlags() & flag) != 0;
    }
} // namespace

class WaveAxisLabelsTest : public ToolkitFixture
{
protected:
    // Borders default to zero, which puts the first and last label positions on the component's
    // own edges.
    StyleWrapper xStyle (int leftIndent, int rightIndent, juce::BorderSize<float> borders = {})
    {
        using K = WaveXLabelsKeys;
        return styles().give (StyleListBuilder()
                                  .set (K::LEFT_INDENT, leftIndent)
                                  .set (K::RIGHT_INDENT, rightIndent)
                                  .set (K::BORDERS, borders)
                                  .set (K::TEXT, juce::Colour (0xffffffffu))
                                  .build());
    }
};

TEST_F (WaveAxisLabelsTest, EdgeLabelsStayInsideTheirIndents)
{
    WaveXLabels labels (&carrier, xStyle (0, 0));
    labels.setSize (400, 10);
    labels.setLabels ({"0", "1/4", "2/4", "3/4", "4/4"});
    auto boxes = labels.layoutLabels();
    ASSERT_EQ (boxes.size(), 5u);
    // Centres at 0, 100, .., 400: the first would jut left of 0 and the last right of 400.
    EXPECT_EQ (xs (boxes), (std::vector<int>{0, 51, 151, 251, 300}));
    EXPECT_TRUE (horizontally (boxes[0], Flags::left));
    EXPECT_TRUE (horizontally (boxes[2], Flags::horizontallyCentred));
    EXPECT_TRUE (horizontally (boxes[4], Flags::right));
    EXPECT_EQ (boxes[1].box.getWidth(), 100);
    EXPECT_EQ (boxes[1].text, "1/4");

    // With room on both sides (borders of 20), every label is centred on its position.
    labels.setStyle (xStyle (0, 0, {0.0f, 20.0f, 0.0f, 20.0f}));
    boxes = labels.layoutLabels();
    // The inner width is 400 - 40 = 360, so boxes are 90 wide and centres 90 apart. The first box
    // starts at -24, outside the component, and its label still stays centred.
    EXPECT_EQ (xs (boxes),
               (std::vector<int>{20 - 45 + 1, 110 - 45 + 1, 200 - 45 + 1, 290 - 45 + 1, 380 - 45 + 1}));
    for (const auto& box : boxes)
        EXPECT_TRUE (horizontally (box, Flags::horizontallyCentred)) << box.text;
}

TEST_F (WaveAxisLabelsTest, NoLabelsDrawNothing)
{
    WaveXLabels labels (&carrier, xStyle (0, 0));
    labels.setSize (400, 10);
    EXPECT_TRUE (labels.layoutLabels().empty());
    const auto image = snapshot (labels);
    for (int x = 0; x < 400; x += 7)
        EXPECT_EQ (image.getPixelAt (x, 5).getAlpha(), 0);
}

TEST_F (WaveAxisLabelsTest, MultiLineValueLabelsHangStandOrCentreByIndex)
{
    WaveYLabels labels (&carrier, styles().give (StyleListBuilder().build()));
    labels.setSize (47, 100);
    labels.setLabels ({"1\nA", "0\nB", "-1\nC"});
    const auto boxes = labels.layoutLabels();
    // Two boxes per label, 11 apart. The first label starts at its position, the middle one 5
    // above it (50 - 5 = 45) and the last 11 above it (100 - 11 = 89).
    EXPECT_EQ (tops (boxes), (std::vector<int>{0, 11, 45, 56, 89, 100}));
    EXPECT_EQ (boxes[3].text, "B");
    EXPECT_EQ (boxes[0].box.getHeight(), 14);
    EXPECT_EQ (boxes[0].box.getWidth(), 47);

    // The function returns a fraction of the height, here 0, 25 and 50 pixels. The last label
    // still sits 11 above its position (50 - 11 = 39), so the index decides the offset and not the
    // place.
    labels.setPosition ([] (int i) { return i * 0.25f; });
    EXPECT_EQ (tops (labels.layoutLabels()), (std::vector<int>{0, 11, 20, 31, 39, 50}));
}
} // namespace wr::test
