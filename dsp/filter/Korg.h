#pragma once

#include "dsp/core/AudioNode.h"
#include "dsp/core/ModifiableStateValue.h"
#include "dsp/filter/FilterPorts.h"
#include "state/schema/modules/ModuleStateEnums.h"

#include <cstdint>

namespace wr
{
class FilterAudioMath;
} // namespace wr

namespace wr
{
/** The coefficients of one channel of a warm section for a prewarped gain g. */
struct KorgCoefficients
{
    double m_g = 0.0, m_b1 = 0.0, m_b2 = 0.0, m_loopGain = 0.0;
};

struct KorgChannelState
{
    double m_s1 = 0.0, m_s2 = 0.0;
};

/** The responses of the warm section. */
enum class KorgResponse
{
    lowPass,
    highPass,
    bandPass,
    notch
};

/** The warm two-pole section: two trapezoidal one-pole sections with a resonance loop whose gain a clipping
    curve of the second section's state bends, the signal driven into the loop by a smoothed gain and divided
    by it again on the way out, and a noise term of at most 1e-12 that lets the loop start from silence. Each
    sample is stepped twice with the input held, the coefficients prewarped for twice the rate; the state is
    held in `Sample` precision. */
template <class Sample> class Korg : public AudioNode
{
public:
    struct Ports
    {
        FilterPorts filter;
        const StateValue<bool>* safeResonance; ///< may be null: off
        const StateValue<float>& drive;
        const StateValue<KorgClippingCurve>& clippingCurve;
    };

    Korg (AudioNodeContext* context, const Ports& ports, const FilterAudioMath& filterMath);

    void processLowPassClamped (int numSamples,
                                filtermath::BlockMode mode = filtermath::BlockMode::mode0) noexcept;
    void processLowPassUnclamped (int numSamples,
                                  filtermath::BlockMode mode = filtermath::BlockMode::mode0) noexcept;
    void processHighPassClamped (int numSamples,
                                 filtermath::BlockMode mode = filtermath::BlockMode::mode0) noexcept;
    void processHighPassUnclamped (int numSamples,
                                   filtermath::BlockMode mode = filtermath::BlockMode::mode0) noexcept;
    void processBandPassClamped (int numSamples,
                                 filtermath::BlockMode mode = filtermath::BlockMode::mode0) noexcept;
    void processBandPassUnclamped (int numSamples,
                                   filtermath::BlockMode mode = filtermath::BlockMode::mode0) noexcept;
    void processNotch (int numSamples, filtermath::BlockMode mode = filtermath::BlockMode::mode0) noexcept;

    /** Restarts the drive smoother, clears both channels' states and reseeds the noise; the coefficients,
        the resonance gain, the drive target, the smoothing coefficient and the resonance scale stay. */
    void reset() noexcept;
    bool resetIfNotFinite() noexcept;

    /** What the wrapper sets before each kernel call. */
    void setSmoothingCoefficient (float coefficient) noexcept { m_smoothingCoefficient = coefficient; }
    void setResonanceScale (float scale) noexcept { m_resonanceScale = scale; }
    bool hasSafeResonance() const noexcept
    {
        return m_ports.safeResonance != nullptr && m_ports.safeResonance->m_value;
    }

    float getSmoothingCoefficient() const noexcept { return m_smoothingCoefficient; }
    float getResonanceScale() const noexcept { return m_resonanceScale; }
    double getResonanceGain() const noexcept { return m_resonanceGain; }
    float getDriveTarget() const noexcept { return m_driveTarget; }
    const KorgCoefficients& getLeftCoefficients() const noexcept { return m_leftCoefficients; }
    const KorgChannelState& getLeftState() const noexcept { return m_leftState; }

    /** The resonance maps of the knee and the rational curve, for v in 0.01 ... 1. */
    static float kneeResonance (float v) noexcept;
    static float rationalResonance (float v) noexcept;
    /** The knee (curve 1) and rational (curve 0) clipping curves of the loop gain. */
    static double kneeCurve (double v) noexcept;
    static double rationalCurve (double v) noexcept;
    /** The prewarped gain of a cutoff value (limited to 1 from above only) for steps at `rate` times the
        parameter rate. */
    static double prewarpedGain (float cutoff, double quarterBaseOmega, int rate = 2) noexcept;

    static constexpr std::uint32_t noiseSeed = 2376225660u;

private:
    template <KorgResponse R>
    void process (int numSamples, bool clamped, filtermath::BlockMode mode) noexcept;
    template <KorgResponse R, bool Knee, filtermath::BlockMode Mode>
    void run (int numSamples, bool clamped) noexcept;
    template <KorgResponse R, bool Knee>
    static Sample tickChannel (KorgChannelState& state, const KorgCoefficients& c, Sample t, Sample k,
                               int passes) noexcept;

    Ports m_ports;
    const FilterAudioMath& m_filterMath;
    bool m_restartSmoother = true;
    float m_driveSmoother[3] = {};
    float m_smoothingCoefficient = 1.0f;
    float m_driveTarget = 1.0f;
    float m_resonanceScale = 1.0f;
    double m_resonanceGain;
    KorgCoefficients m_leftCoefficients, m_rightCoefficients;
    KorgChannelState m_leftState, m_rightState;
    std::uint32_t m_noiseSeed = noiseSeed;
};

extern template class Korg<double>;
} // namespace wr
