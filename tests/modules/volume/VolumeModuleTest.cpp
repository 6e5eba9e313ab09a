/*
 * Plays noise through the whole processor with Volume as the module in the rack and compares
 * output with input. Tests change the audio-side document, or go through a host parameter, MIDI or
 * a saved state, and then process blocks to see the effect. play returns an input and output pair,
 * while run works in place, so tests that use run keep a copy of the input.
 */
#include "modules/framework/ModuleFixture.h"
#include "modulation/lfo/WaveOsc.h"

#include "modules/volume/VolumeWarpelProcessor.h"
#include "plugin/params/DawParameter.h"
#include "state/schema/modules/VolumeWarpelState.h"

namespace wr
{
using wr::test::ModuleTest;

namespace
{
    class VolumeModule : public ModuleTest
    {
    protected:
        VolumeModule() { only ({WarpelId::Volume}); }

        // The cast is unchecked and relies on the bands of the Volume module being of this type.
        // Band 1 is the mid band.
        VolumeWarpelBandState& band (int b)
        {
            return static_cast<VolumeWarpelBandState&> (*audio().volume.getBand (b));
        }
    };
} // namespace

TEST_F (VolumeModule, WaveAndGainScaleTheSignal)
{
    struct Case
    {
        // The expected factor is the modulation times the gain, so y = 0 at unity gain gives 0.5.
        // The outer gains are exactly 16 and 1/16, about 24.08 dB, not the 15.85 that a strict 24
        // dB would give.
        float waveY, gain, factor;
    };
    // y = 1 is a modulation of 1, y = -1 of 0; gain 0.5 is unity, 0 and 1 are -24 and +24 dB.
    for (const auto& c : {Case{1.0f, 0.5f, 1.0f}, Case{1.0f, 0.0f, 1.0f / 16.0f}, Case{1.0f, 1.0f, 16.0f},
                          Case{-1.0f, 0.5f, 0.0f}, Case{-1.0f, 1.0f, 0.0f}, Case{0.0f, 0.5f, 0.5f}})
    {
        // A new processor for each case starts without the previous gain and wave, which is why
        // the rack has to be reduced to Volume again.
        make (44100.0);
        only ({WarpelId::Volume});
        setFlat (lfo (WarpelId::Volume, 1), c.waveY);
        band (1).gain.setValue (c.gain, StateUpdateContext (0));
        for (int block = 0; block < 3; ++block)
        {
            auto [in, out] = play();
            // At a factor of 1 the signal must come back bit for bit. Otherwise the tolerance
            // grows with the gain, to 1.6e-5 at a factor of 16, but does not sink below 1e-6.
            if (c.factor == 1.0f)
                EXPECT_EQ (maxError (in, out), 0.0f) << c.waveY << " " << c.gain;
            else
                EXPECT_LE (maxError (in, out, c.factor), 1e-6f * std::max (1.0f, c.factor))
                    << c.waveY << " " << c.gain;
        }
    }
}

TEST_F (VolumeModule, TriggerSmoothingLatencyOnlyForRetriggeredLfos)
{
    for (const auto& [rate, expected] : {std::pair{44100.0, 265}, std::pair{48000.0, 289}})
    {
        make (rate);
        only ({WarpelId::Volume});
        auto& volume = module (WarpelId::Volume);
        EXPECT_EQ (volume.getLatencySamples(), 0);
        // One retriggered LFO, here in band 2, is enough to delay the whole module.
        lfo (WarpelId::Volume, 2).triggerMode.setValue (1, StateUpdateContext (0));
        EXPECT_EQ (volume.getLatencySamples(), expected);
        EXPECT_EQ (volume.getExtraLatency(), expected);
        // With Volume alone in the rack, the latency requested from the host equals the module's
        // own.
        EXPECT_EQ (processor().getRequestedLatency(), expected);
        // The LFO stays retriggered, so the latency must vanish through the smoothing switch
        // alone.
        audio().triggerSmoothing.setValue (0, StateUpdateContext (0));
        EXPECT_EQ (volume.getLatencySamples(), 0);
        EXPECT_EQ (processor().getRequestedLatency(), 0);
    }
}

TEST_F (VolumeModule, DelaysTheSignalByItsLatencyWithFlatWaves)
{
    lfo (WarpelId::Volume, 1).triggerMode.setValue (1, StateUpdateContext (0));
    setFlat (lfo (WarpelId::Volume, 1), 1.0f);
    const int latency = module (WarpelId::Volume).getLatencySamples();
    ASSERT_EQ (latency, 265);
    auto in = noise (2048);
    auto out = in;
    for (int start = 0; start < 2048; start += 512)
    {
        // The block is a view into out, so the four runs overwrite it piece by piece while in
        // keeps the original.
        juce::AudioBuffer<float> block (out.getArrayOfWritePointers(), 2, start, 512);
        run (block);
    }
    // Output sample i is compared with input sample i - 265, as the flat wave at the top leaves
    // nothing but the delay.
    EXPECT_LE (maxError (in, out, 1.0f, latency), 1e-7f);
}

TEST_F (VolumeModule, HostGainParameterReachesTheBand)
{
    auto* parameter = processor().getDawParameter (1148 + 65);
    ASSERT_NE (parameter, nullptr);
    // The parameter is looked up by position, so checking its name shows at once when the order of
    // the parameters has moved.
    EXPECT_EQ (parameter->getName (100), "Volume Mid Gain");
    setFlat (lfo (WarpelId::Volume, 1), 1.0f);
    play();
    parameter->setValueNotifyingHost (1.0f);
    float last = 0.0f;
    for (int block = 0; block < 40; ++block)
    {
        auto [in, out] = play();
        // Each pass overwrites the error, so the gain may still be gliding in the first 39 blocks
        // and must have arrived by the last.
        last = maxError (in, out, 16.0f);
    }
    EXPECT_LE (last, 1e-5f); // the smoothed gain has settled on +24 dB
}

TEST_F (VolumeModule, MidiNoteRestartsARetriggeredLfoAtItsSample)
{
    // Without trigger smoothing there is no latency, so output and input samples can be compared
    // at the same index.
    audio().triggerSmoothing.setValue (0, StateUpdateContext (0));
    auto& l = lfo (WarpelId::Volume, 1);
    // A square wave: top for the first half of the cycle, bottom for the second; a cycle of about 1000
    // samples, restarted by MIDI notes.
    setPoints (l, {{0, 1.0f}, {4000, 1.0f}, {4096, -1.0f}, {8100, -1.0f}});
    l.smoothing.setValue (0.0f, StateUpdateContext (0));
    l.timingMode.setValue (1, StateUpdateContext (0));
    // The speed is logarithmic: 0.02 Hz times 2 to the power 18 x speed gives 44.1 Hz, which at
    // 44.1 kHz is a cycle of 1000 samples.
    l.speed.setValue (std::log2 (44.1f / 0.02f) / 18.0f, StateUpdateContext (0));
    l.triggerMode.setValue (1, StateUpdateContext (0));

    auto first = noise (512);
    run (first);
    auto in = noise (512);
    auto out = in;
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 1.0f), 200);
    run (out, midi);
    // Before the note the LFO is past half its cycle (silent); from the note on it is back at the top.
    for (int i = 120; i < 195; ++i)
        EXPECT_EQ (out.getSample (0, i), 0.0f) << i;
    // These samples lie 10 to 311 after the note, well inside the 500 samples of the wave's upper
    // half. The first ten are left out, so the exact shape of the edge is not tested.
    for (int i = 210; i < 512; ++i)
        EXPECT_NEAR (out.getSample (1, i), in.getSample (1, i), 1e-6f) << i;
}

