/*
 * Sets up the Noise band and module states and describes their fields. The band constructor
 * changes one nested default after its members exist. Descriptors are built once and shared, and
 * the decoded noise is flagged apart from the file that names it.
 */
#include "state/schema/modules/NoiseWarpelState.h"

namespace wr
{
NoiseWarpelBandState::NoiseWarpelBandState() : WarpelBandState (WarpelId::Noise)
{
    // The hold time belongs to the follower inside volume, which is already constructed when this
    // body runs. The 0.2 is the raw state value for the 20 ms hold.
    overrideDefault (volume.envelopeFollower.hold, 0.2f);
}

NoiseWarpelBandState::~NoiseWarpelBandState() = default;

const TypeDescriptor& NoiseWarpelBandState::getStaticTypeDescriptor()
{
    using B = NoiseWarpelBandState;
    static const auto descriptor = buildBandDescriptor<B> (
        "NoiseBandState",
        [] (auto& builder)
        {
            // Only the decoded definition carries the transient flag; the file choice beside it
            // has none.
            builder.member ("file", &B::file)
                .member ("noiseDefinition", &B::noiseDefinition, {&TransientFlag::instance()})
                .member ("isMono", &B::isMono)
                .member ("volume", &B::volume)
                .member ("pitch", &B::pitch)
                .member ("gain", &B::gain)
                .member ("solo", &B::solo)
                .member ("hpCutoff", &B::hpCutoff)
                .member ("lpCutoff", &B::lpCutoff);
        });
    return *descriptor;
}

NoiseWarpelState::NoiseWarpelState (WarpelStateList* rootModuleStates)
    : WarpelState (rootModuleStates, WarpelId::Noise)
{
}

NoiseWarpelState::~NoiseWarpelState() = default;

const TypeDescriptor& NoiseWarpelState::getStaticTypeDescriptor()
{
    static const auto descriptor = buildModuleDescriptor ("NoiseState", [] (auto&) {});
    return *descriptor;
}
} // namespace wr
