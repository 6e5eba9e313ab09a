#pragma once

#include "dsp/core/AudioMathTables.h"
#include "dsp/filter/Chamberlin12Db.h"
#include "dsp/filter/CombFilter.h"
#include "dsp/filter/Korg.h"
#include "dsp/filter/Phaser.h"
#include "dsp/filter/ResonantOnePole.h"

#include <cstdint>
#include <memory>

namespace wr
{
/** The engine's filter type, 0 to 30 (the modules name its values). */
enum class FilterWrapperType : std::int32_t;
} // namespace wr

namespace wr
{
/** The multi-type filter of one band of the Filter and Liquid modules: one instance of every filter kind
    (a resonant one-pole, three clean state-variable sections, two warm sections, a phaser and a stereo comb)
    and, once per chunk, the kernel of the band's current type run over the band's stereo block in place.

    Types 1 to 20 are the Filter module's, 21 to 28 the phasers and 29, 30 the combs of the Liquid module;
    0 and every other value filter nothing. A type change clears nothing: each member keeps its state until
    it runs again or the band is reset. Audio thread only, except construction, destruction and sample-rate
    changes; nothing on the audio thread allocates. */
class FilterWrapper : public AudioNode
{
public:
    struct Ports
    {
        const MonoPort& cutoff;                ///< normalised, 20.6 Hz x 2^(10 x)
        const MonoPort& stereoOffset;          ///< 0.5: both channels at the cutoff
        const MonoPort& resonance;             ///< 0 to 1
        const StateValue<bool>* safeResonance; ///< may be null: off
        const StateValue<float>& drive;
        const StateValue<KorgClippingCurve>& clippingCurve;
        const StateValue<FilterWrapperType>& filterType;
        StereoBlock& io;
    };

    /** The block processes: mode 0 filters n frames at the host rate (what the modules run); modes 2 and 4
        filter 2n and 4n frames, the audio at twice or four times the rate of the parameter blocks. */
    static constexpr int defaultMode = 0;

    FilterWrapper (AudioNodeContext* context, const Ports& ports);
    ~FilterWrapper() override;

    /** Runs the block process of the mode for n parameter samples; a count that does not fit the block
        (n above 512 / mode factor) or is not positive is refused and changes nothing. */
    void processBlock (int numSamples) noexcept;

    /** Clears the running state of every member (integrators, smoothers, noise, cascades, delay lines);
        coefficients, the type and the mode stay. */
    void reset() noexcept;

    void setProcessMode (int mode) noexcept { m_processMode = mode; }
    int getProcessMode() const noexcept { return m_processMode; }

    /** The constant resonance block of 0.2 that every wrapper's second clean section reads. */
    static const MonoPort& fixedResonance() noexcept;

    ResonantOnePole& resonantOnePole() noexcept { return *m_resonantOnePole; }
    Chamberlin12Db& chamberlin (int index) noexcept;
    Korg<double>& korg (int index) noexcept { return index == 0 ? *m_korg1 : *m_korg2; }
    Phaser& phaser() noexcept { return *m_phaser; }
    CombFilter& combFilter() noexcept { return *m_combFilter; }

private:
    template <filtermath::BlockMode Mode> void processBlockMode (int numSamples) noexcept;
    void processPeak24 (int numSamples, filtermath::BlockMode mode) noexcept;
    using WarmKernel = void (Korg<double>::*) (int, filtermath::BlockMode) noexcept;
    void runWarm (Korg<double>& section, WarmKernel clamped, WarmKernel unclamped, int numSamples,
                  filtermath::BlockMode mode) noexcept;
    /** Clears the members whose state a chunk left non-finite (a NaN or infinite sample or parameter). */
    void clearNonFiniteStates() noexcept;

    Ports m_ports;
    AudioMath& m_audioMath;
    /** The filter constants of a context that keeps none (the wrapper then follows the rate itself). */
    std::unique_ptr<FilterAudioMath> m_ownFilterMath;
    const FilterAudioMath& m_filterMath;
    std::unique_ptr<ResonantOnePole> m_resonantOnePole;
    std::unique_ptr<Chamberlin12Db> m_chamberlin1, m_chamberlin2, m_chamberlin3;
    std::unique_ptr<Korg<double>> m_korg1, m_korg2;
    std::unique_ptr<Phaser> m_phaser;
    std::unique_ptr<CombFilter> m_combFilter;
    int m_processMode = defaultMode;
};
} // namespace wr
