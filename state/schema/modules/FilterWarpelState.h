#pragma once

#include "state/schema/base/WarpelState.h"
#include "state/schema/envelope/WarpelSectionEnvState.h"
#include "state/schema/modules/ModuleStateEnums.h"

namespace wr
{
/** One band of the Filter module: the "cutoff" and "resonance" sections, the stereo offset, the filter type
    and the three settings of the Korg model that the "Warm" types use. */
class FilterWarpelBandState : public WarpelBandState<FilterWarpelBandState, FilterWarpelSectionIndex>
{
public:
    static constexpr int kNumSections = 2;

    FilterWarpelBandState();
    ~FilterWarpelBandState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();

    WarpelSectionEnvState cutoff{this, (int)FilterWarpelSectionIndex::Cutoff};
    FloatState stereoOffset{0.5f};
    WarpelSectionEnvState resonance{this, (int)FilterWarpelSectionIndex::Resonance};
    BoolState safeResonance{true};
    FloatState drive{0.182575f};
    EnumState<KorgClippingCurve> clippingCurve{KorgClippingCurve::Soft};
    EnumState<FilterWrapperTypeWithoutByPass> typeWithoutBypass{FilterWrapperTypeWithoutByPass::CleanNotch24};
};

/** The Filter module's state (module id 2, root key "filter"). */
class FilterWarpelState : public WarpelState<FilterWarpelState, FilterWarpelBandState>
{
public:
    explicit FilterWarpelState (WarpelStateList* rootModuleStates = nullptr);
    ~FilterWarpelState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();
};
} // namespace wr
