#include "modules/framework/ModuleFixture.h"

#include "modulation/lfo/WaveOsc.h"
#include "modules/time/TimeWarpelProcessor.h"
#include "plugin/processor/LiveValues.h"
#include "state/schema/modules/TimeWarpelState.h"

namespace wr
{
using wr::test::ModuleTest;

namespace
{
    class TimeModule : public ModuleTest
    {
    protected:
        TimeModule() { useTime(); }

        /** Time alone in the rack, its lines made on the user side and handed over, and its mid band's wave
           at the bottom with the given range; constant delay-time blocks (no LFO smoothing). */
        void useTime (Defs::TimeMaxOffset range = Defs::TimeMaxOffset::Ms2_5, float waveY = -1.0f)
        {
            only ({WarpelId::Time});
            user().time.VISIBLE.setValue (1, StateUpdateContext (0));
            auto& l = lfo (WarpelId::Time, 1);
            setFlat (l, waveY);
            l.smoothing.setValue (0.0f, StateUpdateContext (0));
            band().delayTimeMax.setValue (static_cast<int> (range), StateUpdateContext (0));
        }

        TimeWarpelBandState& band (int b = 1)
        {
            return static_cast<TimeWarpelBandState&> (*audio().time.getBand (b));
        }
        TimeWarpelProcessor& time() { return static_cast<TimeWarpelProcessor&> (module (WarpelId::Time)); }

        /** Plays `in` in blocks of 512 and returns the output. */
        juce::AudioBuffer<float> playAll (const juce::AudioBuffer<float>& in)
        {
            auto out = in;
            for (int start = 0; start < in.getNumSamples(); start += 512)
            {
                juce::AudioBuffer<float> block (out.getArrayOfWritePointers(), 2, start,
                                                std::min (512, in.getNumSamples() - start));
                run (block);
            }
            return out;
        }

        /** Whether out is in delayed by `delay` samples with silence before (to the rounding of the rack's
            fade-in when a module is switched on). */
        static bool isDelayed (const juce::AudioBuffer<float>& in, const juce::AudioBuffer<float>& out,
                               int delay)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < out.getNumSamples(); ++i)
                    if (std::abs (out.getSample (c, i) - (i >= delay ? in.getSample (c, i - delay) : 0.0f)) >
                        1e-7f)
                        return false;
            return true;
        }
    };
} // namespace

TEST_F (TimeModule, StoppedTransportPassesTheInput)
{
    m_head.playing = false;
    const auto in = noise (2048);
    EXPECT_TRUE (isDelayed (in, playAll (in), 0));
}

TEST_F (TimeModule, BottomOfTheWaveDelaysByTheWholeRange)
{
    const auto in = noise (4096);
    EXPECT_TRUE (isDelayed (in, playAll (in), 220)); // 5 ms at 44.1 kHz, whole samples
    EXPECT_TRUE (band().ringBufferContainer.m_value != nullptr);

    // At the top of the wave there is no offset.
    make (44100.0);
    useTime (Defs::TimeMaxOffset::Ms20, 1.0f);
    EXPECT_TRUE (isDelayed (in, playAll (in), 0));

    // A range outside the list is no offset.
    make (44100.0);
    useTime (static_cast<Defs::TimeMaxOffset> (9), -1.0f);
    EXPECT_TRUE (isDelayed (in, playAll (in), 0));
}

TEST_F (TimeModule, MillisecondRangesAtTheBottomReadTheirSinglePrecisionTimeInWholeSamples)
{
    // "10ms" and "20ms" play 0.02 and 0.04 seconds late in single precision (0.0199999996 and 0.0399999991):
    // 881.99998 and 1763.99996 samples at 44.1 kHz, which the constant delay time reads truncated.
    const auto in = noise (4096);
    for (const auto& [range, delay] :
         {std::pair{Defs::TimeMaxOffset::Ms10, 881}, std::pair{Defs::TimeMaxOffset::Ms20, 1763}})
    {
        make (44100.0);
        useTime (range, -1.0f);
        EXPECT_TRUE (isDelayed (in, playAll (in), delay)) << delay;
    }
}

TEST_F (TimeModule, OneBarAtTheBottomStartsWithTwoSecondsOfSilence)
{
    useTime (Defs::TimeMaxOffset::Bar1);
    const auto in = noise (3 * 44100);
    EXPECT_TRUE (isDelayed (in, playAll (in), 88200));

    // Stopping and starting again begins with an empty line: the old run's audio never comes back, although
    // the line is cleared a part per block.
    m_head.playing = false;
    playAll (noise (512));
    m_head.playing = true;
    m_head.samples = 0.0;
    const auto again = noise (2 * 44100);
    const auto out = playAll (again);
    EXPECT_EQ (out.getMagnitude (0, 88200), 0.0f); // both channels
}

