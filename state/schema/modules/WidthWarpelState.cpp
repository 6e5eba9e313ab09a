/*
 * Ties the Width band and module states to WarpelId::Width and describes the band's section and
 * gain by key.
 */
#include "state/schema/modules/WidthWarpelState.h"

namespace wr
{
WidthWarpelBandState::WidthWarpelBandState() : WarpelBandState (WarpelId::Width) {}

WidthWarpelBandState::~WidthWarpelBandState() = default;

const TypeDescriptor& WidthWarpelBandState::getStaticTypeDescriptor()
{
    using B = WidthWarpelBandState;
    static const auto descriptor =
        buildBandDescriptor<B> ("WidthBandState", [] (auto& builder)
                                { builder.member ("width", &B::width).member ("gain", &B::gain); });
    return *descriptor;
}

WidthWarpelState::WidthWarpelState (WarpelStateList* rootModuleStates)
    : WarpelState (rootModuleStates, WarpelId::Width)
{
}

WidthWarpelState::~WidthWarpelState() = default;

const TypeDescriptor& WidthWarpelState::getStaticTypeDescriptor()
{
    // The callback is empty because this class declares no state of its own; the descriptor is
    // still needed to give the type its name, "WidthState".
    static const auto descriptor = buildModuleDescriptor ("WidthState", [] (auto&) {});
    return *descriptor;
}
} // namespace wr
