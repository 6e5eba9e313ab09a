#pragma once

#include "state/schema/base/WarpelState.h"
#include "state/schema/envelope/WarpelSectionEnvState.h"
#include "state/schema/modules/ModuleStateEnums.h"

namespace wr
{
/** One band of the Liquid module: a flanger or phaser whose "center" and "feedback" sections are
    modulated, with its stereo offset, kind, polarity and phaser stage count. */
class LiquidWarpelBandState : public WarpelBandState<LiquidWarpelBandState, LiquidWarpelSectionIndex>
{
public:
    static constexpr int kNumSections = 2;

    LiquidWarpelBandState();
    ~LiquidWarpelBandState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();

    WarpelSectionEnvState center{this, (int)LiquidWarpelSectionIndex::Center};
    FloatState stereoOffset{0.5f};
    WarpelSectionEnvState feedback{this, (int)LiquidWarpelSectionIndex::Feedback};
    EnumState<LiquidWarpelTypeWithByPass> typeWithBypass{LiquidWarpelTypeWithByPass::Flanger};
    EnumState<LiquidWarpelMode> mode{LiquidWarpelMode::Plus};
    EnumState<LiquidWarpelPhaserStages> phaserStages{LiquidWarpelPhaserStages::Stages12};
};

/** The Liquid module's state (module id 11, root key "liquid"). */
class LiquidWarpelState : public WarpelState<LiquidWarpelState, LiquidWarpelBandState>
{
public:
    explicit LiquidWarpelState (WarpelStateList* rootModuleStates = nullptr);
    ~LiquidWarpelState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();
};
} // namespace wr
