#include "WaveControlTestSupport.h"

#include "support/MessageLoop.h"
#include "ui/wave/WaveSelection.h"

namespace wr::test
{
namespace
{
    using Target = WaveSelection::HandleTarget;
    using Targets = WaveSelection::Targets;

    /** A wave control whose points lie in the upper half, far from the free area the rubber bands start in.
     */
    class WaveSelectionTest : public WaveControlFixture
    {
    protected:
        WaveSelectionController& selection() { return control->getSelectionController(); }
        WaveSelection* overlay() { return selection().getOverlay(); }

        /** A rubber band from `from` to `to`, its press held 300 ms before it moves. */
        void band (juce::Point<int> from, juce::Point<int> to)
        {
            press (from);
            time += 300;
            drag (to);
            release (to);
        }

        std::vector<int> selectedXs()
        {
            std::vector<int> xs;
            if (const auto& record = wave().getSelection())
                for (const auto* p : record->selectedPoints)
                    xs.push_back (p->x);
            return xs;
        }

        std::vector<int> xs()
        {
            std::vector<int> result;
            for (const auto& p : points())
                result.push_back (p.x);
            return result;
        }

        std::vector<int> factors()
        {
            std::vector<int> result;
            for (const auto& p : points())
                result.push_back (p.factor);
            return result;
        }

        /** A mouse event on a component of the overlay (its body or a handle), at `at` in its coordinates. */
        juce::MouseEvent on (juce::Component& c, juce::Point<int> at, juce::Point<int> down, int keys = 0,
                             int clicks = 1)
        {
            auto source = juce::Desktop::getInstance().getMainMouseSource();
            return juce::MouseEvent (source, at.toFloat(), left (keys), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c,
                                     juce::Time (time), down.toFloat(), juce::Time (time), clicks,
                                     at != down);
        }

        /** Presses `c` at its centre, drags the mouse to each offset from there in turn (with `keys`) and
            releases it. The component moves with the corners: its events are made relative to where it is. */
        void dragComponent (juce::Component& c, std::vector<juce::Point<int>> offsets, int keys = 0)
        {
            const auto start = c.getLocalBounds().getCentre();
            const auto origin = control->getLocalPoint (&c, start);
            c.mouseDown (on (c, start, start, keys));
            auto at = start;
            for (const auto& o : offsets)
            {
                at = c.getLocalPoint (control.get(), origin + o);
                c.mouseDrag (on (c, at, c.getLocalPoint (control.get(), origin), keys));
            }
            c.mouseUp (on (c, at, c.getLocalPoint (control.get(), origin), keys));
        }

