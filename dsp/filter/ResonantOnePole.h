#pragma once

#include "dsp/core/AudioNode.h"
#include "dsp/filter/FilterPorts.h"

namespace wr
{
class FilterAudioMath;
} // namespace wr

namespace wr
{
/** One step of the resonant one-pole loop on one channel (states s1, s2 of the loop's two stages, s3 of the
    plain one-pole), with the input u held, gain g and feedback k: returns u minus the low-pass value. */
float tickSaturatingTptStage (float (&state)[3], float u, float g, float k) noexcept;

/** The clean 6 dB filter: a loop of two trapezoidal one-pole stages with saturating feedback of the
    difference of their outputs, blended two to one with a plain one-pole of the same input, run at twice the
    sample rate (each sample stepped twice with the input held). */
class ResonantOnePole : public AudioNode
{
public:
    ResonantOnePole (AudioNodeContext* context, const FilterPorts& ports, const FilterAudioMath& filterMath);

    /** Filter the frames of `numSamples` parameter samples in the block process of `mode`. */
    void processLowPass (int numSamples, filtermath::BlockMode mode = filtermath::BlockMode::mode0) noexcept;
    void processHighPass (int numSamples, filtermath::BlockMode mode = filtermath::BlockMode::mode0) noexcept;

    /** Clears the six states. */
    void reset() noexcept;
    /** Clears the states when one of them is not finite; true when it did. */
    bool resetIfNotFinite() noexcept;

    /** One loop step: the low-pass value (two thirds of the resonant stage, one third of the plain one). */
    static float step (float (&state)[3], float u, float g, float k) noexcept;

    /** The loop's saturation factor for a stage difference d: 1 for small d, towards 0.5 as |d| grows. */
    static float saturation (float d) noexcept;

    const float (&leftState() const noexcept)[3] { return m_left; }

private:
    template <bool HighPass, filtermath::BlockMode Mode> void process (int numSamples) noexcept;

    FilterPorts m_ports;
    const FilterAudioMath& m_filterMath;
    float m_left[3] = {};
    float m_right[3] = {};
};
} // namespace wr
