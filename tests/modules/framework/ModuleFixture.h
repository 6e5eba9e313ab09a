#pragma once

#include "plugin/params/DawParameter.h"
#include "plugin/processor/AudioProcessor.h"
#include "state/context/AudioPluginContext.h"
#include "state/document/PluginState.h"
#include "support/TemporaryEnvironment.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <random>

namespace wr::test
{
/** A play head that reports a playing transport at a tempo, advancing with the blocks the test runs. */
struct ModulePlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (playing);
        info.setBpm (bpm);
        info.setTimeInSamples (static_cast<juce::int64> (samples));
        info.setTimeInSeconds (samples / rate);
        info.setPpqPosition (samples / rate * bpm / 60.0);
        return info;
    }
    bool playing = true;
    double bpm = 120.0;
    double rate = 44100.0;
    double samples = 0.0;
};

/** The real processor with only the modules a test switches on, no constant base latency, a playing
    transport at 120 beats per minute, and stereo noise to play. */
class ModuleTest : public ::testing::Test
{
protected:
    ModuleTest() { make (44100.0); }
    ~ModuleTest() override { m_processor.reset(); }

    void make (double rate)
    {
        m_processor.reset();
        m_processor = std::make_unique<AudioProcessor>();
        m_head.rate = rate;
        m_head.samples = 0.0;
        m_processor->setPlayHead (&m_head);
        audio().useConstantBaseLatency.setValue (0, StateUpdateContext (0));
        only ({});
        m_processor->prepareToPlay (rate, 512);
    }

    AudioProcessor& processor() { return *m_processor; }
    PluginState& audio() { return m_processor->getAudioDocument(); }
    PluginState& user() { return m_processor->getUserDocument(); }
    WarpelProcessor& module (WarpelId id) { return *m_processor->getWarpelProcessor (id); }

    /** What the processor's timer does on the message thread: the user side takes the audio side's changes
        (and acknowledges them, so that its own edits count again). */
    void timerTick() { m_processor->getPluginContext().executeUserQueue(); }

    /** Shows and switches on exactly the given modules. */
    void only (std::initializer_list<WarpelId> ids)
    {
        for (auto* state : audio().m_moduleStates)
        {
            bool wanted = false;
            for (auto id : ids)
                wanted = wanted || state->m_warpelId == id;
            state->VISIBLE.setValue (wanted ? 1 : 0, StateUpdateContext (0));
            state->on.setValue (wanted ? 1 : 0, StateUpdateContext (0));
        }
        // A module enters the rack on the user side, whose processor hands the audio side the module's
        // wave tables and follower windows then; shown here straight on the audio side, it gets them too.
        for (auto* state : user().m_moduleStates)
            for (auto id : ids)
                if (state->m_warpelId == id && !state->VISIBLE.m_value)
                    state->VISIBLE.setValue (1, StateUpdateContext (0));
    }

    /** Makes a section's wave of one band flat at y (-1 bottom ... 1 top). */
    static void setFlat (WarpelLfoState& lfo, float y)
    {
        auto& modifier = lfo.wave.getWaveModifier();
        const StateUpdateContext context (0);
        modifier.clear (context);
        modifier.addPoint (0, y, 1, context);
    }

    /** Replaces a section wave of one band by hard-cornered points (x in 0 ... 8191, y in -1 ... 1). */
    static void setPoints (WarpelLfoState& lfo, std::initializer_list<std::pair<int, float>> points)
    {
        auto& modifier = lfo.wave.getWaveModifier();
        const StateUpdateContext context (0);
        modifier.clear (context);
        for (const auto& [x, y] : points)
            modifier.addPoint (x, y, 3, context);
    }

    /** The LFO state of a module's section of a band in the audio-side document. */
    WarpelLfoState& lfo (WarpelId id, int band, int section = 0)
    {
        return audio().getModuleState (id)->getBand (band)->m_sections[static_cast<size_t> (section)]->lfo;
    }

    /** Stereo noise, different in each channel and each call. */
    juce::AudioBuffer<float> noise (int n)
    {
        juce::AudioBuffer<float> buffer (2, n);
        std::uniform_real_distribution<float> d (-0.5f, 0.5f);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                buffer.setSample (c, i, d (m_random));
        return buffer;
    }

    /** Plays the buffer in place as one host block and moves the transport on. */
    void run (juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer midi;
        run (buffer, midi);
    }
    void run (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
    {
        m_processor->processBlock (buffer, midi);
        if (m_head.playing)
            m_head.samples += buffer.getNumSamples();
    }

    /** Plays a fresh noise block and returns input and output. */
    std::pair<juce::AudioBuffer<float>, juce::AudioBuffer<float>> play (int n = 512)
    {
        auto in = noise (n);
        auto out = in;
        run (out);
        return {std::move (in), std::move (out)};
    }

    /** With the master mix at 0 (once its smoothing has settled) a block comes out as it went in; with the
        module switched off, bit for bit. */
    void expectDryAtMasterMixZeroAndWhenOff (WarpelId id)
    {
        audio().masterMix.setValue (0.0f, StateUpdateContext (0));
        for (int block = 0; block < 20; ++block)
            play();
        auto [mixIn, mixOut] = play();
        EXPECT_LE (maxError (mixIn, mixOut), 1e-6f) << static_cast<int> (id);

        audio().masterMix.setValue (1.0f, StateUpdateContext (0));
        audio().getModuleState (id)->on.setValue (0, StateUpdateContext (0));
        for (int block = 0; block < 20; ++block)
            play();
        auto [offIn, offOut] = play();
        EXPECT_EQ (maxError (offIn, offOut), 0.0f) << static_cast<int> (id);
    }

    /** The largest difference between out and in times a factor. */
    static float maxError (const juce::AudioBuffer<float>& in, const juce::AudioBuffer<float>& out,
                           float factor = 1.0f, int delay = 0)
    {
        float e = 0.0f;
        for (int c = 0; c < 2; ++c)
            for (int i = delay; i < out.getNumSamples(); ++i)
                e = std::max (e, std::abs (out.getSample (c, i) - in.getSample (c, i - delay) * factor));
        return e;
    }

    /** The host parameter of that name; a test failure and null where there is none. */
    DawParameter* findParameter (const juce::String& name)
    {
        for (int i = 0; i < m_processor->getParameters().size(); ++i)
            if (auto* p = m_processor->getDawParameter (i); p != nullptr && p->getName (100) == name)
                return p;
        ADD_FAILURE() << name;
        return nullptr;
    }

    /** For a module set to change the sound: it does, the master mix at 0 gives the dry input (once the mix
       is smoothed), and so does the module switched off. */
    void expectDryWhenMixedOutOrOff (WarpelId id)
    {
        auto [in, out] = play();
        EXPECT_GT (maxError (in, out), 1e-3f);

        audio().masterMix.setValue (0.0f, StateUpdateContext (0));
        for (int block = 0; block < 20; ++block)
            play();
        auto [dryIn, dryOut] = play();
        EXPECT_LE (maxError (dryIn, dryOut), 1e-6f);

        audio().masterMix.setValue (1.0f, StateUpdateContext (0));
        audio().getModuleState (id)->on.setValue (0, StateUpdateContext (0));
        for (int block = 0; block < 20; ++block)
            play();
        auto [offIn, offOut] = play();
        EXPECT_EQ (maxError (offIn, offOut), 0.0f);
    }

    juce::ScopedJuceInitialiser_GUI m_juce;
    TemporaryConfigHome m_preferences;
    ModulePlayHead m_head;
    std::mt19937 m_random{7};
    std::unique_ptr<AudioProcessor> m_processor;
};
} // namespace wr::test
