#pragma once

#include "dsp/block/AudioBlock.h"
#include "dsp/core/AudioNode.h"

#include <cstdint>

namespace wr
{
/** White Gaussian noise for a stereo block, the same on both channels or independent per channel.

    The noise is defined at 44,100 Hz: at higher rates it is drawn at 44,100 Hz and interpolated up
    (Catmull-Rom through the last four values), so its spectrum does not widen with the sample rate; at
    44,100 Hz and below one new value is drawn per sample. Values come in pairs from the polar method over
    a linear congruential generator, so two generators reset with the same seed agree exactly.
*/
class GaussianNoiseGenerator : public AudioNode
{
public:
    /** The Noise module's seed and level. */
    static constexpr std::int32_t defaultSeed = 3574562;
    static constexpr float defaultAmplitude = 0.049606279f;

    GaussianNoiseGenerator (AudioNode* node, StereoBlock* ports, std::int32_t seed = defaultSeed,
                            float amplitude = defaultAmplitude);

    /** Restarts the sequence from `seed` and refills the interpolation history. */
    void reset (std::int32_t seed) noexcept;

    /** Writes `count` samples into the block (per sample). */
    void process (bool mono, int count) noexcept;

    /** The next uniform value in [-1, 1) (advances the state). */
    float nextUniform() noexcept;

    /** The next value of the Gaussian sequence (the pending second value of a pair first). */
    float nextGaussian() noexcept;

private:
    struct Pair
    {
        float first, second;
    };

    Pair nextPair() noexcept;
    static float interpolate (const float* y, float t) noexcept;
    static void push (float* history, float value) noexcept;

    StereoBlock* ports;
    std::int32_t state = defaultSeed;
    float amplitude;
    float cachedValue = 0.0f;
    bool hasCachedValue = false;
    float phase = 0.0f;
    float leftHistory[4] = {};
    float rightHistory[4] = {};
};
} // namespace wr
