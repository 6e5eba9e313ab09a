/*
 * Delays one band in place, with a time derived from the tempo. Each block first sets the delay
 * time and stereo offsets, then feeds a send-scaled copy of the input to the delay line, puts the
 * dry input back, runs the line and scales the result by the volume. The line is handed pointers
 * to the time, feedback and offsets once, in the constructor, so these values have to be written
 * before it runs. The feedback filters are handed to the line too and work on the same band block.
 */
#include "modules/delay/DelayWarpelModulation.h"

#include "dsp/core/AudioMath.h"
#include "resources/constants/FrequencyScale.h"

#include <cmath>

namespace wr
{
namespace
{
    /** A constant band block counts as one value, its left one, for both channels. */
    void copyBlock (const StereoBlock& from, StereoBlock& to, int numSamples) noexcept
    {
        // std::copy does not allow a destination that starts within its source range, so a block
        // copied onto itself ends here.
        if (&from == &to)
            return;
        to.perSample = from.perSample;
        if (from.perSample)
        {
            std::copy (from.left, from.left + numSamples, to.left);
            std::copy (from.right, from.right + numSamples, to.right);
        }
        else
            to.left[0] = to.right[0] = from.left[0];
    }

    /** Scales the band block by a signal, doing no work for the constant cases that need none. */
    void scaleBlock (StereoBlock& block, const MonoPort& signal, int numSamples) noexcept
    {
        const float* s = signal.values[0];
        if (block.perSample)
        {
            // A constant signal of 0 collapses the block to a constant 0 instead of writing every
            // sample, and a constant 1 leaves it untouched.
            if (signal.perSample)
            {
                for (int i = 0; i < numSamples; ++i)
                {
                    block.left[i] *= s[i];
                    block.right[i] *= s[i];
                }
            }
            else if (s[0] == 0.0f)
                block.setConstant (0.0f, 0.0f);
            else if (s[0] != 1.0f)
            {
                for (int i = 0; i < numSamples; ++i)
                {
                    block.left[i] *= s[0];
                    block.right[i] *= s[0];
                }
            }
            return;
        }

        // The left value stands for both channels. It is copied first because the per-sample loop
        // overwrites left[0] on its first pass. A constant 0 stays constant whatever the signal
        // does.
        const float v = block.left[0];
        if (v == 0.0f)
            return;
        if (signal.perSample)
        {
            for (int i = 0; i < numSamples; ++i)
                block.left[i] = block.right[i] = v * s[i];
            block.perSample = true;
        }
        else
            block.left[0] = block.right[0] = v * s[0];
    }

