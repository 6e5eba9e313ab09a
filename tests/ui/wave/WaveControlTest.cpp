// The wave control on a section wave of a real plug-in instance: points are inserted, dragged, retyped and
// deleted with synthetic mouse events, each interaction one undo step of the wave's own log.

#include "WaveControlTestSupport.h"

#include <map>

namespace wr::test
{
namespace
{
    // Also the ids of the point popup's first three items, so a factor can be compared with an
    // item id directly.
    constexpr int soft = 1, medium = 2, hard = 3;
    constexpr int shiftKey = juce::ModifierKeys::shiftModifier;
    constexpr int ctrlKey = juce::ModifierKeys::ctrlModifier;
} // namespace

// The tests set two clocks by hand: `time` for the mouse events and `now` for the timer callbacks
// they call themselves. Delays are therefore exact and no test waits for them.
class WaveControlTest : public WaveControlFixture
{
protected:
    /** A flat line at y 0 through two hard corners, so that the curve runs along the middle. */
    void flatLine() { setPoints ({{0, 0.0f, hard}, {8192, 0.0f, hard}}); }
};

TEST_F (WaveControlTest, PointsAreDrawnWhereTheWavePanelsInsetsPutThem)
{
    setPoints ({{0, 1.0f, hard}, {4096, 0.0f, hard}});
    // With insets of 16 above, 12 left, 11 below and 13 right in 1040 x 395, y 0 lies halfway down
    // the remaining 368 px: 16 + 184 = 200. x 4096 lies halfway across 1015 px: 12 + 507.5,
    // rounded to 520. Pixel positions written out in other tests rest on these numbers.
    EXPECT_EQ (pixelOf ({0, 1.0f, hard}), juce::Point<int> (12, 16));
    EXPECT_EQ (pixelOf ({4096, 0.0f, hard}), juce::Point<int> (520, 200));

    const auto image = snapshot (*control);
    const auto fill = control->getAttribute (WaveControlKeys::CURVE_HANDLE_POINT_3, juce::Colours::black);
    for (auto at : {juce::Point<int> (520, 200), juce::Point<int> (12, 16)})
        EXPECT_NEAR (image.getPixelAt (at.x, at.y).getRed(), fill.getRed(), 4) << at.toString();
    EXPECT_EQ (image.getPixelAt (300, 100).getAlpha(), 0)
        << "nothing between the points: the line is the curve's";
}

TEST_F (WaveControlTest, APointIsHoveredUpToSevenWholePixelsAway)
{
    setPoints ({{4096, 0.0f, hard}});
    struct Case
    {
        juce::Point<int> offset;
        bool hovered;
    };
    // The distance is cut to whole pixels before the comparison: 7.8 counts as 7 and is near
    // enough, 8.06 counts as 8 and is not.
    for (const auto& c : {Case{{7, 0}, true}, Case{{6, 5}, true} /* 7.8 */, Case{{7, 3}, true} /* 7.6 */,
                          Case{{7, 4}, false} /* 8.06 */, Case{{8, 0}, false}})
    {
        // Away from the point first, so that a hover left from the case before cannot pass for a
        // new one.
        move ({0, 0});
        move (juce::Point<int> (520, 200) + c.offset);
        EXPECT_EQ (control->getPointsController().getHoverPoint().get() != nullptr, c.hovered)
            << c.offset.toString();
    }
}

TEST_F (WaveControlTest, APressOnTheCurveMakesASoftPointAndAClickInTheFreeAreaAHardOne)
{
    struct Case
    {
        const char* name;
        juce::Point<int> at;
        int keys;
        int factor;
    };
    // Control swaps the two types: soft on the curve and hard off it become hard on the curve and
    // soft off it.
    for (const auto& c :
         {Case{"curve", {300, 200}, 0, soft}, Case{"curve, control", {300, 200}, ctrlKey, hard},
          Case{"free area", {300, 100}, 0, hard}, Case{"free area, control", {300, 100}, ctrlKey, soft}})
    {
        flatLine();
        log()->clear();
        move (c.at);
        click (c.at, c.keys);
        ASSERT_EQ (wave().getNumPoints(), 3) << c.name;
        const auto inserted = points()[1];
        EXPECT_EQ (inserted.factor, c.factor) << c.name;
        EXPECT_EQ (pixelOf (inserted), c.at) << c.name;
        EXPECT_EQ (log()->getNumSteps(), 1) << c.name;
    }
}

TEST_F (WaveControlTest, TheFiveHundredthPointIsTheLast)
{
    // 499 points, the curve flat at 0 from x 497 on.
    std::vector<WavePoint> many;
    // 498 points one unit apart at x 0 to 497, and one at the end: 499, one short of the limit.
    // The long stretch between is free of markers, so the clicks below meet the bare curve.
    for (int i = 0; i < 498; ++i)
        many.push_back ({i, 0.0f, hard});
    many.push_back ({8192, 0.0f, hard});
    setPoints (many);
    tips();
    move ({600, 200});
    click ({600, 200});
    EXPECT_EQ (wave().getNumPoints(), 500);

    move ({700, 200});
    // A full wave still offers a place to insert; the limit is applied at the click.
    ASSERT_TRUE (control->getPointsController().getInsertCandidate().has_value());
    click ({700, 200});
    click ({700, 120}); // the free area too
    EXPECT_EQ (wave().getNumPoints(), 500);
    const auto message = Texts::get().waveTooManyPoints.format ({{"maxPoints", "500"}});
    EXPECT_TRUE (tips().contains (message));
}

TEST_F (WaveControlTest, InsertingAndDraggingIsOneStepAndAnUnmovedPressOnAPointNone)
{
    flatLine();
    log()->clear();
    move ({300, 200});
    press ({300, 200});
    for (int y = 195; y >= 100; y -= 5)
        drag ({310, y});
    release ({310, 100});
    ASSERT_EQ (wave().getNumPoints(), 3);
    EXPECT_EQ (pixelOf (points()[1]), juce::Point<int> (310, 100));
    EXPECT_EQ (log()->getNumSteps(), 1);
    EXPECT_TRUE (log()->isRecording());

    log()->undo();
    EXPECT_EQ (wave().getNumPoints(), 2) << "one undo takes the point and its drag";

    log()->redo();
    move ({310, 100});
    press ({310, 100});
    // A drag event on the press pixel is no move: the gesture closes with nothing to record, and
    // the count stays at 1.
    drag ({310, 100});
    time += 500; // too long for a click
    release ({310, 100});
    EXPECT_EQ (log()->getNumSteps(), 1);
    EXPECT_TRUE (log()->isRecording());
}

TEST_F (WaveControlTest, AClickRetypesAPointAfterThreeHundredMilliseconds)
{
    struct Case
    {
        const char* name;
        int factor, keys;
        juce::int64 duration;
        int moved;
        int expected;
    };
    // A plain click turns soft and medium hard, and hard soft; the two clicks with a key end at
    // medium. The last two are no clicks: one is held for 400 ms, the other is let go 3 px away.
    for (const auto& c :
         {Case{"soft", soft, 0, 50, 0, hard}, Case{"hard", hard, 0, 50, 0, soft},
          Case{"medium", medium, 0, 50, 0, hard}, Case{"medium, shift", medium, shiftKey, 50, 0, medium},
          Case{"hard, control", hard, ctrlKey, 50, 0, medium}, Case{"400 ms", soft, 0, 400, 0, soft},
          Case{"3 px", soft, 0, 50, 3, soft}})
    {
        setPoints ({{4096, 0.0f, c.factor}});
        move ({520, 200});
        press ({520, 200}, c.keys);
        time += c.duration;
        release ({520 + c.moved, 200});
        auto& points = control->getPointsController();
        // The new type waits until more than 300 ms after the press, which leaves time for a
        // double-click to delete the point instead. The callback runs at 300 and again at 301 to
        // pin the limit down.
        now = pressTime + 300;
        points.timerCallback();
        EXPECT_EQ (wave().getPoints()[0]->factor, c.factor) << c.name << ": not before 301 ms";
        now = pressTime + 301;
        points.timerCallback();
        EXPECT_EQ (wave().getPoints()[0]->factor, c.expected) << c.name;
    }
}

TEST_F (WaveControlTest, ADoubleClickDeletesAnOlderPointButNotTheOneItsFirstClickMade)
{
    flatLine();
    move ({300, 100});
    click ({300, 100}, 0, 50, 1);
    ASSERT_EQ (wave().getNumPoints(), 3);
    time += 100;
    click ({300, 100}, 0, 50, 2);
    doubleClick ({300, 100});
    EXPECT_EQ (wave().getNumPoints(), 3) << "the double-click finishes the inserting click";

    time += 1000;
    click ({300, 100}, 0, 50, 1);
    time += 100;
    click ({300, 100}, 0, 50, 2);
    doubleClick ({300, 100});
    EXPECT_EQ (wave().getNumPoints(), 2);
    // Well past the moment when the click's pending type change would be due; the callback has to
    // cope with a point that is gone.
    now = time + 1000;
    control->getPointsController().timerCallback();
    EXPECT_EQ (wave().getNumPoints(), 2) << "the first click's type change went with the point";
}

TEST_F (WaveControlTest, APointDraggedFiftyPixelsPastItsNeighbourJumpsOverIt)
{
    setPoints ({{0, 0.0f, hard}, {2048, 0.5f, hard}, {4096, -0.5f, hard}, {8192, 0.0f, hard}});
    const auto start = pixelOf ({2048, 0.5f, hard});
    const int neighbourX = pixelOf ({4096, -0.5f, hard}).x;
    move (start);
    press (start);
    // Dragged to the neighbour or a little past it, the point is held at the neighbour's x 4096;
    // the order in the list changes at 50 px, not before.
    drag ({neighbourX, start.y});
    EXPECT_EQ (points()[1].x, 4096) << "on the neighbour's x, still before it";
    EXPECT_EQ (points()[1].y, 0.5f);
    drag ({neighbourX + 49, start.y});
    EXPECT_EQ (points()[1].y, 0.5f);
    drag ({neighbourX + 50, start.y});
    EXPECT_EQ (points()[1].y, -0.5f) << "past the neighbour";
    EXPECT_EQ (points()[2].x, 4096);
    EXPECT_EQ (points()[2].y, 0.5f);

    const int warps = pointer->warps;
    // After the jump the point sits at x 4096 while the pointer is far ahead of it. Drags are
    // dropped until the pointer has been put back, or the point would leap after it at once.
    for (int i = 0; i < 8; ++i)
        drag ({neighbourX + 200, start.y});
    EXPECT_EQ (points()[2].x, 4096) << "eight drags ignored";
    EXPECT_EQ (pointer->warps, warps + 1) << "the last of them puts the pointer on the point";
    drag ({neighbourX + 200, start.y});
    EXPECT_GT (points()[2].x, 4096);
    release ({neighbourX + 200, start.y});
    EXPECT_EQ (log()->getNumSteps(), 2);
}

TEST_F (WaveControlTest, AChangeFromElsewhereEndsADragWithoutRecordingIt)
{
    setPoints ({{4096, 0.0f, hard}});
    log()->clear();
    move ({520, 200});
    press ({520, 200});
    drag ({520, 150});
    // Makes sure the drag has changed the wave, or the empty log below would prove nothing.
    ASSERT_NE (points()[0].y, 0.0f);

    // The host's (audio side's) version of the wave arrives.
    WaveStateModel host;
    host.getDirectWaveModifier().addPoint (100, -0.5f, hard, 0);
    // Replaces the points while one of them is held by the mouse. The control has to let go of it
    // and end the gesture now, without waiting for the release.
    wave().getDirectWaveModifier().assign (host, StateUpdateContext::make (StateUpdateContext::Kind::audio));
    EXPECT_FALSE (log()->isGestureOpen());
    EXPECT_TRUE (log()->isRecording());
    EXPECT_EQ (log()->getNumSteps(), 0) << "the host's wave is not the user's step";

    drag ({520, 100});
    release ({520, 100});
    ASSERT_EQ (wave().getNumPoints(), 1);
    EXPECT_EQ (points()[0].x, 100) << "the rest of that press does nothing";

    move (pixelOf ({100, -0.5f, hard}));
    press (pixelOf ({100, -0.5f, hard}));
    drag ({50, 300});
    release ({50, 300});
    EXPECT_EQ (log()->getNumSteps(), 1) << "the next press works as ever";
}

TEST_F (WaveControlTest, AControlWithNoDrawingAreaIgnoresTheMouse)
{
    flatLine();
    // The insets take 12 + 13 = 25 px of the width and 16 + 11 = 27 px of the height: the first
    // two sizes leave exactly nothing in one direction, the third falls short in both.
    for (auto size : {juce::Point<int> (25, 395), juce::Point<int> (1040, 27), juce::Point<int> (20, 20)})
    {
        control->setSize (size.x, size.y);
        move ({10, 10});
        click ({10, 10});
        press ({10, 10});
        drag ({5, 5});
        release ({5, 5});
        EXPECT_EQ (wave().getNumPoints(), 2) << size.toString();
    }
}

TEST_F (WaveControlTest, TheTipOfAPointWithoutFormattersIsPlainNumbers)
{
    // Both axes are shown as fractions: x is 2048 / 8192 = 0.25, and y from -1 to 1 becomes (0.5 +
    // 1) / 2 = 0.75. Formatters get these fractions, not the stored values. Without formatters the
    // label is a plain "y", though a name is given.
    const auto expected =
        Texts::get().wavePosition.format ({{"yLabel", "y"}, {"xValue", "0.250"}, {"yValue", "0.75"}});
    EXPECT_EQ (WavePointsController::formatTip ({2048, 0.5f, soft}, {}, "Volume", {}), expected);
    const auto formatted = WavePointsController::formatTip (
        {2048, 0.5f, soft}, [] (float x) { return juce::String (x * 4.0f) + " beats"; }, "Volume",
        [] (float y) { return juce::String (juce::roundToInt (y * 100.0f)) + "%"; });
    EXPECT_EQ (formatted, Texts::get().wavePosition.format (
                              {{"yLabel", "Volume"}, {"xValue", "1 beats"}, {"yValue", "75%"}}));
}

TEST_F (WaveControlTest, SnappingFollowsTheSettingAndShiftInvertsIt)
{
    flatLine();
    auto& settings = document().waveSettings;
    struct Case
    {
        bool snapped;
        int keys;
        bool snaps;
    };
    for (const auto& c : {Case{false, 0, false}, Case{false, shiftKey, true}, Case{true, 0, true},
                          Case{true, shiftKey, false}})
    {
        set (settings.isSnapped, c.snapped);
        setPoints ({{0, 0.0f, hard}, {8192, 0.0f, hard}});
        // A pixel off the grid: y is 1 - (130 - 16) / 184 = 0.38, and eight times that is 3.04. On
        // a grid line the unsnapped cases could not be told from the snapped ones.
        move ({303, 130});
        click ({303, 130}, c.keys);
        const auto p = points()[1];
        const int cells = control->getGridUtil().getCellCount();
        // Snapped means on both grids: x a multiple of 8192 / cells, y a multiple of 1/8. x is
        // multiplied before the remainder is taken, so the check stays in whole numbers.
        EXPECT_EQ (p.x * cells % 8192 == 0 && p.y * 8.0f == std::floor (p.y * 8.0f), c.snaps)
            << c.snapped << " " << c.keys << ": " << p.x << ", " << p.y;
    }
}
} // namespace wr::test

