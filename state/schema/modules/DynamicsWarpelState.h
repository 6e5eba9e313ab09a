#pragma once

#include "state/schema/base/WarpelState.h"
#include "state/schema/envelope/WarpelSectionEnvState.h"
#include "state/schema/modules/ModuleStateEnums.h"

namespace wr
{
/** One band of the Dynamics module (the rack's compressor): the "dynamics" section, whose follower starts
    active at -30 dB threshold and 0 dB make-up, with automatic release and make-up. */
class DynamicsWarpelBandState : public WarpelBandState<DynamicsWarpelBandState, DynamicsWarpelSectionIndex>
{
public:
    static constexpr int kNumSections = 1;

    DynamicsWarpelBandState();
    ~DynamicsWarpelBandState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();

    WarpelSectionEnvState dynamics{this, (int)DynamicsWarpelSectionIndex::Dynamics};
};

/** The Dynamics module's state (module id 10, root key "dynamics"). */
class DynamicsWarpelState : public WarpelState<DynamicsWarpelState, DynamicsWarpelBandState>
{
public:
    explicit DynamicsWarpelState (WarpelStateList* rootModuleStates = nullptr);
    ~DynamicsWarpelState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();
};
} // namespace wr
