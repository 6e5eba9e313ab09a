/*
 * Smooths modulation and audio blocks in place, either steadily or around a trigger. A two-stage
 * low-pass runs over modulation values, while the other smoothers remember the signal's recent
 * past and act once armed. Of the modulation ramps, one fades linearly and the other builds a
 * cubic towards a given target; the audio smoother waits out a countdown and then sweeps a
 * low-pass open. State carries over between blocks, so they must arrive in order, and a first
 * block seeds that state from its own samples.
 */
#include "modulation/lfo/LfoSmoothers.h"

#include "dsp/core/AudioMath.h"
#include "resources/constants/FrequencyScale.h"

#include <algorithm>
#include <cmath>

namespace wr
{
namespace
{
    float sampleRateOf (AudioNodeContext* context) noexcept
    {
        return context->getAudioMath().getSampleRateFloat();
    }
} // namespace

// ---------------------------------------------------------------------------------------------------------

LfoSmoothingFilter::LfoSmoothingFilter (AudioNodeContext* context, const Ports& ports)
    : AudioNode (context), m_port (ports.port), m_smoothing (ports.smoothing)
{
}

// The scale is exponential, so a setting of 0.5 lands on the geometric middle, about 233 Hz.
float LfoSmoothingFilter::cutoffFor (float smoothing) noexcept
{
    // 9.010913347279288 = ln 8192: thirteen octaves from about 21096 Hz at 0 down to about 2.575 Hz at 1.
    return static_cast<float> ((wr::FrequencyScale::lowestHz / 8.0) *
                               std::exp ((1.0 - smoothing) * 9.010913347279288));
}

void LfoSmoothingFilter::reset() noexcept
{
    m_first = true;
    m_stage1 = m_stage2 = m_previousInput = 0.0f;
}

void LfoSmoothingFilter::filter (int n, bool decimated) noexcept
{
    // A setting above 1 is held to it (0 and below, and NaN, are no filtering and never get here).
    const float s = std::min (1.0f, m_smoothing.m_value);

    const float cutoff = cutoffFor (s);
    m_port.expand (n);

    // Decimated input holds one value per 32 samples, packed at the front of the channel: 512
    // samples mean 16 values, filtered at a 32nd of the sample rate.
    const int step = decimated ? 32 : 1;
    const float h = static_cast<float> (step) * cutoff / sampleRateOf (m_context);
    // The cubic turns cutoff over rate into the stages' gain. It reaches 1 at h = 0.25, where a
    // stage simply outputs the mean of its last two inputs; the cap keeps higher ratios from
    // overshooting.
    const float g = std::min (1.0f, ((15.959062f * h - 11.969296f) * h + 5.9948826f) * h);

    float* x = m_port.channel();
    int index = 0;
    if (m_first)
    {
        // Starting both stages on the first value avoids a glide up from zero; that value itself
        // passes unchanged.
        m_stage1 = m_stage2 = m_previousInput = x[0];
        m_first = false;
        index = 1;
    }
    for (; index * step < n; ++index)
    {
        const float in = x[index];
        const float s1 = ((m_previousInput + in) / 2.0f - m_stage1) * g + m_stage1;
        // The second stage averages the first stage's old and new outputs, so m_stage1 may only be
        // overwritten after this.
        const float s2 = ((m_stage1 + s1) / 2.0f - m_stage2) * g + m_stage2;
        m_stage1 = s1;
        m_stage2 = s2;
        m_previousInput = in;
        x[index] = s2;
    }
}

// ---------------------------------------------------------------------------------------------------------

TriggerSmootherModulation::TriggerSmootherModulation (AudioNodeContext* context, MonoPort& port)
    : AudioNode (context), m_port (port)
{
}

void TriggerSmootherModulation::reset() noexcept
{
    m_progress = m_lastOutput = m_startValue = 0.0f;
    m_first = true;
    m_armed = false;
}

// Fades from a frozen start value to the incoming signal, with m_progress falling from 1 to 0
// across as many blocks as the ramp needs.
void TriggerSmootherModulation::ramp (int n) noexcept
{
    if (n <= 0)
        return;
    if (m_first)
    {
        m_progress = 0.0f;
        m_lastOutput = m_port.channel()[0];
        m_first = false;
    }
    if (m_armed)
    {
        // A jump of at most 1e-6 starts no fade, but the arm is used up either way.
        if (std::abs (m_port.channel()[0] - m_lastOutput) > 1e-6f)
        {
            m_progress = 1.0f;
            m_startValue = m_lastOutput;
        }
        m_armed = false;
    }
    if (!m_port.perSample)
    {
        // The block can stay a single value when no fade is running or when start and goal are
        // equal; otherwise it needs one value per sample.
        if (m_progress <= 0.0f || m_startValue == m_port.channel()[0])
        {
            m_lastOutput = m_port.channel()[0];
            return;
        }
        m_port.expand (n);
    }
    if (m_progress == 0.0f)
    {
        m_lastOutput = m_port.channel()[n - 1];
        return;
    }

    const float F = sampleRateOf (m_context);
    // The ramp lasts at least one sample, which keeps the step d at or below 1 however short
    // rampTime is.
    const float d = 1.0f / (std::max (1.0f / F, rampTime) * F);
    float* x = m_port.channel();
    for (int i = 0; i < n; ++i)
    {
        // Stepping before use moves the first sample already, and the clamp makes the fade end
        // exactly on the input. From 1 towards 0, a progress of 0.75 gives 0.75.
        m_progress = std::max (0.0f, m_progress - d);
        const float out = (m_startValue - x[i]) * m_progress + x[i];
        x[i] = out;
        m_lastOutput = out;
    }
}

// ---------------------------------------------------------------------------------------------------------

TriggerSmootherModulationCubic::TriggerSmootherModulationCubic (AudioNodeContext* context, MonoPort& port)
    : AudioNode (context), m_port (port)
{
}

// Only stores the request; the curve is built in the next ramp call, from the output last seen
// there. The slope is per sample.
void TriggerSmootherModulationCubic::arm (float target, float targetSlope) noexcept
{
    m_target = target;
    m_targetSlope = targetSlope;
    m_armed = true;
}

float TriggerSmootherModulationCubic::rampSamples (float F) const noexcept
{
    // The result is at least about 1.5 samples, so one step never takes more than about two thirds
    // of the progress.
    return std::max (1.0f / F, rampTime) * F + 0.5f;
}

void TriggerSmootherModulationCubic::ramp (int n) noexcept
{
    if (n <= 0)
        return;
    if (m_first)
    {
        m_progress = 0.0f;
        m_lastOutput = m_port.channel()[0];
        m_lastDelta = 0.0f;
        m_first = false;
    }

    const float R = rampSamples (sampleRateOf (m_context));
    if (m_armed)
    {
        m_progress = 1.0f;
        const float y0 = m_lastOutput;
        const float delta = m_target - y0;
        float s0 = 0.0f, s1 = 0.0f;
        const auto sameSign = [] (float a, float b) { return (a > 0.0f) == (b > 0.0f); };
        if (std::abs (delta) >= 1e-6f)
        {
            // The tangents are limited so that the cubic does not overshoot the segment it bridges.
            const float m0 = y0 - (y0 - m_lastDelta);
            if (std::abs (m0) >= 1e-6f && sameSign (m0, delta))
            {
                const float o = (m0 + delta) / 2.0f;
                s0 = std::min ({1.0f, 3.0f * delta / o, 3.0f * m0 / o}) * o;
            }
            const float m1 = (m_targetSlope * R + m_target) - m_target;
            // A tangent that is tiny or points against the segment stays 0. Equal signs also keep
            // the mean o away from zero, so the divisions below hold.
            if (std::abs (m1) >= 1e-6f && sameSign (m1, delta))
            {
                const float o = (delta + m1) / 2.0f;
                // Takes the mean of slope and delta, held to three times either. With m1 = 6 and
                // delta = 1 the mean is 3.5, and the limit brings s1 down to 3.
                s1 = std::min ({1.0f, 3.0f * m1 / o, 3.0f * delta / o}) * o;
            }
        }
        // Hermite coefficients over t from 0 to 1: the curve is y0 at 0 and m_target at 1, leaving
        // with slope s0 and arriving with s1.
        m_c3 = s0 + s1 - 2.0f * delta;
        m_c2 = 3.0f * delta - 2.0f * s0 - s1;
        m_c1 = s0;
        m_c0 = y0;
        m_armed = false;
    }

    if (!m_port.perSample)
    {
        if (m_progress <= 0.0f)
        {
            m_lastDelta = m_port.channel()[0] - m_lastOutput;
            m_lastOutput = m_port.channel()[0];
            return;
        }
        m_port.expand (n);
    }

    float* x = m_port.channel();
    if (m_progress == 0.0f)
    {
        m_lastDelta = x[n - 1] - m_lastOutput;
        m_lastOutput = x[n - 1];
        return;
    }
    const float stepDown = 1.0f / R;
    for (int i = 0; i < n && m_progress > 0.0f; ++i)
    {
        const float t = 1.0f - m_progress;
        const float c = ((m_c3 * t + m_c2) * t + m_c1) * t + m_c0;
        const float out = (x[i] - c) * m_progress + c;
        x[i] = out;
        m_lastDelta = out - m_lastOutput;
        m_lastOutput = out;
        m_progress = std::max (0.0f, m_progress - stepDown);
    }
}

// ---------------------------------------------------------------------------------------------------------

TriggerSmootherAudio::TriggerSmootherAudio (AudioNodeContext* context, StereoBlock& port)
    : AudioNode (context), m_port (port)
{
}

void TriggerSmootherAudio::arm (int countdown) noexcept
{
    m_armed = true;
    // The countdown is in samples and may span blocks: with 600 and blocks of 512, smoothing
    // starts at sample 88 of the second block.
    m_countdown = std::max (0, countdown);
}

void TriggerSmootherAudio::reset() noexcept
{
    m_channels[0] = {};
    m_channels[1] = {};
    m_first = true;
    m_armed = false;
    m_active = false;
}

void TriggerSmootherAudio::advanceHistory (float left, float right) noexcept
{
    m_channels[0].x2 = m_channels[0].x1;
    m_channels[0].x1 = left;
    m_channels[1].x2 = m_channels[1].x1;
    m_channels[1].x1 = right;
}

void TriggerSmootherAudio::advanceHistoryOver (int from, int to) noexcept
{
    // The history keeps only the last two inputs, so an idle stretch needs no pass over its samples.
    if (to - from >= 2)
        advanceHistory (m_port.channel (0)[to - 2], m_port.channel (1)[to - 2]);
    if (to - from >= 1)
        advanceHistory (m_port.channel (0)[to - 1], m_port.channel (1)[to - 1]);
}

void TriggerSmootherAudio::start (int i) noexcept
{
    for (int c = 0; c < 2; ++c)
    {
        Channel& ch = m_channels[c];
        const float x = m_port.channel (c)[i];
        const float d = x - ch.x1;
        // Weighs the jump and, more strongly, the break in slope. After a flat signal, a step of
        // 0.01 gives j of about 0.32 and a ramp of about 31% of rampTime; a step of 0.1 already
        // reaches the limit of 3 and the full time.
        float j = 8.0f * d * d + 32.0f * std::abs (d - (ch.x1 - ch.x2));
        j = std::min (3.0f, j);
        // A rational approximation of tanh: 1 for the largest jumps.
        const float J = std::clamp (j * (27.0f + j * j) / (27.0f + 9.0f * j * j), -1.0f, 1.0f);
        ch.rampStep = 1.0f / (std::max (1.0f / m_sampleRate, J * rampTime) * m_sampleRate);
        ch.progress = 1.0f;
        // The filter continues from the last input before the trigger, so its output starts at the
        // old level.
        ch.lastInput = ch.output = ch.state = ch.x1;
    }
    m_armed = false;
    m_active = true;
    filterStep (i);
}

void TriggerSmootherAudio::filterStep (int i) noexcept
{
    for (auto& ch : m_channels)
        ch.progress = std::max (0.0f, ch.progress - ch.rampStep);
    // The channels can have ramps of different lengths, so filtering goes on until both are done;
    // a finished channel has weight 0 and passes its input.
    if (m_channels[0].progress == 0.0f && m_channels[1].progress == 0.0f)
    {
        m_active = false;
        return;
    }
    for (int c = 0; c < 2; ++c)
    {
        Channel& ch = m_channels[c];
        float& sample = m_port.channel (c)[i];
        const float x = sample;
        const float p = ch.progress;
        const float q = 1.0f - p;
        // Opens from 5 Hz at p = 1 to m_top at p = 0. At 48000 Hz, p = 0.5 gives about 6001 Hz.
        const float cutoff = m_top - (1.0f - q * q) * (m_top - 5.0f);
        // Staying below half the sample rate keeps the tangent away from its pole.
        const float w = std::clamp (cutoff / m_sampleRate, 0.0f, 0.4999f);
        float k = std::tan (juce::MathConstants<float>::pi * w);
        if (k < 0.0f)
            k = 0.0f;
        const float v = k / (1.0f + k) * (x - ch.state);
        const float y = ch.state + v;
        ch.state = y + v;
        ch.lastInput = x;
        ch.output = y;
        const float u = std::min (1.0f, p);
        // This fades the filter out with zero slope at both ends: the weight is 1 at u = 1, 0.5 at
        // 0.5 and 0 at 0.
        const float weight = ((6.0f * u - 15.0f) * u + 10.0f) * u * u * u;
        sample = x + weight * (y - x);
    }
}

void TriggerSmootherAudio::process (int n) noexcept
{
    // A block without per-sample values changes nothing: the histories stay, and a pending
    // countdown does not run.
    if (n <= 0 || !m_port.perSample)
        return;
    m_sampleRate = sampleRateOf (m_context);
    m_top = m_sampleRate / 2.0f - 10.0f;

    const float* left = m_port.channel (0);
    const float* right = m_port.channel (1);
    // The histories hold the inputs, so each sample is read before it is filtered.
    const auto step = [&] (int i, bool filter)
    {
        const float l = left[i], r = right[i];
        if (filter)
            filterStep (i);
        advanceHistory (l, r);
    };

    int i = 0;
    if (m_first)
    {
        for (auto& ch : m_channels)
            ch.progress = ch.rampStep = 0.0f;
        m_channels[0].x1 = m_port.channel (0)[0];
        m_channels[1].x1 = m_port.channel (1)[0];
        m_channels[0].x2 = m_channels[1].x2 = 0.0f;
        // An arm made before the first block is dropped, as there is no earlier signal to bridge
        // from.
        m_first = m_armed = m_active = false;
        advanceHistoryOver (0, n);
        return;
    }

    if (m_armed)
    {
        for (; i < n && m_countdown > 0; ++i)
        {
            --m_countdown;
            // A ramp from an earlier trigger keeps running while the new one counts down.
            step (i, m_active);
        }
        if (i < n)
        {
            const float l = left[i], r = right[i];
            start (i);
            advanceHistory (l, r);
            ++i;
        }
    }
    for (; i < n && m_active; ++i)
        step (i, true);
    advanceHistoryOver (i, n);
}
} // namespace wr
