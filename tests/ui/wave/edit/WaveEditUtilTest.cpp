/*
 * Runs the wave edit commands on a standalone wave and compares the resulting points, the
 * announced changes and the posted messages. Most tests fill the wave directly, choose a selection
 * in the test control, run a command and read the points back as tuples. Where a selection exists,
 * moves and flips go to the control, which just records them, while other commands edit the
 * selected points in the wave. Copy and paste go through a clipboard file on disk that separate
 * contexts share, so the fixture deletes it around each test.
 */
#include "WaveEditTestSupport.h"

#include "state/context/DisplayData.h"
#include "state/plugin/wave/WaveTransferFormats.h"
#include "texts/Texts.h"

#include <cstdlib>

namespace wr::test
{
namespace
{
    /** Counts the changes the wave announces: one per recorded command. */
    struct ChangeCounter
    {
        // The listener's own initialiser has already run when this body registers it.
        explicit ChangeCounter (WaveStateModel& wave) { wave.addListener (&listener); }

        int changes = 0;
        StateModel::FunctionListener<std::function<void (StateUpdateContext)>> listener{
            [this] (StateUpdateContext) { ++changes; }};
    };

    class WaveEditUtilTest : public ::testing::Test
    {
    protected:
        // Deletes recursively because one test puts a folder in the file's place. Without this, a
        // copy left by one test would be pasted by the next.
        WaveEditUtilTest() { clipboardFile().deleteRecursively(); }
        ~WaveEditUtilTest() override { clipboardFile().deleteRecursively(); }

        juce::File clipboardFile() const { return context.base.getDisplayData()->getClipboardFile(); }

        // Initialised first and destroyed last, so JUCE is up for as long as the members below
        // exist. `edit` comes last because it refers to the others.
        juce::ScopedJuceInitialiser_GUI gui;
        EditContext context;
        WaveSettingsState settings;
        WaveStateModel wave;
        TestEditControl control{wave};
        WaveEditUtil edit{context.carrier, wave, settings, &control};
    };

