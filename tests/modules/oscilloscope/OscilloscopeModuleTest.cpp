/*
 * Drives the oscilloscope module through the test fixture and checks that it observes the signal
 * without altering it, except when one band is soloed. Tests write parameters first, then run
 * blocks, and only then read audio, traces, LFO state or flags. The fixture class supplies the
 * crossover setup, a two-tone generator and a single-frequency amplitude probe, which together let
 * the solo test tell bands apart. The LFO test also brings in the Liquid module as a contrast, and
 * the trace and selection tests select it as the section that is not the oscilloscope.
 */
#include "modules/framework/ModuleFixture.h"

#include "modules/oscilloscope/OscilloscopeWarpelProcessor.h"
#include "modulation/lfo/WaveOsc.h"
#include "state/context/DisplayData.h"

#include <cmath>

namespace wr
{
using wr::test::ModuleTest;

namespace
{
    class OscilloscopeModule : public ModuleTest
    {
    protected:
        // Each test starts with just this module; a test that needs another one calls only() again
        // with the full set.
        OscilloscopeModule() { only ({WarpelId::Oscilloscope}); }

        OscilloscopeWarpelProcessor& scope()
        {
            // The cast is unchecked, so it relies on module() returning this processor type for
            // this id.
            return static_cast<OscilloscopeWarpelProcessor&> (module (WarpelId::Oscilloscope));
        }

        /** Splits the module's signal into three bands with steep crossovers. */
        void split()
        {
            auto& s = audio().oscilloscope.split;
            // The solo test depends on these two points lying between its tones: 40 Hz must fall
            // below the low one and 12 kHz above the high one.
            s.lowFrequencyParameter.setValue (0.3f, StateUpdateContext (0));
            s.highFrequencyParameter.setValue (0.7f, StateUpdateContext (0));
            s.lowSlope.setValue (2, StateUpdateContext (0));
            s.highSlope.setValue (2, StateUpdateContext (0));
        }

        /** A low tone (40 Hz) plus a high one (12 kHz), both channels, continuing from `start`. */
        static juce::AudioBuffer<float> tones (int start, int n)
        {
            juce::AudioBuffer<float> b (2, n);
            for (int i = 0; i < n; ++i)
            {
                // Time counts from start + i, so consecutive blocks join without a phase jump as
                // long as the caller advances start by the block length.
                const double t = (start + i) / 44100.0;
                const auto v = static_cast<float> (0.4 * std::sin (6.283185307179586 * 40.0 * t) +
                                                   0.4 * std::sin (6.283185307179586 * 12000.0 * t));
                b.setSample (0, i, v);
                b.setSample (1, i, v);
            }
            return b;
        }

