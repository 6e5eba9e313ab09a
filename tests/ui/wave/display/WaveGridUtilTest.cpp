/*
 * Checks how a period is split into wide, medium and narrow divisions, and when a change makes the
 * registered grid repaint. The first tests call the computation directly; the fixture tests go
 * through a WaveGridUtil with a repaint-counting component registered as its grid. Values given to
 * the util's setters are followed by update() before the result is read, whereas the settings
 * switches act without that call.
 */
#include "ui/wave/display/WaveGridUtil.h"

#include "support/TemporaryEnvironment.h"
#include "state/document/WaveSettingsState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace wr::test
{
namespace
{
    /** A component that counts the repaints asked of it (JUCE hands each to its cached image). */
    struct RepaintCounter : juce::Component
    {
        struct Cache : juce::CachedComponentImage
        {
            explicit Cache (int& count) : repaints (&count) {}
            void paint (juce::Graphics&) override {}
            // The comma expression counts first and then returns true, which lets JUCE carry on
            // with the repaint after the cache has been told.
            bool invalidateAll() override { return ++*repaints, true; }
            bool invalidate (const juce::Rectangle<int>&) override { return ++*repaints, true; }
            void releaseResources() override {}
            int* repaints;
        };

        RepaintCounter()
        {
            setBounds (0, 0, 10, 10);
            setVisible (true); // an invisible component ignores repaints
            // The component takes ownership of the cache, which in turn writes into this
            // component's own counter.
            setCachedComponentImage (new Cache (repaints));
            repaints = 0; // only what comes after
        }
        int repaints = 0;
    };
} // namespace

TEST (WaveGridDivisions, FollowTheLengthAndTheTripletSwitch)
{
    struct Case
    {
        bool musical;
        LfoLengthFraction length;
        bool triplets;
        // Wide, medium, narrow: each number says into how many parts a cell of the level before is
        // split.
        WaveGridDivisions divisions;
    };
    // Without triplets the numerator 3 alone lowers the wide count from 4 to 3. Triplets then
    // change one or more levels, depending on the length: 3/4 goes from {3, 4, 4} to {3, 3, 4},
    // and 4/1 from {4, 4, 4} to {4, 4, 3}.
    const Case cases[] = {{true, {1, 1}, false, {4, 4, 4}},
                          {true, {3, 2}, true, {6, 3, 2}},
                          {true, {2, 1}, true, {8, 3, 2}},
                          {true, {1, 4}, true, {3, 4, 4}},
                          {true, {1, 2}, true, {6, 2, 4}},
                          {true, {1, 1}, true, {4, 3, 4}},
                          {true, {3, 1}, true, {3, 4, 3}},
                          {true, {3, 4}, true, {3, 3, 4}},
                          {true, {3, 4}, false, {3, 4, 4}},
                          {true, {4, 1}, true, {4, 4, 3}},
                          {true, {4, 1}, false, {4, 4, 4}},
                          // A triplet length, or a free rate, ignores the numerator.
                          {true, {1, 12}, true, {3, 4, 4}},
                          {true, {3, 12}, false, {4, 4, 4}},
                          {false, {3, 2}, true, {3, 4, 4}},
                          {false, {3, 2}, false, {4, 4, 4}}};
    for (const auto& c : cases)
        EXPECT_EQ (WaveGridUtil::computeDivisions (c.musical, c.length, c.triplets), c.divisions)
            << c.length.numerator << "/" << c.length.denominator << (c.triplets ? " triplets" : "")
            << (c.musical ? "" : " free");
}

TEST (WaveGridDivisions, CountTheNarrowCellsOfAPeriod)
{
    // The count is the product of the levels: 6 wide cells of 3 medium cells of 2 narrow ones make
    // 36.
    EXPECT_EQ ((WaveGridDivisions{4, 4, 4}.getCellCount()), 64);
    EXPECT_EQ ((WaveGridDivisions{6, 3, 2}.getCellCount()), 36);
}

class WaveGridUtilTest : public ::testing::Test
{
protected:
    // Declared first, so JUCE is initialised before the other members are built and shut down
    // after they are gone.
    juce::ScopedJuceInitialiser_GUI m_gui;
    TemporaryConfigHome m_preferences;
    WaveSettingsState m_settings;
};

TEST_F (WaveGridUtilTest, ReportsOnlyChangedDivisions)
{
    WaveGridUtil util (m_settings, false);
    RepaintCounter grid;
    util.setGrid (&grid);
    // A reference, so it follows the counter through the whole test.
    const int& changes = grid.repaints;
    EXPECT_EQ (util.getDivisions(), (WaveGridDivisions{4, 4, 4}));

    util.setMusicalLength (true);
    util.update();
    EXPECT_EQ (changes, 0); // 1/1 without triplets: as before
    util.setLength ({3, 2});
    util.update();
    EXPECT_EQ (util.getDivisions(), (WaveGridDivisions{3, 4, 4}));
    EXPECT_EQ (util.getWideDivisions(), 3);
    EXPECT_EQ (changes, 1);

    m_settings.showTripletGrid.setValue (1); // heard at once
    EXPECT_EQ (util.getDivisions(), (WaveGridDivisions{6, 3, 2}));
    EXPECT_EQ (util.getCellCount(), 36);
    EXPECT_EQ (changes, 2);
}

TEST_F (WaveGridUtilTest, TheNoteGridNeedsItsSwitchAndNoExclusion)
{
    // Set before either util exists, so the divisions must come from the switch's current state
    // and not from a change being heard.
    m_settings.showTripletGrid.setValue (1);
    WaveGridUtil util (m_settings, false);
    WaveGridUtil excluded (m_settings, true);
    EXPECT_EQ (util.getDivisions(), (WaveGridDivisions{3, 4, 4})); // computed at construction
    RepaintCounter grid;
    util.setGrid (&grid);
    const int& changes = grid.repaints;

    EXPECT_FALSE (util.isNoteMode());
    // Note mode leaves the divisions alone, so the repaint counted below comes from the switch
    // itself.
    m_settings.showNoteGrid.setValue (1);
    EXPECT_TRUE (util.isNoteMode());
    EXPECT_FALSE (excluded.isNoteMode());
    EXPECT_TRUE (excluded.isNoteGridDisabled());
    EXPECT_EQ (changes, 1); // the grid redraws its horizontal lines

    // With no grid registered the switch has nothing to repaint, and the count stays at 1.
    util.setGrid (nullptr);
    m_settings.showNoteGrid.setValue (0);
    EXPECT_EQ (changes, 1);
}
} // namespace wr::test
