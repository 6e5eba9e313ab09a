#include "ui/modules/ModulePanelFixture.h"
#include "ui/modules/StripControls.h"

#include "state/context/AudioPluginContext.h"
#include "state/schema/lfo/WarpelLfoState.h"
#include "ui/modules/time/TimeWarpelUi.h"
#include "ui/modules/time/TimeWaveScale.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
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

        /** The host parameter bound to `node` (not a number without one). */
        float hostValue (const StateModel& node) const
        {
            const int index = processor->getParameterIndexForNode (node.getNodeIndex());
            return index >= 0 ? processor->getParameters()[index]->getValue()
                              : std::numeric_limits<float>::quiet_NaN();
        }

        /** Plays `blocks` blocks of a slow ramp in both channels (rising by 2^-16 a sample, so that an output
            sample tells which input sample it is) under a transport that moves on with them, and returns how
            many samples late each output sample of the last `kept` blocks is; the line must be full by
            then. */
        std::vector<double> lags (int blocks = 12, int kept = 1)
        {
            constexpr double step = 1.0 / 65536.0;
            juce::AudioBuffer<float> buffer (2, 512);
            juce::MidiBuffer midi;
            std::vector<double> late;
            for (int b = 0; b < blocks; ++b)
            {
                for (int i = 0; i < 512; ++i)
                    for (int c = 0; c < 2; ++c)
                        buffer.setSample (
                            c, i, static_cast<float> (-1.0 + static_cast<double> (m_ramp + i) * step));
                host.transport.info.setTimeInSamples (m_ramp);
                host.transport.info.setPpqPosition (static_cast<double> (m_ramp) / 44100.0 * 2.0);
                processor->processBlock (buffer, midi);
                if (b >= blocks - kept)
                    for (int i = 0; i < 512; ++i)
                        late.push_back (static_cast<double> (m_ramp + i) -
                                        (buffer.getSample (0, i) + 1.0) / step);
                m_ramp += 512;
            }
            return late;
        }

        static double mean (const std::vector<double>& values)
        {
            double sum = 0.0;
            for (double v : values)
                sum += v;
            return sum / static_cast<double> (values.size());
        }

        PlayingHost host{*processor};

    private:
        std::int64_t m_ramp = 0;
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

TEST_F (TimePanel, TheOffsetStripDrawsTheBandsInputAndAPointerAsFarBehindAsTheWaveSays)
{
    auto* strip = timePanel().getTimeOffsetDisplay();
    ASSERT_NE (strip, nullptr);
    // A quarter-note LFO against a one-bar range: a period is a quarter of the range, so a wave at 0.6 (a
    // fifth of the range late) puts the pointer 0.8 periods behind the play position.
    set (lfo().timingMode, LfoTimingMode::Beat);
    set (lfo().length, Defs::LfoLength::L1_4);
    set (band().delayTimeMax, Defs::TimeMaxOffset::Bar1);
    auto& modifier = lfo().wave.getWaveModifier();
    modifier.clear (StateUpdateContext (0));
    modifier.addPoint (0, 0.6f, 1, StateUpdateContext (0));
    set (document().metaData.editorOpen, true);
    for (int block = 0; block < 16; ++block)
        host.run();
    context.getData().getTimerSlaves().runPass();

    const auto& live = processor->getLiveValues();
    ASSERT_NEAR (live.speedFactor.load(), 0.8f, 1e-4f);
    ASSERT_EQ (live.pointerHidden.load(), 0.0f);
    const float position = live.playPosition.load();
    ASSERT_TRUE (position >= 0.0f && position < 1.0f);

    const auto image = snapshot (*strip);
    const auto area = strip->getDisplayArea(); // (5, 3, 274, 40)
    float behind = position - 0.8f;
    behind -= std::floor (behind);
    const float pointerX = (float)area.getX() + behind * (float)area.getWidth();
    const float playX = (float)area.getX() + position * (float)area.getWidth();
    // Above the traced input: the red pointer line and the light play line, nothing else that bright.
    const int row = area.getY() + 2;
    for (int x = area.getX(); x < area.getRight(); ++x)
    {
        const auto pixel = image.getPixelAt (x, row);
        if (pixel.getRed() > 150 && pixel.getGreen() < 120)
        {
            EXPECT_NEAR ((float)x, pointerX, 1.0f) << "pointer";
        }
        else if (pixel.getGreen() > 150 && pixel.getBlue() > 150)
        {
            EXPECT_NEAR ((float)x, playX, 1.0f) << "play line";
        }
    }
    EXPECT_GT (image.getPixelAt ((int)pointerX, row).getRed(), 150);

    // The input (a sine of 0.5) fills the middle half of the strip's height, a column away from the lines.
    int column = area.getX() + 1;
    while (std::abs ((float)column - pointerX) < 3.0f || std::abs ((float)column - playX) < 3.0f)
        column += 4;
    const int centre = area.getCentreY();
    EXPECT_NE (image.getPixelAt (column, centre - 5), image.getPixelAt (column, row)) << column;
    EXPECT_NE (image.getPixelAt (column, centre + 5), image.getPixelAt (column, area.getBottom() - 2))
        << column;
}

