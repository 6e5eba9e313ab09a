/*
 * Applies a compressor band's gain in place: first the section's value, then, while the follower
 * is active, the makeup. Both steps keep a constant block constant where they can and expand it
 * only when a gain varies within the block.
 */
#include "modules/dynamics/DynamicsWarpelModulation.h"

#include "state/schema/envelope/EnvelopeFollowerWarpelRackState.h"

#include <cmath>

namespace wr
{
namespace
{
    // Places in the follower's port array; place 2, the offset, is not read here.
    constexpr size_t thresholdPort = 0;
    constexpr size_t amountPort = 1;
    constexpr size_t makeupPort = 3;

    /** Both channels times a constant. */
    void scale (StereoBlock& block, float factor, int n) noexcept
    {
        for (float* x : {block.left, block.right})
            for (int i = 0; i < n; ++i)
                x[i] *= factor;
    }

    /** Both channels times a per-sample factor. */
    void scale (StereoBlock& block, const float* factor, int n) noexcept
    {
        for (float* x : {block.left, block.right})
            for (int i = 0; i < n; ++i)
                x[i] *= factor[i];
    }
} // namespace

DynamicsWarpelModulation::DynamicsWarpelModulation (AudioNodeContext* context, StereoBlock& audio,
                                                    const MonoPort& section,
                                                    const FollowerPorts& followerPorts,
                                                    const EnvelopeFollowerWarpelRackState& follower)
    : AudioClient (context), m_audio (audio), m_section (section),
      m_threshold (followerPorts[thresholdPort].port), m_amount (followerPorts[amountPort].port),
      m_makeup (followerPorts[makeupPort].port), m_follower (follower)
{
}

// A makeup of 0.5 gives 0 units, 0 gives -24 and 1 gives 24. With threshold and amount at 0.5 and
// attack at 0, the automatic part adds 0.75 * 0.5 * 1 * 30 = 11.25 units. It vanishes at threshold
// 1 or attack 1.
float DynamicsWarpelModulation::makeupUnits (float makeup, float threshold, float amount, float attack,
                                             bool automatic) noexcept
{
    float units = 48.0f * makeup - 24.0f;
    if (automatic)
    {
        const float s = std::fmin (0.99f, 1.0f - amount);
        const float release = 1.0f - attack;
        units += -0.75f * s * (release * release) * (60.0f * threshold - 60.0f);
    }
    return units;
}

// 12 units give a factor of 4, and -24 give 1/16.
float DynamicsWarpelModulation::unitsToGain (float units) noexcept
{
    return std::exp2 (units / 6.0f);
}

void DynamicsWarpelModulation::process (int n)
{
    applySectionGain (n);
    if (m_follower.active.m_value)
        applyMakeup (n);
}

void DynamicsWarpelModulation::applySectionGain (int n) noexcept
{
    StereoBlock& audio = m_audio;
    const float* g = m_section.channel();
    // In a constant block only the first sample of each channel counts, so a constant gain needs
    // just two multiplications.
    if (!audio.perSample)
    {
        // A constant block of zeros stays what it is, whatever the gain.
        if (audio.left[0] == 0.0f && audio.right[0] == 0.0f)
            return;
        if (!m_section.perSample)
        {
            audio.left[0] *= g[0];
            audio.right[0] *= g[0];
            return;
        }
        // A varying gain makes the result vary too, so the constant has to be written out over n
        // samples before it is scaled.
        audio.expand (n);
        scale (audio, g, n);
        return;
    }
    if (m_section.perSample)
    {
        scale (audio, g, n);
        return;
    }
    if (g[0] == 1.0f)
        return;
    // Silence is stored as a constant block, so applyMakeup() has one sample per channel to scale
    // if its own gain is constant too.
    if (g[0] == 0.0f)
    {
        audio.setConstant (0.0f, 0.0f);
        return;
    }
    scale (audio, g[0], n);
}

void DynamicsWarpelModulation::applyMakeup (int n) noexcept
{
    const bool automatic = m_follower.autoMakeup.m_value && !m_follower.useSidechain.m_value;
    const float attack = m_follower.attack.m_value;
    // Threshold and amount enter the gain only through the automatic part, so without it their
    // movement does not force the slower loop, which computes an exponential for each sample.
    // Attack is a plain state value, read once per block.
    const bool perSample = m_makeup.perSample || (automatic && (m_threshold.perSample || m_amount.perSample));
    if (!perSample)
    {
        const float gain = unitsToGain (makeupUnits (m_makeup.channel()[0], m_threshold.channel()[0],
                                                     m_amount.channel()[0], attack, automatic));
        if (!m_audio.perSample)
        {
            m_audio.left[0] *= gain;
            m_audio.right[0] *= gain;
            return;
        }
        scale (m_audio, gain, n);
        return;
    }

    m_audio.expand (n);
    // Constant ports are read at index 0, so ports of both kinds can be mixed in one loop.
    const auto at = [] (const MonoPort& port, int i) { return port.channel()[port.perSample ? i : 0]; };
    for (int i = 0; i < n; ++i)
    {
        const float gain = unitsToGain (
            makeupUnits (at (m_makeup, i), at (m_threshold, i), at (m_amount, i), attack, automatic));
        m_audio.left[i] *= gain;
        m_audio.right[i] *= gain;
    }
}
} // namespace wr
