#include "state/schema/modules/DriveWarpelState.h"

namespace wr
{
DriveWarpelBandState::DriveWarpelBandState() : WarpelBandState (WarpelId::Drive) {}

DriveWarpelBandState::~DriveWarpelBandState() = default;

const TypeDescriptor& DriveWarpelBandState::getStaticTypeDescriptor()
{
    using B = DriveWarpelBandState;
    static const auto descriptor = buildBandDescriptor<B> ("DriveBandState",
                                                           [] (auto& builder)
                                                           {
                                                               builder.member ("drive", &B::drive)
                                                                   .member ("style", &B::style)
                                                                   .member ("push", &B::push)
                                                                   .member ("grip", &B::grip)
                                                                   .member ("inputGain", &B::inputGain)
                                                                   .member ("outputGain", &B::outputGain)
                                                                   .member ("accent", &B::accent)
                                                                   .member ("tone", &B::tone);
                                                           });
    return *descriptor;
}

DriveWarpelState::DriveWarpelState (WarpelStateList* rootModuleStates)
    : WarpelState (rootModuleStates, WarpelId::Drive)
{
}

DriveWarpelState::~DriveWarpelState() = default;

const TypeDescriptor& DriveWarpelState::getStaticTypeDescriptor()
{
    static const auto descriptor = buildModuleDescriptor ("DriveState", [] (auto&) {});
    return *descriptor;
}
} // namespace wr
