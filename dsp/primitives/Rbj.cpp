/*
 * Filters a stereo block in place with a second-order recursion whose coefficients are worked out
 * from the control ports. A frequency control becomes a cutoff, then an angle, and together with a
 * Q the coefficients in m_c, which `step` applies along with each channel's history. The history
 * outlives a call, so consecutive blocks join without a jump, and low-pass and high-pass calls on
 * one object share it. Coefficients are recalculated per sample only while a control moves.
 */
#include "dsp/primitives/Rbj.h"

#include "dsp/core/AudioMath.h"
#include "resources/constants/FrequencyScale.h"

#include <cmath>

namespace wr
{
namespace
{
    constexpr double butterworthQ = 0.7071067811865476;

    struct Angle
    {
        double c, s;
    };

    Angle angleOf (float x, double sampleRate) noexcept
    {
        const double w0 = 2.0 * juce::MathConstants<double>::pi * Rbj::cutoff (x, sampleRate) / sampleRate;
        return {std::cos (w0), std::sin (w0)};
    }

    // Both kinds share the denominator and differ only in the b terms; dividing by a0 here spares
    // `step` a division. At a quarter of the sample rate c = 0 and s = 1, so Q 0.7071 gives alpha
    // 0.7071, a0 1.7071, a2 0.1716 and, for low-pass, b0 = b2 = 0.2929 and b1 = 0.5858: a gain of
    // 1 for a constant input.
    Rbj::Coefficients fromAngle (bool highPass, Angle a, double q) noexcept
    {
        const double alpha = a.s / (2.0 * q);
        const double a0 = 1.0 + alpha;
        Rbj::Coefficients k;
        k.a1 = static_cast<float> (-2.0 * a.c / a0);
        k.a2 = static_cast<float> ((1.0 - alpha) / a0);
        if (highPass)
        {
            k.b0 = k.b2 = static_cast<float> ((1.0 + a.c) / 2.0 / a0);
            k.b1 = static_cast<float> (-(1.0 + a.c) / a0);
        }
        else
        {
            k.b0 = k.b2 = static_cast<float> ((1.0 - a.c) / 2.0 / a0);
            k.b1 = static_cast<float> ((1.0 - a.c) / a0);
        }
        return k;
    }

