#pragma once

#include "dsp/core/AudioNode.h"
#include "dsp/block/AudioBlock.h"

namespace wr
{
/** A stereo second-order biquad with the audio-cookbook low-pass and high-pass coefficients (direct form I),
    filtering its block in place. The cutoff comes from a normalised frequency block
    (wr::FrequencyScale::toHz, limited to sampleRate / 2.02), the resonance, when a block is given, is
    added to the Butterworth Q. Two in series make a fourth-order Linkwitz-Riley crossover stage. */
class Rbj : public AudioNode
{
public:
    Rbj (AudioNodeContext* context, StereoBlock& signal, const MonoPort& frequency,
         const MonoPort* resonance = nullptr);

    void processLowPass (int numSamples) noexcept;
    void processHighPass (int numSamples) noexcept;
    /** Zeroes coefficients and history. */
    void clear() noexcept;

    /** `first` then `second` on the same block, both low-pass or both high-pass: the same results as running
        them one after the other, in one pass over both channels while the cutoffs hold still. */
    static void processCascade (Rbj& first, Rbj& second, bool highPass, int numSamples) noexcept;

    /** For passes that run several stages sample by sample: sets the coefficients for a block whose controls
        hold still and returns true; false (nothing changed) when a control moves. */
    bool prepareSteady (bool highPass) noexcept;

    /** One step of a channel with the prepared coefficients. */
    float tick (int channel, float in) noexcept { return step (m_c, m_history[channel], in); }

    struct Coefficients
    {
        float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    };

    /** A channel's output and input history. */
    struct History
    {
        float y1 = 0.0f, y2 = 0.0f, x1 = 0.0f, x2 = 0.0f;
    };

    /** One direct-form-I step: the operations every path of the biquad uses, in their order. */
    static float step (const Coefficients& k, History& h, float in) noexcept
    {
        const float y = k.b0 * in + k.b1 * h.x1 + k.b2 * h.x2 - k.a1 * h.y1 - k.a2 * h.y2;
        h.x2 = h.x1;
        h.x1 = in;
        h.y2 = h.y1;
        h.y1 = y;
        return y;
    }

    const Coefficients& getCoefficients() const noexcept { return m_c; }
    History& getHistory (int channel) noexcept { return m_history[channel]; }

    /** The cutoff in hertz of a control value at a sample rate: never above sampleRate / 2.02. */
    static double cutoff (float x, double sampleRate) noexcept;
    static Coefficients design (bool highPass, float x, float resonance, bool hasResonance,
                                double sampleRate) noexcept;

private:
    template <bool highPass> void run (int numSamples) noexcept;
    /** Coefficients for a block whose controls hold still; false when a control moves. */
    template <bool highPass> bool steadyCoefficients() noexcept;
    void tick (int i) noexcept;

    const MonoPort& m_frequency;
    const MonoPort* m_resonance;
    StereoBlock& m_signal;
    Coefficients m_c;
    History m_history[2];
};
} // namespace wr
