#pragma once

#include "dsp/block/AudioBlock.h"
#include "dsp/block/AudioClient.h"
#include "dsp/core/ModifiableStateValue.h"
#include "modules/filter/FilterWrapperType.h"

#include <memory>

namespace wr
{
class FilterWrapper;

namespace LiquidTypes
{
    /** The engine type of a band setting: the phasers 25 to 28 (polarity 0) or 21 to 24 (polarity 1) for 4,
       8, 12 and 16 stages, the combs 29 (feedback added) and 30 (subtracted), else no filtering. */
    constexpr FilterWrapperType engineType (LiquidWarpelTypeWithByPass type, LiquidWarpelMode mode,
                                            LiquidWarpelPhaserStages stages) noexcept
    {
        const auto m = static_cast<std::int32_t> (mode);
        switch (type)
        {
        case LiquidWarpelTypeWithByPass::Phaser:
            return static_cast<FilterWrapperType> (25 + static_cast<std::int32_t> (stages) - 4 * m);
        case LiquidWarpelTypeWithByPass::Flanger:
            return static_cast<FilterWrapperType> (29 + m);
        default:
            return FilterWrapperType::Bypass;
        }
    }
} // namespace LiquidTypes

/** One band of the Liquid module: a flanger (the engine's combs) or a phaser, its centre and feedback from
    the band's two sections and the smoothed stereo offset, run by the filter engine in place on the band's
    block. The engine's drive input holds 0.5 and its clipping curve 0 for the module's lifetime.

    The engine type is recomputed every block and set on the audio thread: whatever listens to the type value
    is told there, and the value's broadcast neither allocates nor locks. */
class LiquidWarpelModulation : public AudioClient
{
public:
    struct Ports
    {
        StereoBlock& audio;
        const MonoPort& centre;
        const MonoPort& feedback;
        const MonoPort& stereoOffset;
        const StateValue<LiquidWarpelTypeWithByPass>& type;
        const StateValue<LiquidWarpelMode>& mode;
        const StateValue<LiquidWarpelPhaserStages>& stages;
    };

    LiquidWarpelModulation (AudioNodeContext* context, const Ports& ports);
    ~LiquidWarpelModulation() override;

    void process (int numSamples) override;
    /** Clears every filter of the engine; the type stays. */
    void reset() override;

    /** The engine's type value; its listeners run on the audio thread. */
    ModifiableStateValue<FilterWrapperType>& getTypeValue() noexcept { return m_type; }
    const StateValue<float>& getDriveValue() const noexcept { return m_drive; }
    const StateValue<KorgClippingCurve>& getClippingValue() const noexcept { return m_clipping; }
    FilterWrapper& getFilter() noexcept { return *m_filter; }
    const Ports& getPorts() const noexcept { return m_ports; }

private:
    Ports m_ports;
    ModifiableStateValue<FilterWrapperType> m_type{FilterWrapperType::Bypass};
    ModifiableStateValue<float> m_drive{0.5f};
    ModifiableStateValue<KorgClippingCurve> m_clipping{KorgClippingCurve::Soft};
    // Declared after the values it reads, so that it goes first.
    std::unique_ptr<FilterWrapper> m_filter;
};
} // namespace wr