TEST_F (VolumeModule, AUserWaveFiredByMidiSoundsInItsSection)
{
    auto& section = lfo (WarpelId::Volume, 1);
    setFlat (section, 1.0f);
    section.smoothing.setValue (0.0f, StateUpdateContext (0));
    audio().triggerSmoothing.setValue (0, StateUpdateContext (0));
    auto& userWave = *audio().getUserWave (2);
    userWave.waveStateModel.getWaveModifier().clear (StateUpdateContext (0));
    userWave.waveStateModel.getWaveModifier().addPoint (0, -1.0f, 1, StateUpdateContext (0));
    // The target names module, section and band, and it must match the section set up above for
    // the fired wave to land there.
    userWave.targetWave.getSimpleModifier()->setValue (SectionBandId{WarpelId::Volume, 0, Defs::Band::Mid},
                                                       StateUpdateContext (0));
    audio().fireWavesViaMidi.setValue (1, StateUpdateContext (0));
    auto [before, passed] = play();
    EXPECT_EQ (maxError (before, passed), 0.0f);
    // The test asks for a change of the indicator and not for a particular value, so its earlier
    // state has to be kept.
    const bool indicator = userWave.triggerIndicator.m_value;

    // Note 63 is pitch class 3: the third user wave, the flat bottom, from the next block on.
    auto in = noise (512);
    auto out = in;
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 63, 1.0f), 100);
    run (out, midi);
    EXPECT_NE (userWave.triggerIndicator.m_value, indicator);
    auto [after, silenced] = play();
    EXPECT_EQ (silenced.getMagnitude (0, 512), 0.0f);
    // Firing has to bring the user wave into the section itself, and the two wave models must then
    // be equal.
    EXPECT_TRUE (WaveStateModel::equals (section.wave, userWave.waveStateModel));
}

TEST_F (VolumeModule, AReplacedDocumentStopsTheLfosThatWaitForTriggers)
{
    // Saved with the mid band's LFO restarted by MIDI notes.
    for (auto* document : {&user(), &audio()})
        document->volume.getBand (1)->m_sections[0]->lfo.triggerMode.setValue (1, StateUpdateContext (0));
    // Both copies of the document were given the trigger mode, so the saved state holds it
    // whichever copy is read.
    juce::MemoryBlock saved;
    processor().getStateInformation (saved);

    // The reference is used again after the state is loaded, so the test relies on the module and
    // its oscillator outliving a replaced document.
    auto& osc = *module (WarpelId::Volume).getBandLfo (0, 1)->osc;
    auto in = noise (512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 1.0f), 100);
    run (in, midi);
    // If the LFO were not running here, the final check would pass without proving anything.
    ASSERT_FALSE (osc.isStopped()) << "the note should have started the LFO";

    // An edit of the document is no replacement.
    audio().masterMix.setValue (0.9f, StateUpdateContext (0));
    EXPECT_FALSE (osc.isStopped());

    processor().setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    // Runs the queued audio-side work by hand, since no block is played between loading the state
    // and the check.
    processor().getPluginContext().executeAudioQueue();
    EXPECT_TRUE (osc.isStopped());
}
} // namespace wr