    // A connected resonance of 0 gives the same Q as no port at all; -1 would give -0.29 and so
    // falls back.
    double qOf (float resonance, bool hasResonance) noexcept
    {
        if (!hasResonance)
            return butterworthQ;
        const double q = static_cast<double> (resonance) + butterworthQ;
        // A Q at or below zero (or NaN) has no filter; the Butterworth Q keeps the stage stable.
        return q > 0.0 ? q : butterworthQ;
    }
} // namespace

Rbj::Rbj (AudioNodeContext* context, StereoBlock& signal, const MonoPort& frequency,
          const MonoPort* resonance)
    : AudioNode (context), m_frequency (frequency), m_resonance (resonance), m_signal (signal)
{
}

double Rbj::cutoff (float x, double sampleRate) noexcept
{
    // Just under half the rate, 23762 Hz at 48 kHz, which keeps w0 below pi and its sine, hence
    // alpha, above zero there.
    const double limit = sampleRate / 2.02;
    const double f = wr::FrequencyScale::toHz (static_cast<double> (x));
    // NaN falls to the limit instead of reaching the coefficients.
    return f < limit ? f : limit;
}

Rbj::Coefficients Rbj::design (bool highPass, float x, float resonance, bool hasResonance,
                               double sampleRate) noexcept
{
    return fromAngle (highPass, angleOf (x, sampleRate), qOf (resonance, hasResonance));
}

void Rbj::tick (int i) noexcept
{
    m_signal.left[i] = step (m_c, m_history[0], m_signal.left[i]);
    m_signal.right[i] = step (m_c, m_history[1], m_signal.right[i]);
}

template <bool highPass> void Rbj::run (int n) noexcept
{
    const double sampleRate = m_context->getAudioMath().getSampleRate();
    m_signal.expand (n);

    const bool hasResonance = m_resonance != nullptr;
    const bool frequencyMoves = m_frequency.perSample;
    const bool resonanceMoves = hasResonance && m_resonance->perSample;
    const auto resonanceAt = [&] (int i) { return hasResonance ? m_resonance->channel()[i] : 0.0f; };

    if (frequencyMoves)
    {
        for (int i = 0; i < n; ++i)
        {
            // A port that is not per-sample is read at index 0 only, so a still resonance keeps
            // that index while the frequency advances.
            m_c = design (highPass, m_frequency.channel()[i], resonanceAt (resonanceMoves ? i : 0),
                          hasResonance, sampleRate);
            tick (i);
        }
        return;
    }

    // With the frequency still, one sine and cosine serve the whole block and only the Q part is
    // redone per sample.
    const Angle angle = angleOf (m_frequency.channel()[0], sampleRate);
    if (resonanceMoves)
    {
        for (int i = 0; i < n; ++i)
        {
            m_c = fromAngle (highPass, angle, qOf (resonanceAt (i), true));
            tick (i);
        }
        return;
    }

    m_c = fromAngle (highPass, angle, qOf (resonanceAt (0), hasResonance));
    // The steady case, channel by channel with the history in registers.
    const Coefficients k = m_c;
    for (int c = 0; c < 2; ++c)
    {
        float* x = m_signal.channel (c);
        History h = m_history[c];
        for (int i = 0; i < n; ++i)
            x[i] = step (k, h, x[i]);
        // Without this write-back the next block would continue from the history of the previous
        // one.
        m_history[c] = h;
    }
}

template <bool highPass> bool Rbj::steadyCoefficients() noexcept
{
    if (m_frequency.perSample || (m_resonance != nullptr && m_resonance->perSample))
        return false;
    const double sampleRate = m_context->getAudioMath().getSampleRate();
    const bool hasResonance = m_resonance != nullptr;
    m_c = fromAngle (highPass, angleOf (m_frequency.channel()[0], sampleRate),
                     qOf (hasResonance ? m_resonance->channel()[0] : 0.0f, hasResonance));
    return true;
}

bool Rbj::prepareSteady (bool highPass) noexcept
{
    return highPass ? steadyCoefficients<true>() : steadyCoefficients<false>();
}

void Rbj::processCascade (Rbj& first, Rbj& second, bool highPass, int n) noexcept
{
    // The check also stores both stages' coefficients, which the joint loop relies on. If only the
    // second stage moves, the first has merely been prepared early, and its own run calculates the
    // same again.
    const bool steady = first.prepareSteady (highPass) && second.prepareSteady (highPass);
    if (!steady || &first.m_signal != &second.m_signal)
    {
        highPass ? first.processHighPass (n) : first.processLowPass (n);
        highPass ? second.processHighPass (n) : second.processLowPass (n);
        return;
    }

    StereoBlock& block = first.m_signal;
    block.expand (n);
    const Coefficients a = first.m_c, b = second.m_c;
    History ha[2] = {first.m_history[0], first.m_history[1]};
    History hb[2] = {second.m_history[0], second.m_history[1]};
    float* left = block.left;
    float* right = block.right;
    // Four independent recursions (two stages, two channels) per sample, each with the operations of its own
    // loop, so the result is the same to the bit.
    for (int i = 0; i < n; ++i)
    {
        // The inner call is the first stage; its output is the second stage's input for the same
        // sample, so no delay arises between them.
        left[i] = step (b, hb[0], step (a, ha[0], left[i]));
        right[i] = step (b, hb[1], step (a, ha[1], right[i]));
    }
    first.m_history[0] = ha[0];
    first.m_history[1] = ha[1];
    second.m_history[0] = hb[0];
    second.m_history[1] = hb[1];
}

void Rbj::processLowPass (int n) noexcept
{
    run<false> (n);
}

void Rbj::processHighPass (int n) noexcept
{
    run<true> (n);
}

void Rbj::clear() noexcept
{
    // With zero coefficients `step` returns 0 until a process call or `prepareSteady` sets new
    // ones.
    m_c = {};
    m_history[0] = {};
    m_history[1] = {};
}
} // namespace wr
