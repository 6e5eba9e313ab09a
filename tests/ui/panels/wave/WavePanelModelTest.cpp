/*
 * Checks the numbers behind the wave panel without building any component: first the layout,
 * display rules, axis labels and rates, then the record of the waves drawn behind the edited one.
 * The first group calls free and static functions with worked values, and a local PluginState
 * supplies the settings where they are needed. The later tests share a fixture whose wave list
 * asks a callback for each rate, so a test changes a rate first and then calls an update for it to
 * take effect. Within those tests the steps build on each other: shown flags, ratios and scales
 * carry over from one case to the next, so reordering the cases changes what they prove.
 */
#include "plugin/registry/WarpelRegistry.h"
#include "state/document/PluginState.h"
#include "state/schema/base/WarpelBandStateBase.h"
#include "state/schema/base/WarpelSectionState.h"
#include "ui/panels/wave/WavePanelModel.h"

#include <gtest/gtest.h>

#include <map>

namespace wr::test
{
using namespace WavePanel;

namespace
{
    // The value type is deduced, so the same helper writes float parameters and enum settings
    // through the node's own modifier.
    template <class Node, class Value> void set (Node& node, Value value)
    {
        node.getSimpleModifier()->setValue (value, StateUpdateContext (0));
    }
} // namespace

TEST (WavePanelGeometry, TheWorkedNumbersAtBothPanelSizes)
{
    // The box takes what is left of the 42 px label margin and above the bottom 90 px: 1040 - 42 =
    // 998 and 395 - 90 = 305. The selector bar is the bottom 52 px, so it starts at 395 - 52 =
    // 343.
    EXPECT_EQ (Geometry::waveAreaBox (1040, 395), juce::Rectangle<int> (42, 0, 998, 305));
    EXPECT_EQ (Geometry::selectorBar (1040, 395), juce::Rectangle<int> (0, 343, 1040, 52));
    EXPECT_EQ (Geometry::lfoPanelTopLeft (395), juce::Point<int> (52, 305));
    EXPECT_EQ (Geometry::smoothingControl (395), juce::Rectangle<int> (740, 305, 78, 31));
    EXPECT_EQ (Geometry::zoomButtonTopLeft (395), juce::Point<int> (18, 312));
    // The column is 47 px wide while the box starts at 42, so the two overlap by 5 px.
    EXPECT_EQ (Geometry::yLabelColumn (395), juce::Rectangle<int> (0, 0, 47, 305));

    // Enlarged, everything below the box moves down with the panel's bottom.
    EXPECT_EQ (Geometry::waveAreaBox (1040, 517), juce::Rectangle<int> (42, 0, 998, 427));
    // The enlarged panel is 122 px taller, and each of these tops moves by just that: 343 + 122 =
    // 465, 305 + 122 = 427, 312 + 122 = 434. Sizes and x positions stay.
    EXPECT_EQ (Geometry::selectorBar (1040, 517), juce::Rectangle<int> (0, 465, 1040, 52));
    EXPECT_EQ (Geometry::lfoPanelTopLeft (517), juce::Point<int> (52, 427));
    EXPECT_EQ (Geometry::smoothingControl (517), juce::Rectangle<int> (740, 427, 78, 31));
    EXPECT_EQ (Geometry::zoomButtonTopLeft (517), juce::Point<int> (18, 434));

    // The caller passes the size of the button group and gets it back unchanged; only the position
    // is computed. The right group's top is 2 px below the wave box, 305 + 2 = 307.
    EXPECT_EQ (Geometry::rightToolButtons (395, {100, 30}), juce::Rectangle<int> (455, 307, 100, 30));
    EXPECT_EQ (Geometry::leftToolButtons (395, {24, 200}), juce::Rectangle<int> (11, 54, 24, 200));
    // The one-shot slider inside the wave control, never negative.
    EXPECT_EQ (Geometry::oneShotSlider ({0, 0, 998, 305}), juce::Rectangle<int> (12, 3, 981, 299));
    // The insets take 17 px of width and 6 px of height, which would give -7 and -2 here; both
    // sizes stop at 0 while the position stays at (12, 3).
    EXPECT_EQ (Geometry::oneShotSlider ({0, 0, 10, 4}), juce::Rectangle<int> (12, 3, 0, 0));
}

TEST (WavePanelFollower, TheStripNarrowsTheBox)
{
    const juce::Rectangle<int> box (42, 0, 998, 305);
    // The strip is 212 px wide at the panel's right edge, 1040 - 212 = 828, and the box loses the
    // same width, 998 - 212 = 786. The box then ends at 42 + 786 = 828, where the strip begins.
    // The strip's height of 343 runs past the box down to the top of the selector bar.
    const auto expanded = followerLayout (box, 1040, true);
    EXPECT_EQ (expanded.strip, juce::Rectangle<int> (828, 0, 212, 343));
    EXPECT_EQ (expanded.box, juce::Rectangle<int> (42, 0, 786, 305));
    // Collapsed, the strip keeps 54 px: the box ends at 42 + 944 = 986, so again there is neither
    // gap nor overlap.
    const auto collapsed = followerLayout (box, 1040, false);
    EXPECT_EQ (collapsed.strip, juce::Rectangle<int> (986, 0, 54, 343));
    EXPECT_EQ (collapsed.box, juce::Rectangle<int> (42, 0, 944, 305));
}

TEST (WavePanelRules, OneShotSliderOscilloscopeAndCrossoverEdges)
{
    struct OneShot
    {
        LfoTriggerMode trigger;
        LfoTimingMode timing;
        bool shown;
    };
    // Both conditions are needed: a one-shot trigger, and a timing other than Note.
    for (auto c : {OneShot{LfoTriggerMode::OneShot, LfoTimingMode::Beat, true},
                   OneShot{LfoTriggerMode::OneShot, LfoTimingMode::Hz, true},
                   OneShot{LfoTriggerMode::OneShot, LfoTimingMode::Note, false},
                   OneShot{LfoTriggerMode::Loop, LfoTimingMode::Beat, false},
                   OneShot{LfoTriggerMode::Sync, LfoTimingMode::Hz, false}})
        EXPECT_EQ (isOneShotSliderShown (c.trigger, c.timing), c.shown)
            << static_cast<int> (c.trigger) << static_cast<int> (c.timing);

    struct View
    {
        OscilloscopeViewMode stored;
        WarpelId module;
        int mode;
    };
    // Auto picks the mode from the module, while a stored Stereo or Combined wins over it: Drive
    // gives 2 under Auto but 0 under Stereo.
    for (auto c : {View{OscilloscopeViewMode::Auto, WarpelId::Pan, 0},
                   View{OscilloscopeViewMode::Auto, WarpelId::Time, 1},
                   View{OscilloscopeViewMode::Auto, WarpelId::Volume, 1},
                   View{OscilloscopeViewMode::Auto, WarpelId::Crush, 2},
                   View{OscilloscopeViewMode::Auto, WarpelId::Drive, 2},
                   View{OscilloscopeViewMode::Stereo, WarpelId::Drive, 0},
                   View{OscilloscopeViewMode::Combined, WarpelId::Pan, 1}})
        EXPECT_EQ (oscilloscopeViewMode (c.stored, c.module), c.mode) << static_cast<int> (c.module);

    // Only layer 3 follows the sidechain; layers 0 and 1 show and layer 2 stays hidden in both
    // states.
    for (bool sidechain : {false, true})
    {
        EXPECT_TRUE (isOscilloscopeLayerShown (0, sidechain));
        EXPECT_TRUE (isOscilloscopeLayerShown (1, sidechain));
        EXPECT_FALSE (isOscilloscopeLayerShown (2, sidechain));
        EXPECT_EQ (isOscilloscopeLayerShown (3, sidechain), sidechain);
    }

    // An edge counts as crossed when exactly one of the two values lies on it, so both arriving
    // and leaving count. Staying on the edge (0 to 0) or moving near it (0.9 to 0.95) does not.
    EXPECT_FALSE (crossesEdge (0.3f, 0.2f, 0.0f));
    EXPECT_TRUE (crossesEdge (0.2f, 0.0f, 0.0f));
    EXPECT_TRUE (crossesEdge (0.0f, 0.1f, 0.0f));
    EXPECT_FALSE (crossesEdge (0.0f, 0.0f, 0.0f));
    EXPECT_TRUE (crossesEdge (0.9f, 1.0f, 1.0f));
    EXPECT_FALSE (crossesEdge (0.9f, 0.95f, 1.0f));
}

TEST (WavePanelLabels, NoteValuesTimesTheDynamicsListAndNoneForThePitch)
{
    using L = Defs::LfoLength;
    // The last argument is the number of grid cells, so there is one label more than that. The
    // speed of 0.5 plays no part in Beat timing.
    EXPECT_EQ (createTimeLabels (WarpelId::Drive, LfoTimingMode::Beat, L::Bar1, 0.5f, 4),
               (juce::StringArray{"0", "1/4", "2/4", "3/4", "4/4"}));
    EXPECT_EQ (createTimeLabels (WarpelId::Drive, LfoTimingMode::Beat, L::Bars4, 0.5f, 4),
               (juce::StringArray{"0", "1 Bar", "2 Bars", "3 Bars", "4 Bars"}));
    // A dotted eighth lasts 3/16, so three cells fall on whole sixteenths.
    EXPECT_EQ (createTimeLabels (WarpelId::Drive, LfoTimingMode::Beat, L::L1_8D, 0.5f, 3),
               (juce::StringArray{"0", "1/16", "2/16", "3/16"}));
    // Speed 0 is 0.02 Hz: a period of 50 s.
    EXPECT_EQ (createTimeLabels (WarpelId::Drive, LfoTimingMode::Hz, L::Bar1, 0.0f, 4),
               (juce::StringArray{"0", "12.5s", "25.0s", "37.5s", "50.0s"}));
    // Below one second the times are in milliseconds: speed 1/3 is 0.02 * 64 = 1.28 Hz.
    EXPECT_EQ (createTimeLabels (WarpelId::Drive, LfoTimingMode::Hz, L::Bar1, 1.0f / 3.0f, 2),
               (juce::StringArray{"0", "391ms", "781ms"}));
    // Dynamics has a fixed list: neither the timing, the four-bar length nor the four cells passed
    // below alter these nine labels.
    const juce::StringArray dynamics{"0", "1/4", "2/4", "3/4", "1 Bar", "5/4", "6/4", "7/4", "2 Bars"};
    for (auto timing : {LfoTimingMode::Beat, LfoTimingMode::Hz, LfoTimingMode::Note})
        EXPECT_EQ (createTimeLabels (WarpelId::Dynamics, timing, L::Bars4, 0.5f, 4), dynamics);
    EXPECT_TRUE (createTimeLabels (WarpelId::Drive, LfoTimingMode::Note, L::Bar1, 0.5f, 4).isEmpty());

    // The position is a fraction of the period: half of the 50 s at speed 0 is 25 s. Note timing
    // has no time to show and gives an empty text.
    EXPECT_EQ (formatGridPosition (LfoTimingMode::Hz, 0.0f, 0.5f), "25.0s");
    EXPECT_EQ (formatGridPosition (LfoTimingMode::Note, 0.0f, 0.5f), "");
}

TEST (WavePanelRates, DisplayRateFromTheUserSideSettings)
{
    PluginState document;
    auto& lfo = document.getModuleState (WarpelId::Drive)->getBand (1)->getSection (0)->lfo;
    set (lfo.timingMode, LfoTimingMode::Hz);
    set (lfo.speed, 0.0f);
    EXPECT_FLOAT_EQ (displayRate (lfo).cycles, 0.02f);
    EXPECT_FALSE (displayRate (lfo).perBeat);
    set (lfo.timingMode, LfoTimingMode::Beat);
    set (lfo.length, Defs::LfoLength::Bars2);
    EXPECT_FLOAT_EQ (displayRate (lfo).cycles, 0.125f); // one cycle in eight beats
    EXPECT_TRUE (displayRate (lfo).perBeat);
    // Note timing reports 0, which the background waves below treat as an unknown rate rather than
    // a real one.
    set (lfo.timingMode, LfoTimingMode::Note);
    EXPECT_EQ (displayRate (lfo).cycles, 0.0f);
}

TEST (WavePanelRates, EverySectionWithAFollowerHasItsStateInEveryBand)
{
    // The check runs both ways: a section with a follower must have a state in all three bands,
    // and one without must give null in all three.
    PluginState document;
    for (auto id : getDefaultWarpelOrder())
        for (const auto& section : getWarpelConfig (id).sections)
            for (int band = 0; band < 3; ++band)
                EXPECT_EQ (findFollowerState (document, section, band) != nullptr,
                           section.hasEnvelopeFollower)
                    << static_cast<int> (id) << " " << section.sectionIndex << " " << band;
}

/** A split and the rates of the waves, by module and section, settable per case. */
class BackgroundWavesTest : public ::testing::Test
{
protected:
    BackgroundWavesTest() { initWarpelConfigs(); }

