#pragma once

#include "state/schema/base/WarpelState.h"
#include "state/schema/envelope/WarpelSectionEnvState.h"
#include "state/schema/modules/ModuleStateEnums.h"

namespace wr
{
/** One band of the Shift module: the shifter size, anti-aliasing, the shift range, the modulated "shift"
    and "feedback" sections, the spread and the short delay. The module is switched off in this build, yet
    its state is stored like every other; the band's type name is the whole class name. */
class ShiftWarpelBandState : public WarpelBandState<ShiftWarpelBandState, ShiftWarpelSectionIndex>
{
public:
    static constexpr int kNumSections = 2;

    ShiftWarpelBandState();
    ~ShiftWarpelBandState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();

    EnumState<ShiftWarpelNumStages> numStages{ShiftWarpelNumStages::Stages4};
    BoolState antiAlias{false};
    EnumState<Defs::FrequencyShifterShiftRange> shiftRange{Defs::FrequencyShifterShiftRange::Hz1000};
    WarpelSectionEnvState shift{this, (int)ShiftWarpelSectionIndex::Shift};
    FloatState spread{0.0f};
    WarpelSectionEnvState feedback{this, (int)ShiftWarpelSectionIndex::Feedback};
    FloatState delayTime{0.0f};
    FloatState delaySpread{0.5f};
    BoolState syncOnTrigger{false};
};

/** The Shift module's state (module id 13, root key "shift"). */
class ShiftWarpelState : public WarpelState<ShiftWarpelState, ShiftWarpelBandState>
{
public:
    explicit ShiftWarpelState (WarpelStateList* rootModuleStates = nullptr);
    ~ShiftWarpelState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();
};
} // namespace wr
