#include "ui/modules/ModulePanelFixture.h"
#include "ui/modules/StripControls.h"

#include "state/context/AudioPluginContext.h"
#include "state/schema/lfo/WarpelLfoState.h"
#include "ui/modules/time/TimeWarpelUi.h"
#include "ui/modules/time/TimeWaveScale.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/wave/display/WaveAxisLabels.h"
#include "ui/wave/display/WaveTimeDisplays.h"

#include <cmath>

namespace wr::test
{
namespace
{
    /** The free rate's setting for `hertz`. */
    float speedFor (float hertz)
    {
        return std::log2 (hertz / 0.02f) / 18.0f;
    }

    /** The Time panel over a processor that a host plays at 120 beats per minute. */
    class TimePanel : public ModulePanelFixture
    {
    protected:
        TimePanel()
        {
            play (true);
            openPanel (WarpelId::Time);
        }

        /** One block with the transport playing or stopped, then the editor's tick (which delivers the audio
            side's events). */
        void play (bool playing)
        {
            host.transport.info.setIsPlaying (playing);
            host.run();
            processor->getPluginContext().executeUserQueue();
            context.getData().getTimerSlaves().runPass();
            tick();
        }

        TimeWarpelBandState& band() { return *document().time.getTypedBand (1); }
        WarpelLfoState& lfo() { return band().time.lfo; }
        TimeWarpelUi& timePanel() { return dynamic_cast<TimeWarpelUi&> (*panel); }
        TimeWarpelWaveUi& wave()
        {
            auto* wave = dynamic_cast<TimeWarpelWaveUi*> (timePanel().getWaveUi());
            EXPECT_NE (wave, nullptr);
            return *wave;
        }
        SelectControl* rangeMenu() { return controlAt<SelectControl> (controls(), {0, 0, 150, 46}); }