namespace wr::test
{
namespace
{
    /** The point popup's items by id: whether each is enabled and ticked. */
    std::map<int, std::pair<bool, bool>> popupItems (const juce::PopupMenu& menu)
    {
        std::map<int, std::pair<bool, bool>> items;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            // Separators and headings carry the id 0 and would share one entry.
            if (item.itemID != 0)
                items[item.itemID] = {item.isEnabled, item.isTicked};
        }
        return items;
    }
} // namespace

TEST_F (WaveControlTest, ThePointPopupOffersTheThreeTypesAndDeleteAndDoesWhatIsChosen)
{
    struct Case
    {
        int choice;
        int points;       // after the choice
        int middleFactor; // of the point chosen on, where it is left
    };
    // 0 is what a menu gives when it is dismissed; 5 and -1 are no items at all. These three leave
    // the point as it is, 1 to 3 set the type of that number, 4 deletes.
    for (const auto c : {Case{0, 3, medium}, Case{1, 3, soft}, Case{2, 3, medium}, Case{3, 3, hard},
                         Case{4, 2, 0}, Case{5, 3, medium}, Case{-1, 3, medium}})
    {
        SCOPED_TRACE (c.choice);
        setPoints ({{0, 0.0f, hard}, {4096, 0.5f, medium}, {8192, 0.0f, hard}});
        auto& points = control->getPointsController();
        const auto* middle = wave().getPoints()[1].get();

        const auto items = popupItems (points.createPointPopup (middle));
        ASSERT_EQ (items.size(), 4u);
        for (int id = 1; id <= 4; ++id)
        {
            EXPECT_TRUE (items.at (id).first) << id;
            EXPECT_EQ (items.at (id).second, id == medium) << id << ": only the point's own type is ticked";
        }

        // The choice acts on the point remembered here, and applying it forgets the point, even
        // when nothing was chosen.
        points.getPopupPoint().set (middle);
        points.applyPopupChoice (c.choice);
        EXPECT_EQ (points.getPopupPoint().get(), nullptr);
        ASSERT_EQ (wave().getNumPoints(), c.points);
        if (c.points == 3)
        {
            EXPECT_EQ (wave().getPoints()[1]->factor, c.middleFactor);
            EXPECT_EQ (wave().getPoints()[1]->y, 0.5f);
        }
        else
        {
            EXPECT_EQ (wave().getPoints()[1]->x, 8192);
        }
    }
}

