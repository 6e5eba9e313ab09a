#pragma once

#include "state/schema/base/WarpelState.h"
#include "state/schema/envelope/WarpelSectionEnvState.h"
#include "state/schema/modules/ModuleStateEnums.h"

namespace wr
{
/** One band of the Delay module: the "send" and "volume" sections (with followers), the "time" section
    (LFO only) and the delay settings. A band starts at a mix of 0.5. The module is switched off in this
    build, yet its state is stored like every other. */
class DelayWarpelBandState : public WarpelBandState<DelayWarpelBandState, DelayWarpelSectionIndex>
{
public:
    static constexpr int kNumSections = 3;

    DelayWarpelBandState();
    ~DelayWarpelBandState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();

    WarpelSectionEnvState send{this, (int)DelayWarpelSectionIndex::Send};
    WarpelSectionEnvState volume{this, (int)DelayWarpelSectionIndex::Volume};
    WarpelSectionState time{this, (int)DelayWarpelSectionIndex::Time};
    EnumState<Defs::DelayTimeCenter> delayTimeCenter{Defs::DelayTimeCenter::D1_8D};
    FloatState modulationIntensity{0.5f};
    FloatState feedback{0.5f};
    FloatState feedbackLp{1.0f};
    FloatState feedbackHp{0.0f};
    BoolState pingPong{false};
    FloatState stereoOffset{0.5f};
};

/** The Delay module's state (module id 6, root key "delay"). */
class DelayWarpelState : public WarpelState<DelayWarpelState, DelayWarpelBandState>
{
public:
    explicit DelayWarpelState (WarpelStateList* rootModuleStates = nullptr);
    ~DelayWarpelState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();
};
} // namespace wr