    constexpr float pi = 3.1415927f;
} // namespace

//==============================================================================
DelayWarpelModulation::FeedbackClient::FeedbackClient (AudioNodeContext* context, StereoBlock& audio,
                                                       const MonoPort& lowPass, const MonoPort& highPass)
    : AudioClient (context), m_audio (audio), m_lowPass (lowPass), m_highPass (highPass)
{
}

float DelayWarpelModulation::FeedbackClient::coefficient (float x, float sampleRate) noexcept
{
    float f = wr::FrequencyScale::toHzByExpFloat (x) / sampleRate;
    // The tangent grows without bound towards half the sample rate, so the cutoff ratio is held
    // just below 0.5.
    if (f > 0.4999f)
        f = 0.4999f;
    // The negated comparison also catches NaN, which a plain f <= 0 would let through.
    if (!(f > 0.0f))
        f = 0.0f;
    float g = std::tan (pi * f);
    if (!(g > 0.0f))
        g = 0.0f;
    // Maps g to a gain from 0 to just under 1. A cutoff at a quarter of the sample rate has g = 1
    // and so a gain of 0.5.
    return g / (1.0f + g);
}

void DelayWarpelModulation::FeedbackClient::process (int numSamples)
{
    m_audio.expand (numSamples);
    const float fs = m_context->getAudioMath().getSampleRateFloat();
    // These gains hold for the whole block if the port is constant. A varying port has its gain,
    // with its tangent, worked out anew for each sample.
    float lowGain = coefficient (m_lowPass.values[0][0], fs);
    float highGain = coefficient (m_highPass.values[0][0], fs);
    float* samples[2] = {m_audio.left, m_audio.right};

    for (int i = 0; i < numSamples; ++i)
    {
        if (m_lowPass.perSample)
            lowGain = coefficient (m_lowPass.values[0][i], fs);
        if (m_highPass.perSample)
            highGain = coefficient (m_highPass.values[0][i], fs);
        for (int c = 0; c < 2; ++c)
        {
            auto& lp = m_stages[c][0];
            auto& hp = m_stages[c][1];
            float x = samples[c][i];

            lp.input = x;
            // The state moves by twice v, the output by v. With a gain of 0.5, a state of 0 and an
            // input held at 1, the first output is 0.5 and the state becomes 1, so the second
            // output is already 1.
            float v = (x - lp.state) * lowGain;
            lp.output = lp.state + v;
            lp.state = lp.output + v;
            x = lp.output;

            hp.input = x;
            v = (x - hp.state) * highGain;
            const float l = hp.state + v;
            hp.state = l + v;
            // The high-pass is what remains of the low-pass stage's output once its own slow part
            // l is taken away.
            x = x - l;
            hp.output = x;

            samples[c][i] = x;
        }
    }
}

void DelayWarpelModulation::FeedbackClient::reset()
{
    for (auto& channel : m_stages)
        for (auto& stage : channel)
            stage = Stage();
}

//==============================================================================
DelayWarpelModulation::DelayWarpelModulation (AudioNodeContext* context, const Ports& ports)
    : AudioClient (context), m_ports (ports),
      m_feedbackClient (context, ports.audio, ports.feedbackLp, ports.feedbackHp)
{
    // The settings take addresses of this object's own members, so the object has to stay where it
    // was built for as long as the line uses them.
    Delay::Settings settings;
    settings.ports = &ports.audio;
    settings.delayTime = &ports.scratch.time;
    settings.feedback = &ports.feedback;
    settings.spreadLeft = &m_leftOffset;
    settings.spreadRight = &m_rightOffset;
    settings.pingPong = &ports.pingPong;
    settings.pingPongInput = &ports.scratch.pingPongIn;
    settings.feedbackClient = &m_feedbackClient;
    settings.feedbackBlock = &ports.audio;
    m_delay = std::make_unique<Delay> (this, settings);
    m_delay->setRing (std::make_shared<RingBuffer> (ringSize));
}

DelayWarpelModulation::~DelayWarpelModulation() = default;

float DelayWarpelModulation::getNoteFactor (Defs::DelayTimeCenter centre) noexcept
{
    using C = Defs::DelayTimeCenter;
    // Triplets last two thirds of the plain value (1/8 becomes 1/12) and dotted notes one and a
    // half times it (1/8 becomes 3/16).
    switch (centre)
    {
    case C::D1_128:
        return 1.0f / 128.0f;
    case C::D1_64:
        return 1.0f / 64.0f;
    case C::D1_32:
        return 1.0f / 32.0f;
    case C::D1_16T:
        return 1.0f / 24.0f;
    case C::D1_16:
        return 1.0f / 16.0f;
    case C::D1_8T:
        return 1.0f / 12.0f;
    case C::D1_8:
        return 1.0f / 8.0f;
    case C::D1_8D:
        return 3.0f / 16.0f;
    case C::D1_4T:
        return 1.0f / 6.0f;
    case C::D1_4:
        return 1.0f / 4.0f;
    case C::D5_16:
        return 5.0f / 16.0f;
    case C::D1_4D:
        return 3.0f / 8.0f;
    case C::D1_2T:
        return 1.0f / 3.0f;
    case C::D1_2:
        return 1.0f / 2.0f;
    case C::D4_4T:
        return 2.0f / 3.0f;
    case C::D4_4:
        return 1.0f;
    case C::D6_4:
        return 3.0f / 2.0f;
    case C::D8_4T:
        return 4.0f / 3.0f;
    case C::D8_4:
        return 2.0f;
    case C::D16_4:
        return 4.0f;
    }
    return 1.0f;
}

float DelayWarpelModulation::getCentreTime (double tempo, Defs::DelayTimeCenter centre) noexcept
{
    // A whole note is four beats, or 240 / tempo seconds: 2 s at 120 beats per minute, so a
    // quarter gives 0.5 s.
    const float t = static_cast<float> (240.0 / tempo) * getNoteFactor (centre);
    // A tempo of 0, a negative or a non-finite one has no note lengths: no delay rather than a read
    // position no ring can hold.
    return t >= 0.0f && t - t == 0.0f ? t : 0.0f;
}

void DelayWarpelModulation::computeDelayTime (int numSamples) noexcept
{
    auto& time = m_ports.scratch.time;
    const float t = getCentreTime (m_context->getAudioMath().getTempo(), m_ports.delayTimeCenter.m_value);
    const float e = m_ports.modulationIntensity.m_value;
    // A sweep from 0 to 1 moves the time from t - t * e to t + t * e, with t itself at 0.5. For t
    // = 0.5 s and e = 0.4 the base is 0.3 and the depth 0.4, so the time runs from 0.3 to 0.7 s.
    const float base = t - t * e;
    time.values[0][0] = base;
    // The scratch is shared between bands, so the flag may still be set from the band before.
    time.perSample = false;

    const float depth = 2.0f * t * e;
    if (depth == 0.0f)
        return;
    const auto& sweep = m_ports.time;
    if (sweep.perSample)
    {
        for (int i = 0; i < numSamples; ++i)
            time.values[0][i] = sweep.values[0][i] * depth + base;
        time.perSample = true;
    }
    else if (const float add = depth * sweep.values[0][0]; add != 0.0f)
        time.values[0][0] += add;

    // The delay line turns a held time into whole samples: it must be a number.
    if (!time.perSample && !(time.values[0][0] - time.values[0][0] == 0.0f))
        time.values[0][0] = 0.0f;
}

void DelayWarpelModulation::updateOffsets() noexcept
{
    // At most one channel is offset at a time: 0.5 gives none, 0.75 gives the right 0.5 and 0.25
    // gives the left 0.5. NaN takes the second branch, where unit turns it into 0.
    const float m = m_ports.stereoOffset.m_value;
    const auto unit = [] (float x) { return x > 1.0f ? 1.0f : (x > 0.0f ? x : 0.0f); };
    if (m > 0.5f)
    {
        m_leftOffset.setValue (0.0f);
        m_rightOffset.setValue (unit (2.0f * m - 1.0f));
    }
    else
    {
        m_leftOffset.setValue (unit (1.0f - 2.0f * m));
        m_rightOffset.setValue (0.0f);
    }
}

void DelayWarpelModulation::process (int numSamples)
{
    auto& audio = m_ports.audio;
    auto& dry = m_ports.scratch.dry;

    computeDelayTime (numSamples);
    updateOffsets();
    // The copy has to come before the send scaling, which overwrites the band block.
    copyBlock (audio, dry, numSamples);
    scaleBlock (audio, m_ports.send, numSamples);
    m_delay->pushInput (numSamples);
    copyBlock (dry, audio, numSamples);
    m_delay->process (numSamples);
    // The volume acts after the line, so turning it to 0 mutes this output while the send goes on
    // feeding the line.
    scaleBlock (audio, m_ports.volume, numSamples);
}

void DelayWarpelModulation::reset()
{
    // The ring is reached through a pointer that is tested before use; the previous delays are
    // reset in either case.
    if (auto* ring = m_delay->getRing())
        ring->clear();
    m_delay->resetPreviousDelays();
}

bool DelayWarpelModulation::hasTail() const
{
    return m_delay->hasTail();
}
} // namespace wr
