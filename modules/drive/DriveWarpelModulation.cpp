/*
 * Runs one band's block in place through gain, waveshaper, tone and DC blocker. process() first
 * copies the ports into held members, and the later steps read those copies; only the style and
 * the audio are still taken from the ports themselves. The sample rate picks the oversampling
 * path, and the held values pick the full or the plain kernel. Resamplers, clip memories, tone
 * stage and DC blocker carry state from block to block until reset() clears it.
 */
#include "modules/drive/DriveWarpelModulation.h"

#include "dsp/core/AudioMath.h"
#include "dsp/drive/DriveKernel.h"

#include <algorithm>
#include <cmath>

namespace wr
{
namespace
{
    /** A port value the band can use: [0, 1], with NaN as 0. */
    float unitOrZero (float v) noexcept
    {
        // NaN fails every comparison, so it falls through to the last 0; testing for v < 0 first
        // would let it pass. 1.3 and positive infinity become 1, and -0.2 becomes 0.
        return v >= 0.0f ? (v <= 1.0f ? v : 1.0f) : 0.0f;
    }

    // A constant port has only its first value filled in, so only that one is copied. The rest of
    // the target then keeps older values, and readers have to check perSample before they index
    // it.
    void copyHeld (const MonoPort& source, MonoPort& target, int n) noexcept
    {
        const int count = source.perSample ? n : 1;
        for (int i = 0; i < count; ++i)
            target.values[0][i] = unitOrZero (source.values[0][i]);
        target.perSample = source.perSample;
    }