        PlayingHost host{*processor};
    };
} // namespace

TEST_F (TimePanel, TheRangeMenuLabelsTheAxisAndThePointsInTime)
{
    ASSERT_NE (rangeMenu(), nullptr);
    rangeMenu()->menuResult (3); // "2 Bars"
    EXPECT_EQ (band().delayTimeMax.m_value, Defs::TimeMaxOffset::Bars2);
    EXPECT_EQ (wave().getYLabels()->getLabels(), juce::StringArray ({"0", "-4/4", "-8/4"}));

    // The millisecond ranges label the offset the module plays: twice the named time at the bottom.
    rangeMenu()->menuResult (7); // "10ms"
    EXPECT_EQ (wave().getYLabels()->getLabels(), juce::StringArray ({"0\n[ms]", "-10", "-20"}));
    EXPECT_EQ (wave().getScale().pointText (0.0f), "-20.000ms");
    EXPECT_EQ (wave().getScale().pointText (1.0f), "0.000ms");
}

TEST_F (TimePanel, TheRatioIsTheLfoPeriodOverTheRangeAndReachesTheOffsetStrip)
{
    auto* strip = controlAt<WaveTimeOffset> (controls(), {0, 56, 285, 46});
    ASSERT_NE (strip, nullptr);
    set (band().delayTimeMax, Defs::TimeMaxOffset::Bar1);
    struct Case
    {
        LfoTimingMode timing;
        Defs::LfoLength length;
        float speed;
        float ratio;
    };
    for (const auto& c : {Case{LfoTimingMode::Beat, Defs::LfoLength::L1_4, 0.5f, 0.25f},
                          Case{LfoTimingMode::Hz, Defs::LfoLength::Bar1, speedFor (2.0f), 0.25f},
                          Case{LfoTimingMode::Note, Defs::LfoLength::Bar1, 0.5f, -1.0f}})
    {
        set (lfo().length, c.length);
        set (lfo().speed, c.speed);
        set (lfo().timingMode, c.timing);
        EXPECT_NEAR (wave().getTimeBackground()->getTimeScale(), c.ratio, 1e-4f);
        EXPECT_NEAR (strip->getTimeScale(), c.ratio, 1e-4f);
    }
}

TEST_F (TimePanel, RebuiltPanelsKeepTheOffsetStripInStep)
{
    set (lfo().timingMode, LfoTimingMode::Beat);
    set (lfo().length, Defs::LfoLength::L1_4);
    // Another band and back: strip and wave panel are new.
    set (document().time.split.highFrequencyParameter, 0.7f);
    set (document().time.split.selectedBand, Defs::Band::High);
    tick();
    set (document().time.split.selectedBand, Defs::Band::Mid);
    tick();
    set (band().delayTimeMax, Defs::TimeMaxOffset::Bars2);
    ASSERT_NE (timePanel().getTimeOffsetDisplay(), nullptr);
    EXPECT_FLOAT_EQ (timePanel().getTimeOffsetDisplay()->getTimeScale(), 0.125f);

    // With the wave enlarged the strip is gone; a change then reaches the wave alone.
    ASSERT_NE (wave().getZoomButton(), nullptr);
    click (*wave().getZoomButton());
    tick();
    EXPECT_EQ (timePanel().getTimeOffsetDisplay(), nullptr);
    set (band().delayTimeMax, Defs::TimeMaxOffset::Bar1);
    EXPECT_FLOAT_EQ (wave().getTimeBackground()->getTimeScale(), 0.25f);
    click (*wave().getZoomButton());
    tick();
    ASSERT_NE (timePanel().getTimeOffsetDisplay(), nullptr);
    EXPECT_FLOAT_EQ (timePanel().getTimeOffsetDisplay()->getTimeScale(), 0.25f);
}

TEST_F (TimePanel, TheBypassNoteShowsWhileTheHostIsStopped)
{
    auto* note = wave().getBypassLabel();
    ASSERT_NE (note, nullptr);
    EXPECT_FALSE (note->isVisible());
    play (false);
    EXPECT_TRUE (wave().getBypassLabel()->isVisible());
    play (true);
    EXPECT_FALSE (wave().getBypassLabel()->isVisible());
}

TEST (TimeWaveScale, LabelsAndRatiosOfEveryRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        int range;
        LfoTimingMode timing;
        Defs::LfoLength length;
        float speed, tempo;
        juce::StringArray labels;
        float ratio;
    };
    const Case cases[]{
        // The LFO's own length.
        {0, LfoTimingMode::Beat, Defs::LfoLength::Bar1, 0.0f, 120.0f, {"0", "-2/4", "-4/4"}, 1.0f},
        {0, LfoTimingMode::Note, Defs::LfoLength::Bar1, 0.0f, 120.0f, {"0"}, -1.0f},
        // Bars: B beats at the tempo.
        {1, LfoTimingMode::Beat, Defs::LfoLength::L1_4, 0.0f, 120.0f, {"0", "-2/4", "-4/4"}, 0.25f},
        {4, LfoTimingMode::Beat, Defs::LfoLength::Bars8, 0.0f, 90.0f, {"0", "-4 B", "-8 B"}, 1.0f},
        {3, LfoTimingMode::Hz, Defs::LfoLength::Bar1, speedFor (1.0f), 120.0f, {"0", "-2 B", "-4 B"}, 0.125f},
        // Milliseconds: the module plays twice the named time at the bottom.
        {5,
         LfoTimingMode::Hz,
         Defs::LfoLength::Bar1,
         speedFor (100.0f),
         120.0f,
         {"0\n[ms]", "-2.5", "-5"},
         2.0f},
        {7, LfoTimingMode::Beat, Defs::LfoLength::L1_128, 0.0f, 120.0f, {"0\n[ms]", "-20", "-40"}, 0.390625f},
        {6, LfoTimingMode::Note, Defs::LfoLength::Bar1, 0.0f, 120.0f, {"0\n[ms]", "-10", "-20"}, -1.0f},
        // No tempo yet, or a stored range the module does not know: no scale.
        {1, LfoTimingMode::Beat, Defs::LfoLength::Bar1, 0.0f, nan, {"0"}, -1.0f},
        {6, LfoTimingMode::Hz, Defs::LfoLength::Bar1, 0.5f, 0.0f, {"0"}, -1.0f},
        {8, LfoTimingMode::Beat, Defs::LfoLength::Bar1, 0.0f, 120.0f, {"0"}, -1.0f},
        {-1, LfoTimingMode::Beat, Defs::LfoLength::Bar1, 0.0f, 120.0f, {"0"}, -1.0f},
    };
    for (const auto& c : cases)
    {
        TimeWaveScale::Input input;
        input.range = c.range;
        input.timing = c.timing;
        input.length = c.length;
        input.speed = c.speed;
        input.tempo = c.tempo;
        if (c.timing != LfoTimingMode::Note)
            input.lfoLabels = {"0", "1/4", "2/4", "3/4", "4/4"};
        const auto result = TimeWaveScale::compute (input);
        EXPECT_EQ (result.labels, c.labels) << c.range << " " << static_cast<int> (c.timing);
        EXPECT_NEAR (result.ratio, c.ratio, 1e-4f) << c.range << " " << static_cast<int> (c.timing);
    }
}

TEST (TimeWaveScale, PointTextsCountDownFromTheTop)
{
    TimeWaveScale::Input input;
    input.range = 5;
    const auto fine = TimeWaveScale::compute (input);
    EXPECT_EQ (fine.pointText (0.0f), "-5.000ms");
    EXPECT_EQ (fine.pointText (0.5f), "-2.500ms");

    input.range = 0;
    input.lfoLabels = {"0", "1/4", "2/4", "3/4", "4/4"};
    input.lfoPosition = [] (float x) { return juce::String (x, 2) + "s"; };
    const auto linked = TimeWaveScale::compute (input);
    EXPECT_EQ (linked.pointText (1.0f), "0.00s");
    EXPECT_EQ (linked.pointText (0.25f), "-0.75s");
    input.lfoPosition = {};
    EXPECT_EQ (TimeWaveScale::compute (input).pointText (0.25f), "-0.750");
}
} // namespace wr::test