TEST_F (TimePanel, EachControlMovesItsSettingAndHowLateTheSoundComes)
{
    // The wave at the bottom: the whole range late (at 44.1 kHz "10ms" plays 20 ms, 882 samples, late, "20ms"
    // 40 ms), behind the plug-in's own latency.
    auto& modifier = lfo().wave.getWaveModifier();
    modifier.clear (StateUpdateContext (0));
    modifier.addPoint (0, -1.0f, 1, StateUpdateContext (0));
    set (lfo().smoothing, 0.0f);
    ASSERT_NE (rangeMenu(), nullptr);
    rangeMenu()->menuResult (7); // "10ms"
    const double shorter = lags().back();
    for (double late : lags())
        ASSERT_NEAR (late, shorter, 0.05);
    const double latency = shorter - 882.0;
    EXPECT_GE (latency, 0.0);
    EXPECT_LT (latency, 100.0);

    rangeMenu()->menuResult (8); // "20ms"
    EXPECT_EQ (band().delayTimeMax.m_value, Defs::TimeMaxOffset::Ms20);
    EXPECT_TRUE (std::isnan (hostValue (band().delayTimeMax))) << "the module has no parameters of its own";
    for (double late : lags())
        ASSERT_NEAR (late - shorter, 882.0, 0.05);

    // The mix dragged down: part of the input comes on time, so the sound is on average earlier; as late
    // as the mix says.
    MoveControl* mix = nullptr;
    for (auto* child : container().getChildren())
        if (auto* slider = dynamic_cast<MoveControl*> (child); slider != nullptr && child->getX() >= 593)
            mix = slider;
    ASSERT_NE (mix, nullptr);
    dragUp (*mix, -30);
    const float wet = band().mix.m_value;
    ASSERT_LT (wet, 1.0f);
    EXPECT_NEAR (hostValue (band().mix), wet, 1e-6f);
    EXPECT_NEAR (mean (lags()) - latency, 1764.0 * wet, 2.0);

    // Step mode: a square wave drops to the bottom halfway through each 20 Hz cycle. "Smooth" fades into the
    // late sound over the 4 ms before the drop, so that some samples come well between on time and about the
    // whole range late; "Instant" switches within a sample. No host parameter.
    set (band().mix, 1.0f);
    modifier.clear (StateUpdateContext (0));
    for (const auto& [x, y] : {std::pair{0, 1.0f}, {4095, 1.0f}, {4096, -1.0f}, {8191, -1.0f}})
        modifier.addPoint (x, y, 3, StateUpdateContext (0));
    set (lfo().timingMode, LfoTimingMode::Hz);
    set (lfo().speed, speedFor (20.0f));
    auto between = [&]
    {
        int count = 0;
        for (double late : lags (12, 8)) // 4096 samples: almost two cycles of 2205
            count += late - latency > 10.0 && late - latency < 1600.0 ? 1 : 0;
        return count;
    };
    EXPECT_GT (between(), 100);
    auto* step = controlAt<SelectControl> (controls(), {160, 0, 125, 46});
    ASSERT_NE (step, nullptr);
    step->menuResult (2); // "Instant"
    EXPECT_EQ (band().stepMode.m_value, Defs::TimeStepMode::Instant);
    EXPECT_TRUE (std::isnan (hostValue (band().stepMode)));
    EXPECT_LT (between(), 8);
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
