#pragma once

#include "dsp/block/AudioClient.h"
#include "dsp/core/ValuePort.h"

#include <array>

namespace wr
{
class EnvelopeFollowerWarpelRackState;

/** One band of the Dynamics module, the rack's compressor: the band takes its section's value as a gain (the
    section's oscillator holds it at 1, and the section's follower pushes it down with the level); while the
    follower is active a makeup gain follows, 48 m - 24 units for the makeup setting m (6 units double the
    amplitude), with the automatic makeup added unless the follower listens to the sidechain. No state, no
    latency. */
class DynamicsWarpelModulation : public AudioClient
{
public:
    /** The follower's value ports in their order: threshold, amount, offset, makeup. */
    using FollowerPorts = std::array<ValuePort, 4>;

    DynamicsWarpelModulation (AudioNodeContext* context, StereoBlock& audio, const MonoPort& section,
                              const FollowerPorts& followerPorts,
                              const EnvelopeFollowerWarpelRackState& follower);

    void process (int numSamples) override;

    /** The makeup in units (6 per doubling): 48 makeup - 24, plus with `automatic` the automatic makeup
        -0.75 min(0.99, 1 - amount) (1 - attack)^2 (60 threshold - 60), which grows as the threshold goes
        down. */
    static float makeupUnits (float makeup, float threshold, float amount, float attack,
                              bool automatic) noexcept;
    /** The amplitude factor of a makeup in units: 2^(units / 6). */
    static float unitsToGain (float units) noexcept;

private:
    void applySectionGain (int n) noexcept;
    void applyMakeup (int n) noexcept;

    StereoBlock& m_audio;
    const MonoPort& m_section;
    const MonoPort& m_threshold;
    const MonoPort& m_amount;
    const MonoPort& m_makeup;
    const EnvelopeFollowerWarpelRackState& m_follower;
};
} // namespace wr