TEST_F (TimeModule, AsLfoLengthFollowsTheRateAndSurvivesAZeroRate)
{
    useTime (Defs::TimeMaxOffset::AsLfoLength);
    auto& osc = *time().getBandLfo (0, 1)->osc;
    osc.setFrequency (2.0);
    EXPECT_FLOAT_EQ (time().getBandClient (1).getHalfRange(), 0.25f); // a range of 0.5 s
    osc.setFrequency (0.0);
    const float h = time().getBandClient (1).getHalfRange();
    EXPECT_TRUE (std::isfinite (h));
    EXPECT_FLOAT_EQ (h, static_cast<float> (0.5 / WaveOsc::lowestFrequency));
}

TEST_F (TimeModule, SmoothCrossfadesTheLast4MillisecondsBeforeAJumpAcrossBlocks)
{
    // A ramp from the bottom to the top over one bar (88200 samples at 120 BPM): the offset falls from 5 ms
    // to 0 and jumps back to 5 ms at sample 88200, 136 samples into a block.
    const auto in = noise (90112);
    juce::AudioBuffer<float> outputs[2];
    for (int step = 0; step < 2; ++step)
    {
        make (44100.0);
        useTime();
        setPoints (lfo (WarpelId::Time, 1), {{0, -1.0f}, {8191, 1.0f}});
        band().stepMode.setValue (step, StateUpdateContext (0)); // 0 Smooth, 1 Instant
        outputs[step] = playAll (in);
    }
    int first = -1, last = -1;
    for (int i = 0; i < in.getNumSamples(); ++i)
        if (outputs[0].getSample (0, i) != outputs[1].getSample (0, i))
        {
            if (first < 0)
                first = i;
            last = i;
        }
    // The fade covers the 176 samples before the jump (the first of them with weight 0) and begins in the
    // block before it; the two samples after the jump differ only by the line's read speed.
    ASSERT_GE (first, 0);
    EXPECT_GE (first, 88201 - 176);
    EXPECT_LE (last, 88203);
    EXPECT_GE (last - first + 1, 170);
    EXPECT_LT (first, 88064);
    EXPECT_GT (last, 88064);
}

TEST_F (TimeModule, TailLastsUntilTwiceTheRangeOfSilenceWasWritten)
{
    useTime (Defs::TimeMaxOffset::Ms10); // tail of 2 x 441 frames
    playAll (noise (512));
    EXPECT_FALSE (time().isIdle());
    juce::AudioBuffer<float> silence (2, 512);
    silence.clear();
    playAll (silence);
    EXPECT_FALSE (time().isIdle());
    playAll (silence);
    EXPECT_TRUE (time().isIdle());
    m_head.playing = false;
    playAll (noise (512));
    EXPECT_TRUE (time().isIdle());
}

TEST_F (TimeModule, HidingTheModuleLetsItsLinesGo)
{
    playAll (noise (512));
    ASSERT_NE (band (0).ringBufferContainer.m_value, nullptr);
    user().time.VISIBLE.setValue (0, StateUpdateContext (0));
    playAll (noise (512));
    for (int b = 0; b < 3; ++b)
        EXPECT_EQ (band (b).ringBufferContainer.m_value, nullptr) << b;
    EXPECT_FALSE (time().getBandClient (1).hasRing());
}
TEST_F (TimeModule, TheShownBandsOffsetIsPublishedForTheEditorsOffsetStrip)
{
    const auto& live = processor().getLiveValues();
    auto speed = [&live] { return live.speedFactor.load(); };
    auto hidden = [&live] { return live.pointerHidden.load(); };
    setFlat (lfo (WarpelId::Time, 1), 0.0f); // half the range late
    setFlat (lfo (WarpelId::Time, 2), 1.0f); // no offset

    // Closed editor: nothing is published.
    playAll (noise (512));
    EXPECT_TRUE (std::isnan (speed()));
    EXPECT_EQ (hidden(), 1.0f);

    audio().metaData.editorOpen.setValue (1, StateUpdateContext (0));
    audio().selectedSection.m_value = SectionId{WarpelId::Time, 0};
    playAll (noise (512));
    EXPECT_FLOAT_EQ (speed(), 0.5f);
    EXPECT_EQ (hidden(), 0.0f);

    // The high band selected but not split off: the mid band it falls back to; split off: its own.
    audio().time.split.selectedBand.setValue (static_cast<int> (Defs::Band::High), StateUpdateContext (0));
    playAll (noise (512));
    EXPECT_FLOAT_EQ (speed(), 0.5f);
    audio().time.split.highFrequencyParameter.setValue (0.7f, StateUpdateContext (0));
    playAll (noise (2048));
    EXPECT_FLOAT_EQ (speed(), 1.0f);

    // Another module's section selected: the Time values stay as they were.
    audio().selectedSection.m_value = SectionId{WarpelId::Volume, 0};
    audio().time.split.selectedBand.setValue (static_cast<int> (Defs::Band::Mid), StateUpdateContext (0));
    playAll (noise (512));
    EXPECT_FLOAT_EQ (speed(), 1.0f);
}
} // namespace wr
