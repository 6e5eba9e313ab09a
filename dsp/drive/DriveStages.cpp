/*
 * Applies the gain, tone and DC-removal stages to a stereo block in place, taking control values
 * that are either constant for the block or given per sample. Both gain functions share one
 * template that differs only in its gain law. The tone and DC stages keep one-pole memories per
 * channel between calls, so successive blocks must reach the same object in order.
 */
#include "dsp/drive/DriveStages.h"

#include "dsp/drive/DriveCurves.h"

#include <algorithm>
#include <cmath>

namespace wr
{
namespace
{
    // A per-sample port has its law evaluated for each sample; a constant port has it evaluated
    // once, from element 0, the only element read in that case.
    template <float (*Law) (float)> void applyGain (StereoBlock& block, const MonoPort& port, int n) noexcept
    {
        block.expand (n);
        const float* p = port.values[0];
        if (port.perSample)
        {
            for (int i = 0; i < n; ++i)
            {
                const float g = Law (p[i]);
                block.left[i] *= g;
                block.right[i] *= g;
            }
            return;
        }
        const float g = Law (p[0]);
        for (int i = 0; i < n; ++i)
        {
            block.left[i] *= g;
            block.right[i] *= g;
        }
    }

    float inputLaw (float p)
    {
        return DriveCurves::inputGain (p);
    }
    float outputLaw (float p)
    {
        return DriveCurves::outputGain (p);
    }

    /** A tone cutoff position in Hz, the power taken in double precision. */
    float toneCutoff (float position) noexcept
    {
        // The factor in the exponent is ln 1024, so positions 0 to 1 span ten octaves: 0 gives
        // about 20.6 Hz, 0.5 about 659 Hz and 1 about 21.1 kHz.
        return static_cast<float> (std::exp (static_cast<double> (position) * 6.931471805599453) *
                                   20.60172230705437);
    }
} // namespace

void applyDriveInputGain (StereoBlock& block, const MonoPort& port, int n) noexcept
{
    applyGain<inputLaw> (block, port, n);
}

void applyDriveOutputGain (StereoBlock& block, const MonoPort& port, int n) noexcept
{
    applyGain<outputLaw> (block, port, n);
}

DriveTone::Coefficients DriveTone::coefficients (float t, float inverseRate) noexcept
{
    // At t = 0.5 the positions are 0.95 and 0.05, so both filters sit near the ends of the range.
    // Lowering t pulls only the low-pass down, and raising it pushes only the high-pass up. The
    // blend runs from 0 at t = 0.475 to 1 at t = 0.525.
    const float lowPosition = std::min (1.8f * t + 0.05f, 0.95f);
    const float highPosition = std::max (1.8f * t - 0.85f, 0.05f);
    return {DriveCurves::onePoleCoefficient (toneCutoff (lowPosition) * inverseRate),
            DriveCurves::onePoleCoefficient (toneCutoff (highPosition) * inverseRate),
            std::clamp (20.0f * t - 9.5f, 0.0f, 1.0f)};
}

void DriveTone::process (StereoBlock& block, const MonoPort& tone, const MonoPort& drive, float sampleRate,
                         int n) noexcept
{
    // Only a constant port can bypass the stage; a per-sample one takes the full path even if its
    // values are all neutral.
    const bool bypassed =
        (!tone.perSample && tone.values[0][0] == 0.5f) || (!drive.perSample && drive.values[0][0] == 0.0f);
    if (bypassed)
    {
        // An empty block has no last sample to read, so the states stay as they were.
        if (n < 1)
            return;
        for (int c = 0; c < 2; ++c)
        {
            const float last = block.perSample ? block.channel (c)[n - 1] : block.channel (c)[0];
            m_lowPass[c] = m_highPass[c] = last;
        }
        return;
    }
    block.expand (n);
    const float inverseRate = 1.0f / sampleRate;
    auto k = coefficients (tone.values[0][0], inverseRate);
    for (int i = 0; i < n; ++i)
    {
        if (tone.perSample)
            k = coefficients (tone.values[0][i], inverseRate);
        const float d = drive.values[0][drive.perSample ? i : 0];
        // The wet amount is 0 at blend 0.5 and reaches the drive value at blend 0 or 1. With t =
        // 0.49 the blend is 0.3, so wet is 0.4 times the drive.
        const float wet = 2.0f * d * std::fabs (k.blend - 0.5f);
        for (int c = 0; c < 2; ++c)
        {
            float& x = block.channel (c)[i];
            const float l = DriveCurves::onePoleLowPass (x, k.lowPass, m_lowPass[c]);
            const float m = DriveCurves::onePoleLowPass (x, k.highPass, m_highPass[c]);
            // Blend 0 yields the low-pass l, and blend 1 yields x - m, the input less its
            // low-passed part, which is the high-pass.
            const float f = (x - m - l) * k.blend + l;
            x = x + (f - x) * wet;
        }
    }
}

float DriveDcBlocker::coefficient (float sampleRate) noexcept
{
    // The cutoff is passed as a fraction of the sample rate, so the corner stays at 10 Hz at any
    // rate.
    return DriveCurves::onePoleCoefficient (10.0f / sampleRate);
}

void DriveDcBlocker::process (StereoBlock& block, float sampleRate, int n) noexcept
{
    const float g = coefficient (sampleRate);
    block.expand (n);
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 2; ++c)
        {
            float& x = block.channel (c)[i];
            x = x - DriveCurves::onePoleLowPass (x, g, m_state[c]);
        }
}
} // namespace wr
