#pragma once

#include "dsp/core/AudioNode.h"
#include "dsp/filter/FilterPorts.h"
#include "dsp/primitives/NonlinearSvf.h"

namespace wr
{
class FilterAudioMath;
} // namespace wr

namespace wr
{
/** The clean 12 dB section: a stereo state-variable filter at twice the sample rate whose damping rises with
    its band-pass level, so that high resonance limits itself. Low-pass, high-pass, band-pass, notch and
    peak (input plus band-pass) responses; a 24 dB type runs two sections over the same block. */
class Chamberlin12Db : public AudioNode
{
public:
    Chamberlin12Db (AudioNodeContext* context, const FilterPorts& ports, const FilterAudioMath& filterMath);

    void processLowPass (int numSamples, filtermath::BlockMode mode = filtermath::BlockMode::mode0) noexcept;
    void processHighPass (int numSamples, filtermath::BlockMode mode = filtermath::BlockMode::mode0) noexcept;
    void processBandPass (int numSamples, filtermath::BlockMode mode = filtermath::BlockMode::mode0) noexcept;
    void processNotch (int numSamples, filtermath::BlockMode mode = filtermath::BlockMode::mode0) noexcept;
    void processPeak (int numSamples, filtermath::BlockMode mode = filtermath::BlockMode::mode0) noexcept;

    /** Clears both channels' states; the gains and the damping stay. */
    void reset() noexcept;
    bool resetIfNotFinite() noexcept;

    float getDamping() const noexcept { return m_damping; }
    float getLeftGain() const noexcept { return m_gLeft; }
    float getRightGain() const noexcept { return m_gRight; }

    /** The base damping of the low-pass, high-pass, band-pass and peak responses (1 at resonance 0, 0.0025
        at 1) and of the notch (the other way round). */
    static float damping (float resonance) noexcept;
    static float notchDamping (float resonance) noexcept;

    enum class Response
    {
        lowPass,
        highPass,
        bandPass,
        notch,
        peak
    };

private:
    template <Response R, filtermath::BlockMode Mode> void process (int numSamples) noexcept;
    template <Response R> void process (int numSamples, filtermath::BlockMode mode) noexcept;

    FilterPorts m_ports;
    const FilterAudioMath& m_filterMath;
    float m_gLeft = 0.0f, m_gRight = 0.0f, m_damping = 0.0f;
    NonlinearSvfState m_left, m_right;
};
} // namespace wr