        /** The amplitude of a frequency in the left channel (the block holds whole cycles of it or many). */
        static double amplitudeAt (const juce::AudioBuffer<float>& b, double frequency, int start)
        {
            // Correlates the block with a cosine and a sine and takes the length of the pair, so
            // the result doesn't depend on the tone's phase. A sine of amplitude 0.4 over whole
            // cycles sums to 0.4 * N / 2, which the factor 2 / N turns back into 0.4.
            double re = 0.0, im = 0.0;
            for (int i = 0; i < b.getNumSamples(); ++i)
            {
                const double w = 6.283185307179586 * frequency * (start + i) / 44100.0;
                re += b.getSample (0, i) * std::cos (w);
                im += b.getSample (0, i) * std::sin (w);
            }
            return 2.0 * std::sqrt (re * re + im * im) / b.getNumSamples();
        }
    };
} // namespace

TEST_F (OscilloscopeModule, WithoutASoloedBandTheSignalPassesBitForBit)
{
    split();
    // Shown in the editor, so that its rack runs.
    audio().metaData.editorOpen.setValue (1, StateUpdateContext (0));
    audio().selectedSection.getSimpleModifier()->setValue (SectionId{WarpelId::Oscilloscope, 0},
                                                           StateUpdateContext (0));
    for (int block = 0; block < 6; ++block)
    {
        auto [in, out] = play();
        // Equality is exact on purpose: rebuilding the signal by summing the bands could differ by
        // rounding and would fail here.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                ASSERT_EQ (out.getSample (c, i), in.getSample (c, i)) << block << " " << c << " " << i;
    }
    // Its band clients sit on the module's band blocks.
    auto& ports = processor().getPorts();
    // Addresses are compared, not contents, so a client working on a copy of the block would fail.
    // The middle band uses the module's working stereo block, the outer two use auxiliary blocks.
    EXPECT_EQ (&scope().getBandClient (0).getBlock(), &ports.getAuxiliary (0));
    EXPECT_EQ (&scope().getBandClient (1).getBlock(), &ports.getStereo (AllPorts::moduleWorking));
    EXPECT_EQ (&scope().getBandClient (2).getBlock(), &ports.getAuxiliary (2));
    EXPECT_EQ (scope().getRack().getWarpelId(), WarpelId::Oscilloscope);
}

TEST_F (OscilloscopeModule, ASoloedBandIsHeardAlone)
{
    split();
    auto& s = audio().oscilloscope.split;
    s.soloSelectedBand.setValue (1, StateUpdateContext (0));
    struct Case
    {
        int band;
        double low, high; // the amplitude of each tone that comes through
    };
    // Band 0 should keep only the 40 Hz tone and band 2 only the 12 kHz one; the middle band is
    // not tried.
    for (const auto& c : {Case{0, 0.4, 0.0}, Case{2, 0.0, 0.4}})
    {
        s.selectedBand.setValue (c.band, StateUpdateContext (0));
        int position = 0;
        // 40 blocks of 512 are 20480 samples, about 0.46 s, which lets the change of band and the
        // restart of the tones at position 0 die away before measuring.
        for (int block = 0; block < 40; ++block, position += 512)
        {
            auto out = tones (position, 512);
            run (out);
        }
        // 0.5 s of signal: whole cycles of both tones.
        auto out = tones (position, 22050);
        // The buffer is processed in place, so it holds the output from here on. Its 22050 samples
        // contain 20 cycles of 40 Hz and 6000 of 12 kHz, so neither tone leaks into the other's
        // measurement.
        run (out);
        EXPECT_NEAR (amplitudeAt (out, 40.0, position), c.low, 0.04) << c.band;
        EXPECT_NEAR (amplitudeAt (out, 12000.0, position), c.high, 0.04) << c.band;
    }
}

TEST_F (OscilloscopeModule, ItsBandReachesTheTracesOnlyWhileTheEditorShowsTheModule)
{
    auto& trace = processor().getBaseContext().getDisplayData()->getTrace (0);
    // Holds the trace by reference, so each call looks at its current contents; one non-zero high
    // or low counts as written.
    const auto written = [&trace]
    {
        for (const auto& entry : trace.m_first)
            if (entry.high() != 0.0f || entry.low() != 0.0f)
                return true;
        return false;
    };
    audio().metaData.editorOpen.setValue (1, StateUpdateContext (0));
    for (auto [selected, shown] :
         {std::pair{WarpelId::Liquid, false}, std::pair{WarpelId::Oscilloscope, true}})
    {
        audio().selectedSection.getSimpleModifier()->setValue (SectionId{selected, 0},
                                                               StateUpdateContext (0));
        // Cleared after the selection changes and before playing, so that a non-zero entry can
        // only come from the blocks below.
        for (auto& entry : trace.m_first)
            entry = {0.0f, 0.0f};
        for (int block = 0; block < 8; ++block)
            play();
        EXPECT_EQ (written(), shown) << static_cast<int> (selected);
    }
}

TEST_F (OscilloscopeModule, EveryBandStaysDry)
{
    auto& ports = *processor().getPorts().getWarpelPorts (WarpelId::Oscilloscope);
    for (int b = 0; b < 3; ++b)
    {
        // A port that isn't per-sample holds one constant value, so checking the first sample
        // covers the block.
        EXPECT_FALSE (ports.m_mix[static_cast<size_t> (b)].port.perSample) << b;
        EXPECT_EQ (ports.m_mix[static_cast<size_t> (b)].port.channel()[0], 0.0f) << b;
    }
}

// A one-shot run of the Liquid module's LFO ends at its section's end phase; the oscilloscope's runs on to
// the end of the cycle.
TEST_F (OscilloscopeModule, AOneShotLfoRunsTheWholeCycleWhateverItsEndPhase)
{
    // Liquid joins as the control case: it gets identical LFO settings, so a difference in where
    // the run stops comes from the module.
    only ({WarpelId::Oscilloscope, WarpelId::Liquid});
    for (auto id : {WarpelId::Oscilloscope, WarpelId::Liquid})
    {
        auto& l = lfo (id, 1);
        l.timingMode.setValue (1, StateUpdateContext (0));
        // Solves 0.02 * 2^(18 v) = 11.025 Hz for v, about 0.506. At 44.1 kHz that gives a cycle of
        // 4000 samples.
        l.speed.setValue (static_cast<float> (std::log2 (11.025 / 0.02) / 18.0), StateUpdateContext (0));
        l.triggerMode.setValue (static_cast<int> (LfoTriggerMode::OneShot), StateUpdateContext (0));
        // A quarter of the 4000-sample cycle, so a run that obeys it stops after about 1000
        // samples.
        l.oneShotEndPhase.setValue (0.25f, StateUpdateContext (0));
    }
    play();
    auto in = noise (512);
    juce::MidiBuffer midi;
    // The note sits on the block's first sample, so the whole block counts towards the run, which
    // is why the count below starts at 512.
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 1.0f), 0);
    run (in, midi);

    auto& scopeOsc = *module (WarpelId::Oscilloscope).getBandLfo (0, 1)->osc;
    auto& liquidOsc = *module (WarpelId::Liquid).getBandLfo (0, 1)->osc;
    const double period = 44100.0 / scopeOsc.getFrequency();
    // An assertion rather than an expectation, because the block counts below are derived from
    // this period and mean nothing if it is off.
    ASSERT_NEAR (period, 4000.0, 10.0);

    // Four more blocks bring the total to 2560 samples, phase 0.64: past Liquid's end phase but
    // short of a full cycle.
    for (int played = 512; played < period * 0.6; played += 512)
        play();
    EXPECT_TRUE (liquidOsc.isStopped());
    EXPECT_FALSE (scopeOsc.isStopped());
    // Five further blocks make 5120 samples, beyond the 4000 of one cycle.
    for (int played = 0; played < period * 0.6; played += 512)
        play();
    EXPECT_TRUE (scopeOsc.isStopped());
    // The finished run rests at the end of the cycle instead of wrapping back to 0.
    EXPECT_GT (scopeOsc.getDisplayPhase(), 0.99f);
    EXPECT_NEAR (liquidOsc.getDisplayPhase(), 0.25f, 1e-6f);
}