    // Integer division rounds x down: 20 points stand at 0, 409, 819 and so on, ascending and
    // below the period's end at 8192. For 20 points most of them lie off the 1024 grid.
    PointValues evenlySpaced (int count)
    {
        PointValues points;
        for (int i = 0; i < count; ++i)
            points.emplace_back (i * 8192 / count, 0.5f, 1);
        return points;
    }
} // namespace

TEST_F (WaveEditUtilTest, MovesWrapAroundThePeriodAndKeepTheShape)
{
    struct Case
    {
        PointValues points;
        WaveModifier modifier;
        PointValues expected;
    };
    // A coarse step is 512 and a fine one 32, in a period of 8192. In the last case 8000 + 512 =
    // 8512 wraps to 320, and the wrapped point moves to the front because the list stays sorted by
    // x.
    const Case cases[] = {
        {{{0, 0.5f, 3}}, WaveModifier::moveRight, {{512, 0.5f, 3}}},
        {{{0, 0.5f, 3}}, WaveModifier::moveLeft, {{7680, 0.5f, 3}}},
        {{{0, 0.5f, 3}}, WaveModifier::moveRightFine, {{32, 0.5f, 3}}},
        {{{0, 0.5f, 3}}, WaveModifier::moveLeftFine, {{8160, 0.5f, 3}}},
        // Moved exactly onto the end of the period: the point stands at its start.
        {{{7680, -1.0f, 2}}, WaveModifier::moveRight, {{0, -1.0f, 2}}},
        {{{0, 1.0f, 3}, {4096, -1.0f, 1}}, WaveModifier::moveLeft, {{3584, -1.0f, 1}, {7680, 1.0f, 3}}},
        {{{1000, 1.0f, 3}, {8000, -1.0f, 1}}, WaveModifier::moveRight, {{320, -1.0f, 1}, {1512, 1.0f, 3}}},
    };
    for (const auto& c : cases)
    {
        fillWave (wave, c.points);
        edit.applyModifier (c.modifier);
        EXPECT_EQ (valuesOf (wave), c.expected) << static_cast<int> (c.modifier);
    }
}

TEST_F (WaveEditUtilTest, MovingAWaveWithoutPointsOrASelectionMovesNothingOrTheSelection)
{
    ChangeCounter counter (wave);
    edit.applyModifier (WaveModifier::moveRight);
    EXPECT_EQ (counter.changes, 0);

    fillWave (wave, {{0, 0.0f, 1}, {4096, 1.0f, 1}});
    control.select ({1});
    edit.applyModifier (WaveModifier::moveLeftFine);
    ASSERT_EQ (control.moves.size(), 1u);
    // The control receives the fine step as an offset in x units. It only records the move, so the
    // wave's own points stay where they are.
    EXPECT_EQ (control.moves[0], std::make_pair (-32.0f, 0.0f));
    EXPECT_EQ (xsOf (wave), (std::vector<int>{0, 4096}));
}

TEST_F (WaveEditUtilTest, DoublingRepeatsTheWaveSqueezedIntoHalfThePeriod)
{
    fillWave (wave, {{0, 1.0f, 3}, {4096, -1.0f, 3}});
    edit.applyModifier (WaveModifier::doublePattern);
    EXPECT_EQ (valuesOf (wave),
               (PointValues{{0, 1.0f, 3}, {2048, -1.0f, 3}, {4096, 1.0f, 3}, {6144, -1.0f, 3}}));

    fillWave (wave, {{0, 1.0f, 3}, {4096, -1.0f, 3}});
    edit.applyModifier (WaveModifier::triplePattern);
    // A copy's start and the squeezed x are rounded down separately: the second copy starts at
    // 8192 / 3 = 2730, and 4096 / 3 = 1365 is added, which gives 4095 rather than 4096.
    EXPECT_EQ (xsOf (wave), (std::vector<int>{0, 1365, 2730, 4095, 5461, 6826}));
}

TEST_F (WaveEditUtilTest, PatternsThatWouldReachThePointLimitAreRefusedWithAMessage)
{
    struct Case
    {
        int points;
        WaveModifier modifier;
        int expected;
        juce::String action;
    };
    // The result has to stay below 500 points: 2 * 250 = 500 and 3 * 167 = 501 are refused, 2 *
    // 249 and 3 * 166 give 498 and pass.
    for (const auto& c : {Case{250, WaveModifier::doublePattern, 250, "double"},
                          Case{249, WaveModifier::doublePattern, 498, {}},
                          Case{167, WaveModifier::triplePattern, 167, "triple"},
                          Case{166, WaveModifier::triplePattern, 498, {}}})
    {
        fillWave (wave, evenlySpaced (c.points));
        // Empties the queue, so that the drain after the command delivers its messages alone.
        context.drain();
        edit.applyModifier (c.modifier);
        EXPECT_EQ (wave.getNumPoints(), c.expected) << c.points;
        const auto messages = context.drain();
        if (c.action.isEmpty())
            EXPECT_TRUE (messages.empty());
        else
            EXPECT_EQ (messages, std::vector<juce::String>{
                                     Texts::get().wavePatternTooManyPoints.format ({{"action", c.action}})});
    }
}

TEST_F (WaveEditUtilTest, TriplingASelectionRepeatsItWithinItsSpanAndSelectsTheNewPoints)
{
    fillWave (wave, {{0, 0.0f, 1}, {100, 0.1f, 3}, {200, 0.2f, 2}, {400, 0.4f, 1}, {8000, 0.0f, 1}});
    control.select ({1, 2, 3});
    edit.applyModifier (WaveModifier::triplePattern);
    // The span 100 to 400 is cut into three parts of 100. The offsets 0, 100 and 300 shrink to 0,
    // 33 and 100, so the copies are 100, 133, 200, then 200, 233, 300, then 300, 333, 400. Points
    // that meet at a joint are both kept.
    EXPECT_EQ (xsOf (wave), (std::vector<int>{0, 100, 133, 200, 200, 233, 300, 300, 333, 400, 8000}));
    ASSERT_NE (wave.getSelection(), nullptr);
    // All three copies of the three points are selected; the points at 0 and 8000 are not.
    EXPECT_EQ (wave.getSelection()->selectedPoints.size(), 9u);

    // A selection that reaches the limit: s (f - 1) + n >= 500.
    fillWave (wave, evenlySpaced (498));
    // Two selected points doubled add 2 * (2 - 1) = 2 to the 498, which reaches 500 and is
    // refused.
    control.select ({0, 1});
    edit.applyModifier (WaveModifier::doublePattern);
    EXPECT_EQ (wave.getNumPoints(), 498);
}

TEST_F (WaveEditUtilTest, RepeatingFewerThanTwoSelectedPointsOrOnePositionDoesNothing)
{
    fillWave (wave, {{100, 0.0f, 1}, {100, 0.5f, 1}, {300, 0.0f, 1}});
    ChangeCounter counter (wave);
    control.select ({0});
    edit.applyModifier (WaveModifier::doublePattern);
    // Two points, but both at x = 100: the span is zero and there is nothing to squeeze the copies
    // into.
    control.select ({0, 1});
    edit.applyModifier (WaveModifier::doublePattern);
    EXPECT_EQ (counter.changes, 0);
    EXPECT_EQ (wave.getNumPoints(), 3);
}

TEST_F (WaveEditUtilTest, FlipsMirrorTheWholeWaveOrHandTheSelectionItsOwnFlip)
{
    fillWave (wave, {{0, 1.0f, 3}, {2048, 0.0f, 1}});
    edit.flipHorizontal();
    // x becomes 8192 - x, which reverses the order of the points. Unlike a move, a flip leaves a
    // point on the period's end at 8192 instead of wrapping it to 0.
    EXPECT_EQ (valuesOf (wave), (PointValues{{6144, 0.0f, 1}, {8192, 1.0f, 3}}));
    edit.flipVertical();
    // -0.0f compares equal to 0.0f, so the sign of the zero is not tested.
    EXPECT_EQ (valuesOf (wave), (PointValues{{6144, -0.0f, 1}, {8192, -1.0f, 3}}));

    control.select ({0});
    edit.flipHorizontal();
    edit.flipVertical();
    EXPECT_EQ (control.horizontalFlips, 1);
    EXPECT_EQ (control.verticalFlips, 1);
}

TEST_F (WaveEditUtilTest, DeleteRemovesTheSelectionOrEveryPoint)
{
    fillWave (wave, {{0, 1.0f, 3}, {2048, 0.0f, 1}, {4096, -1.0f, 2}});
    control.select ({1});
    edit.applyModifier (WaveModifier::deleteSelection);
    EXPECT_EQ (xsOf (wave), (std::vector<int>{0, 4096}));
    EXPECT_EQ (wave.getSelection(), nullptr);

    // The control still holds a pointer to the deleted point and would go on reporting a
    // selection, so it has to be emptied by hand.
    control.selection.clear();
    edit.applyModifier (WaveModifier::deleteSelection);
    EXPECT_EQ (wave.getNumPoints(), 0);
}

TEST_F (WaveEditUtilTest, DeleteWithoutASelectionLeavesTheSectionsRestShape)
{
    struct Case
    {
        int restPosition;
        bool hasSelection;
        PointValues expected;
    };
    // Without a selection, rest positions 0, 1 and 2 leave a single point at x = 0 with y = 1, 0
    // or -1, and 3 leaves no point. With a selection the rest position has no effect and just the
    // chosen point goes.
    for (const auto& c :
         {Case{0, false, {{0, 1.0f, 3}}}, Case{1, false, {{0, 0.0f, 1}}}, Case{2, false, {{0, -1.0f, 3}}},
          Case{3, false, {}}, Case{1, true, {{2048, 0.5f, 2}}}})
    {
        fillWave (wave, {{0, 1.0f, 3}, {2048, 0.5f, 2}});
        if (c.hasSelection)
            control.select ({0});
        else
            control.selection.clear();
        edit.applyModifier (
            resolveDeleteModifier (WaveModifier::deleteSelection, c.hasSelection, c.restPosition));
        EXPECT_EQ (valuesOf (wave), c.expected) << c.restPosition;
    }
    // A modifier other than delete passes through unchanged.
    EXPECT_EQ (resolveDeleteModifier (WaveModifier::undo, false, 1), WaveModifier::undo);
}

TEST_F (WaveEditUtilTest, RandomKeepsTheSelectionsOuterPositionsAndTheAnchoredFirstPoint)
{
    fillWave (wave, {{0, 0.0f, 2}, {1000, 0.0f, 1}, {2000, 0.0f, 1}, {3000, 0.0f, 1}, {4000, 0.0f, 1}});
    // The outcome is random, so the rules are checked over twenty fixed seeds, and a failure
    // prints the seed to repeat it with.
    for (unsigned seed = 1; seed <= 20; ++seed)
    {
        std::srand (seed);
        control.select ({1, 2, 3});
        edit.applyModifier (WaveModifier::randomize);
        const auto xs = xsOf (wave);
        ASSERT_EQ (xs.size(), 5u);
        EXPECT_EQ (xs.front(), 0);
        EXPECT_EQ (xs.back(), 4000);
        // The selection's two outer positions each stay occupied by exactly one point, whichever
        // of the points that is; the third falls between them.
        EXPECT_EQ (std::count (xs.begin(), xs.end(), 1000), 1) << seed;
        EXPECT_EQ (std::count (xs.begin(), xs.end(), 3000), 1) << seed;
        for (int x : xs)
            EXPECT_TRUE (x == 0 || (x >= 1000 && x <= 3000) || x == 4000) << x;
        // Restores the starting wave, since the next round would otherwise randomise the result of
        // this one.
        fillWave (wave, {{0, 0.0f, 2}, {1000, 0.0f, 1}, {2000, 0.0f, 1}, {3000, 0.0f, 1}, {4000, 0.0f, 1}});
    }

    control.selection.clear();
    control.anchored = true;
    for (unsigned seed = 1; seed <= 20; ++seed)
    {
        std::srand (seed);
        fillWave (wave, {{0, 0.0f, 2}, {5000, 0.0f, 1}});
        edit.applyModifier (WaveModifier::randomize);
        const auto values = valuesOf (wave);
        // The anchored point keeps x = 0 and its type 2. Its y is left out of the check.
        EXPECT_TRUE (std::any_of (values.begin(), values.end(),
                                  [] (const auto& v)
                                  { return std::get<0> (v) == 0 && std::get<2> (v) == 2; }))
            << seed;
    }
}

TEST_F (WaveEditUtilTest, RandomValuesSnapToTheGridWhenSnappingIsOn)
{
    settings.isSnapped.getSimpleModifier()->setValue (true, 0);
    std::srand (7);
    fillWave (wave, evenlySpaced (20));
    edit.applyModifier (WaveModifier::randomize);
    for (const auto& p : wave.getPoints())
    {
        // The test control snaps x to multiples of 1024 and y to quarters, so y * 4 must be a
        // whole number.
        EXPECT_EQ (p->x % 1024, 0) << p->x;
        EXPECT_EQ (p->y * 4.0f, std::round (p->y * 4.0f)) << p->y;
        EXPECT_TRUE (p->factor >= 1 && p->factor <= 3);
    }

    // Random y keeps every x and type; the note grid alone snaps y.
    settings.isSnapped.getSimpleModifier()->setValue (false, 0);
    settings.showNoteGrid.getSimpleModifier()->setValue (true, 0);
    fillWave (wave, evenlySpaced (20));
    const auto xs = xsOf (wave);
    edit.applyModifier (WaveModifier::randomizeY);
    // Most of these x values are not multiples of 1024, so the comparison would also notice an x
    // that was snapped.
    EXPECT_EQ (xsOf (wave), xs);
    for (const auto& p : wave.getPoints())
        EXPECT_EQ (p->y * 4.0f, std::round (p->y * 4.0f)) << p->y;
}

TEST_F (WaveEditUtilTest, SnapMovesEveryPointOrTheSelectedOnesOntoTheGridWhateverTheSetting)
{
    fillWave (wave, {{100, 0.3f, 1}, {3000, -0.6f, 3}});
    edit.snapPoints();
    // x: (100 + 512) / 1024 = 0 and (3000 + 512) / 1024 = 3, which gives 3072. y: 0.3 * 4 = 1.2
    // rounds to 1, or 0.25, and -0.6 * 4 = -2.4 rounds to -2, or -0.5.
    EXPECT_EQ (valuesOf (wave), (PointValues{{0, 0.25f, 1}, {3072, -0.5f, 3}}));

    fillWave (wave, {{100, 0.3f, 1}, {3000, -0.6f, 3}});
    control.select ({1});
    edit.snapPoints();
    EXPECT_EQ (valuesOf (wave), (PointValues{{100, 0.3f, 1}, {3072, -0.5f, 3}}));
    ASSERT_NE (wave.getSelection(), nullptr);
    // The selection must name the point that is in the wave after the snap, not the one it
    // replaced.
    EXPECT_EQ (wave.getSelection()->selectedPoints, std::vector<WavePointRef>{wave.getPoints()[1].get()});
}

TEST_F (WaveEditUtilTest, ACommandThatChangesNothingRecordsNothing)
{
    fillWave (wave, {{0, 0.0f, 1}, {4096, 0.0f, 3}});
    ChangeCounter counter (wave);
    edit.flipVertical();
    edit.setWave ({});
    EXPECT_EQ (counter.changes, 1); // only the second: the points are gone
    // The wave is already empty, so deleting changes nothing either.
    edit.applyModifier (WaveModifier::deleteSelection);
    edit.applyModifier (WaveModifier::none);
    EXPECT_EQ (counter.changes, 1);
}

TEST_F (WaveEditUtilTest, CopyAndPasteGoThroughTheFileEveryInstanceShares)
{
    fillWave (wave, {{0, 1.0f, 3}, {4096, -1.0f, 1}});
    edit.waveCopy();
    EXPECT_EQ (context.drain(), std::vector<juce::String>{Texts::get().waveCopyConfirm.text});
    ASSERT_TRUE (clipboardFile().existsAsFile());
    // The text is written with CRLF line ends.
    EXPECT_TRUE (clipboardFile().loadFileAsString().contains ("\r\n"));

    // Another instance: its own context and clipboard wave, the same file.
    EditContext other;
    WaveStateModel target;
    WaveEditUtil pasting (other.carrier, target, settings, nullptr);
    pasting.wavePaste();
    // The two contexts have separate clipboard waves, so the points can have come through the file
    // alone.
    EXPECT_EQ (valuesOf (target), valuesOf (wave));
    EXPECT_EQ (other.drain(), std::vector<juce::String>{Texts::get().wavePasteConfirm.text});
    EXPECT_EQ (target.getSelection(), nullptr);
}

TEST_F (WaveEditUtilTest, PasteWithoutAClipboardFileDoesNothing)
{
    fillWave (wave, {{0, 1.0f, 3}});
    ChangeCounter counter (wave);
    edit.wavePaste();
    edit.wavePasteInRange();
    EXPECT_EQ (counter.changes, 0);
    // A paste that finds no file posts no confirmation.
    EXPECT_TRUE (context.drain().empty());
}

TEST_F (WaveEditUtilTest, AFailedCopyIsReportedAndLeavesTheClipboardAsItWas)
{
    fillWave (wave, {{0, 1.0f, 3}});
    edit.waveCopy();
    context.drain();

    // The file cannot be replaced: its name is taken by a folder that holds a file.
    fillWave (wave, {{0, -1.0f, 3}, {4096, 1.0f, 3}});
    // Clears the name first, then creates a child, so that a folder with content stands where the
    // file has to go.
    ASSERT_TRUE (clipboardFile().deleteFile());
    ASSERT_TRUE (clipboardFile().getChildFile ("taken").create());
    edit.waveCopy();
    const auto messages = context.drain();
    ASSERT_EQ (messages.size(), 1u);
    EXPECT_NE (messages[0], Texts::get().waveCopyConfirm.text);
    EXPECT_EQ (messages[0],
               Texts::get().fxpSaveCannotCreateFile.format ({{"path", clipboardFile().getFullPathName()}}));
    // The clipboard wave in memory still holds the first copy: a failed write must not leave it
    // ahead of the file.
    EXPECT_EQ (valuesOf (*context.base.getDisplayData()->getClipboardWave()), (PointValues{{0, 1.0f, 3}}));

    // And nothing to paste from a folder.
    WaveStateModel target;
    WaveEditUtil pasting (context.carrier, target, settings, nullptr);
    pasting.wavePaste();
    EXPECT_EQ (target.getNumPoints(), 0);
}

TEST_F (WaveEditUtilTest, PasteInRangeFitsTheClipboardWaveIntoTheCurrentSpan)
{
    fillWave (wave, {{0, 1.0f, 3}, {4096, -1.0f, 3}});
    edit.waveCopy();

    fillWave (wave, {{0, 0.5f, 1}, {2048, -0.5f, 1}});
    edit.wavePasteInRange();
    // The clipboard's y range of -1 to 1 is scaled to the current range of -0.5 to 0.5, so 1.0
    // becomes 0.5. x and the point types come from the clipboard unchanged: the second point stays
    // at 4096 although the current wave ended at 2048.
    EXPECT_EQ (valuesOf (wave), (PointValues{{0, 0.5f, 3}, {4096, -0.5f, 3}}));

    // Into a wave without points: unscaled.
    fillWave (wave, {});
    edit.wavePasteInRange();
    EXPECT_EQ (valuesOf (wave), (PointValues{{0, 1.0f, 3}, {4096, -1.0f, 3}}));
}

TEST_F (WaveEditUtilTest, UndoAndRedoWithoutALogDoNothing)
{
    // This wave stands alone, outside a document, so there is no log for undo and redo to walk.
    fillWave (wave, {{0, 1.0f, 3}});
    ChangeCounter counter (wave);
    edit.applyModifier (WaveModifier::undo);
    edit.applyModifier (WaveModifier::redo);
    EXPECT_EQ (counter.changes, 0);
}
} // namespace wr::test
