#pragma once

#include "dsp/block/AudioBlock.h"
#include "dsp/block/AudioClient.h"
#include "dsp/drive/DriveResampling.h"
#include "dsp/drive/DriveStages.h"
#include "dsp/drive/DriveStyles.h"
#include "state/context/FollowerMeters.h"
#include "state/model/SimpleStateModel.h"
#include "state/schema/modules/ModuleStateEnums.h"

namespace wr
{
/** One band of the Drive module: input gain, waveshaping at four times (below 88.2 kHz), two times (below
    176.4 kHz) or the host rate, tone, a 10 Hz DC blocker and output gain, in place on the band's block.
    The oversampled paths delay the band by 16 samples. Publishes the drive range and the input peaks for the
    transfer-curve display. Audio thread; allocates nothing. */
class DriveWarpelModulation : public AudioClient
{
public:
    /** The band's block, style and seven ports; all owned elsewhere and outliving the client. */
    struct Ports
    {
        StereoBlock& audio;
        const StateValue<Defs::DriveStyle>& style;
        const MonoPort& drive;
        const MonoPort& grip;
        const MonoPort& push;
        const MonoPort& accent;
        const MonoPort& tone;
        const MonoPort& inputGain;
        const MonoPort& outputGain;
    };

    /** The band's records for the display: the drive range and the input peaks, minima negated. */
    struct Peaks
    {
        AtomicPeakValue& driveLow;
        AtomicPeakValue& driveHigh;
        AtomicPeakValue& inputLow;
        AtomicPeakValue& inputHigh;
    };

    DriveWarpelModulation (AudioNodeContext* context, const Ports& ports, const Peaks& peaks);

    void process (int numSamples) override;
    void reset() override;
    bool hasLatency() const override { return true; }
    int getLatencySamples() const override;

    /** 4 below 88.2 kHz, 2 below 176.4 kHz, else 1: the rate the band is shaped at, as a multiple. */
    static int oversamplingFactor (double sampleRate) noexcept;
    /** 16 samples while the band is oversampled, else 0. */
    static int latencyAt (double sampleRate) noexcept { return oversamplingFactor (sampleRate) > 1 ? 16 : 0; }

    /** Whether the block needs the full kernel, judged on the ports as the band sees them. */
    bool needsFullKernel() const noexcept;

private:
    template <int Factor> struct Resamplers
    {
        typename DriveResampling<Factor>::Upsampler up[2];
        typename DriveResampling<Factor>::Decimator down[2];

        void reset() noexcept
        {
            for (int c = 0; c < 2; ++c)
            {
                up[c].reset();
                down[c].reset();
            }
        }
    };

    void readInputs (int n) noexcept;
    void publishPeaks (int n) noexcept;
    template <int Factor> void shape (float* const channels[2], int n) noexcept;
    template <int Factor> void shapeOversampled (Resamplers<Factor>& resamplers, int n) noexcept;

    Ports m_ports;
    Peaks m_peaks;
    // The ports as the band uses them: held to [0, 1], a non-finite value read as 0.
    MonoPort m_drive, m_grip, m_push, m_accent, m_tone, m_inputGain, m_outputGain;
    DriveTone m_toneStage;
    DriveDcBlocker m_dcBlocker;
    DriveStyles::Memories m_memories;
    Resamplers<4> m_fourTimes;
    Resamplers<2> m_twoTimes;
    Port<4 * maxBlockSize, 2> m_oversampled;
    int m_lastFactor = 0;
};
} // namespace wr