TEST_F (OscilloscopeModule, TheTracesKnowWhetherTheModuleIsSelectedAndFrozen)
{
    auto& traces = processor().getOscilloscopeProcessor();
    struct Case
    {
        WarpelId selected;
        bool frozen;
        bool expectSelected, expectFrozen;
    };
    // The order matters: the third case keeps frozen on from the second and changes just the
    // selection, so it shows the flag dropping for that reason alone.
    const Case cases[] = {
        {WarpelId::Oscilloscope, false, true, false},
        {WarpelId::Oscilloscope, true, true, true},
        {WarpelId::Liquid, true, false, false}, // "frozen" holds only while the module is selected
        {WarpelId::Liquid, false, false, false},
    };
    for (const auto& c : cases)
    {
        audio().selectedSection.getSimpleModifier()->setValue (SectionId{c.selected, 0},
                                                               StateUpdateContext (0));
        audio().oscilloscope.frozen.setValue (c.frozen ? 1 : 0, StateUpdateContext (0));
        // The flags are read after a block has run with the new settings.
        play();
        EXPECT_EQ (traces.isModuleSelected(), c.expectSelected) << static_cast<int> (c.selected) << c.frozen;
        EXPECT_EQ (traces.isFrozen(), c.expectFrozen) << static_cast<int> (c.selected) << c.frozen;
    }
}

TEST_F (OscilloscopeModule, SwitchedOffOrAtMasterMixZeroTheInputStillPassesUnchanged)
{
    split();
    expectDryAtMasterMixZeroAndWhenOff (WarpelId::Oscilloscope);
}
} // namespace wr