TEST_F (WaveControlTest, ThePopupCannotDeleteTheAnchoredFirstPointButRetypesIt)
{
    // Built anew because the anchoring is a constructor argument, the last one here. Bounds and
    // insets have to be given again.
    control = std::make_unique<WaveControl> (&carrier, wave(), pens, true);
    control->setBounds (0, 0, 1040, 395);
    control->getGuiUtil().setWaveInsets ({16, 12, 11, 13});
    setPoints ({{0, 0.0f, hard}, {4096, 0.5f, medium}, {8192, 0.0f, hard}});
    auto& points = control->getPointsController();
    const auto* first = wave().getPoints()[0].get();

    EXPECT_FALSE (popupItems (points.createPointPopup (first)).at (4).first);
    EXPECT_TRUE (popupItems (points.createPointPopup (wave().getPoints()[1].get())).at (4).first);

    points.getPopupPoint().set (first);
    // Applied although the popup shows the item disabled: carrying out the choice has to refuse it
    // too.
    points.applyPopupChoice (4);
    ASSERT_EQ (wave().getNumPoints(), 3) << "the anchored first point stays";
    points.getPopupPoint().set (wave().getPoints()[0].get());
    points.applyPopupChoice (1);
    EXPECT_EQ (wave().getPoints()[0]->factor, soft);
    points.getPopupPoint().set (wave().getPoints()[1].get());
    points.applyPopupChoice (4);
    EXPECT_EQ (wave().getNumPoints(), 2) << "any other point goes";
}
} // namespace wr::test
