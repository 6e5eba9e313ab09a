#pragma once

#include "dsp/block/AudioBlock.h"

namespace wr
{
/** The stages around the Drive kernel, at the host rate, in place on the band's block. The block is
    expanded first where a stage changes samples. Audio thread; allocates nothing. */

/** Multiplies the first n samples of both channels by the input gain of the port (0.5 is unity). */
void applyDriveInputGain (StereoBlock& block, const MonoPort& port, int n) noexcept;

/** Multiplies the first n samples of both channels by the output gain of the port (0.5 is unity). */
void applyDriveOutputGain (StereoBlock& block, const MonoPort& port, int n) noexcept;

/** The tone stage: a blend of a low-pass and a high-pass one-pole, mixed in by the drive amount. */
class DriveTone
{
public:
    void reset() noexcept { *this = DriveTone(); }

    /** Transparent while tone is a constant 0.5 or drive a constant 0; its states then follow the block's
        last sample, so that the stage comes in later without a step. */
    void process (StereoBlock& block, const MonoPort& tone, const MonoPort& drive, float sampleRate,
                  int n) noexcept;

    float lowPassState (int channel) const noexcept { return m_lowPass[channel]; }
    float highPassState (int channel) const noexcept { return m_highPass[channel]; }

    /** The blend and the two one-pole coefficients of a tone value. */
    struct Coefficients
    {
        float lowPass;
        float highPass;
        float blend;
    };
    static Coefficients coefficients (float tone, float inverseRate) noexcept;

private:
    float m_lowPass[2]{};
    float m_highPass[2]{};
};

/** Subtracts a 10 Hz one-pole low-pass from each channel. */
class DriveDcBlocker
{
public:
    void reset() noexcept { m_state[0] = m_state[1] = 0.0f; }
    void process (StereoBlock& block, float sampleRate, int n) noexcept;
    static float coefficient (float sampleRate) noexcept;

private:
    float m_state[2]{};
};
} // namespace wr
