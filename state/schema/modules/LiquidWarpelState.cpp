/*
 * Builds the Liquid band and module states and describes the band's fields through type
 * descriptors. Both constructors hand WarpelId::Liquid to their base. Each descriptor is made on
 * the first call and shared by later ones.
 */
#include "state/schema/modules/LiquidWarpelState.h"

namespace wr
{
LiquidWarpelBandState::LiquidWarpelBandState() : WarpelBandState (WarpelId::Liquid) {}

LiquidWarpelBandState::~LiquidWarpelBandState() = default;

const TypeDescriptor& LiquidWarpelBandState::getStaticTypeDescriptor()
{
    using B = LiquidWarpelBandState;
    // A static local is initialised once, even if several threads make the first call together, so
    // the callback does not run again for later bands.
    static const auto descriptor =
        buildBandDescriptor<B> ("LiquidBandState",
                                [] (auto& builder)
                                {
                                    builder.member ("center", &B::center)
                                        .member ("stereoOffset", &B::stereoOffset)
                                        .member ("feedback", &B::feedback)
                                        .member ("typeWithBypass", &B::typeWithBypass)
                                        .member ("mode", &B::mode)
                                        .member ("phaserStages", &B::phaserStages);
                                });
    return *descriptor;
}

LiquidWarpelState::LiquidWarpelState (WarpelStateList* rootModuleStates)
    : WarpelState (rootModuleStates, WarpelId::Liquid)
{
}

LiquidWarpelState::~LiquidWarpelState() = default;

const TypeDescriptor& LiquidWarpelState::getStaticTypeDescriptor()
{
    // The callback adds nothing because the module class declares no fields; the Liquid settings
    // sit on the band.
    static const auto descriptor = buildModuleDescriptor ("LiquidState", [] (auto&) {});
    return *descriptor;
}
} // namespace wr
