/*
 * Ties the Volume band and module states to WarpelId::Volume and describes their fields. The band
 * contributes its section and gain, the module one display switch that is kept out of dirty
 * tracking.
 */
#include "state/schema/modules/VolumeWarpelState.h"

namespace wr
{
VolumeWarpelBandState::VolumeWarpelBandState() : WarpelBandState (WarpelId::Volume) {}

VolumeWarpelBandState::~VolumeWarpelBandState() = default;

const TypeDescriptor& VolumeWarpelBandState::getStaticTypeDescriptor()
{
    using B = VolumeWarpelBandState;
    static const auto descriptor =
        buildBandDescriptor<B> ("VolumeBandState", [] (auto& builder)
                                { builder.member ("volume", &B::volume).member ("gain", &B::gain); });
    return *descriptor;
}

// The list may be null, as it is by default; it goes to the base as given.
VolumeWarpelState::VolumeWarpelState (WarpelStateList* rootModuleStates)
    : WarpelState (rootModuleStates, WarpelId::Volume)
{
}

VolumeWarpelState::~VolumeWarpelState() = default;

const TypeDescriptor& VolumeWarpelState::getStaticTypeDescriptor()
{
    // This member belongs to the module, so one value serves its bands together.
    static const auto descriptor = buildModuleDescriptor (
        "VolumeState",
        [] (auto& builder)
        {
            // Whether the wave area shows the sidechain's trace is no edit.
            builder.member ("showSidechain", &VolumeWarpelState::showSidechain, {&NoDirtyFlag::instance()});
        });
    return *descriptor;
}
} // namespace wr