    DisplayRate rate (SectionId section, int band) const
    {
        // Module and section are packed into one key, so module 2 with section 1 gives 33. Keys
        // stay distinct only while a module has fewer than 16 sections. A wave with no rate set
        // runs at 1 Hz, which makes equal rates the starting point of each test.
        const auto found =
            rates.find ({static_cast<int> (section.warpelId) * 16 + section.localSectionIndex, band});
        return found != rates.end() ? found->second : DisplayRate{1.0f, false};
    }
    void setRate (SectionId section, int band, float hz, bool perBeat = false)
    {
        rates[{static_cast<int> (section.warpelId) * 16 + section.localSectionIndex, band}] = {hz, perBeat};
    }

    // Writes into the caller's state and returns that same object, so the values remain there for
    // later calls.
    static BandSplitState& split (float low, float high, BandSplitState& state)
    {
        set (state.lowFrequencyParameter, low);
        set (state.highFrequencyParameter, high);
        return state;
    }

    // Members are initialised in the order of declaration: the rates and the edited section must
    // stay above the wave list, which is built from the edited section and whose callback reads
    // the rates.
    std::map<std::pair<int, int>, DisplayRate> rates;
    const SectionId edited{WarpelId::Crush, 0};
    BackgroundWaves waves{edited, 1, [this] (SectionId s, int b) { return rate (s, b); }};
    BandSplitState splitState;
};

TEST_F (BackgroundWavesTest, EveryWaveButTheEditedOneWithItsStyle)
{
    int expected = 0;
    for (int id = 0; id < kNumWarpelIds; ++id)
        expected += 3 * static_cast<int> (getWarpelConfig (static_cast<WarpelId> (id)).sections.size());
    EXPECT_EQ (static_cast<int> (waves.getWaves().size()), expected - 1);

    // The edited wave has no entry at all, which is the one missing from the count above.
    EXPECT_EQ (waves.find (edited, 1), nullptr);
    ASSERT_NE (waves.find (edited, 0), nullptr);
    EXPECT_EQ (waves.find (edited, 0)->style, CurveStyle::otherBand);
    EXPECT_EQ (waves.find (edited, 2)->style, CurveStyle::otherBand);
    // Guards the next lookup, which dereferences its result and needs a second section to exist.
    ASSERT_GT (getWarpelConfig (WarpelId::Crush).sections.size(), 1u);
    EXPECT_EQ (waves.find ({WarpelId::Crush, 1}, 1)->style, CurveStyle::otherSection);
    EXPECT_EQ (waves.find ({WarpelId::Drive, 0}, 1)->style, CurveStyle::otherModule);
    EXPECT_NE (waves.find ({WarpelId::Delay, 0}, 1), nullptr); // registered, shown only when asked for
    EXPECT_EQ (waves.getShownCount(), 0);
}

TEST_F (BackgroundWavesTest, ShownWhileInTheRackOnAndTheBandExists)
{
    struct Case
    {
        bool presentAndOn;
        float low, high;
        bool band0, band1, band2;
    };
    const SectionId drive{WarpelId::Drive, 0};
    // A low split of 0 removes band 0 and a high split of 1 removes band 2; the middle band exists
    // in each split. The fourth case must hide waves the third one showed, and the fifth must
    // bring two of them back.
    for (auto c : {Case{true, 0.0f, 1.0f, false, true, false}, Case{true, 0.3f, 1.0f, true, true, false},
                   Case{true, 0.3f, 0.7f, true, true, true}, Case{false, 0.3f, 0.7f, false, false, false},
                   Case{true, 0.0f, 0.7f, false, true, true}})
    {
        waves.update (WarpelId::Drive, c.presentAndOn, split (c.low, c.high, splitState));
        EXPECT_EQ (waves.find (drive, 0)->shown, c.band0) << c.presentAndOn << c.low << c.high;
        EXPECT_EQ (waves.find (drive, 1)->shown, c.band1) << c.presentAndOn << c.low << c.high;
        EXPECT_EQ (waves.find (drive, 2)->shown, c.band2) << c.presentAndOn << c.low << c.high;
    }

    // The edited section shows in its other bands; only the edited module's waves changed.
    waves.update (WarpelId::Crush, true, split (0.3f, 0.7f, splitState));
    EXPECT_TRUE (waves.find (edited, 0)->shown);
    EXPECT_TRUE (waves.find (edited, 2)->shown);
    EXPECT_FALSE (waves.find ({WarpelId::Time, 0}, 1)->shown);
}

TEST_F (BackgroundWavesTest, ScaleIsTheRateRatioClampedAndAnUnknownRateKeepsIt)
{
    const SectionId drive{WarpelId::Drive, 0};
    setRate (edited, 1, 2.0f);
    struct Case
    {
        float otherRate;
        float ratio, scale;
    };
    // The wave has to be shown first, because a hidden one stores its ratio without changing its
    // curve.
    waves.update (WarpelId::Drive, true, split (0.0f, 1.0f, splitState));
    // The ratio is the edited rate divided by the other: 2 / 400 = 0.005, and the scale is that
    // ratio held between 0.02 and 50. Zero, negative and NaN rates count as unknown, so those rows
    // expect the 0.5 left by the 4 Hz row before them.
    for (auto c : {Case{400.0f, 0.005f, 0.02f}, // 200 times faster than the edited one
                   Case{4.0f, 0.5f, 0.5f}, Case{0.0f, 0.5f, 0.5f}, Case{-1.0f, 0.5f, 0.5f},
                   Case{std::numeric_limits<float>::quiet_NaN(), 0.5f, 0.5f},
                   Case{0.02f, 100.0f, 50.0f}}) // 100 times slower
    {
        setRate (drive, 1, c.otherRate);
        waves.updateScale (drive, 1);
        EXPECT_FLOAT_EQ (waves.find (drive, 1)->ratio, c.ratio) << c.otherRate;
        EXPECT_FLOAT_EQ (waves.find (drive, 1)->scale, c.scale) << c.otherRate;
    }

    // Cycles per beat do not compare with cycles per second: the ratio holds.
    setRate (drive, 1, 1.0f, true);
    waves.updateScale (drive, 1);
    EXPECT_FLOAT_EQ (waves.find (drive, 1)->ratio, 100.0f);

    // A ratio beyond the limit again changes no scale (no path rebuilt); an unknown edited rate keeps every
    // ratio.
    const int changes = waves.getScaleChanges();
    // 2 / 0.01 raises the ratio to 200, but the scale was already at its limit of 50.
    setRate (drive, 1, 0.01f);
    waves.updateScale (drive, 1);
    EXPECT_FLOAT_EQ (waves.find (drive, 1)->ratio, 200.0f);
    EXPECT_EQ (waves.getScaleChanges(), changes);
    // With a known edited rate, 4 Hz would have given a new ratio; the 200 shows that it was not
    // recomputed.
    setRate (edited, 1, 0.0f);
    setRate (drive, 1, 4.0f);
    waves.updateAllScales();
    EXPECT_FLOAT_EQ (waves.find (drive, 1)->ratio, 200.0f);
}

TEST_F (BackgroundWavesTest, AHiddenWaveKeepsItsRatioAndComesBackWithIt)
{
    const SectionId time{WarpelId::Time, 0};
    setRate (edited, 1, 1.0f);
    setRate (time, 1, 4.0f);
    waves.update (WarpelId::Time, false, split (0.0f, 1.0f, splitState));
    waves.updateScale (time, 1); // hidden: the ratio is stored, no curve changes
    EXPECT_FLOAT_EQ (waves.find (time, 1)->ratio, 0.25f);
    EXPECT_EQ (waves.getScaleChanges(), 0);

    setRate (time, 1, 0.0f); // unknown while it comes back: the stored ratio holds
    // The split still holds the 0 and 1 written above, so the middle band exists. Showing the wave
    // applies the stored 1 / 4 = 0.25 to its scale.
    waves.update (WarpelId::Time, true, splitState);
    EXPECT_TRUE (waves.find (time, 1)->shown);
    EXPECT_FLOAT_EQ (waves.find (time, 1)->scale, 0.25f);
}
} // namespace wr::test
