#pragma once

#include "state/schema/base/WarpelState.h"
#include "state/schema/envelope/WarpelSectionEnvState.h"
#include "state/schema/modules/ModuleStateEnums.h"

namespace wr
{
/** One band of the Drive module: the "drive" section, the shaping curve and its settings. */
class DriveWarpelBandState : public WarpelBandState<DriveWarpelBandState, DriveWarpelSectionIndex>
{
public:
    static constexpr int kNumSections = 1;

    DriveWarpelBandState();
    ~DriveWarpelBandState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();

    WarpelSectionEnvState drive{this, (int)DriveWarpelSectionIndex::Drive};
    EnumState<Defs::DriveStyle> style{Defs::DriveStyle::SoftClip};
    FloatState push{0.0f};
    FloatState grip{0.0f};
    FloatState inputGain{0.5f};
    FloatState outputGain{0.5f};
    FloatState accent{0.5f};
    FloatState tone{0.5f};
};

/** The Drive module's state (module id 9, root key "drive"). */
class DriveWarpelState : public WarpelState<DriveWarpelState, DriveWarpelBandState>
{
public:
    explicit DriveWarpelState (WarpelStateList* rootModuleStates = nullptr);
    ~DriveWarpelState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();
};
} // namespace wr
