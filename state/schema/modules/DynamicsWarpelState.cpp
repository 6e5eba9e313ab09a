#include "state/schema/modules/DynamicsWarpelState.h"

namespace wr
{
DynamicsWarpelBandState::DynamicsWarpelBandState() : WarpelBandState (WarpelId::Dynamics)
{
    auto& follower = dynamics.envelopeFollower;
    overrideDefault (follower.active, true);
    overrideDefault (follower.threshold, 0.5f);
    overrideDefault (follower.autoRelease, true);
    overrideDefault (follower.autoMakeup, true);
    overrideDefault (follower.makeup, 0.5f);
}

DynamicsWarpelBandState::~DynamicsWarpelBandState() = default;

const TypeDescriptor& DynamicsWarpelBandState::getStaticTypeDescriptor()
{
    using B = DynamicsWarpelBandState;
    static const auto descriptor = buildBandDescriptor<B> ("DynamicsBandState", [] (auto& builder)
                                                           { builder.member ("dynamics", &B::dynamics); });
    return *descriptor;
}

DynamicsWarpelState::DynamicsWarpelState (WarpelStateList* rootModuleStates)
    : WarpelState (rootModuleStates, WarpelId::Dynamics)
{
}

DynamicsWarpelState::~DynamicsWarpelState() = default;

const TypeDescriptor& DynamicsWarpelState::getStaticTypeDescriptor()
{
    static const auto descriptor = buildModuleDescriptor ("DynamicsState", [] (auto&) {});
    return *descriptor;
}
} // namespace wr
