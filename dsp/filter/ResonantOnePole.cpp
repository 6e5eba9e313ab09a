/*
 * Filters a stereo block in place with a resonant low-pass, or with the input minus that low-pass
 * as the high-pass. Each channel keeps three integrator states: two for a resonant pair and one
 * for a plain one-pole on the same input. process derives the gains and advances these states
 * through step, directly or by way of tickSaturatingTptStage. Both responses use the same states.
 */
#include "dsp/filter/ResonantOnePole.h"

#include "dsp/core/AudioMathTables.h"

namespace wr
{
using namespace filtermath;

ResonantOnePole::ResonantOnePole (AudioNodeContext* context, const FilterPorts& ports,
                                  const FilterAudioMath& filterMath)
    : AudioNode (context), m_ports (ports), m_filterMath (filterMath)
{
}

// The mean of d and 2 * rationalTanh(d / 2), divided by d; zero is handled apart to avoid 0 / 0.
float ResonantOnePole::saturation (float d) noexcept
{
    if (d == 0.0f)
        return 1.0f;
    return ((2.0f * rationalTanh (0.5f * d) - d) * 0.5f + d) / d;
}

// Solves x = u + k * e * (y1 - y2) without a delay, where y1 and y2 are the pair's outputs and a
// and b come from substituting them. The saturation e uses the old states, so the equation stays
// linear in x. The difference y1 - y2 peaks at half the level of x, which puts the limit of the
// loop at k * e = 2.
float ResonantOnePole::step (float (&s)[3], float u, float g, float k) noexcept
{
    const float e = saturation (s[1] - s[0]);
    const float h = 1.0f / (g + 1.0f);
    const float a = h - g * h * h;
    const float b = g * g * h * h - h * g;
    const float x = ((a * s[0] - h * s[1]) * (e * k) + u) / ((b * k) * e + 1.0f);
    const float y1 = h * (s[0] + g * x);
    const float y3 = h * (s[2] + g * u);
    const float y2 = h * (s[1] + g * y1);
    s[0] = (x - y1) * (2.0f * g) + s[0];
    s[1] = (y1 - y2) * (2.0f * g) + s[1];
    s[2] = (u - y3) * (2.0f * g) + s[2];
    // Two thirds resonant and one third plain. At a constant input both settle to u, so the
    // low-pass has unity gain there and the high-pass cancels it.
    return (y1 - y3) * 0.6666667f + y3;
}

float tickSaturatingTptStage (float (&state)[3], float u, float g, float k) noexcept
{
    return u - ResonantOnePole::step (state, u, g, k);
}

// The mode becomes a compile-time constant, so the frame loop has no mode branch.
void ResonantOnePole::processLowPass (int numSamples, BlockMode mode) noexcept
{
    withMode (mode, [&] (auto m) { process<false, decltype (m)::value> (numSamples); });
}

void ResonantOnePole::processHighPass (int numSamples, BlockMode mode) noexcept
{
    withMode (mode, [&] (auto m) { process<true, decltype (m)::value> (numSamples); });
}

template <bool HighPass, BlockMode Mode> void ResonantOnePole::process (int n) noexcept
{
    auto& io = m_ports.io;
    constexpr int frames = framesPerStep (Mode);
    io.expand (n * frames);
    // The feedback passes 2 (and the loop its bound) above a resonance of about 1.0075: it is limited like
    // every other kernel's resonance.
    forEachFrame (
        n, m_ports.parameters(), cleanGainOf<Mode> (m_filterMath.baseOmega),
        [] (float r) { return 1.995f * std::cbrt (clamp01 (r)); },
        [&] (int i, float gL, float gR, float k)
        {
            // This overwrites the sample with its output, so in mode 0 the extra step on the held
            // input has to run first; its return value is dropped.
            auto tick = [k] (float (&s)[3], float& sample, float g)
            { sample = HighPass ? tickSaturatingTptStage (s, sample, g, k) : step (s, sample, g, k); };
            if constexpr (Mode == BlockMode::mode0)
            {
                // The input held over two steps; the second gives the output.
                step (m_left, io.left[i], gL, k);
                step (m_right, io.right[i], gR, k);
                tick (m_left, io.left[i], gL);
                tick (m_right, io.right[i], gR);
            }
            else
            {
                for (int f = i * frames; f < (i + 1) * frames; ++f)
                {
                    tick (m_left, io.left[f], gL);
                    tick (m_right, io.right[f], gR);
                }
            }
        });
}

void ResonantOnePole::reset() noexcept
{
    std::fill (std::begin (m_left), std::end (m_left), 0.0f);
    std::fill (std::begin (m_right), std::end (m_right), 0.0f);
}

// The states are recursive, so a NaN would stay in them. One bad value clears both channels, and
// true reports it.
bool ResonantOnePole::resetIfNotFinite() noexcept
{
    if (allFinite (m_left[0], m_left[1], m_left[2], m_right[0], m_right[1], m_right[2]))
        return false;
    reset();
    return true;
}
} // namespace wr