    // A per-sample port counts as active even if its samples are all zero, which saves a scan and
    // can only choose the full kernel too often, not too rarely.
    bool isActive (const MonoPort& port) noexcept
    {
        return port.perSample || port.values[0][0] > 0.0f;
    }
} // namespace

DriveWarpelModulation::DriveWarpelModulation (AudioNodeContext* context, const Ports& ports,
                                              const Peaks& peaks)
    : AudioClient (context), m_ports (ports), m_peaks (peaks)
{
}

// The shaper thus runs at 176.4 kHz or more from a host rate of 44.1 kHz up: 44.1 kHz times 4,
// 88.2 kHz times 2, and 192 kHz as it is.
int DriveWarpelModulation::oversamplingFactor (double sampleRate) noexcept
{
    return sampleRate >= 176400.0 ? 1 : (sampleRate >= 88200.0 ? 2 : 4);
}

int DriveWarpelModulation::getLatencySamples() const
{
    return latencyAt (m_context->getAudioMath().getSampleRate());
}

// Both resampler sets are cleared, whichever is in use, so m_lastFactor can stay as it is. The
// input peaks are set back too, while the drive range keeps its last record.
void DriveWarpelModulation::reset()
{
    m_toneStage.reset();
    m_dcBlocker.reset();
    m_memories = {};
    m_fourTimes.reset();
    m_twoTimes.reset();
    m_peaks.inputLow.set (0.0f, 1);
    m_peaks.inputHigh.set (0.0f, 1);
}

// Reads the held copies, so readInputs() must have run for this block. An input gain other than
// exactly 0.5 asks for the full kernel, and push counts only in styles that use it; tone, accent
// and output gain have no say.
bool DriveWarpelModulation::needsFullKernel() const noexcept
{
    return m_inputGain.perSample || m_inputGain.values[0][0] != 0.5f || isActive (m_drive) ||
           isActive (m_grip) ||
           (isActive (m_push) && DriveStyles::usesPush (static_cast<int> (m_ports.style.m_value)));
}

void DriveWarpelModulation::readInputs (int n) noexcept
{
    auto& audio = m_ports.audio;
    // Everything after this indexes the audio up to n, so a constant block has to be written out
    // first.
    audio.expand (n);
    // One non-finite sample would stay in the filters and clip memories until a reset.
    for (int c = 0; c < 2; ++c)
        for (float* x = audio.channel (c); x != audio.channel (c) + n; ++x)
            if (!std::isfinite (*x))
                *x = 0.0f;

    // A port left out of this list would leave its held copy at an old value, since the stages do
    // not go back to the source.
    const std::pair<const MonoPort*, MonoPort*> ports[]{
        {&m_ports.drive, &m_drive},          {&m_ports.grip, &m_grip}, {&m_ports.push, &m_push},
        {&m_ports.accent, &m_accent},        {&m_ports.tone, &m_tone}, {&m_ports.inputGain, &m_inputGain},
        {&m_ports.outputGain, &m_outputGain}};
    for (const auto& [source, target] : ports)
        copyHeld (*source, *target, n);
}

// Runs before the input gain, so the input peaks show the band as it arrived. Minima are negated
// so that publishMax serves both ends: a block from -0.5 to 0.3 publishes 0.5 and 0.3.
void DriveWarpelModulation::publishPeaks (int n) noexcept
{
    const float* drive = m_drive.values[0];
    const auto [driveLow, driveHigh] = std::minmax_element (drive, drive + (m_drive.perSample ? n : 1));
    m_peaks.driveLow.publishMax (-*driveLow);
    m_peaks.driveHigh.publishMax (*driveHigh);

    float low = m_ports.audio.left[0], high = low;
    for (int c = 0; c < 2; ++c)
    {
        const float* x = m_ports.audio.channel (c);
        const auto [lo, hi] = std::minmax_element (x, x + n);
        low = std::min (low, *lo);
        high = std::max (high, *hi);
    }
    m_peaks.inputLow.publishMax (-low);
    m_peaks.inputHigh.publishMax (high);
}

// n counts samples at the host rate; at factor 4 the channels hold 4n. Both kernels work on the
// same memories, so a change of kernel between blocks carries the clip state on.
template <int Factor> void DriveWarpelModulation::shape (float* const channels[2], int n) noexcept
{
    const typename DriveKernel<Factor>::Inputs inputs{static_cast<int> (m_ports.style.m_value), m_drive,
                                                      m_grip, m_push, m_accent};
    if (needsFullKernel())
        DriveKernel<Factor>::full (channels, n, inputs, m_memories);
    else
        DriveKernel<Factor>::plain (channels, n, inputs, m_memories);
}

template <int Factor>
void DriveWarpelModulation::shapeOversampled (Resamplers<Factor>& resamplers, int n) noexcept
{
    auto& audio = m_ports.audio;
    m_oversampled.perSample = true;
    // The buffer is sized for factor 4 and also serves factor 2; n may not exceed maxBlockSize.
    float* const channels[2]{m_oversampled.channel (0), m_oversampled.channel (1)};
    for (int c = 0; c < 2; ++c)
        resamplers.up[c].process (audio.channel (c), channels[c], n);
    shape<Factor> (channels, n);
    for (int c = 0; c < 2; ++c)
        resamplers.down[c].process (channels[c], audio.channel (c), n);
}

void DriveWarpelModulation::process (int n)
{
    auto& audio = m_ports.audio;
    readInputs (n);
    publishPeaks (n);
    applyDriveInputGain (audio, m_inputGain, n);

    const auto& math = m_context->getAudioMath();
    const int factor = oversamplingFactor (math.getSampleRate());
    // m_lastFactor starts at 0, so the first block always gets here. Factor 1 has nothing to clear
    // but is still recorded: going from 4 to 1 and back to 4 then counts as a change and clears
    // the fourfold histories.
    if (factor != m_lastFactor)
    {
        // Histories left from an earlier visit to this rate would replay old samples.
        if (factor == 4)
            m_fourTimes.reset();
        else if (factor == 2)
            m_twoTimes.reset();
        m_lastFactor = factor;
    }
    if (factor == 4)
        shapeOversampled (m_fourTimes, n);
    else if (factor == 2)
        shapeOversampled (m_twoTimes, n);
    else
    {
        float* const channels[2]{audio.left, audio.right};
        shape<1> (channels, n);
    }

    const float sampleRate = math.getSampleRateFloat();
    m_toneStage.process (audio, m_tone, m_drive, sampleRate, n);
    // Asymmetric shaping can leave a constant offset, so the blocker sits behind the shaper and
    // the tone stage and ahead of the output gain.
    m_dcBlocker.process (audio, sampleRate, n);
    applyDriveOutputGain (audio, m_outputGain, n);
}
} // namespace wr
