#pragma once

#include "dsp/block/AudioBlock.h"

namespace wr
{
/** The Noise module's low-pass and high-pass: two trapezoidal one-pole stages in series each (12 dB per
    octave), with the cutoff as a normalised value c for 20.6 Hz x 2^(10 c). Each filter fades into its
    unfiltered input over the last hundredth of its range (the low-pass towards c = 1, the high-pass
    towards c = 0), so that the ends of the range pass the noise unchanged.

    A filter that is not running follows its input: its stages are set to the block's last sample, so it
    starts without a click when it runs again. Construct, `reset`, `process`; audio thread, no allocation. */
class NoiseToneFilter
{
public:
    /** Stage states back to 0. */
    void reset() noexcept;

    /** Filters n samples of the stereo block in place (per sample), low-pass first, with the cutoff ports
        (constant or per sample) and the host's sample period. */
    void process (StereoBlock& block, int n, const MonoPort& lowPass, const MonoPort& highPass,
                  float inverseSampleRate) noexcept;

    /** The integrator gain G = t / (1 + t), t = tan(pi min(f, 0.4999)) for f = 20.6 Hz x 2^(10 c) x the
        sample period (t = 0 below 0). */
    static float coefficient (float cutoff, float inverseSampleRate) noexcept;

    /** Whether `process` with these cutoffs passes the block unchanged: both filters constant at their open
        ends (the low-pass at 1 or above, the high-pass at 0 or below). */
    static bool passesUnchanged (const MonoPort& lowPass, const MonoPort& highPass) noexcept;

    /** What `process` does to the stages of a filter it does not run: they take the block's last samples. */
    void follow (float lastLeft, float lastRight) noexcept;

    /** Whether every stage state is 0. */
    bool isClear() const noexcept;

private:
    struct Stage
    {
        float state = 0.0f;

        float lowPass (float x, float g) noexcept
        {
            const float v = (x - state) * g;
            const float y = state + v;
            state = y + v;
            return y;
        }
    };

    /** Two stages per channel. */
    struct Pair
    {
        Stage stages[2][2];
        void follow (const float (&last)[2]) noexcept;
    };

    /** Fills the coefficient and dry share of one sample (or of the block, at index 0). */
    template <bool highPass> void prepare (int i, float cutoff, float inverseSampleRate) noexcept;
    template <bool highPass> void run (StereoBlock& block, int n, Pair& pair, bool perSample) noexcept;

    Pair m_lowPass, m_highPass;
    alignas (16) float m_g[maxBlockSize] = {};
    alignas (16) float m_dry[maxBlockSize] = {};
};
} // namespace wr
