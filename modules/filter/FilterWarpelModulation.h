#pragma once

#include "dsp/block/AudioBlock.h"
#include "dsp/block/AudioClient.h"
#include "dsp/core/ModifiableStateValue.h"
#include "modules/filter/FilterEngine.h"

#include <array>
#include <memory>

namespace wr
{
class DisplayRangeCell;
class PluginState;

/** One band of the Filter module: hands its band's block, its cutoff, resonance and stereo-offset signals and
    its type to the filter engine, and publishes the modulated cutoff and resonance ranges to the editor's
    transfer-function display while that shows this band. Audio thread only; allocates nothing. */
class FilterWarpelModulation : public AudioClient
{
public:
    struct Ports
    {
        StereoBlock& audio;
        const MonoPort& cutoff;
        const MonoPort& resonance;
        const MonoPort& stereoOffset;
        const StateValue<FilterWrapperTypeWithoutByPass>& type;
        const StateValue<bool>& safeResonance;
        const StateValue<float>& drive;
        const StateValue<KorgClippingCurve>& clippingCurve;
    };

    /** `document` is the audio-side document (editor state, selected section, the module's band split);
        `displayCells` the four range cells of the display, or null where there is no display. */
    FilterWarpelModulation (AudioNodeContext* context, const Ports& ports, int band,
                            const PluginState& document, std::array<DisplayRangeCell, 4>* displayCells);
    ~FilterWarpelModulation() override;

    void process (int numSamples) override;
    /** Clears the engine's filters; the type and the display cells are left alone. */
    void reset() override;
    /** Only the self-oscillating types ring on, and not with the resonance held safe. */
    bool hasTail() const override;

    /** The engine's type value (listened to by the engine). */
    ModifiableStateValue<FilterWrapperType>& getTypeValue() noexcept { return m_type; }

    /** Replaces the engine (the processor's construction and tests). */
    void setEngine (std::unique_ptr<FilterEngine> engine) noexcept { m_engine = std::move (engine); }
    FilterWrapperPorts getEnginePorts() noexcept;

private:
    bool displayShowsThisBand() const noexcept;
    void publishRanges (int numSamples) noexcept;

    Ports m_ports;
    int m_band;
    const PluginState& m_document;
    std::array<DisplayRangeCell, 4>* m_displayCells;
    std::unique_ptr<FilterEngine> m_engine;
    ModifiableStateValue<FilterWrapperType> m_type{FilterWrapperType::Bypass};
};
} // namespace wr
