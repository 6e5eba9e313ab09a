#pragma once

#include "dsp/core/AudioNode.h"
#include "dsp/block/AudioBlock.h"
#include "state/model/SimpleStateModel.h"

#include <cmath>

namespace wr
{
/** A user-controlled low-pass on an LFO's output: the section's smoothing, 0 (off) ... 1 (about 2.6 Hz). */
class LfoSmoothingFilter : public AudioNode
{
public:
    struct Ports
    {
        MonoPort& port;
        const StateValue<float>& smoothing;
    };

    LfoSmoothingFilter (AudioNodeContext* context, const Ports& ports);

    /** `decimated`: the oscillator rendered one value per 32 samples (packed at the block start). Most
        blocks leave the values as they are (no smoothing, or a constant the filter has settled on), which is
        decided here without a call. */
    void process (int numSamples, bool decimated) noexcept
    {
        if (numSamples > 0 && !leavesAlone())
            filter (numSamples, decimated);
    }
    /** The next block starts the filter from its input. */
    void reset() noexcept;

    /** The cutoff in hertz of a smoothing value. */
    static float cutoffFor (float smoothing) noexcept;
    /** Whether a smoothing value filters at all (0 and below, and NaN, do not): a caller that holds the
        setting may skip `process` without asking the filter. */
    static bool smooths (float smoothing) noexcept { return smoothing > 0.0f; }

private:
    /** No smoothing (a setting of 0 or below, or NaN), or a constant within 1e-4 of where the filter is. */
    bool leavesAlone() const noexcept
    {
        return !smooths (m_smoothing.m_value) ||
               (!m_port.perSample && std::abs (m_stage2 - m_port.channel()[0]) < 1e-4f);
    }
    void filter (int numSamples, bool decimated) noexcept;

    MonoPort& m_port;
    const StateValue<float>& m_smoothing;
    bool m_first = true;
    float m_stage1 = 0.0f, m_stage2 = 0.0f, m_previousInput = 0.0f;
};

/** After a trigger restarts an LFO with a jump, crossfades linearly from the value before the trigger into
    the restarted wave, within `rampTime` (1.5 ms). */
class TriggerSmootherModulation : public AudioNode
{
public:
    TriggerSmootherModulation (AudioNodeContext* context, MonoPort& port);

    /** At rest (no ramp running or armed) on a constant, a block only notes the value, which is decided here
        without a call. */
    void process (int numSamples) noexcept
    {
        if (numSamples > 0 && !m_first && !m_armed && !m_port.perSample &&
            (m_progress <= 0.0f || m_startValue == m_port.channel()[0]))
            m_lastOutput = m_port.channel()[0];
        else
            ramp (numSamples);
    }
    /** A trigger made the LFO jump: the next block ramps when the value really moved. */
    void arm() noexcept { m_armed = true; }
    void reset() noexcept;

    float rampTime = 0.0015f;

private:
    void ramp (int numSamples) noexcept;

    MonoPort& m_port;
    float m_progress = 0.0f, m_lastOutput = 0.0f, m_startValue = 0.0f;
    bool m_first = true, m_armed = false;
};

/** Before a trigger that the module delays, bends the modulation from its current value and slope into the
    restarted wave's start value and slope along a cubic, within `rampTime` (6 ms). */
class TriggerSmootherModulationCubic : public AudioNode
{
public:
    TriggerSmootherModulationCubic (AudioNodeContext* context, MonoPort& port);

    /** At rest (no ramp running or armed) on a constant, a block only notes the value and its step, which is
        decided here without a call. */
    void process (int numSamples) noexcept
    {
        if (numSamples > 0 && !m_first && !m_armed && !m_port.perSample && m_progress <= 0.0f)
        {
            m_lastDelta = m_port.channel()[0] - m_lastOutput;
            m_lastOutput = m_port.channel()[0];
        }
        else
        {
            ramp (numSamples);
        }
    }
    /** The restarted wave's start value and its slope per sample. */
    void arm (float target, float targetSlope) noexcept;
    void reset() noexcept { m_first = true; }

    /** The ramp length in samples (not rounded) at a sample rate. */
    float rampSamples (float sampleRate) const noexcept;

    float rampTime = 0.006f;

private:
    void ramp (int numSamples) noexcept;

    MonoPort& m_port;
    float m_progress = 0.0f, m_lastOutput = 0.0f, m_lastDelta = 0.0f;
    float m_target = 0.0f, m_targetSlope = 0.0f;
    float m_c3 = 0.0f, m_c2 = 0.0f, m_c1 = 0.0f, m_c0 = 0.0f;
    bool m_first = true, m_armed = false;
};

/** After a trigger that made the LFO jump, filters the module's output with a low-pass that opens from 5 Hz
    to near Nyquist while crossfading back to the unfiltered signal, over up to `rampTime` (1.5 ms) depending
    on how large the jump in the audio is. */
class TriggerSmootherAudio : public AudioNode
{
public:
    TriggerSmootherAudio (AudioNodeContext* context, StereoBlock& port);

    void process (int numSamples) noexcept;
    /** Measures the jump `countdown` samples from now (counting across blocks) and smooths it. */
    void arm (int countdown) noexcept;
    void reset() noexcept;

    bool isActive() const noexcept { return m_active; }

    float rampTime = 0.0015f;

private:
    struct Channel
    {
        float progress = 0.0f, rampStep = 0.0f;
        float x1 = 0.0f, x2 = 0.0f;
        float lastInput = 0.0f, output = 0.0f, state = 0.0f;
    };

    void start (int i) noexcept;
    void filterStep (int i) noexcept;
    void advanceHistory (float left, float right) noexcept;
    /** Advances the history over the inputs from `from` up to `to` without smoothing them. */
    void advanceHistoryOver (int from, int to) noexcept;

    StereoBlock& m_port;
    Channel m_channels[2];
    float m_sampleRate = 44100.0f;
    float m_top = 0.0f;
    bool m_first = true, m_armed = false, m_active = false;
    int m_countdown = 0;
};
} // namespace wr
