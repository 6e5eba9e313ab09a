#include "../ToolkitTestSupport.h"

#include "ui/toolkit/views/VectorScopeView.h"

namespace wr::test
{
using VectorScopeViews = ToolkitFixture;

TEST_F (VectorScopeViews, ASamplePairLightsItsPixelWithTheLevelUpwardsAndFadesFrameByFrame)
{
    VectorScopeGrid grid;
    VectorScopeProcessor processor (grid);
    VectorScopeView view (&carrier, grid, {});
    EXPECT_EQ (context->getData().getTimerSlaves().size(), 1);

    struct Case
    {
        float left, right;
        int column, row;
    };
    for (auto c : {Case{0.5f, 0.5f, 100, 29}, Case{1.0f, 0.0f, 29, 29}, Case{2.0f, 2.0f, 100, 0},
                   Case{0.5f, -0.5f, 29, 99}})
    {
        StereoBlock block;
        block.perSample = true;
        block.left[0] = c.left;
        block.right[0] = c.right;
        processor.process (block, 1);

        view.updatePicture();
        EXPECT_EQ (view.getPicture().getPixelAt (c.column, c.row).getAlpha(), 255)
            << c.left << ", " << c.right;
        view.updatePicture(); // no new mark: 0.8 squared
        EXPECT_NEAR (view.getPicture().getPixelAt (c.column, c.row).getFloatAlpha(), 0.64f, 1.0f / 255.0f);
        int lit = 0;
        for (int y = 0; y < VectorScopeGrid::height; ++y)
            for (int x = 0; x < VectorScopeGrid::width; ++x)
                lit += view.getPicture().getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        EXPECT_EQ (lit, 1);
        EXPECT_EQ (grid.read (c.column, VectorScopeGrid::height - 1 - c.row), 0); // taken
        for (int frame = 0; frame < 200; ++frame)
            view.updatePicture(); // fades out before the next case
    }
}

TEST_F (VectorScopeViews, TheEditorTimerRepaintsItAndItLeavesTheTimerWithItsLife)
{
    VectorScopeGrid grid;
    {
        VectorScopeView view (&carrier, grid, {});
        view.setBounds (0, 0, 224, 124);
        context->getData().getTimerSlaves().runPass();
        grid.mark (100, 70);
        const auto pixels = snapshot (view); // the paint takes the marks and draws the picture in the margin
        EXPECT_EQ (grid.read (100, 70), 0);
        EXPECT_EQ (view.getPicture().getPixelAt (100, 29).getAlpha(), 255);
        EXPECT_GT (pixels.getPixelAt (12 + 100, 12 + 29).getBrightness(), 0.5f);
    }
    EXPECT_EQ (context->getData().getTimerSlaves().size(), 0);
}
} // namespace wr::test
