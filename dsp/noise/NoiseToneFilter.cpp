/*
 * Runs a stereo block through a low-pass and then a high-pass, in place. For each filter `process`
 * decides from the port whether it runs; if so, `prepare` fills the gain and dry arrays and `run`
 * applies them to both channels, otherwise the stages take the incoming block's last samples. Both
 * filters share the two arrays, so the low-pass must finish before the high-pass is prepared. A
 * block must hold from 1 to `maxBlockSize` samples.
 */
#include "dsp/noise/NoiseToneFilter.h"

#include <cmath>

namespace wr
{
namespace
{
    constexpr float lowestFrequency = 20.60172230705437f;
    constexpr float ln1024 = 6.931471805599453f;

    /** How much of the unfiltered input a filter lets through: the low-pass fades in over c > 0.99, the
        high-pass over c < 0.01. */
    inline float lowPassDry (float c) noexcept
    {
        // At c = 0.995 the ramp is 0.5 and the dry share 0.25.
        const float d = std::fmax (0.0f, 100.0f * c - 99.0f);
        return d * d;
    }

    inline float highPassDry (float c) noexcept
    {
        const float d = std::fmax (0.0f, 1.0f - 100.0f * c);
        return d * d;
    }

    bool lowPassRuns (const MonoPort& lowPass) noexcept
    {
        // A per-sample port counts as running whatever its values; a constant one is judged by its
        // first element.
        return lowPass.perSample || lowPass.channel()[0] < 1.0f;
    }

    bool highPassRuns (const MonoPort& highPass) noexcept
    {
        return highPass.perSample || highPass.channel()[0] > 0.0f;
    }
} // namespace

void NoiseToneFilter::reset() noexcept
{
    m_lowPass = {};
    m_highPass = {};
}

bool NoiseToneFilter::isClear() const noexcept
{
    for (const auto* pair : {&m_lowPass, &m_highPass})
        for (const auto& channel : pair->stages)
            for (const auto& stage : channel)
                if (stage.state != 0.0f)
                    return false;
    return true;
}

float NoiseToneFilter::coefficient (float cutoff, float inverseSampleRate) noexcept
{
    const float f = lowestFrequency * std::exp (cutoff * ln1024) * inverseSampleRate;
    // A control that is no number leaves the stage closed rather than spreading NaN into its state.
    if (!(f >= 0.0f))
        return 0.0f;
    // The limit keeps the tangent below its pole at 0.5. For c = 0.5 at 48,000 Hz, f is about 659
    // / 48,000 = 0.0137 and the result about 0.041.
    const float t = std::tan (3.14159265f * std::fmin (f, 0.4999f));
    return t / (1.0f + t);
}

bool NoiseToneFilter::passesUnchanged (const MonoPort& lowPass, const MonoPort& highPass) noexcept
{
    return !lowPassRuns (lowPass) && !highPassRuns (highPass);
}

void NoiseToneFilter::follow (float lastLeft, float lastRight) noexcept
{
    const float last[2] = {lastLeft, lastRight};
    m_lowPass.follow (last);
    m_highPass.follow (last);
}

void NoiseToneFilter::Pair::follow (const float (&last)[2]) noexcept
{
    for (int c = 0; c < 2; ++c)
        stages[c][0].state = stages[c][1].state = last[c];
}

template <bool highPass> void NoiseToneFilter::prepare (int i, float cutoff, float inverseSampleRate) noexcept
{
    m_g[i] = coefficient (cutoff, inverseSampleRate);
    m_dry[i] = highPass ? highPassDry (cutoff) : lowPassDry (cutoff);
}

template <bool highPass>
void NoiseToneFilter::run (StereoBlock& block, int n, Pair& pair, bool perSample) noexcept
{
    for (int ch = 0; ch < 2; ++ch)
    {
        float* x = block.channel (ch);
        auto& first = pair.stages[ch][0];
        auto& second = pair.stages[ch][1];
        for (int i = 0; i < n; ++i)
        {
            const int k = perSample ? i : 0;
            const float g = m_g[k];
            const float in = x[i];
            float y;
            if constexpr (highPass)
            {
                // A high-pass stage is its input minus the low-pass of that input. The call also
                // advances the stage's state, so it must happen exactly once per sample.
                const float h1 = in - first.lowPass (in, g);
                y = h1 - second.lowPass (h1, g);
            }
            else
            {
                y = second.lowPass (first.lowPass (in, g), g);
            }
            x[i] = y + (in - y) * m_dry[k];
        }
    }
}

void NoiseToneFilter::process (StereoBlock& block, int n, const MonoPort& lowPass, const MonoPort& highPass,
                               float inverseSampleRate) noexcept
{
    // Has to come first: the code below reads and rewrites indices up to n - 1.
    block.expand (n);
    const float* lp = lowPass.channel();
    const float* hp = highPass.channel();
    // Saved before the low-pass overwrites the block, so these are unfiltered samples.
    const float last[2] = {block.left[n - 1], block.right[n - 1]};

    // The low-pass never sits below the high-pass.
    if (lowPassRuns (lowPass))
    {
        // The cutoff is the larger of the two ports, so it varies when either does. With 0.3 and
        // 0.4 the low-pass runs at 0.4.
        const bool perSample = lowPass.perSample || highPass.perSample;
        for (int i = 0; i < (perSample ? n : 1); ++i)
            prepare<false> (i, std::fmax (lp[lowPass.perSample ? i : 0], hp[highPass.perSample ? i : 0]),
                            inverseSampleRate);
        run<false> (block, n, m_lowPass, perSample);
    }
    else
    {
        // A low-pass stage whose state equals its input returns that input, so a later start
        // continues from this level.
        m_lowPass.follow (last);
    }

    if (highPassRuns (highPass))
    {
        for (int i = 0; i < (highPass.perSample ? n : 1); ++i)
            prepare<true> (i, hp[i], inverseSampleRate);
        run<true> (block, n, m_highPass, highPass.perSample);
    }
    else
    {
        m_highPass.follow (last);
    }
}
} // namespace wr
