#include "state/schema/modules/CrushWarpelState.h"

namespace wr
{
CrushWarpelBandState::CrushWarpelBandState() : WarpelBandState (WarpelId::Crush) {}

CrushWarpelBandState::~CrushWarpelBandState() = default;

const TypeDescriptor& CrushWarpelBandState::getStaticTypeDescriptor()
{
    using B = CrushWarpelBandState;
    static const auto descriptor = buildBandDescriptor<B> ("CrushBandState",
                                                           [] (auto& builder)
                                                           {
                                                               builder.member ("bits", &B::bits)
                                                                   .member ("decimate", &B::decimate)
                                                                   .member ("dither", &B::dither)
                                                                   .member ("jitter", &B::jitter)
                                                                   .member ("damp", &B::damp)
                                                                   .member ("bitsDcOffset", &B::bitsDcOffset)
                                                                   .member ("treble", &B::treble);
                                                           });
    return *descriptor;
}

CrushWarpelState::CrushWarpelState (WarpelStateList* rootModuleStates)
    : WarpelState (rootModuleStates, WarpelId::Crush)
{
}

CrushWarpelState::~CrushWarpelState() = default;

const TypeDescriptor& CrushWarpelState::getStaticTypeDescriptor()
{
    static const auto descriptor = buildModuleDescriptor ("CrushState", [] (auto&) {});
    return *descriptor;
}
} // namespace wr
