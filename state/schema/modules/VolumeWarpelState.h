#pragma once

#include "state/schema/base/WarpelSectionState.h"
#include "state/schema/base/WarpelState.h"
#include "state/schema/modules/ModuleStateEnums.h"

namespace wr
{
/** One band of the Volume module: the "volume" section and the static gain (0.5 is unity). */
class VolumeWarpelBandState : public WarpelBandState<VolumeWarpelBandState, VolumeWarpelSectionIndex>
{
public:
    static constexpr int kNumSections = 1;

    VolumeWarpelBandState();
    ~VolumeWarpelBandState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();

    WarpelSectionState volume{this, (int)VolumeWarpelSectionIndex::Volume};
    FloatState gain{0.5f};
};

/** The Volume module's state (module id 5, root key "volume"). */
class VolumeWarpelState : public WarpelState<VolumeWarpelState, VolumeWarpelBandState>
{
public:
    explicit VolumeWarpelState (WarpelStateList* rootModuleStates = nullptr);
    ~VolumeWarpelState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();

    BoolState showSidechain{true};
};
} // namespace wr
