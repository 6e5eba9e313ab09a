/*
 * Follows samples from the processor into the grid and from there into the picture of the view.
 * The processor marks cells in the grid; updatePicture() takes the marks, which empties their
 * cells, and fades what the picture already held. A pass of the timer slaves does this for a sized
 * view, while a snapshot only paints the result. Grid rows count from the bottom and picture rows
 * from the top, so the tests convert with height - 1 - row.
 */
#include "../ToolkitTestSupport.h"

#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/views/VectorScopeView.h"

namespace wr::test
{
using VectorScopeViews = ToolkitFixture;

TEST_F (VectorScopeViews, ASamplePairLightsItsPixelWithTheLevelUpwardsAndFadesFrameByFrame)
{
    VectorScopeGrid grid;
    VectorScopeProcessor processor (grid);
    VectorScopeView view (&carrier, grid, {});
    // Constructing the view is enough to register it with the timer; its destructor takes it off
    // again.
    EXPECT_EQ (context->getData().getTimerSlaves().size(), 1);

    struct Case
    {
        float left, right;
        // The expected pixels agree with a display turned by 45 degrees. For 0.5 and 0.5 the level
        // is 1 / 1.414 = 0.707 of 100 rows, so grid row 70 and picture row 99 - 70 = 29. Left
        // alone leans just as far to the left, 100 - 70.7 = 29.3, so column 29. A pair of 2.0
        // would leave the picture and is held at the top row.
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
        view.updatePicture(); // no new mark: faded by one frame
        // One frame keeps 0.8 of the alpha; the tolerance is one step of an 8-bit channel.
        EXPECT_NEAR (view.getPicture().getPixelAt (c.column, c.row).getFloatAlpha(), 0.8f, 1.0f / 255.0f);
        int lit = 0;
        for (int y = 0; y < VectorScopeGrid::height; ++y)
            for (int x = 0; x < VectorScopeGrid::width; ++x)
                lit += view.getPicture().getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        EXPECT_EQ (lit, 1);
        EXPECT_EQ (grid.read (c.column, VectorScopeGrid::height - 1 - c.row), 0); // taken
        // Without this the dot of one case would still be lit in the next and the count above
        // would be 2. At 0.8 per frame, 255 drops below 1 after about 25 frames, so 200 are ample.
        for (int frame = 0; frame < 200; ++frame)
            view.updatePicture(); // fades out before the next case
    }
}

TEST_F (VectorScopeViews, TheEditorTimerRepaintsItAndItLeavesTheTimerWithItsLife)
{
    VectorScopeGrid grid;
    AttributeList list;
    list.set (VectorScopeViewKeys::TRACE_INITIAL, juce::Colours::white);
    const auto style = styles().give (list);
    {
        VectorScopeView view (&carrier, grid, style);
        // The margin of 12 on each side leaves 200 x 100, the size of the picture, so one picture
        // pixel falls on one view pixel and the snapshot below can be read at an offset of 12.
        view.setBounds (0, 0, 224, 124);
        context->getData().getTimerSlaves().runPass();
        grid.mark (100, 70);
        context->getData().getTimerSlaves().runPass(); // the tick takes the marks
        EXPECT_EQ (grid.read (100, 70), 0);
        const auto pixels = snapshot (view); // the paint draws the picture in the margin
        EXPECT_EQ (view.getPicture().getPixelAt (100, 29).getAlpha(), 255);
        EXPECT_GT (pixels.getPixelAt (12 + 100, 12 + 29).getBrightness(), 0.5f);
    }
    EXPECT_EQ (context->getData().getTimerSlaves().size(), 0);
}
TEST_F (VectorScopeViews, PaintsBetweenTicksNeitherFadeASteadyTraceNorKeepItRepainting)
{
    // A silent input marks one cell at every block; whatever else repaints the view in between (a parent, a
    // frame of the OpenGL context), the dot stays as bright and the ticks find nothing to repaint.
    struct RepaintCounter final : public juce::CachedComponentImage
    {
        int count = 0;
        void paint (juce::Graphics&) override {}
        // The comma expression counts the call and returns false, which tells JUCE not to pass the
        // repaint on to the parents.
        bool invalidateAll() override { return ++count, false; }
        bool invalidate (const juce::Rectangle<int>&) override { return ++count, false; }
        void releaseResources() override {}
    };
    juce::Component parent;
    parent.setBounds (0, 0, 224, 124);
    parent.setVisible (true);
    auto counter = std::make_unique<RepaintCounter>();
    // Refers into the counter on the heap, so it stays valid after release() for as long as the
    // parent keeps the image.
    const auto& repaints = counter->count;
    parent.setCachedComponentImage (counter.release()); // the parent owns it

    VectorScopeGrid grid;
    VectorScopeProcessor processor (grid);
    VectorScopeView view (&carrier, grid, {});
    view.setBounds (parent.getLocalBounds());
    parent.addAndMakeVisible (view);
    const auto [column, row] = VectorScopeProcessor::cellOf (0.0f, 0.0f);
    const StereoBlock silence;
    // Read only now because sizing and adding the view may themselves repaint the parent.
    const auto repaintsBefore = repaints;
    for (int tick = 0; tick < 10; ++tick)
    {
        processor.process (silence, 480);
        (void)snapshot (view); // a repaint from elsewhere, between the block and the tick
        context->getData().getTimerSlaves().runPass();
        EXPECT_EQ (view.getPicture().getPixelAt (column, VectorScopeGrid::height - 1 - row).getAlpha(), 255)
            << tick;
    }
    EXPECT_EQ (repaints - repaintsBefore, 1) << "only the first tick, which brings the dot";
}

TEST_F (VectorScopeViews, AHitShowsInTheInitialColourThenFadesInAlphaAndTowardsTheBandColour)
{
    VectorScopeGrid grid;
    AttributeList list;
    const juce::Colour initial (0xffffffffu), faded (0xff2080ffu);
    list.set (VectorScopeViewKeys::TRACE_INITIAL, initial);
    list.set (VectorScopeViewKeys::TRACE_FADED, faded);
    VectorScopeView view (&carrier, grid, styles().give (list));
    grid.mark (100, VectorScopeGrid::height - 1); // the top row of the picture
    struct Frame
    {
        int alpha;
        // The share of the initial colour falls by 0.64 = 0.8 x 0.8 per frame, faster than the
        // alpha: after two frames the alpha is 255 x 0.64 = 163 and the share 0.64 x 0.64 =
        // 0.4096. For the second frame red should be 32 + 0.64 x (255 - 32), about 175.
        float towardsInitial;
    };
    for (auto f : {Frame{255, 1.0f}, Frame{204, 0.64f}, Frame{163, 0.4096f}, Frame{131, 0.262144f}})
    {
        view.updatePicture();
        const auto pixel = view.getPicture().getPixelAt (100, 0);
        EXPECT_NEAR (pixel.getAlpha(), f.alpha, 1) << f.alpha;
        const auto expected = faded.interpolatedWith (initial, f.towardsInitial);
        // The picture stores colours multiplied by alpha, so reading them back at a low alpha
        // loses precision; hence the tolerance of 2. Blue is 255 in both colours and would show
        // nothing.
        EXPECT_NEAR (pixel.getRed(), expected.getRed(), 2) << f.alpha;
        EXPECT_NEAR (pixel.getGreen(), expected.getGreen(), 2) << f.alpha;
    }
}

TEST_F (VectorScopeViews, TheDrawingAreaIsTheViewLessItsMarginAndNothingBelowTheMargin)
{
    struct Case
    {
        int width, height;
        // The area keeps a shape of 2 to 1 and is centred. In 400 x 100 the margin leaves 376 x
        // 76, so the width is 2 x 76 = 152 and x is 12 + (376 - 152) / 2 = 124. In 30 x 20 the
        // margin takes more than the height, so nothing is left.
        juce::Rectangle<float> area;
    };
    for (auto c : {Case{2 * 124 - 24, 124, {12.0f, 12.0f, 200.0f, 100.0f}},
                   Case{2 * 60 - 24, 60, {12.0f, 12.0f, 72.0f, 36.0f}},
                   Case{400, 100, {124.0f, 12.0f, 152.0f, 76.0f}}, Case{30, 20, {}}, Case{0, 0, {}}})
    {
        const auto area = VectorScopeView::drawingArea (c.width, c.height);
        if (c.area.isEmpty())
        {
            EXPECT_TRUE (area.isEmpty()) << c.width << " x " << c.height;
        }
        else
        {
            EXPECT_EQ (area, c.area) << c.width << " x " << c.height;
        }
    }

    // A view smaller than its margin paints its background only; a view of no size leaves the marks alone.
    VectorScopeGrid grid;
    VectorScopeView view (&carrier, grid, {});
    grid.mark (10, 10);
    view.setBounds (0, 0, 20, 0);
    context->getData().getTimerSlaves().runPass();
    (void)snapshot (view);
    EXPECT_EQ (grid.read (10, 10), 255);
    view.setBounds (0, 0, 30, 20);
    context->getData().getTimerSlaves().runPass();
    (void)snapshot (view);
    // The view now has a size, so the tick takes the mark even though there is no area to draw it
    // in.
    EXPECT_EQ (grid.read (10, 10), 0);
}
} // namespace wr::test