        std::vector<WavePoint> threePoints{{1000, 0.5f, 3}, {3000, 0.75f, 2}, {5000, 0.25f, 1}};
    };
} // namespace

TEST_F (WaveSelectionTest, ARubberBandMustBeLargerThanAHandleInOneDirection)
{
    setPoints (threePoints);
    const int steps = log()->getNumSteps();

    // 1 px right and 1 down: a box of 9 by 9 with the padding, no larger than a handle.
    band ({300, 300}, {301, 301});
    EXPECT_EQ (overlay(), nullptr);
    EXPECT_EQ (wave().getSelection(), nullptr);
    EXPECT_EQ (log()->getNumSteps(), steps);
}

TEST_F (WaveSelectionTest, ARubberBandSelectsThePointsInsideItAsOneStep)
{
    setPoints (threePoints);
    const int steps = log()->getNumSteps();
    // From below the wave up to its top, across the first two points only.
    const auto third = pixelOf (threePoints[2]);
    band ({30, 350}, {third.x - 20, 20});
    ASSERT_NE (overlay(), nullptr);
    EXPECT_EQ (selectedXs(), (std::vector<int>{1000, 3000}));
    EXPECT_EQ (log()->getNumSteps(), steps + 1);
    EXPECT_TRUE (runMessageLoopUntil ([this] { return selection().getHasSelection().m_value; }));
    EXPECT_FALSE (overlay()->isRectangleMode());

    log()->undo();
    EXPECT_EQ (overlay(), nullptr);

    // The smallest box that selects is one pixel larger than a handle in one direction.
    const auto p = pixelOf (threePoints[0]);
    for (const auto& [height, selected] : {std::pair (9, false), std::pair (10, true)})
    {
        auto& o = selection().createOverlay();
        o.setBounds (p.x - 4, p.y - 4, 9, height);
        o.activateForModel (selection().getHasSelection(), true, false, {});
        EXPECT_EQ (overlay() != nullptr, selected) << height;
        EXPECT_EQ (selectedXs(), selected ? std::vector<int>{1000} : std::vector<int>{}) << height;
    }
}

TEST_F (WaveSelectionTest, AQuickShortDragStartsNoRubberBand)
{
    setPoints (threePoints);
    press ({30, 350});
    time += 180; // the drag event comes 200 ms after the press, 100 px away
    drag ({130, 350});
    EXPECT_EQ (overlay(), nullptr);
    release ({130, 350});
    EXPECT_EQ (wave().getSelection(), nullptr);

    press ({30, 350});
    drag ({131, 350}); // 101 px at once
    EXPECT_NE (overlay(), nullptr);
}

TEST_F (WaveSelectionTest, ClosingASelectionByANewBandLeavesOneStepBackToTheOldOne)
{
    setPoints (threePoints);
    const auto second = pixelOf (threePoints[1]);
    band ({30, 350}, {second.x + 20, 20});
    const auto firstSelection = selectedXs();
    ASSERT_EQ (firstSelection.size(), 2u);
    const int steps = log()->getNumSteps();

    // A press beside the overlay closes the selection; drawing on makes the new one in its place.
    band ({second.x + 40, 350}, {1030, 20});
    EXPECT_EQ (selectedXs(), (std::vector<int>{5000}));
    EXPECT_EQ (log()->getNumSteps(), steps + 1);
    log()->undo();
    EXPECT_EQ (selectedXs(), firstSelection);

    // A press beside it without a drag closes it as one step of its own, which undo takes back.
    click ({second.x + 40, 350});
    EXPECT_EQ (wave().getSelection(), nullptr);
    EXPECT_EQ (overlay(), nullptr);
    log()->undo();
    EXPECT_EQ (selectedXs(), firstSelection);
    EXPECT_NE (overlay(), nullptr);
}

TEST_F (WaveSelectionTest, HandlesMoveTheCoordinatesTheirKeysName)
{
    setPoints (threePoints);
    selection().selectAll();
    auto* o = overlay();
    ASSERT_NE (o, nullptr);
    EXPECT_TRUE (o->isSkewAllowed());

    struct Case
    {
        int handle;
        int keys;
        Targets expected;
    };
    const Case cases[] = {
        {0, 0, {{0, 1, 3, 9, 1.0f}, {0, 0, 11, 1, 1.0f}, {3, 0, 11, 2, 1.0f}, {1, 1, 2, 9, 1.0f}}},
        {4, 0, {{0, 1, 3, 9, 1.0f}, {1, 1, 2, 9, 1.0f}}},
        // Option about the centre: limited by the side middles, the opposite corner mirrored.
        {0,
         1,
         {{0, 1, 7, 9, 1.0f},
          {0, 0, 11, 4, 1.0f},
          {3, 0, 11, 6, 1.0f},
          {1, 1, 5, 9, 1.0f},
          {2, 1, 11, 5, -1.0f},
          {2, 0, 6, 9, -1.0f},
          {1, 0, 4, 9, -1.0f},
          {3, 1, 11, 7, -1.0f}}},
        // Control tapers: the corner alone, up and down its vertical side.
        {0, 2, {{0, 1, 3, 9, 1.0f}}},
        // Control on the right side shears it: both ends move freely in y.
        {5, 2, {{1, 0, 0, 9, 1.0f}, {2, 0, 3, 9, 1.0f}, {1, 1, 11, 9, 1.0f}, {2, 1, 11, 9, 1.0f}}},
        {-1, 1, {{0, 1, 11, 9, 1.0f}, {1, 1, 11, 9, 1.0f}, {2, 1, 11, 9, 1.0f}, {3, 1, 11, 9, 1.0f}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ (o->getTargets (c.handle, c.keys), c.expected)
            << "handle " << c.handle << ", keys " << c.keys;

    // Two points at different heights: no taper or shear.
    setPoints ({{1000, 0.5f, 3}, {3000, 0.75f, 2}});
    selection().selectAll();
    EXPECT_FALSE (overlay()->isSkewAllowed());
    EXPECT_TRUE (overlay()->getTargets (0, 2).empty());
}

TEST_F (WaveSelectionTest, MovesStopAtTheWaveAreaAndFlipsMirrorInsideTheBox)
{
    setPoints ({{7000, 0.5f, 3}, {8150, -0.5f, 3}});
    selection().selectAll();
    const int steps = log()->getNumSteps();
    overlay()->move ({100.0f, 0.0f});
    EXPECT_EQ (xs(), (std::vector<int>{7042, 8192}));
    EXPECT_EQ (log()->getNumSteps(), steps + 1);
    overlay()->move ({100.0f, 0.0f}); // at the edge already: nothing to record
    EXPECT_EQ (log()->getNumSteps(), steps + 1);

    setPoints ({{100, 0.5f, 1}, {300, 0.0f, 2}, {400, -0.5f, 3}});
    selection().selectAll();
    overlay()->flipHorizontal();
    EXPECT_EQ (xs(), (std::vector<int>{100, 200, 400}));
    EXPECT_EQ (factors(), (std::vector<int>{3, 2, 1}));
}

TEST_F (WaveSelectionTest, AHandleDragIsOneStepAndADragBackToItsStartNone)
{
    setPoints (threePoints);
    selection().selectAll();
    const int steps = log()->getNumSteps();
    auto& corner = overlay()->getHandle (2); // bottom-right: resizes with the top-left fixed
    EXPECT_TRUE (corner.isVisible());

    // The first drag event starts the phase: the distance counts from there.
    const int pixels = control->getGuiUtil().getInnerWidth() * 2000 / 8192;
    dragComponent (corner, {{-1, 0}, {-1 - pixels / 2, 0}, {-1 - pixels, 0}});
    EXPECT_EQ (log()->getNumSteps(), steps + 1);
    // The right half of the 4000 wide box went: the points at 3000 and 5000 come to 2000 and 3000.
    const auto moved = xs();
    EXPECT_EQ (moved.front(), 1000);
    EXPECT_NEAR (moved[1], 2000, 8);
    EXPECT_NEAR (moved[2], 3000, 8);
    EXPECT_FALSE (pointer->hidden);

    dragComponent (corner, {{-1, 0}, {-30, 0}, {-1, 0}});
    EXPECT_EQ (log()->getNumSteps(), steps + 1);
    EXPECT_EQ (xs(), moved);
}

TEST_F (WaveSelectionTest, ShiftOrADoubleClickOnTheBodyEndsTheSelectionInTheWaveAsOneStep)
{
    for (const auto& [keys, clicks] :
         {std::pair<int, int> (juce::ModifierKeys::shiftModifier, 1), std::pair<int, int> (0, 2)})
    {
        setPoints (threePoints);
        selection().selectAll();
        ASSERT_NE (overlay(), nullptr);
        const int steps = log()->getNumSteps();
        auto& body = *overlay();
        const auto at = body.getHandle (0).getBounds().getCentre() + juce::Point<int> (20, 20);
        body.mouseDown (on (body, at, at, keys, clicks));
        body.mouseUp (on (body, at, at, keys, clicks));
        EXPECT_EQ (overlay(), nullptr);
        EXPECT_EQ (wave().getSelection(), nullptr);
        EXPECT_FALSE (selection().getHasSelection().m_value);
        EXPECT_EQ (log()->getNumSteps(), steps + 1);

        // A later change of the wave brings no overlay back on the old points.
        control->getEditUtil().flipVertical();
        EXPECT_EQ (overlay(), nullptr);
    }
}

TEST_F (WaveSelectionTest, AChangeFromElsewhereEndsASelectionDragWithoutAStep)
{
    setPoints (threePoints);
    selection().selectAll();
    const int steps = log()->getNumSteps();
    auto& body = *overlay();
    const auto at = body.getHandle (0).getBounds().getCentre() + juce::Point<int> (20, 20);
    body.mouseDown (on (body, at, at));
    body.mouseDrag (on (body, at + juce::Point<int> (10, 0), at));

    // The host changes one point; the selection record stays, and so does the overlay.
    std::unique_ptr<WaveStateModel> host (WaveStateModel::createWithData (wave().getData()));
    host->getDirectWaveModifier().changePoint (host->getPoints().front().get(), WavePoint{1000, -0.5f, 3}, 0);
    wave().getDirectWaveModifier().assign (*host, StateUpdateContext::make (StateUpdateContext::Kind::audio));
    EXPECT_FALSE (log()->isGestureOpen());
    ASSERT_EQ (overlay(), &body);
    body.mouseDrag (on (body, at + juce::Point<int> (40, 0), at));
    body.mouseUp (on (body, at + juce::Point<int> (40, 0), at));
    EXPECT_EQ (log()->getNumSteps(), steps);
    EXPECT_EQ (points().front().y, -0.5f);
}

TEST_F (WaveSelectionTest, TheSelectionIsDrawnAsABoxWithHandles)
{
    setPoints (threePoints);
    control->applySelectionStyle (StyleWrapper (&ProductStyles::waveSelectionStyle,
                                                std::make_tuple (WarpelId::Volume, Defs::Band::Mid)));
    selection().selectAll();
    auto* o = overlay();
    // The box around the points grown by the padding of 8 on every side.
    const auto topLeft = pixelOf ({1000, 0.75f, 3});
    const auto bottomRight = pixelOf ({5000, 0.25f, 3});
    const auto handle = o->getHandle (0).getBounds() + o->getPosition();
    EXPECT_EQ (handle.getCentre(), topLeft - juce::Point<int> (8, 8));
    EXPECT_EQ ((o->getHandle (2).getBounds() + o->getPosition()).getCentre(),
               bottomRight + juce::Point<int> (8, 8));
    EXPECT_EQ (handle.getWidth(), 9);

    const auto image = snapshot (*control);
    // The handle's white square with its black outline, the body's fill inside the outline.
    EXPECT_EQ (image.getPixelAt (handle.getCentreX(), handle.getCentreY()), juce::Colours::white);
    EXPECT_EQ (image.getPixelAt (handle.getCentreX() - 3, handle.getCentreY()), juce::Colours::black);
}
} // namespace wr::test
