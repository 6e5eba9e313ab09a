#pragma once

#include "state/schema/base/WarpelState.h"
#include "state/schema/envelope/WarpelSectionEnvState.h"
#include "state/schema/modules/ModuleStateEnums.h"

namespace wr
{
/** One band of the Pan module: the "pan" section, the pan law and the Haas range and balance. */
class PanWarpelBandState : public WarpelBandState<PanWarpelBandState, PanWarpelSectionIndex>
{
public:
    static constexpr int kNumSections = 1;

    PanWarpelBandState();
    ~PanWarpelBandState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();

    WarpelSectionEnvState pan{this, (int)PanWarpelSectionIndex::Pan};
    EnumState<PanWarpelModulationMode> panMode{PanWarpelModulationMode::Law3dB};
    FloatState haasTime{0.35532f};
    FloatState haasMix{0.5f};
};

/** The Pan module's state (module id 3, root key "pan"). */
class PanWarpelState : public WarpelState<PanWarpelState, PanWarpelBandState>
{
public:
    explicit PanWarpelState (WarpelStateList* rootModuleStates = nullptr);
    ~PanWarpelState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();
};
} // namespace wr
